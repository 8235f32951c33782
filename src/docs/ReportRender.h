#pragma once
#include "docs/Report.h"
#include <QImage>

class QPainter;

// Draws a prepared page with its top-left corner at the painter's origin, at
// pixelsPerMm device units per millimetre. Hidden objects are skipped; texts are drawn
// literally (no markup, no mnemonics, no expressions).
void RenderReportPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm);

// The font a text or label is drawn in: its own, or for a shrinking text (no wrapping,
// shrink="true") whose longest line is wider than its box, the size of that font that fits,
// down to kReportMinShrink of it (what still does not fit is cut at the box).
constexpr double kReportMinShrink = 0.7;
QFont ReportTextFont(const ReportObjectDef &o, const QString &text);

// The page as an image at the given resolution, on white.
QImage RenderReportPageImage(const PreparedPage &page, double dotsPerInch);
