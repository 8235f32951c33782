#include "docs/Report.h"
#include "docs/ReportRender.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Whether any pixel in the rectangle (in millimetres) is darker than paper.
bool inked(const QImage &img, double dpi, double x, double y, double w, double h)
{
    const double px = dpi / 25.4;
    for (int j = int(y * px); j < int((y + h) * px); ++j)
        for (int i = int(x * px); i < int((x + w) * px); ++i)
            if (qGray(img.pixel(i, j)) < 200)
                return true;
    return false;
}

} // namespace

TEST(ReportClip, TextsLongerThanTheirBoxesAreCutAtTheBox)
{
    Report r;
    r.loadFromData("<report version='1' font='Liberation Sans' size='12'><page width='100' height='40'>"
                   "<text name='boxed' x='40' y='5' w='10' h='8' font='Liberation Mono' pitch='5' align='right'/>"
                   "<text name='plain' x='40' y='20' w='10' h='8' wrap='false'/>"
                   "</page></report>");
    r.setText("boxed", "ABCDEFGH"); // eight characters in two cells
    r.setText("plain", "WWWWWWWWWWWWWWWW");
    r.prepare();
    const double dpi = 150;
    const QImage img = RenderReportPageImage(r.prepared().page(0), dpi);
    EXPECT_TRUE(inked(img, dpi, 40, 5, 10, 8));    // the last characters in their cells
    EXPECT_FALSE(inked(img, dpi, 0, 0, 39.8, 40)); // nothing left of the boxes
    EXPECT_FALSE(inked(img, dpi, 50.2, 0, 49.8, 40));
    EXPECT_TRUE(inked(img, dpi, 40, 20, 10, 8));
}
