#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "core/WaitWindow.h"
#include "data/Tdma.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(ReferenceDataOpening, DamagedDatabaseIsReportedWhenModelliOpens)
{
    const QString path = test::programDir() + "adb.sqlite";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    RunUnitInitialisations();
    CreateApplicationObjects(*qApp);
    FormPluvexMain->show();
    test::messages().shown.clear();
    FormPluvexMain->dxNavBar1Item3->click();
    EXPECT_EQ(FormPluvexMain->cxPageControl1->currentIndex(), 5);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.contains(QDir::toNativeSeparators(path)))
        << test::messages().shown[0].text.toStdString();
    EXPECT_FALSE(dma->isOpen());
    EXPECT_EQ(WaitPopup(), nullptr);
    DestroyApplicationObjects();
}
