#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "calculators/registration/RegistrationTaxPage.h"
#include "platform/RadioGroup.h"
#include "platform/Wizard.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(RegistrationTaxTab, OnItsTabAndHandsOnItsResult)
{
    RunUnitInitialisations();
    CreateApplicationObjects(*qApp);
    auto *w = FormPluvexMain;
    auto *page = w->pageImpostaRegistro;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(w->cxTabSheet7->isAncestorOf(page));
    EXPECT_EQ(w->findChild<RadioGroup *>("cxRadioGroup1"), page->cxRadioGroup1);

    page->cxRadioGroup1->setItemIndex(rkFreeLoan);
    page->JvWizard1->next();
    EXPECT_EQ(w->RegistrationTaxTotal(), Currency::fromInt(200));

    page->Label9Click();
    EXPECT_EQ(w->cxPageControl2->currentWidget(), w->cxTabSheet4);
    DestroyApplicationObjects();
}
