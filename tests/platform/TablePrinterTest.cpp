/*
 * Tests table printing end to end: each test fills a MemTable, shows it through a MemTableModel,
 * has a TablePrinter write a PDF and, where the write succeeds, reads that file back as text, page
 * sizes or pixels. A printer is built either on a view, whose hidden columns are then left out, or
 * directly on a model. Settings, columns and cell painter have to be in place before writePdf() or
 * preview() is called, as those calls produce the output being checked.
 */
#include "platform/TablePrinter.h"
#include "platform/MemTableModel.h"
#include "support/TestSupport.h"
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A tape-like list in a grid with the "Valuta" column.
struct Grid {
    // Declaration order matters: the model takes the address of the table and the view uses the
    // model, so they are built in this order and destroyed in reverse.
    MemTable t;
    MemTableModel model{&t};
    QTableView view;
    Grid()
    {
        t.addField("valore", FieldType::Float);
        t.addField("op", FieldType::String, 40);
        t.addField("nota", FieldType::String, 100);
        t.addField("valuta", FieldType::Boolean);
        t.addField("mark", FieldType::Boolean);
        t.open();
        // Starts from an empty column list, so the indexes follow the calls below: 0 N, 1 Valuta,
        // 2 Valore, 3 Operazione, 4 Nota. The style callback and the tests rely on these numbers.
        model.setColumns({});
        model.addColumn("RecId", "N");
        model.addColumn("valuta", "Valuta");
        model.addColumn("valore", "Valore");
        model.addColumn("op", "Operazione");
        model.addColumn("nota", "Nota");
        model.setCellStyle([](const MemRecord &r, int column, MemCellStyle &s) {
            if (column == 2 && r.value("valore").toDouble() < 0)
                s.foreground = QColor(215, 0, 0);
            if (column == 2 && r.value("mark").toBool())
                s.topLine = Qt::black;
        });
        view.setModel(&model);
        view.setColumnWidth(4, 300);
    }
    void add(double v, const QString &op, const QString &nota = {}, bool mark = false)
    {
        t.appendRecord({{"valore", v}, {"op", op}, {"nota", nota}, {"mark", mark}, {"valuta", false}});
    }
};

QString pdfPath(const QString &name) { return test::programDir() + name; }

// Share of clearly red pixels on a rendered page.
int redPixels(const QString &pdf, int page)
{
    QPdfDocument doc;
    doc.load(pdf);
    // Two pixels per point: a Letter landscape page of 792 x 612 points becomes an image of 1584 x
    // 1224.
    const QImage img = doc.render(page, (doc.pagePointSize(page) * 2).toSize());
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Adds 1 for a match. The grid's red (215, 0, 0) passes, while black and blue fail on
            // red and white fails on green. A glyph edge blended halfway to white, about (235,
            // 127, 127), is not counted either.
            n += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return n;
}

} // namespace

TEST(TablePrinterTest, PrintsTheViewsShownColumnsOnThePaperAsSet)
{
    Grid g;
    g.add(100, " +");
    g.add(-50, " -", "nota di prova");
    g.add(50, " =", {}, true);
    g.view.setColumnHidden(1, true);

    TablePrinter printer(&g.view);
    // A reference into the printer, so the assignments below change the settings that writePdf()
    // and preview() use.
    TablePrintSettings &s = printer.settings();
    s.documentName = "Conti";
    s.pageSize = QPageSize(QPageSize::Letter);
    s.orientation = QPageLayout::Landscape;
    // QMarginsF takes left, top, right, bottom, so the right margin is 12.7, read back in
    // millimetres from the preview job below.
    s.margins = QMarginsF(25.4, 25.4, 12.7, 12.7);
    const QString pdf = pdfPath("conti.pdf");
    ASSERT_TRUE(printer.writePdf(pdf));

    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    ASSERT_EQ(doc.pageCount(), 1);
    const QSizeF page = doc.pagePointSize(0);
    EXPECT_NEAR(page.width(), 792, 1) << "Letter landscape";
    EXPECT_NEAR(page.height(), 612, 1);
    const QString text = test::pdfPageTexts(pdf).value(0);
    for (const char *expected : {"N", "Valore", "Operazione", "Nota", "100", "-50", "nota di prova", "+"})
        EXPECT_TRUE(text.contains(expected)) << expected;
    EXPECT_FALSE(text.contains("Valuta")) << "a hidden column is not printed";
    EXPECT_FALSE(text.contains("Conti")) << "the document name is not a printed title";
    EXPECT_GT(redPixels(pdf, 0), 20) << "the negative value keeps its red text";

    // The preview gets the same job; the columns are those of the moment of the print.
    printer.preview();
    // Shown again only after preview() has made its job: the PDF written from that job must still
    // lack "Valuta".
    g.view.setColumnHidden(1, false);
    ASSERT_EQ(test::previews().jobs.size(), 1);
    const PrintJob job = test::previews().jobs.first();
    EXPECT_EQ(job.title, "Conti");
    EXPECT_EQ(job.layout.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(job.layout.margins(QPageLayout::Millimeter).right(), 12.7, 0.01);
    const QString again = pdfPath("preview.pdf");
    ASSERT_TRUE(WritePrintJobPdf(job, again));
    EXPECT_FALSE(test::pdfPageTexts(again).value(0).contains("Valuta"));
}

TEST(TablePrinterTest, LongListsRunOverPagesWithCaptionsFootersAndPageNumbers)
{
    MemTable t;
    t.addField("desc", FieldType::String, 100);
    t.addField("imp", FieldType::Currency);
    t.open();
    // Padding to three digits keeps each row text unique: "riga 1" would also be found inside
    // "riga 10", but "riga 001" occurs once, so the count of 1 below can hold.
    for (int i = 1; i <= 120; ++i)
        t.appendRecord({{"desc", QString("riga %1").arg(i, 3, 10, QChar('0'))}, {"imp", 1.0}});
    MemTableModel model(&t);
    model.setColumns({});
    model.addColumn("desc", "Descrizione").footer = MemColumn::Summary::Count;
    MemColumn &imp = model.addColumn("imp", "Importo");
    imp.footer = MemColumn::Summary::Sum;
    // Receives the sum of the column: 120 rows of 1.0 give "Totale 120", and the emptied list
    // later gives "Totale 0".
    imp.footerText = [](double v) { return QString("Totale %1").arg(v); };

    TablePrinter printer(&model);
    printer.settings().title = "Acconto IMU 2019 - Mario Rossi";
    // Each "#" is replaced, the first by the page number and the second by the page count, so page
    // 1 of 3 would read "1 / 3".
    printer.settings().pageFooter = "[Page # / Pages #]";
    const QString pdf = pdfPath("lista.pdf");
    ASSERT_TRUE(printer.writePdf(pdf));
    const QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 2);
    const QString n = QString::number(pages.size());
    for (int i = 1; i <= 120; ++i) {
        const QString row = QString("riga %1").arg(i, 3, 10, QChar('0'));
        EXPECT_EQ(pages.join('\n').count(row), 1) << "every row once: " << row.toStdString();
    }
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains("Descrizione")) << "captions on page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QString("%1 / %2").arg(p + 1).arg(n))) << pages[p].right(40).toStdString();
        EXPECT_EQ(pages[p].contains("Acconto IMU 2019 - Mario Rossi"), p == 0) << "the title heads the first page";
        EXPECT_EQ(pages[p].contains("Totale 120"), p == pages.size() - 1) << "the footer closes the list";
    }
    EXPECT_TRUE(pages.last().contains("120")) << "count of rows under the first column";

    // An empty list still prints its captions (and footers) on one page.
    t.close();
    // Reopening leaves the fields defined but no rows. The same printer then writes over the same
    // file, so the single page read back comes from this second run.
    t.open();
    ASSERT_TRUE(printer.writePdf(pdf));
    const QStringList empty = test::pdfPageTexts(pdf);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].contains("Importo"));
    EXPECT_TRUE(empty[0].contains("Totale 0"));
}

TEST(TablePrinterTest, CustomCellsAndCutTexts)
{
    Grid g;
    g.add(1234.5, " +", QString(200, QChar('w')));
    g.add(-7, " =", {}, true);
    g.view.setColumnHidden(1, true);
    TablePrinter printer(&g.view);
    // The first number is the model column, and the list order is the print order: Valore, Nota,
    // Operazione.
    printer.setColumns({{2, "Valore", 100}, {4, "Nota", 100}, {3, "Operazione", 100}});
    int painted = 0;
    printer.setCellPainter([&painted](QPainter &p, const QRectF &rect, const QModelIndex &index) {
        // The index carries the model column, not the printed position: Valore is printed first
        // but is still column 2. Returning false leaves the cell to the default drawing, and
        // returning true replaces it.
        if (index.column() != 2)
            return false;
        ++painted;
        TablePrinter::drawCellText(p, rect, "V=" + index.data().toString(), Qt::AlignRight, Qt::blue);
        return true;
    });
    const QString pdf = pdfPath("custom.pdf");
    ASSERT_TRUE(printer.writePdf(pdf));
    // Two records, one Valore cell each: captions do not add to the count.
    EXPECT_EQ(painted, 2);
    const QString text = test::pdfPageTexts(pdf).value(0);
    EXPECT_TRUE(text.contains("V=1234,5"));
    EXPECT_TRUE(text.contains("V=-7"));
    EXPECT_LT(text.indexOf("Valore"), text.indexOf("Nota")) << "columns in the order given";
    EXPECT_LT(text.indexOf("Nota"), text.indexOf("Operazione"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("…"))) << "a long note is cut with an ellipsis";
    EXPECT_FALSE(text.contains(QString(60, QChar('w'))));
    EXPECT_EQ(redPixels(pdf, 0), 0) << "the custom painter replaced the red default";
}

TEST(TablePrinterTest, PrintingFailsCleanlyOnAnUnwritableFile)
{
    Grid g;
    g.add(1, " +");
    TablePrinter printer(&g.view);
    // The folder does not exist, so the file cannot be created, and the failure is reported
    // through the return value.
    EXPECT_FALSE(printer.writePdf(test::programDir() + "no/such/folder/x.pdf"));
}
