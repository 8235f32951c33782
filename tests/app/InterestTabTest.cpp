#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "calculators/interest/InterestPage.h"
#include "core/Services.h"
#include "platform/NullableDateEdit.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <gtest/gtest.h>

TEST(InterestTab, OnItsTabWithTodayAsFinalDate)
{
    Clock::setToday(QDate(2024, 5, 17));
    RunUnitInitialisations();
    CreateApplicationObjects(*qApp);
    auto *page = FormPluvexMain->pageInteressi;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(FormPluvexMain->cxTabSheet3->isAncestorOf(page));
    EXPECT_EQ(FormPluvexMain->findChild<NullableDateEdit *>("cxDateEdit2"), page->cxDateEdit2);
    EXPECT_EQ(page->cxDateEdit2->date(), QDate(2024, 5, 17));
    EXPECT_TRUE(page->cxDateEdit1->isNull()); // an empty date stays empty
    DestroyApplicationObjects();
}
