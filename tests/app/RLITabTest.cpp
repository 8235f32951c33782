#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "forms/common/OfficeLookupCombo.h"
#include "forms/rli/RLIPage.h"
#include "forms/rli/RLIWidgets.h"
#include "forms/rli/Tdm_RLI.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
class RLITab : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunUnitInitialisations();
        CreateApplicationObjects(*qApp);
        FormPluvexMain->show();
        QApplication::processEvents();
    }
    void TearDown() override { DestroyApplicationObjects(); }
};
} // namespace

TEST_F(RLITab, LivesOnTheModelliPageOverTheModuleTables)
{
    TFormPluvexMain *w = FormPluvexMain;
    RLIPage *page = w->pageRLI();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(w->cxTabSheetRLI->isAncestorOf(page));
    EXPECT_EQ(w->findChild<QTabWidget *>("cxPageControl6"), page->cxPageControl6);
    // the show handler's section state
    EXPECT_FALSE(page->TabSheetSezione1->isHidden());
    EXPECT_TRUE(page->TabSheetSezione2->isHidden());
    EXPECT_TRUE(page->cxButton149->isEnabled());

    w->dxNavBar1Item3->click();
    w->cxPageControl4->setCurrentWidget(w->cxTabSheetRLI);
    QApplication::processEvents();
    page->cxSpinEdit19->setValue(2);
    EXPECT_EQ(page->cxGrid14DBTableView1->model()->rowCount(), 2);

    // the office lookup reads the offices of dma by key; the office list window is the main window's
    ASSERT_TRUE(dma->isOpen());
    SqlTable *offices = dma->tblCodeUffici;
    offices->append();
    offices->setValue("code", "TJA");
    offices->setValue("descrizione", "ROMA 1");
    offices->post();
    const QVariant id = offices->value("id");
    page->Registrazione1->setValue(id);
    EXPECT_EQ(page->Registrazione1->offices(), offices);
    EXPECT_EQ(page->Registrazione1->currentText(), "ROMA 1 - TJA");
    EXPECT_EQ(page->Registrazione1->value(), id);
}
