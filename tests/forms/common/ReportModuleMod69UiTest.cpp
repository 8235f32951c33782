#include "docs/Report.h"
#include "docs/TFormRepPreview.h"
#include "forms/common/FormsTestSupport.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/common/TdmRep_Mod69Ui.h"
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(ReportModuleUi, ErrorsGoToTheMessageServiceAndReportsToThePreview)
{
    TdmRep_Mod69 dm;
    ConnectReportModuleUi(dm);

    dm.ReportName = "Mod69";
    dm.NewModello69Report();
    EXPECT_FALSE(dm.CheckDati());
    ASSERT_EQ(test::messages().shown.size(), 1);
    const MessageRequest &m = test::messages().shown.first();
    EXPECT_EQ(m.text, "Mod69: CheckDati: Mancano soggetti");
    EXPECT_EQ(m.kind, mkErrore);
    EXPECT_EQ(m.buttons, QStringList{"OK"}); // the user closes it

    FormRepPreview = new TFormRepPreview;
    Report &r = *dm.CurrentReport;
    r.loadFromData("<report version='1'><page name='P'><text name='memA' x='1' y='1' w='20' h='5'/></page></report>");
    r.prepare();
    Report *attached = nullptr;
    QTimer::singleShot(0, FormRepPreview, [&] {
        attached = FormRepPreview->frxPreview1->report();
        FormRepPreview->dxBarLargeButton3->click();
    });
    EXPECT_TRUE(dm.ShowReport());
    EXPECT_EQ(attached, &r);
    EXPECT_EQ(FormRepPreview->frxPreview1->report(), nullptr); // detached again
    delete FormRepPreview;
    FormRepPreview = nullptr;
}
