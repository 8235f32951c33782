#include "IstatRevaluationFixture.h"
#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "calculators/imu/ImuAdvancePage.h"
#include "calculators/interest/InterestPage.h"
#include "calculators/istat/IstatPage.h"
#include "core/NumberEdit.h"
#include "core/Services.h"
#include "data/SqlTable.h"
#include "data/Tdmi.h"
#include "docs/TFormRepPreview.h"
#include "forms/istatletter/IstatLetterPage.h"
#include "platform/NullableDateEdit.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Every page made when first shown: its tab sheet and the page's object name, in tab order.
struct LazySheet {
    const char *sheet;
    const char *page;
};
const LazySheet kSheets[] = {
    {"cxTabSheet5", "IstatPage"},
    {"cxTabSheet7", "RegistrationTaxPage"},
    {"cxTabSheet4", "RegistrationRavvedimentoPage"},
    {"cxTabSheet22", "StampDutyRavvedimentoPage"},
    {"cxTabSheet3", "InterestPage"},
    {"cxTabSheet16", "BuildingIncomePage"},
    {"cxTabSheet19", "DateOperationsPage"},
    {"cxTabSheet20", "BareOwnershipPage"},
    {"cxTabSheet23", "ImuAdvancePage"},
    {"cxTabSheet42", "FrameCV1"},
    {"cxTabSheet10", "CodiceFiscaleVerificationTab"},
    {"cxTabSheet12", "PartitaIvaVerificationTab"},
    {"cxTabSheet13", "IbanVerificationTab"},
    {"cxTabSheet11", "WebBrowser2"},
    {"cxTabSheet34", "F24ElidePage"},
    {"cxTabSheetRLI", "RLIPage"},
    {"cxTabSheet15", "F23ImmobiliariPage"},
    {"cxTabSheet21", "F23GenericoPage"},
    {"cxTabSheet18", "IstatLetterPage"},
    {"cxtbsht1", "Modello69Page"},
    {"cxTabSheet24", "F24Page"},
};

class PagesOnFirstShow : public ::testing::Test {
protected:
    void start(bool show = true)
    {
        RunUnitInitialisations();
        CreateApplicationObjects(*qApp);
        w = FormPluvexMain;
        if (show) {
            w->show();
            QApplication::processEvents();
        }
    }
    void restart()
    {
        w->close();
        DestroyApplicationObjects();
        start();
    }
    void TearDown() override
    {
        if (FormPluvexMain)
            DestroyApplicationObjects();
        Clock::setToday(QDate());
    }
    QWidget *sheet(const char *name) const { return w->findChild<QWidget *>(QString::fromLatin1(name)); }
    int made() const
    {
        int n = 0;
        for (const LazySheet &s : kSheets)
            n += w->pageBuilt(sheet(s.sheet));
        return n;
    }
    // Shows a tab sheet the way a user reaches it: its page of the main page control, then the tab.
    void showTab(QWidget *tab)
    {
        auto *pc = qobject_cast<QTabWidget *>(tab->parentWidget()->parentWidget());
        ASSERT_NE(pc, nullptr);
        if (pc != w->cxPageControl1)
            w->cxPageControl1->setCurrentWidget(pc->parentWidget());
        pc->setCurrentWidget(tab);
        QApplication::processEvents();
    }
    TFormPluvexMain *w = nullptr;
};

} // namespace

TEST_F(PagesOnFirstShow, TheStartMakesTheCalculatorOnly)
{
    start();
    EXPECT_NE(w->findChild<QWidget *>("cxTextEdit1"), nullptr);
    EXPECT_TRUE(w->pageBuilt(w->cxTabSheet1));
    for (const LazySheet &s : kSheets) {
        ASSERT_NE(sheet(s.sheet), nullptr) << s.sheet;
        EXPECT_FALSE(w->pageBuilt(sheet(s.sheet))) << s.sheet;
        EXPECT_EQ(w->findChild<QWidget *>(s.page), nullptr) << s.page;
    }
    EXPECT_EQ(FormRepPreview, nullptr);
}

// Each tab's page is made when the tab is first shown, on its own sheet, once; the tabs not
// shown yet stay unmade.
TEST_F(PagesOnFirstShow, EachPageIsMadeOnceWhenItsTabIsFirstShown)
{
    start();
    int expected = 0;
    for (const LazySheet &s : kSheets) {
        SCOPED_TRACE(s.sheet);
        showTab(sheet(s.sheet));
        ++expected;
        EXPECT_TRUE(w->pageBuilt(sheet(s.sheet)));
        EXPECT_EQ(sheet(s.sheet)->findChildren<QWidget *>(s.page).size(), 1);
        EXPECT_EQ(made(), expected);
    }
    for (const LazySheet &s : kSheets)
        showTab(sheet(s.sheet));
    for (const LazySheet &s : kSheets)
        EXPECT_EQ(w->findChildren<QWidget *>(s.page).size(), 1) << s.page;
}

// A page control shown from the navigation bar makes the page of the tab it shows, and only that;
// a tab made current is made even while its page control is not shown (and the window not on screen).
TEST_F(PagesOnFirstShow, TheNavigationBarMakesThePageOfTheTabItShows)
{
    for (bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen);
        start(onScreen);
        w->dxNavBar1Item6->click(); // "Verifiche": codice fiscale
        EXPECT_TRUE(w->pageBuilt(w->cxTabSheet10));
        EXPECT_EQ(made(), 1);
        w->cxPageControl4->setCurrentWidget(w->cxTabSheet18);
        EXPECT_TRUE(w->pageBuilt(w->cxTabSheet18));
        w->dxNavBar1Item3->click(); // "Modelli", at the letter's tab
        EXPECT_FALSE(w->pageBuilt(w->cxTabSheet34));
        EXPECT_FALSE(w->pageBuilt(w->cxTabSheet24));
        DestroyApplicationObjects();
    }
}

// The IMU tab's caption is right without its page, and the same when the page is made before
// or after the show.
TEST_F(PagesOnFirstShow, ImuCaptionWithOrWithoutItsPage)
{
    for (bool madeBeforeShow : {false, true}) {
        SCOPED_TRACE(madeBeforeShow);
        start(false);
        if (madeBeforeShow)
            w->pageAccontoIMU();
        w->show();
        const int tab = w->cxPageControl2->indexOf(w->cxTabSheet23);
        EXPECT_EQ(w->cxPageControl2->tabText(tab), "Acconto IMU        ");
        EXPECT_EQ(w->pageBuilt(w->cxTabSheet23), madeBeforeShow);
        showTab(w->cxTabSheet23);
        EXPECT_EQ(w->cxPageControl2->tabText(tab), "Acconto IMU        ");
        EXPECT_EQ(w->pageAccontoIMU()->cxButton97->text(), "Calcola acconto");
        DestroyApplicationObjects();
    }
}

// The ISTAT revaluation reaches a letter page never shown: the letter is made and preset.
TEST_F(PagesOnFirstShow, IstatRevaluationReachesALetterNeverShown)
{
    Clock::setToday(QDate(2024, 6, 1));
    start();
    ASSERT_NO_FATAL_FAILURE(PrepareIstatRevaluationOf1000(*w));
    IstatPage *istat = w->pageIstat();
    EXPECT_FALSE(w->pageBuilt(w->cxTabSheet18));
    istat->acIstatExecute();
    ASSERT_TRUE(w->pageBuilt(w->cxTabSheet18));
    IstatLetterPage *letter = w->pageIstatLetter();
    EXPECT_EQ(letter->cxMIstatCanone->value().value<Currency>(), Currency::fromInt(1000));
    EXPECT_EQ(letter->cxMIstatAggiornato->value().value<Currency>(), Currency::fromInt(1009));
}

// A setting of a page is kept over a run that never shows the page, and a change made on the
// page is saved.
TEST_F(PagesOnFirstShow, APageNeverShownKeepsItsSavedSetting)
{
    start();
    w->pageIstat()->cxIstatPerc->setValue(60);
    restart();
    EXPECT_FALSE(w->pageBuilt(w->cxTabSheet5));
    restart();
    w->dxNavBar1Item2->click();
    EXPECT_EQ(w->pageIstat()->cxIstatPerc->value(), 60);
    w->pageIstat()->cxIstatPerc->setValue(50);
    restart();
    EXPECT_EQ(w->pageIstat()->cxIstatPerc->value(), 50);
}

// The interest page's end date is today, made whenever.
TEST_F(PagesOnFirstShow, InterestEndDateStartsAtToday)
{
    Clock::setToday(QDate(2030, 3, 4));
    start();
    showTab(w->cxTabSheet3);
    EXPECT_EQ(w->pageInteressi()->cxDateEdit2->date(), QDate(2030, 3, 4));
}
