#pragma once
#include "docs/Report.h"
#include <QImage>

class QPainter;

// Draws a prepared page with its top-left corner at the painter's origin, at
// pixelsPerMm device units per millimetre. Hidden objects are skipped; texts are drawn
// literally (no markup, no mnemonics, no expressions).
void RenderReportPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm);

// The page as an image at the given resolution, on white.
QImage RenderReportPageImage(const PreparedPage &page, double dotsPerInch);
