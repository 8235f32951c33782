#pragma once
#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>

class QPrinter;
#include "docs/Report.h"

// The print and page setup dialogs of the preview, replaceable so that tests never block.
class ReportPrintDialogs {
public:
    virtual ~ReportPrintDialogs() = default;
    // Shows the print dialog for a document of pageCount pages; true = print. The printer's
    // fromPage/toPage then name the pages (0 = all).
    virtual bool print(QWidget *parent, QPrinter &printer, int pageCount, int currentPage);
    virtual bool pageSetup(QWidget *parent, QPrinter &printer);
};
ReportPrintDialogs &reportPrintDialogs();
void setReportPrintDialogs(std::unique_ptr<ReportPrintDialogs> dialogs); // nullptr restores the real dialogs

// Shows the prepared pages of an attached report, one under the other (or two side by
// side), at a zoom factor or a fitting mode. Scrolling moves through the pages; the
// current page is the one at the top of the view. Holds no report data: it draws the
// attached report's prepared pages and forgets them when detached.
class ReportPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 10.0;

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Attaches a report (nullptr detaches); shows its first page.
    void setReport(Report *report);
    Report *report() const { return m_report; }
    int pageCount() const;
    // 1-based; 0 when there is no page.
    int currentPage() const { return m_current; }
    void setCurrentPage(int pageNo);

    // The factor in use (computed from the view in the fitting modes).
    double zoom() const;
    // A fixed factor, limited to kMinZoom..kMaxZoom; leaves any fitting mode.
    void setZoom(double factor);
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);

    // Scrolls vertically by a wheel distance (1/8 degree units, 120 a notch).
    void scrollByWheel(int angleDelta);

    // The print dialog, then the pages; page setup. Failures are shown as messages.
    void print();
    void pageSetup();
    // The printer used by print and page setup (made on first use).
    QPrinter &printer();

    // Screen pixels per millimetre at factor 1.
    double pixelsPerMm() const;

signals:
    void pageChanged(int pageNo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    void updateCurrentFromScroll();
    void scrollToPage(int pageNo);
    void setCurrent(int pageNo);
    double fittingZoom() const;
    QSizeF pageSizePx(int index, double zoom) const;

    QPointer<Report> m_report;
    ZoomMode m_mode = zmWholePage;
    double m_zoom = 1.0;
    int m_current = 0;
    bool m_scrolling = false;
    QList<QRectF> m_rects; // page rectangles in content pixels
    std::unique_ptr<QPrinter> m_printer;
    bool m_userLayout = false; // page setup chose the sheet
};
