#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "docs/TBaseDocManager.h"
#include "platform/RadioGroup.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <gtest/gtest.h>

// The first document asks for the office suite on the main window; the answer lands on
// rgOffice, is kept between runs, and the next document does not ask again.
TEST(DocumentEngineOnMainWindow, AskedOnceStoredOnRgOfficeAndKept)
{
    RunUnitInitialisations();
    CreateApplicationObjects(*qApp);
    FormPluvexMain->show();
    test::messages().answers = {0};
    EXPECT_EQ(GetDocumentEngine(), deMicrosoftOffice);
    EXPECT_EQ(FormPluvexMain->rgOffice->itemIndex(), 0);
    EXPECT_EQ(GetDocumentEngine(), deMicrosoftOffice);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.first().title, QStringLiteral("ORVEL - Calcolatrice"));
    FormPluvexMain->close();
    DestroyApplicationObjects();
    // Without the window the choice is no longer the window's.
    EXPECT_EQ(documentEngineChoice().selected(), -1);

    CreateApplicationObjects(*qApp);
    FormPluvexMain->show();
    EXPECT_EQ(GetDocumentEngine(), deMicrosoftOffice);
    EXPECT_EQ(test::messages().shown.size(), 1);
    DestroyApplicationObjects();
}
