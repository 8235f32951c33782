/*
 * Checks that a title and a plain text are laid out as a paged document and written to PDF. The
 * tests write to a temporary folder, read the text back page by page and compare the order and
 * number of its parts. Page settings are checked through the print job, without writing a file.
 */
#include "platform/MemoPrinter.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MemoPrinterTest, TitleAndLinesOnLetterLandscape)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("memo.pdf");
    // The text mixes an empty line, a bare line feed and a carriage return with line feed, so each
    // kind of break is met.
    MemoPrinter printer("Sanzioni e interessi",
                        QString::fromUtf8("SANZIONE:\n\n€ 20,00 = 6% dell'imposta\r\nINTERESSI:"));
    ASSERT_TRUE(printer.writePdf(pdf));
    const QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString t = pages[0];
    const qsizetype title = t.indexOf("Sanzioni e interessi"), a = t.indexOf("SANZIONE:"),
                    b = t.indexOf(QString::fromUtf8("€ 20,00 = 6% dell'imposta")), c = t.indexOf("INTERESSI:");
    // indexOf() gives -1 for a missing text, so with the title at 0 this rising chain also proves
    // that each part was found.
    EXPECT_EQ(title, 0);
    EXPECT_LT(title, a);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

TEST(MemoPrinterTest, PaperOrientationAndMarginsAsSet)
{
    MemoPrinter printer("T", "x");
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    printer.setPaper(QPageSize::A4);
    printer.setOrientation(QPageLayout::Portrait);
    // The order is left, top, right, bottom.
    printer.setMarginsMm(QMarginsF(20, 10, 20, 10));
    const PrintJob job = printer.job();
    EXPECT_EQ(job.title, "T");
    EXPECT_EQ(job.layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(job.layout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(job.layout.margins(QPageLayout::Millimeter), QMarginsF(20, 10, 20, 10));
}

TEST(MemoPrinterTest, LongTextRunsOverPagesWithEveryLineOnce)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("riga %1 fine").arg(i, 3, 10, QLatin1Char('0'));
    // A line longer than the page width wraps instead of being cut.
    lines << QString(60, QLatin1Char('w')) + QStringLiteral(" coda della riga lunga ") + QString(200, QLatin1Char('z'));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("long.pdf");
    ASSERT_TRUE(MemoPrinter("Elenco", lines.join('\n')).writePdf(pdf));
    const QStringList pages = test::pdfPageTexts(pdf);
    // An ASSERT, because pages[1] is read below and must exist.
    ASSERT_GE(pages.size(), 3);
    const QString all = pages.join('\n');
    // Starting at -1 makes the first comparison fail if the first line is missing.
    int last = -1;
    for (int i = 1; i <= 120; ++i) {
        const QString l = QStringLiteral("riga %1 fine").arg(i, 3, 10, QLatin1Char('0'));
        const int at = static_cast<int>(all.indexOf(l));
        EXPECT_GT(at, last) << l.toStdString();
        EXPECT_EQ(all.count(l), 1);
        last = at;
    }
    EXPECT_TRUE(all.contains("coda della riga lunga"));
    // Counts letters instead of looking for the whole run, since wrapping may split it; no other
    // text here contains a z.
    EXPECT_EQ(all.count(QLatin1Char('z')), 200);
    EXPECT_TRUE(pages[1].startsWith("riga")); // the title is on the first page only
}

TEST(MemoPrinterTest, UnwritablePathFails)
{
    // The folder does not exist, so the file cannot be created and the failure must come back as
    // false.
    EXPECT_FALSE(MemoPrinter("T", "x").writePdf("/nonexistent-folder/x.pdf"));
}
