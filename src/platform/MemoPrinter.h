#pragma once
#include "platform/PrintPreview.h"
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QWidget;

// Prints the text of a memo: the title on top of the first page, then the memo's
// lines in order, long lines wrapped to the page width, as many pages as needed.
// Paper, orientation and margins are the caller's; the default is Letter landscape
// with 12.7 mm margins, the layout of the calculators' lists.
class MemoPrinter {
public:
    MemoPrinter(const QString &title, const QString &text);

    void setPaper(QPageSize::PageSizeId paper) { m_paper = paper; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    void setMarginsMm(const QMarginsF &margins) { m_margins = margins; }
    void setFont(const QFont &font) { m_font = font; }

    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QPageLayout pageLayout() const;
    PrintJob job() const;

    // Paints on the device with the device's current layout; answers the page count
    // (0 when the device cannot be painted on).
    int render(QPagedPaintDevice *device) const;
    // Modal print preview through the preview service.
    void preview(QWidget *parent) const;
    bool writePdf(const QString &path) const;

private:
    QString m_title;
    QString m_text;
    QPageSize::PageSizeId m_paper = QPageSize::Letter;
    QPageLayout::Orientation m_orientation = QPageLayout::Landscape;
    QMarginsF m_margins{12.7, 12.7, 12.7, 12.7};
    QFont m_font;
};
