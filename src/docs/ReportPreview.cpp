#include "docs/ReportPreview.h"
#include "core/Messages.h"
#include "docs/Report.h"
#include "docs/ReportPrint.h"
#include "docs/ReportRender.h"
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr int kMargin = 10; // pixels around and between the pages
std::unique_ptr<ReportPrintDialogs> &dialogsSlot()
{
    static std::unique_ptr<ReportPrintDialogs> d = std::make_unique<ReportPrintDialogs>();
    return d;
}
} // namespace

bool ReportPrintDialogs::print(QWidget *parent, QPrinter &printer, int pageCount, int currentPage)
{
    QPrintDialog dlg(&printer, parent);
    dlg.setMinMax(1, pageCount);
    dlg.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                   QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintToFile);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        break;
    case QPrinter::CurrentPage:
        printer.setFromTo(currentPage, currentPage);
        break;
    default:
        printer.setFromTo(0, 0);
        break;
    }
    return true;
}

bool ReportPrintDialogs::pageSetup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

ReportPrintDialogs &reportPrintDialogs() { return *dialogsSlot(); }

void setReportPrintDialogs(std::unique_ptr<ReportPrintDialogs> dialogs)
{
    dialogsSlot() = dialogs ? std::move(dialogs) : std::make_unique<ReportPrintDialogs>();
}

ReportPreview::ReportPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(Report *report)
{
    m_report = report;
    m_current = 0;
    // a page setup belongs to the report it was made for
    m_userLayout = false;
    relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    setCurrent(pageCount() > 0 ? 1 : 0);
    viewport()->update();
}

int ReportPreview::pageCount() const { return m_report ? m_report->prepared().pageCount() : 0; }

double ReportPreview::pixelsPerMm() const { return logicalDpiX() / 25.4; }

QSizeF ReportPreview::pageSizePx(int index, double zoom) const
{
    return m_report->prepared().page(index).sizeMm() * (pixelsPerMm() * zoom);
}

double ReportPreview::fittingZoom() const
{
    if (pageCount() == 0)
        return m_zoom;
    const int index = std::clamp(m_current - 1, 0, pageCount() - 1);
    const QSizeF one = pageSizePx(index, 1.0);
    const double vw = viewport()->width() - 2.0 * kMargin;
    const double vh = viewport()->height() - 2.0 * kMargin;
    double z = m_zoom;
    switch (m_mode) {
    case zmWholePage:
        z = std::min(vw / one.width(), vh / one.height());
        break;
    case zmPageWidth:
        z = vw / one.width();
        break;
    case zmManyPages: {
        // the pair that holds the current page, whatever the size of each
        const int first = index - index % 2;
        QSizeF pair(2 * one.width(), one.height());
        if (first + 1 < pageCount()) {
            const QSizeF a = pageSizePx(first, 1.0);
            const QSizeF b = pageSizePx(first + 1, 1.0);
            pair = QSizeF(a.width() + b.width(), std::max(a.height(), b.height()));
        }
        z = std::min((vw - kMargin) / pair.width(), vh / pair.height());
        break;
    }
    case zmDefault:
        break;
    }
    return std::clamp(z, kMinZoom, kMaxZoom);
}

double ReportPreview::zoom() const { return m_mode == zmDefault ? m_zoom : fittingZoom(); }

void ReportPreview::setZoom(double factor)
{
    if (!std::isfinite(factor))
        return;
    // kept to four decimals so that repeated steps of 0.1 do not drift
    m_zoom = std::clamp(std::round(factor * 10000.0) / 10000.0, kMinZoom, kMaxZoom);
    m_mode = zmDefault;
    relayout();
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    if (mode == zmDefault)
        m_zoom = zoom();
    m_mode = mode;
    relayout();
    if (m_current > 0)
        setCurrentPage(m_current);
}

void ReportPreview::relayout()
{
    const int keepPage = m_current;
    m_rects.clear();
    const int n = pageCount();
    const double z = zoom();
    const int perRow = m_mode == zmManyPages ? 2 : 1;
    double y = kMargin;
    double contentWidth = 0;
    QList<QList<int>> rows;
    for (int i = 0; i < n; i += perRow) {
        QList<int> row;
        for (int k = i; k < std::min(n, i + perRow); ++k)
            row.append(k);
        rows.append(row);
    }
    QList<double> rowWidths;
    for (const auto &row : rows) {
        double w = 0;
        for (int k : row)
            w += pageSizePx(k, z).width();
        w += kMargin * (row.size() - 1);
        rowWidths.append(w);
        contentWidth = std::max(contentWidth, w);
    }
    contentWidth += 2 * kMargin;
    const double areaWidth = std::max<double>(contentWidth, viewport()->width());
    m_rects.resize(n);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        double x = (areaWidth - rowWidths.at(r)) / 2;
        double rowHeight = 0;
        for (int k : rows.at(r)) {
            const QSizeF s = pageSizePx(k, z);
            m_rects[k] = QRectF(QPointF(x, y), s);
            x += s.width() + kMargin;
            rowHeight = std::max(rowHeight, s.height());
        }
        y += rowHeight + kMargin;
    }
    const int contentHeight = int(std::ceil(y));
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentWidth)) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    if (keepPage > 0 && keepPage <= n)
        scrollToPage(keepPage);
    viewport()->update();
}

void ReportPreview::scrollToPage(int pageNo)
{
    // the top of the page at the top of the view, and its row (a wider page may share the
    // document) centred across the view
    const QRectF page = m_rects.at(pageNo - 1);
    double left = page.left(), right = page.right();
    for (const QRectF &r : std::as_const(m_rects)) {
        if (r.top() == page.top()) {
            left = std::min(left, r.left());
            right = std::max(right, r.right());
        }
    }
    m_scrolling = true;
    verticalScrollBar()->setValue(int(page.top()) - kMargin);
    horizontalScrollBar()->setValue(int(std::lround((left + right - viewport()->width()) / 2)));
    m_scrolling = false;
}

void ReportPreview::setCurrent(int pageNo)
{
    if (pageNo == m_current)
        return;
    m_current = pageNo;
    if (pageNo > 0)
        emit pageChanged(pageNo);
}

void ReportPreview::setCurrentPage(int pageNo)
{
    const int n = pageCount();
    if (n == 0)
        return;
    pageNo = std::clamp(pageNo, 1, n);
    scrollToPage(pageNo);
    setCurrent(pageNo);
    viewport()->update();
}

void ReportPreview::updateCurrentFromScroll()
{
    const int n = pageCount();
    if (n == 0)
        return;
    const double top = verticalScrollBar()->value() + kMargin + 1;
    int page = 1;
    for (int i = 0; i < n; ++i) {
        if (m_rects.at(i).top() <= top)
            page = i + 1;
    }
    if (m_mode == zmManyPages && page % 2 == 0 && m_rects.at(page - 1).top() == m_rects.at(page - 2).top())
        page -= 1; // the left page of a pair
    // at the end of the document the last page shown counts as current
    if (verticalScrollBar()->value() == verticalScrollBar()->maximum() && verticalScrollBar()->maximum() > 0) {
        const double bottom = verticalScrollBar()->value() + viewport()->height();
        for (int i = n - 1; i >= 0; --i) {
            if (m_rects.at(i).bottom() <= bottom + 1) {
                page = std::max(page, i + 1);
                break;
            }
        }
    }
    setCurrent(page);
}

void ReportPreview::scrollContentsBy(int, int)
{
    if (!m_scrolling)
        updateCurrentFromScroll();
    viewport()->update();
}

void ReportPreview::scrollByWheel(int angleDelta)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() - angleDelta * bar->singleStep() * 3 / 120);
}

void ReportPreview::wheelEvent(QWheelEvent *event)
{
    // the wheel only scrolls the pages up and down: no zoom, no sideways scroll
    scrollByWheel(event->angleDelta().y());
    event->accept();
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        setCurrentPage(m_current + (m_mode == zmManyPages ? 2 : 1));
        break;
    case Qt::Key_PageUp:
        setCurrentPage(m_current - (m_mode == zmManyPages ? 2 : 1));
        break;
    case Qt::Key_Home:
        setCurrentPage(1);
        break;
    case Qt::Key_End:
        setCurrentPage(pageCount());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ReportPreview::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), QColor(164, 196, 235));
    if (!m_report)
        return;
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const double pxPerMm = pixelsPerMm() * zoom();
    const PreparedDocument &doc = m_report->prepared();
    for (int i = 0; i < m_rects.size() && i < doc.pageCount(); ++i) {
        const QRectF r = m_rects.at(i).translated(offset);
        if (!r.intersects(event->rect()))
            continue;
        p.fillRect(r.translated(3, 3), QColor(90, 110, 140));
        p.fillRect(r, Qt::white);
        p.save();
        p.setClipRect(r);
        p.translate(r.topLeft());
        RenderReportPage(p, doc.page(i), pxPerMm);
        p.restore();
    }
}

QPrinter &ReportPreview::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ReportPreview::print()
{
    try {
        if (!m_report || pageCount() == 0)
            return;
        QPrinter &pr = printer();
        if (!m_userLayout) {
            // the dialog offers the sheet the pages will be printed on
            const QSizeF s = m_report->prepared().page(0).sizeMm();
            const bool landscape = s.width() > s.height();
            const QPageSize size =
                m_report->printScaling() == Report::PrintScaling::FitToA4
                    ? QPageSize(QPageSize::A4)
                    : QPageSize(QSizeF(std::min(s.width(), s.height()), std::max(s.width(), s.height())),
                                QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
            pr.setPageLayout(
                QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        }
        pr.setFromTo(0, 0);
        if (!reportPrintDialogs().print(window(), pr, pageCount(), std::max(1, m_current)))
            return;
        PrintPreparedDocument(m_report->prepared(), pr, m_report->printScaling(), m_userLayout);
    } catch (const ReportError &e) {
        ShowErrorMessage(e.text());
    } catch (const std::exception &e) {
        ShowErrorMessage(QStringLiteral("Errore durante la stampa: ") + QString::fromLocal8Bit(e.what()));
    }
}

void ReportPreview::pageSetup()
{
    try {
        if (reportPrintDialogs().pageSetup(window(), printer()))
            m_userLayout = true;
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    }
}
