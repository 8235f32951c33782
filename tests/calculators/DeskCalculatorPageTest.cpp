#include "calculators/desk/DeskCalculatorPage.h"
#include "core/InputError.h"
#include "core/Services.h"
#include "platform/MemTableModel.h"
#include "platform/PrintPreview.h"
#include "support/TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <numeric>

namespace {

class Page : public ::testing::Test {
protected:
    DeskCalculatorPage page;

    void click(const char *name)
    {
        auto *b = page.findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    QString display() const { return page.cxTextEdit1->text(); }
    int rowCount() { return page.dxMemData1().recordCount(); }
    // A field of a tape row; -1 is the last row.
    QVariant cell(int row, const char *field)
    {
        return page.dxMemData1().value(row < 0 ? rowCount() + row : row, QString::fromLatin1(field));
    }
};

TEST_F(Page, EveryKeyDoesItsOwnStep)
{
    const char *digits[] = {"cxButton1", "cxButton2", "cxButton3", "cxButton4", "cxButton5",
                            "cxButton6", "cxButton7", "cxButton8", "cxButton9", "cxButton18"};
    for (const char *d : digits)
        click(d);
    EXPECT_EQ(display(), "7894561230");
    click("cxButton11");
    click("cxButton8");
    click("cxButton17");
    EXPECT_EQ(display(), "-7894561230,2");
    click("cxButton19");
    EXPECT_EQ(display(), "-7894561230,");
    click("cxButton20");
    EXPECT_EQ(display(), "");
    click("cxButton45");
    EXPECT_EQ(display(), "3,14159265358979323846264");
    click("cxButton46");
    EXPECT_EQ(display(), "1,61803398874989484820458");
    click("cxButton21");
    EXPECT_EQ(display(), "");

    // Each operation key writes its own code on the first row.
    const std::pair<const char *, int> keys[] = {
        {"cxButton10", opAdd},      {"cxButton12", opSubtract}, {"cxButton15", opMultiply},   {"cxButton14", opDivide},
        {"cxButton40", opPower},    {"cxButton23", opAdd},      {"cxButton24", opSubtract},   {"cxButton26", opAdd},
        {"cxButton27", opSubtract}, {"cxButton29", opAdd},      {"cxButton30", opSubtract},   {"cxButton25", opVat22},
        {"cxButton28", opVat10},    {"cxButton31", opVat4},     {"cxButton39", opExp},        {"cxButton38", opSquare},
        {"cxButton41", opCube},     {"cxButton35", opSqrt},     {"cxButton36", opReciprocal}, {"cxButton34", opLog},
        {"cxButton37", opLn},
    };
    for (const auto &[name, code] : keys) {
        DeskCalculatorPage p;
        p.findChild<QPushButton *>("cxButton8")->click();
        p.findChild<QPushButton *>(name)->click();
        ASSERT_FALSE(p.dxMemData1().isEmpty()) << name;
        EXPECT_EQ(p.dxMemData1().value(0, "iop").toInt(), code) << name;
    }
    // The VAT amount keys differ by rate: the second row names it.
    const std::pair<const char *, int> rates[] = {{"cxButton23", opVat22}, {"cxButton26", opVat10},
                                                  {"cxButton29", opVat4},  {"cxButton24", opVat22},
                                                  {"cxButton27", opVat10}, {"cxButton30", opVat4}};
    for (const auto &[name, code] : rates) {
        DeskCalculatorPage p;
        p.findChild<QPushButton *>("cxButton8")->click();
        p.findChild<QPushButton *>(name)->click();
        ASSERT_EQ(p.dxMemData1().recordCount(), 3) << name;
        EXPECT_EQ(p.dxMemData1().value(1, "iop").toInt(), code) << name;
    }
}

TEST_F(Page, KeyboardDrivesTheDisplay)
{
    QTest::keyClicks(page.cxTextEdit1, "100+50");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    EXPECT_EQ(display(), "150");
    ASSERT_EQ(rowCount(), 3);
    EXPECT_TRUE(cell(2, "mark").toBool());

    QTest::keyClicks(page.cxTextEdit1, "12.5");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Backspace);
    EXPECT_EQ(display(), "12,");
    QTest::keyClicks(page.cxTextEdit1, "5*2");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(display(), "25");

    resetBeepCount();
    QTest::keyClicks(page.cxTextEdit1, "a=");
    EXPECT_EQ(beepCount(), 2);
    EXPECT_EQ(display(), "25");
}

TEST_F(Page, CtrlPadKeysUseTheChosenVatRate)
{
    int choice = -1;
    page.setQuickVatRate([&] { return choice; });
    QTest::keyClicks(page.cxTextEdit1, "100");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(rowCount(), 0); // no rate chosen: nothing
    choice = 1;
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(display(), "110");
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(cell(1, "op").toString(), " IVA 10%");

    QTest::keyClick(page.cxTextEdit1, Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_EQ(display(), "-110");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(display(), "-110000");
    QTest::keyClicks(page.cxTextEdit1, "+2");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(display(), "-112200");
    QTest::keyClicks(page.cxTextEdit1, "1,001");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(display(), "1,01");
}

TEST_F(Page, StatusLabelShowsErrorsInRedUntilTheNextKey)
{
    QTest::keyClicks(page.cxTextEdit1, "9/0");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    EXPECT_EQ(page.cxLabel1->text(), "Divisione per zero");
    EXPECT_TRUE(page.cxLabel1->styleSheet().contains("rgb(255, 0, 0)"));
    QTest::keyClicks(page.cxTextEdit1, "1");
    EXPECT_EQ(page.cxLabel1->text(), "");

    // Other pages report here too (the ISTAT download): the label shows it at once.
    page.calculator().ShowCalcError("Errore nel collegamento internet al sito di ORVEL");
    EXPECT_EQ(page.cxLabel1->text(), "Errore nel collegamento internet al sito di ORVEL");
    EXPECT_TRUE(page.cxLabel1->styleSheet().contains("rgb(255, 0, 0)"));
    page.calculator().ClearCalcMessage();
    EXPECT_EQ(page.cxLabel1->text(), "");
}

TEST_F(Page, ActionsPasteRoundAndPercent)
{
    QGuiApplication::clipboard()->setText("1.234,567");
    page.acIncolla->trigger();
    EXPECT_EQ(display(), "1234,567");
    page.acArrotonda->trigger();
    EXPECT_EQ(display(), "1234,57");
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(cell(0, "nota").toString(), "arrotondamento al centessimo");

    QGuiApplication::clipboard()->setText("dieci");
    page.acIncolla->trigger();
    EXPECT_EQ(display(), "1234,57");
    EXPECT_EQ(page.cxLabel1->text(), "Valore numerico non valido negli appunti");

    page.ClearCalculator();
    QTest::keyClicks(page.cxTextEdit1, "200+10");
    EXPECT_EQ(page.acPerc->shortcut(), QKeySequence(Qt::Key_F2));
    click("cxButton13");
    EXPECT_EQ(display(), "220");
}

TEST_F(Page, FeeBreakdownReadsTheThreeLists)
{
    EXPECT_EQ(page.cxComboBox1->objectName(), "cxComboBox1");
    EXPECT_EQ(page.cxComboBox1->currentText(), "20%");
    EXPECT_EQ(page.cxComboBox2->currentText(), "INPS 4%");
    EXPECT_EQ(page.cxComboBox3->currentText(), "22%");
    EXPECT_EQ(page.cxComboBox2->count(), 8);

    QTest::keyClicks(page.cxTextEdit1, "1000");
    click("cxButton33");
    EXPECT_EQ(display(), "1060,8");
    EXPECT_EQ(rowCount(), 5);

    page.cxComboBox1->setCurrentIndex(0);
    page.cxComboBox2->setCurrentIndex(0);
    page.cxComboBox3->setCurrentIndex(2);
    QTest::keyClicks(page.cxTextEdit1, "1000");
    page.acApplica->trigger();
    EXPECT_EQ(display(), "1100");
    EXPECT_EQ(cell(-1, "op").toString(), " =");
    EXPECT_EQ(cell(-2, "nota").toString(), "iva 10%");
}

TEST_F(Page, DisplayIsWrittenByTheProgramOnlyAndLosesItsCaret)
{
    EXPECT_TRUE(page.cxTextEdit1->isReadOnly());
    EXPECT_GT(page.cxTextEdit1->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, page.cxTextEdit1), 0);
    page.HideDisplayCaret();
    EXPECT_EQ(page.cxTextEdit1->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, page.cxTextEdit1), 0);
    for (QPushButton *b : page.findChildren<QPushButton *>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
}

} // namespace

namespace {

TEST_F(Page, TapeGridShowsEveryStepWithItsColours)
{
    EXPECT_EQ(page.cxGrid1->model(), page.DataSource1);
    const QStringList captions = {"N", "Valuta", "Valore", "Operazione", "Nota"};
    for (int c = 0; c < captions.size(); ++c) {
        EXPECT_EQ(page.DataSource1->headerData(c, Qt::Horizontal).toString(), captions.at(c));
        EXPECT_FALSE(page.cxGrid1->isColumnHidden(c));
    }
    EXPECT_TRUE(page.cxGrid1->isColumnHidden(DeskCalculatorPage::cxGrid1DBTableView1Column2));
    EXPECT_TRUE(page.cxGrid1->isColumnHidden(DeskCalculatorPage::cxGrid1DBTableView1Column4));

    QTest::keyClicks(page.cxTextEdit1, "100-150");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    ASSERT_EQ(page.DataSource1->rowCount(), 3);
    auto cell = [&](int row, int col, int role = Qt::DisplayRole) {
        return page.DataSource1->index(row, col).data(role);
    };
    const int valore = DeskCalculatorPage::cxGrid1DBTableView1valore;
    EXPECT_EQ(cell(2, DeskCalculatorPage::cxGrid1DBTableView1RecId).toString(), "3");
    EXPECT_EQ(cell(2, valore).toString(), "-50");
    EXPECT_EQ(cell(2, valore, Qt::ForegroundRole).value<QBrush>().color(), QColor(215, 0, 0));
    EXPECT_EQ(cell(2, valore, TableRole::TopLineColor).value<QColor>(), QColor(62, 62, 62));
    EXPECT_FALSE(cell(1, valore, TableRole::TopLineColor).isValid());
    EXPECT_EQ(cell(0, valore, Qt::ForegroundRole).value<QBrush>().color(), QColor(62, 62, 62));
    EXPECT_EQ(cell(0, valore, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(cell(1, DeskCalculatorPage::cxGrid1DBTableView1op).toString(), " =");

    // A corrected value: grey background, the warning in orange; an emptied one is refused.
    EXPECT_TRUE(page.DataSource1->setData(page.DataSource1->index(0, valore), 200.0));
    EXPECT_EQ(cell(0, valore, Qt::BackgroundRole).value<QBrush>().color(), QColor(233, 233, 233));
    EXPECT_EQ(page.cxLabel1->text(), "Ricalcolare l'elenco");
    EXPECT_TRUE(page.cxLabel1->styleSheet().contains("rgb(255, 128, 0)"));
    EXPECT_FALSE(page.DataSource1->setData(page.DataSource1->index(0, valore), QString()));
    EXPECT_EQ(cell(0, valore).toString(), "200");
    // The note can be written; the operation and the number cannot.
    EXPECT_TRUE(page.DataSource1->setData(page.DataSource1->index(0, DeskCalculatorPage::cxGrid1DBTableView1Column1),
                                          "affitto"));
    EXPECT_FALSE(page.DataSource1->flags(page.DataSource1->index(0, DeskCalculatorPage::cxGrid1DBTableView1op)) &
                 Qt::ItemIsEditable);
    EXPECT_FALSE(page.DataSource1->flags(page.DataSource1->index(0, DeskCalculatorPage::cxGrid1DBTableView1RecId)) &
                 Qt::ItemIsEditable);
    // The currency box is posted at once and the value turns to euros.
    EXPECT_TRUE(page.DataSource1->setData(page.DataSource1->index(0, DeskCalculatorPage::cxGrid1DBTableView1Column3),
                                          Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(cell(0, valore).toString(), "€ 200,00");

    page.dxBarButton7->trigger();
    EXPECT_EQ(cell(2, valore).toString(), "50");
    EXPECT_EQ(display(), "50");
    EXPECT_EQ(page.cxLabel1->text(), "");
    EXPECT_FALSE(cell(0, valore, Qt::BackgroundRole).value<QBrush>().color() == QColor(233, 233, 233));
}

TEST_F(Page, ValueTypedInTheGridEditorIsReadInItalian)
{
    QTest::keyClicks(page.cxTextEdit1, "100+50");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    page.show();
    const QModelIndex index = page.DataSource1->index(0, DeskCalculatorPage::cxGrid1DBTableView1valore);
    page.cxGrid1->setCurrentIndex(index);
    page.cxGrid1->edit(index);
    auto *editor = page.cxGrid1->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "100");
    editor->setText("1.234,5");
    // "Ricalcola" ends the editing first, keeping what was typed.
    page.dxBarButton7->trigger();
    EXPECT_EQ(page.dxMemData1().value(0, "valore").toDouble(), 1234.5);
    EXPECT_EQ(display(), "1284,5");
}

// An unreadable value typed in the tape stays in its cell with a word, Enter does not take it,
// the row keeps its value, and Esc puts the stored value back.
TEST_F(Page, UnreadableValueInTheTapeIsRefusedWithAWord)
{
    QTest::keyClicks(page.cxTextEdit1, "100+50");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QModelIndex index = page.DataSource1->index(0, DeskCalculatorPage::cxGrid1DBTableView1valore);
    page.cxGrid1->setCurrentIndex(index);
    page.cxGrid1->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(page.cxGrid1->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "12abc");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(page.cxGrid1->indexWidget(index), editor);
    EXPECT_EQ(editor->text(), "12abc");
    EXPECT_EQ(InputErrorOf(editor), "Il valore non è un numero (per esempio 1.234,56)");
    EXPECT_EQ(page.dxMemData1().value(0, "valore").toDouble(), 100.0);
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(page.cxGrid1->indexWidget(index), nullptr);
    EXPECT_EQ(page.dxMemData1().value(0, "valore").toDouble(), 100.0);
}

// A value refused in the tape while the user goes on to another row: the actions that read
// the tape stop at it and name it, and its correction, typed where it stayed open, is taken.
TEST_F(Page, ActionsStopAtARefusedValueAndItsCorrectionIsTaken)
{
    QTest::keyClicks(page.cxTextEdit1, "10+20+30+40");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTableView *grid = page.cxGrid1;
    auto value = [&](int row) { return page.DataSource1->index(row, DeskCalculatorPage::cxGrid1DBTableView1valore); };
    auto type = [](const char *text, Qt::Key end) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), end);
        QApplication::processEvents();
    };
    test::doubleClickCell(grid, value(1));
    type("2x0", Qt::Key_Return);
    test::doubleClickCell(grid, value(2));
    type("35", Qt::Key_Return);
    EXPECT_EQ(cell(2, "valore").toDouble(), 35.0);
    auto *kept = qobject_cast<QLineEdit *>(grid->indexWidget(value(1)));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text(), "2x0");

    const QString said =
        "Correggere il campo \"Valore\" della riga 2: il valore non è un numero (per esempio 1.234,56).";
    for (QAction *action : {page.dxBarButton7, page.dxBarButton4, page.dxBarButton6, page.acExport}) {
        test::messages().shown.clear();
        action->trigger();
        ASSERT_EQ(test::messages().shown.size(), 1) << action->text().toStdString();
        EXPECT_EQ(test::messages().shown[0].text, said);
        EXPECT_TRUE(kept->hasFocus());
    }
    EXPECT_EQ(cell(-1, "valore").toDouble(), 100.0); // not recalculated with the value of before

    type("25", Qt::Key_Return);
    EXPECT_EQ(cell(1, "valore").toDouble(), 25.0);
    EXPECT_EQ(grid->indexWidget(value(1)), nullptr);
    test::messages().shown.clear();
    page.dxBarButton7->trigger();
    EXPECT_TRUE(test::messages().shown.isEmpty());
    EXPECT_EQ(display(), "110");
}

TEST_F(Page, ToolbarCopiesMovesAndClears)
{
    const QStringList captions = {"Inizio", "Fine", "Copia valore", "Stampa", "Cancella", "Copia elenco", "Ricalcola"};
    for (int i = 0; i < captions.size(); ++i) {
        auto *a = page.findChild<QAction *>(QString("dxBarButton%1").arg(i + 1));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), captions.at(i));
    }
    EXPECT_EQ(page.acExport->text(), "Esporta");
    EXPECT_EQ(page.acExport->toolTip(), "Esporta l'elenco in Excel");
    EXPECT_EQ(page.dxBarButton7->toolTip(), "Ricalcola l'elenco dopo aver modificato dei valori");
    EXPECT_NE(page.findChild<QWidget *>("dxBarButton8"), nullptr);

    QTest::keyClicks(page.cxTextEdit1, "1234,5+1");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    page.dxBarButton1->trigger();
    EXPECT_EQ(page.dxMemData1().currentRow(), 0);
    page.dxBarButton3->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234,5");
    page.dxBarButton2->trigger();
    EXPECT_EQ(page.dxMemData1().currentRow(), 2);

    page.dxBarButton6->trigger();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(mime->text(), "1234,5   + - \r\n1   = - \r\n1235,5    - ");
    EXPECT_TRUE(mime->html().startsWith("<table style=\"border:none\"><tr><td style=\"text-align:right\">1234,5</td>"));

    // "Cancella": No keeps everything, Yes empties list, display and computation.
    QTest::keyClicks(page.cxTextEdit1, "7+");
    test::messages().answers = {1};
    page.dxBarButton5->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.first().text, "Siete sicuri di voler cancellare l'elenco?");
    EXPECT_EQ(page.dxMemData1().recordCount(), 4);
    EXPECT_EQ(display(), "7");
    test::messages().answers = {0};
    page.dxBarButton5->trigger();
    EXPECT_EQ(page.dxMemData1().recordCount(), 0);
    EXPECT_EQ(display(), "");
    EXPECT_FALSE(page.calculator().pendingOperation().has_value());
    EXPECT_FALSE(page.calculator().operand().has_value());
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Plus);
    EXPECT_EQ(page.dxMemData1().recordCount(), 0); // no operand is left to use again
}

} // namespace

namespace {

using test::unzipped;

TEST_F(Page, PrintPreviewOfTheListWithoutTheCurrencyColumn)
{
    QTest::keyClicks(page.cxTextEdit1, "1234,5-2000");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    page.DataSource1->setData(page.DataSource1->index(0, DeskCalculatorPage::cxGrid1DBTableView1Column1), "anticipo");
    page.dxBarButton4->trigger();
    ASSERT_EQ(test::previews().jobs.size(), 1);
    const PrintJob &job = test::previews().jobs.first();
    EXPECT_EQ(job.title, "Conti");
    EXPECT_EQ(job.layout.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(job.layout.orientation(), QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(job.layout.margins(QPageLayout::Millimeter).right(), 12.7);
    EXPECT_DOUBLE_EQ(job.layout.margins(QPageLayout::Millimeter).bottom(), 12.7);
    EXPECT_FALSE(page.cxGrid1->isColumnHidden(DeskCalculatorPage::cxGrid1DBTableView1Column3));

    const QString pdf = test::programDir() + "conti.pdf";
    ASSERT_TRUE(WritePrintJobPdf(job, pdf));
    const QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages.first();
    for (const char *shown : {"N", "Valore", "Operazione", "Nota", "1234,5", "2000", "-765,5", "anticipo"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Valuta"));
}

// The dark lines of a page image that run 5 mm and more along a pixel row (never a character;
// the grids' own lines are light grey), at `dpi` dots an inch.
int LongDarkLines(const QImage &picture, double dpi)
{
    // a page rendered on a transparent ground is laid on white paper first
    QImage paper(picture.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, picture);
    const QImage image = paper.convertToFormat(QImage::Format_Grayscale8);
    const int longRun = int(dpi * 5 / 25.4);
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *px = image.constScanLine(y);
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = px[x] < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= longRun;
        lines += line && !inLine ? 1 : 0;
        inLine = line;
    }
    return lines;
}

// Every total row the grid shows with its line has the line on paper too, wherever the row falls
// on the page, and in the print preview at the sizes a window gives it (a line on the cell's
// very edge was lost there to the cell's clip on some rows).
TEST_F(Page, ThePrintedListUnderlinesEveryTotal)
{
    for (int i = 1; i <= 14; ++i) {
        QTest::keyClicks(page.cxTextEdit1, QStringLiteral("%1+%2,25").arg(i * 7).arg(i));
        QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    }
    int totals = 0;
    for (int r = 0; r < rowCount(); ++r)
        totals += cell(r, "mark").toBool() ? 1 : 0;
    ASSERT_EQ(totals, 14);
    page.dxBarButton4->trigger();
    ASSERT_EQ(test::previews().jobs.size(), 1);
    const PrintJob job = test::previews().jobs.first();
    const QString pdf = test::programDir() + "totali.pdf";
    ASSERT_TRUE(WritePrintJobPdf(job, pdf));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(doc.pageCount(), 1);
    QList<int> lines;
    for (int p = 0; p < doc.pageCount(); ++p)
        lines << LongDarkLines(doc.render(p, (doc.pagePointSize(p) * 150 / 72).toSize()), 150);
    EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), 0), totals);

    // the preview's first page, whole in a window of two sizes
    for (const int side : {700, 1000}) {
        SCOPED_TRACE(side);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(job.layout);
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                         [&job](QPrinter *device) { job.render(device); });
        preview.resize(side, side);
        preview.setViewMode(QPrintPreviewWidget::SinglePageView);
        preview.fitInView();
        preview.show();
        preview.updatePreview();
        QApplication::processEvents();
        // the page's shadow may add a line of its own, never take one away
        EXPECT_GE(LongDarkLines(preview.grab().toImage(), preview.logicalDpiY() * preview.zoomFactor()), lines[0]);
    }
}

TEST_F(Page, ExcelExportWritesTheListWithoutNumberAndCurrencyColumns)
{
    QTest::keyClicks(page.cxTextEdit1, "1234,5+1");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    const QString file = test::programDir() + "conti.xlsx";
    test::dialogs().fileAnswers = {file};
    page.acExport->trigger();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(test::dialogs().askedFilters.last().contains("xlsx"));
    const QByteArray strings = unzipped(file, "xl/sharedStrings.xml");
    const QByteArray sheet = unzipped(file, "xl/worksheets/sheet1.xml");
    for (const char *caption : {"Valore", "Operazione", "Nota"})
        EXPECT_TRUE(strings.contains(caption)) << caption;
    EXPECT_FALSE(strings.contains("Valuta"));
    EXPECT_FALSE(strings.contains("<t>N</t>"));
    for (const char *value : {"<v>1234.5</v>", "<v>1</v>", "<v>1235.5</v>"})
        EXPECT_TRUE(sheet.contains(value)) << value;
    EXPECT_FALSE(page.cxGrid1->isColumnHidden(DeskCalculatorPage::cxGrid1DBTableView1RecId));
    EXPECT_FALSE(page.cxGrid1->isColumnHidden(DeskCalculatorPage::cxGrid1DBTableView1Column3));

    // Cancelled: nothing written, every column shown.
    QFile::remove(file);
    test::dialogs().fileAnswers = {QString()};
    page.acExport->trigger();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(page.cxGrid1->isColumnHidden(DeskCalculatorPage::cxGrid1DBTableView1RecId));

    // A file that cannot be written.
    const QString bad = test::programDir() + "manca/conti.xlsx";
    test::dialogs().fileAnswers = {bad};
    page.acExport->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.first().text,
              "Errore nella generazione del file Excel " + bad + ": " + qt_error_string(ENOENT) + ".");
    EXPECT_EQ(test::messages().shown.first().kind, mkErrore);
    EXPECT_FALSE(page.cxGrid1->isColumnHidden(DeskCalculatorPage::cxGrid1DBTableView1Column3));
}

} // namespace
