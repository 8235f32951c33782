#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "calculators/desk/DeskCalculatorPage.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class DeskOnMainWindow : public ::testing::Test {
protected:
    void start()
    {
        RunUnitInitialisations();
        CreateApplicationObjects(*qApp);
        FormPluvexMain->show();
    }
    void TearDown() override { DestroyApplicationObjects(); }
};
} // namespace

TEST_F(DeskOnMainWindow, PageSitsOnTheFirstTabReadyToType)
{
    start();
    DeskCalculatorPage *page = FormPluvexMain->deskCalculatorPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(FormPluvexMain->cxTabSheet1->isAncestorOf(page));
    EXPECT_EQ(FormPluvexMain->findChild<QLineEdit *>("cxTextEdit1"), page->cxTextEdit1);
    EXPECT_EQ(page->cxTextEdit1->text(), "");
    EXPECT_EQ(page->cxTextEdit1->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, page->cxTextEdit1), 0);
}

TEST_F(DeskOnMainWindow, QuickKeysFollowTheRateOfTheInformazioniPage)
{
    start();
    DeskCalculatorPage *page = FormPluvexMain->deskCalculatorPage();
    QTest::keyClicks(page->cxTextEdit1, "100");
    QTest::keyClick(page->cxTextEdit1, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(page->dxMemData1().isEmpty());
    FormPluvexMain->cxSCIva->setCurrentIndex(1); // "10 %"
    QTest::keyClick(page->cxTextEdit1, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(page->cxTextEdit1->text(), "110");
    FormPluvexMain->cxSCIva->setCurrentIndex(0); // "4 %"
    QTest::keyClick(page->cxTextEdit1, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(page->cxTextEdit1->text(), "105,76");
}

TEST_F(DeskOnMainWindow, FeeListsComeBackAtTheNextStart)
{
    start();
    DeskCalculatorPage *page = FormPluvexMain->deskCalculatorPage();
    EXPECT_EQ(page->cxComboBox1->currentIndex(), 1);
    EXPECT_EQ(page->cxComboBox2->currentIndex(), 1);
    EXPECT_EQ(page->cxComboBox3->currentIndex(), 3);
    page->cxComboBox1->setCurrentIndex(3);
    page->cxComboBox2->setCurrentIndex(5);
    page->cxComboBox3->setCurrentIndex(0);
    FormPluvexMain->close();
    DestroyApplicationObjects();

    start();
    page = FormPluvexMain->deskCalculatorPage();
    EXPECT_EQ(page->cxComboBox1->currentIndex(), 3);
    EXPECT_EQ(page->cxComboBox2->currentIndex(), 5);
    EXPECT_EQ(page->cxComboBox3->currentIndex(), 0);
}
