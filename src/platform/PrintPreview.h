#pragma once
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;

// One printable document: its title, the page layout it asks for and the routine that
// paints it on a paged device (printer or PDF writer). The routine reads the device's
// own layout, so a paper change in the preview window repaginates the document.
struct PrintJob {
    QString title;
    QPageLayout layout;
    std::function<void(QPagedPaintDevice *device)> render;
};

// Shows a print job in the modal print preview, from which the user prints.
// Replaceable, so that tests never open a modal window.
class PrintPreviewService {
public:
    virtual ~PrintPreviewService() = default;
    virtual void preview(const PrintJob &job, QWidget *parent);
};

PrintPreviewService &printPreviewService();

// The print preview's size, kept between runs under "\ORVEL\PLUVEX\Preview"; the first
// time most of the screen.
constexpr const char *kPreviewSettings = "\\ORVEL\\PLUVEX\\Preview";
void RestorePreviewWindow(QWidget &window);
void StorePreviewWindow(const QWidget &window);
void setPrintPreviewService(std::unique_ptr<PrintPreviewService> service);

// Writes the job to a PDF file with the job's own page layout; false when the file
// cannot be written.
bool WritePrintJobPdf(const PrintJob &job, const QString &path);
