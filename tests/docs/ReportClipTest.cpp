#include "docs/Report.h"
#include "docs/ReportRender.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Dark pixels of the image outside the rectangle (mm) and inside it.
std::pair<int, int> inkOutsideAndInside(const QImage &img, const QRectF &mm, double dpi)
{
    const double px = dpi / 25.4;
    const QRectF box(mm.x() * px, mm.y() * px, mm.width() * px, mm.height() * px);
    int outside = 0, inside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) > 160)
                continue;
            // one pixel of slack for antialiasing at the edge
            if (box.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)))
                ++inside;
            else
                ++outside;
        }
    return {outside, inside};
}

} // namespace

TEST(ReportClip, TextsThatDoNotFitStayInsideTheirBox)
{
    struct Case {
        const char *what;
        const char *attributes;
        QString text;
    };
    const Case cases[] = {
        {"boxed characters, more than the cells", "pitch='4' font='Liberation Mono' size='10'", "ABCDEFGHIJKLMNOP"},
        {"boxed characters aligned right", "pitch='4' font='Liberation Mono' size='10' align='right'",
         "ABCDEFGHIJKLMNOP"},
        {"one line too long", "wrap='false' size='10'", "UNA RIGA MOLTO PIU LUNGA DELLA SUA CASELLA"},
        {"wrapped lines too many", "size='10'", "PRIMA RIGA SECONDA RIGA TERZA RIGA QUARTA RIGA QUINTA RIGA"},
        {"line breaks", "size='10'", "UNO\nDUE\nTRE\nQUATTRO"},
        {"font taller than the box", "size='40'", "X"},
    };
    const QRectF box(20, 20, 24, 6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Report r;
        r.loadFromData(QByteArray("<report version='1'><page name='P' width='80' height='50'>"
                                  "<text name='memT' x='20' y='20' w='24' h='6' ") +
                       c.attributes + "/></page></report>");
        r.setText("memT", c.text);
        r.prepare();
        const double dpi = 150;
        const auto [outside, inside] = inkOutsideAndInside(RenderReportPageImage(r.prepared().page(0), dpi), box, dpi);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 0); // what fits is still drawn
    }
}
namespace {

// Whether any pixel in the rectangle (in millimetres) is darker than paper.
bool inkedIn(const QImage &img, double dpi, double x, double y, double w, double h)
{
    const double px = dpi / 25.4;
    for (int j = int(y * px); j < int((y + h) * px); ++j)
        for (int i = int(x * px); i < int((x + w) * px); ++i)
            if (qGray(img.pixel(i, j)) < 200)
                return true;
    return false;
}

} // namespace

TEST(ReportClip, BoxedAndPlainTextsLongerThanTheirBoxesAreCutAtTheBox)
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
    EXPECT_TRUE(inkedIn(img, dpi, 40, 5, 10, 8));    // the last characters in their cells
    EXPECT_FALSE(inkedIn(img, dpi, 0, 0, 39.8, 40)); // nothing left of the boxes
    EXPECT_FALSE(inkedIn(img, dpi, 50.2, 0, 49.8, 40));
    EXPECT_TRUE(inkedIn(img, dpi, 40, 20, 10, 8));
}
