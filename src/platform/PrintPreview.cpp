/*
 * Carries a PrintJob to its output, either a modal preview or a PDF file, by setting the job's
 * layout on a device and calling its render routine. The preview goes through a replaceable
 * service held in a single slot, and its window size is restored before the dialog runs and stored
 * after it closes.
 */
#include "platform/PrintPreview.h"
#include "core/Settings.h"
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>

namespace {
// Built on first use. Replacing the service destroys the old one, so a reference from
// printPreviewService() must not be kept across a replacement.
std::unique_ptr<PrintPreviewService> &serviceSlot()
{
    static std::unique_ptr<PrintPreviewService> s = std::make_unique<PrintPreviewService>();
    return s;
}
} // namespace

void PrintPreviewService::preview(const PrintJob &job, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job.layout);
    printer.setDocName(job.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Anteprima di stampa"));
    RestorePreviewWindow(dialog);
    // The dialog asks for painting again whenever its pages must be rebuilt, so render has to be
    // repeatable. The job can be captured by reference because exec() returns only after the
    // dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&job](QPrinter *p) {
        if (job.render)
            job.render(p);
    });
    dialog.exec();
    StorePreviewWindow(dialog);
}

void RestorePreviewWindow(QWidget &window)
{
    // a usable size the first time: most of the screen the window opens on
    QSize size(1000, 760);
    // On a screen with 800x600 available, the 1000x760 default shrinks to 720x540.
    if (const QScreen *screen = (window.parentWidget() ? window.parentWidget()->screen() : window.screen()))
        size = size.boundedTo(screen->availableSize() * 0.9);
    bool maximized = false;
    try {
        auto s = OpenSettings(QString::fromLatin1(kPreviewSettings));
        size = QSize(s->value(QStringLiteral("Width"), size.width()).toInt(),
                     s->value(QStringLiteral("Height"), size.height()).toInt());
        maximized = s->value(QStringLiteral("WindowState")).toInt() == 2;
    } catch (...) {
        // the stored size never stops a preview
    }
    // The lower bound also covers a stored value that is not a number, which reads as 0.
    window.resize(size.expandedTo(QSize(400, 300)));
    if (maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void StorePreviewWindow(const QWidget &window)
{
    try {
        auto s = OpenSettings(QString::fromLatin1(kPreviewSettings));
        // A maximized window stores its normal size, so that un-maximizing it in a later run gives
        // a sensible window.
        const QRect normal = window.isMaximized() ? window.normalGeometry() : window.geometry();
        if (normal.isValid()) {
            s->setValue(QStringLiteral("Width"), normal.width());
            s->setValue(QStringLiteral("Height"), normal.height());
        }
        s->setValue(QStringLiteral("WindowState"), window.isMaximized() ? 2 : 0);
    } catch (...) {
    }
}

PrintPreviewService &printPreviewService() { return *serviceSlot(); }

void setPrintPreviewService(std::unique_ptr<PrintPreviewService> service)
{
    // A null service brings back the default one, so the slot is never empty and
    // printPreviewService() can dereference it.
    serviceSlot() = service ? std::move(service) : std::make_unique<PrintPreviewService>();
}

bool WritePrintJobPdf(const PrintJob &job, const QString &path)
{
    QFile file(path);
    // Opening empties an existing file before anything is painted.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The block ends the writer's life before the file it writes to is closed.
        QPdfWriter writer(&file);
        writer.setTitle(job.title);
        writer.setCreator(QStringLiteral("PLUVEX"));
        writer.setPageLayout(job.layout);
        if (job.render)
            job.render(&writer);
    }
    file.close();
    // Read after close(), which flushes the last buffered bytes and can itself fail, for instance
    // on a full disk.
    return file.error() == QFileDevice::NoError;
}
