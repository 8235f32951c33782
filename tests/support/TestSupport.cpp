/*
 * Gives the widget tests a print preview that only records its jobs, plus helpers for PDF text and
 * double clicks. resetServices installs the defaults first and then puts the recorders over them,
 * so that order must stay. previews() dereferences a pointer set there and needs one reset before
 * it is used.
 */
#include "support/TestSupport.h"
#include "docs/DefaultServices.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QModelIndex>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>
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
    // Comes after resetCoreServices, which makes a new recorder without this function. A child
    // whose parent is not shown still counts as shown unless it was hidden itself.
    messages().ownerShown = [](QWidget *owner) { return owner && !owner->isHidden(); };
    auto pp = std::make_unique<RecordingPrintPreview>();
    g_previews = pp.get();
    setPrintPreviewService(std::move(pp));
}

void doubleClickCell(QAbstractItemView *view, const QModelIndex &index)
{
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}
} // namespace test
