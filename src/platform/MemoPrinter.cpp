/*
 * Lays out a title and a text as wrapped lines and paints them one by one on a paged device. job()
 * packs the page layout and a painting routine into a PrintJob, and both preview() and writePdf()
 * pass that job on, so screen, paper and PDF all end in render(). Inside render() the title and
 * the text lines share one running height, y, which decides where a page ends.
 */
#include "platform/MemoPrinter.h"
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

MemoPrinter::MemoPrinter(const QString &title, const QString &text) : m_title(title), m_text(text)
{
    m_font = QFont(QStringLiteral("DejaVu Sans"));
    m_font.setPointSizeF(10);
}

QPageLayout MemoPrinter::pageLayout() const
{
    return QPageLayout(QPageSize(m_paper), m_orientation, m_margins, QPageLayout::Millimeter);
}

PrintJob MemoPrinter::job() const
{
    const MemoPrinter copy = *this; // the job outlives the caller's printer object
    return PrintJob{m_title, pageLayout(), [copy](QPagedPaintDevice *device) { copy.render(device); }};
}

void MemoPrinter::preview(QWidget *parent) const { printPreviewService().preview(job(), parent); }

bool MemoPrinter::writePdf(const QString &path) const { return WritePrintJobPdf(job(), path); }

int MemoPrinter::render(QPagedPaintDevice *device) const
{
    QPainter p;
    if (!p.begin(device))
        return 0;
    // Painter coordinates start at the top left of the printable area.
    const qreal width = device->width();
    const qreal height = device->height();
    int pages = 1;
    qreal y = 0;

    // Wraps the whole paragraph first, then draws it line by line, so a long paragraph can
    // continue on the next page.
    auto place = [&](QTextLayout &layout, Qt::Alignment alignment) {
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal ly = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, ly));
            ly += line.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (y > 0 && y + line.height() > height) {
                device->newPage();
                ++pages;
                y = 0;
            }
            // draw() adds the line's own position in the paragraph, so that is subtracted to land
            // exactly at y.
            line.draw(&p, QPointF(0, y - line.y()));
            y += line.height();
        }
    };

    if (!m_title.isEmpty()) {
        QFont titleFont = m_font;
        titleFont.setBold(true);
        titleFont.setPointSizeF(m_font.pointSizeF() * 1.4);
        // The device is passed so that the font is measured at its resolution, not the screen's.
        QTextLayout layout(m_title, titleFont, device);
        place(layout, Qt::AlignHCenter);
        y += QFontMetricsF(m_font, device).lineSpacing();
    }

    const QFontMetricsF fm(m_font, device);
    // "\r\n" stands first so that it counts as one break; otherwise it would add an empty line.
    const QStringList lines = m_text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &text : lines) {
        if (text.isEmpty()) {
            y += fm.lineSpacing(); // an empty line only moves down; it never opens a page
            continue;
        }
        QTextLayout layout(text, m_font, device);
        place(layout, Qt::AlignLeft);
    }
    p.end();
    return pages;
}
