#include "app/Startup.h"
#include "docs/Report.h"
#include "docs/TFormRepPreview.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/mod69/Modello69Request.h"
#include "platform/MemTable.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// The program wires the Modello 69 print at start-up: the wizard's call reaches the
// preview window, and a failure reaches the message service.
TEST(Modello69AtStartup, PrintShowsThePreviewAndFailuresTheMessage)
{
    RunUnitInitialisations();
    CreateApplicationObjects(*qApp);
    QFile::copy(QCoreApplication::applicationDirPath() + "/mod69.fr3", test::programDir() + "mod69.fr3");

    Modello69Request r;
    EXPECT_FALSE(PrintModello69(r));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.first().text, "Mod69: CheckDati: Mancano soggetti");

    dmRep_Mod69->Soggetti->appendRecord({{"CF", "RSSMRA80A01H501U"}, {"isprop", true}, {"IdSoggetto", 1}});
    dmRep_Mod69->Immobili->appendRecord({{"Id", 1}, {"CodComune", "H501"}});
    Report *attached = nullptr;
    int pages = 0;
    QTimer::singleShot(0, qApp, [&] {
        attached = FormRepPreview->frxPreview1->report();
        pages = attached ? attached->prepared().pageCount() : 0;
        FormRepPreview->dxBarLargeButton3->click();
    });
    EXPECT_TRUE(PrintModello69(r));
    EXPECT_EQ(attached, dmRep_Mod69->CurrentReport);
    EXPECT_EQ(pages, 6);
    EXPECT_EQ(test::messages().shown.size(), 1);
    DestroyApplicationObjects();
}
