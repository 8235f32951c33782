#include "docs/ReportRender.h"
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace {

// Drawing unit inside a page: a hundredth of a millimetre, fine enough for text layout
// to come out the same at every zoom.
constexpr double kUnitsPerMm = 100.0;
// Space kept between a proportional text and the sides of its box.
constexpr double kTextGapMm = 0.5;

QRectF units(const QRectF &mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

QPen linePen(const QColor &color, double widthMm, Qt::PenStyle style)
{
    QPen pen(color);
    pen.setWidthF(widthMm * kUnitsPerMm); // 0 gives the thinnest line of the device
    pen.setStyle(style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawPitched(QPainter &p, const ReportObjectDef &o, const QRectF &r, const QString &text)
{
    const double pitch = o.pitch * kUnitsPerMm;
    const QList<uint> chars = text.toUcs4();
    const double run = pitch * double(chars.size());
    double x = r.left();
    if (o.align & Qt::AlignRight)
        x = r.right() - run;
    else if (o.align & Qt::AlignHCenter)
        x = r.center().x() - run / 2;
    QTextOption opt(Qt::AlignHCenter | (o.align & Qt::AlignVertical_Mask));
    opt.setWrapMode(QTextOption::NoWrap);
    // A text longer than its cells never runs outside the box: the cells beyond it are
    // not drawn and nothing is painted past its sides, as with proportional texts.
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    for (uint c : chars) {
        const char32_t ch = char32_t(c);
        if (x + pitch > r.left() && x < r.right())
            p.drawText(QRectF(x, r.top(), pitch, r.height()), QString::fromUcs4(&ch, 1), opt);
        x += pitch;
    }
    p.restore();
}

void drawFrame(QPainter &p, const ReportObjectDef &o, const QRectF &r)
{
    const bool cellLines = o.cells && o.pitch > 0;
    if (!o.frame && !cellLines)
        return;
    p.setPen(linePen(o.frameColor, o.frameWidth, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    if (o.frame & rfLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame & rfTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (o.frame & rfRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame & rfBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
    if (cellLines) {
        const double pitch = o.pitch * kUnitsPerMm;
        const int cells = int(std::floor(r.width() / pitch + 1e-6));
        // boxes run from the side the text is aligned to
        for (int k = 1; k < cells; ++k) {
            const double x = (o.align & Qt::AlignRight) ? r.right() - k * pitch : r.left() + k * pitch;
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    }
}

// Whether boxed characters reach outside their box (more characters than cells, or a font
// taller than the box). Proportional texts need no test: drawText clips them to their
// rectangle when they do not fit. Clipping every text would double the PDF's drawing commands.
bool pitchedOverflows(const ReportObjectDef &o, const QRectF &box, const QString &text)
{
    if (o.pitch <= 0)
        return false;
    return text.toUcs4().size() * o.pitch * kUnitsPerMm > box.width() + 0.5 ||
           QFontMetricsF(o.font).height() > box.height();
}

void drawTextObject(QPainter &p, const ReportObjectDef &o, const QString &text)
{
    const QRectF r = units(o.rect);
    if (o.fill.isValid() && o.fill.alpha() > 0)
        p.fillRect(r, o.fill);
    if (!text.isEmpty()) {
        const double gap = kTextGapMm * kUnitsPerMm;
        const QRectF inner = r.width() > 2 * gap ? r.adjusted(gap, 0, -gap, 0) : r;
        // a text longer or taller than its box is cut at the box: the form around it stays clean
        const bool clip = pitchedOverflows(o, r, text);
        if (clip) {
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
        }
        p.setFont(o.font);
        p.setPen(o.color);
        if (o.pitch > 0) {
            drawPitched(p, o, r, text);
        } else {
            QTextOption opt(o.align);
            opt.setWrapMode(o.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            p.drawText(inner, text, opt);
        }
        if (clip)
            p.restore();
    }
    drawFrame(p, o, r);
}

void drawPicture(QPainter &p, const ReportObjectDef &o)
{
    if (o.picture.isNull())
        return;
    QRectF target = units(o.rect);
    if (o.keepAspect) {
        const QSizeF s = QSizeF(o.picture.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(s.width() / 2, s.height() / 2), s);
    }
    p.drawImage(target, o.picture);
}

} // namespace

void RenderReportPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    for (int i = 0; i < page.objectCount(); ++i) {
        if (!page.isObjectVisible(i))
            continue;
        const ReportObjectDef &o = page.object(i);
        switch (o.kind) {
        case ReportObjectKind::Text:
        case ReportObjectKind::Label:
            drawTextObject(painter, o, page.objectText(i));
            break;
        case ReportObjectKind::Line:
            painter.setPen(linePen(o.frameColor, o.frameWidth, o.lineStyle));
            painter.drawLine(QLineF(o.line.p1() * kUnitsPerMm, o.line.p2() * kUnitsPerMm));
            break;
        case ReportObjectKind::Rect: {
            painter.setPen(linePen(o.frameColor, o.frameWidth, o.lineStyle));
            painter.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
            const double radius = o.radius * kUnitsPerMm;
            if (radius > 0)
                painter.drawRoundedRect(units(o.rect), radius, radius);
            else
                painter.drawRect(units(o.rect));
            break;
        }
        case ReportObjectKind::Shade:
            painter.fillRect(units(o.rect), o.fill);
            break;
        case ReportObjectKind::Picture:
            drawPicture(painter, o);
            break;
        }
    }
    painter.restore();
}

QImage RenderReportPageImage(const PreparedPage &page, double dotsPerInch)
{
    const double pxPerMm = dotsPerInch / 25.4;
    const QSize size(std::max(1, int(std::lround(page.sizeMm().width() * pxPerMm))),
                     std::max(1, int(std::lround(page.sizeMm().height() * pxPerMm))));
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(pxPerMm * 1000)));
    img.setDotsPerMeterY(int(std::lround(pxPerMm * 1000)));
    img.fill(Qt::white);
    QPainter p(&img);
    RenderReportPage(p, page, pxPerMm);
    return img;
}
