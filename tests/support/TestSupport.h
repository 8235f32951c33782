#pragma once
#include "platform/PrintPreview.h"
#include "support/TestSupportCore.h"
#include <QList>
#include <QStringList>

class QAbstractItemView;
class QModelIndex;

// Keeps every print job instead of opening the modal preview.
class RecordingPrintPreview : public PrintPreviewService {
public:
    void preview(const PrintJob &job, QWidget *parent) override;
    QList<PrintJob> jobs;
};

// The services installed for every test: a fresh program folder, settings file,
// message recorder, launcher and dialog script. Use test::messages() etc. to reach them.
namespace test {
RecordingPrintPreview &previews();
// The text of each page of a PDF file (empty when the file is not a readable PDF).
QStringList pdfPageTexts(const QString &path);
// A double click on a grid cell as the window system gives it: a click, then a press that is a
// double click.
void doubleClickCell(QAbstractItemView *view, const QModelIndex &index);
// Gives every test a fresh state (called by the test main before each test).
void resetServices();
} // namespace test
