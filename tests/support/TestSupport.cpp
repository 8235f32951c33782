#include "support/TestSupport.h"
#include "docs/DefaultServices.h"
#include <QPdfDocument>
#include <QPdfSelection>
#include <QWidget>
#include <memory>

void RecordingPrintPreview::preview(const PrintJob &job, QWidget *) { jobs.append(job); }

namespace {
RecordingPrintPreview *g_previews = nullptr;
} // namespace

namespace test {
RecordingPrintPreview &previews() { return *g_previews; }

QStringList pdfPageTexts(const QString &path)
{
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int i = 0; i < doc.pageCount(); ++i)
        pages << doc.getAllText(i).text();
    return pages;
}

void resetServices()
{
    InstallDefaultServices();
    resetCoreServices();
    messages().ownerShown = [](QWidget *owner) { return owner && !owner->isHidden(); };
    auto pp = std::make_unique<RecordingPrintPreview>();
    g_previews = pp.get();
    setPrintPreviewService(std::move(pp));
}
} // namespace test
