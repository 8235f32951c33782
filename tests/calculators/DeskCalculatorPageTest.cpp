#include "calculators/desk/DeskCalculatorPage.h"
#include "core/Services.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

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
    const QList<TapeRecorder::Row> &rows() { return page.recorder().rows; }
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
        {"cxButton10", opAdd},        {"cxButton12", opSubtract},  {"cxButton15", opMultiply},
        {"cxButton14", opDivide},     {"cxButton40", opPower},     {"cxButton23", opAdd},
        {"cxButton24", opSubtract},   {"cxButton26", opAdd},       {"cxButton27", opSubtract},
        {"cxButton29", opAdd},        {"cxButton30", opSubtract},  {"cxButton25", opVat22},
        {"cxButton28", opVat10},      {"cxButton31", opVat4},      {"cxButton39", opExp},
        {"cxButton38", opSquare},     {"cxButton41", opCube},      {"cxButton35", opSqrt},
        {"cxButton36", opReciprocal}, {"cxButton34", opLog},       {"cxButton37", opLn},
    };
    for (const auto &[name, code] : keys) {
        DeskCalculatorPage p;
        p.findChild<QPushButton *>("cxButton8")->click();
        p.findChild<QPushButton *>(name)->click();
        ASSERT_FALSE(p.recorder().rows.isEmpty()) << name;
        EXPECT_EQ(p.recorder().rows.first().iop, code) << name;
    }
    // The VAT amount keys differ by rate: the second row names it.
    const std::pair<const char *, int> rates[] = {{"cxButton23", opVat22}, {"cxButton26", opVat10}, {"cxButton29", opVat4},
                                                  {"cxButton24", opVat22}, {"cxButton27", opVat10}, {"cxButton30", opVat4}};
    for (const auto &[name, code] : rates) {
        DeskCalculatorPage p;
        p.findChild<QPushButton *>("cxButton8")->click();
        p.findChild<QPushButton *>(name)->click();
        ASSERT_EQ(p.recorder().rows.size(), 3) << name;
        EXPECT_EQ(p.recorder().rows.at(1).iop, code) << name;
    }
}

TEST_F(Page, KeyboardDrivesTheDisplay)
{
    QTest::keyClicks(page.cxTextEdit1, "100+50");
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Return);
    EXPECT_EQ(display(), "150");
    ASSERT_EQ(rows().size(), 3);
    EXPECT_TRUE(rows().at(2).mark);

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
    EXPECT_TRUE(rows().isEmpty()); // no rate chosen: nothing
    choice = 1;
    QTest::keyClick(page.cxTextEdit1, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(display(), "110");
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(rows().at(1).op, " IVA 10%");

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
}

TEST_F(Page, ActionsPasteRoundAndPercent)
{
    QGuiApplication::clipboard()->setText("1.234,567");
    page.acIncolla->trigger();
    EXPECT_EQ(display(), "1234,567");
    page.acArrotonda->trigger();
    EXPECT_EQ(display(), "1234,57");
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().at(0).nota, "arrotondamento al centessimo");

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
    EXPECT_EQ(rows().size(), 5);

    page.cxComboBox1->setCurrentIndex(0);
    page.cxComboBox2->setCurrentIndex(0);
    page.cxComboBox3->setCurrentIndex(2);
    QTest::keyClicks(page.cxTextEdit1, "1000");
    page.acApplica->trigger();
    EXPECT_EQ(display(), "1100");
    EXPECT_EQ(rows().last().op, " =");
    EXPECT_EQ(rows().at(rows().size() - 2).nota, "iva 10%");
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
