#include "Fakes.h"
#include "engine/MemoryRegistry.h"
#include "engine/SettingsRegistry.h"
#include "support/Bounds.h"
#include "ui/TFormDelAll.h"
#include "ui/TFormStartup.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
class FormStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = tmp.path() + "/app";
        QDir().mkpath(app);
        services.registry = &registry;
        services.counts = &counts;
        services.files = &files;
        services.restart = &restart;
        services.runner = &runner;
        services.messages = &messages;
        services.readProgramsFolder = [] { return QString(); };
        services.shortcutExtension = ".lnk";
    }
    QString touch(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    void writeLog(const QString &text)
    {
        QFile f(app + "/Uninstall.log");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    static QString shown(const QLabel *l) { return QString(l->text()).remove(QChar(0x200B)); }

    QTemporaryDir tmp;
    QString app;
    MemoryRegistryBackend registry;
    RegistrySharedFileCounts counts{registry};
    TestFileOps files;
    RecordingRestart restart;
    RecordingRunner runner;
    RecordingMessages messages;
    UninstallServices services;
};
} // namespace

TEST_F(FormStartupTest, MissingLogEndsWithItsMessage)
{
    TFormStartup form(services);
    EXPECT_FALSE(form.FormCreate({app + "/Uninstall", "-u"}, "/nowhere"));
    EXPECT_EQ(messages.errors, QStringList({"14:File di disinstallazione \"" + app + "/Uninstall.log\" non trovato."}));
    EXPECT_FALSE(form.AllowRestartDelete);
}

// A log far larger than any is not read at all, and the message says so (not "non trovato").
TEST_F(FormStartupTest, ALogFarLargerThanAnyIsRefusedUnread)
{
    {
        QFile f(app + "/Uninstall.log");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1)); // sparse: no disk space needed
    }
    TFormStartup big(services);
    EXPECT_FALSE(big.FormCreate({}, app));
    EXPECT_EQ(messages.errors,
              QStringList({QString::fromUtf8("15:Il file di disinstallazione \"") + app +
                           QString::fromUtf8("/Uninstall.log\" è troppo grande (più di 16 MB) per "
                                             "essere un file di disinstallazione: non è stato letto.")}));
}

TEST_F(FormStartupTest, FirstPageNamesTheApplicationAndEnterExits)
{
    const QString file = touch(app + "/pluvex");
    writeLog("[Info]\nAppName=PLUVEX\n[Files]\n" + file + "=0\n");
    TFormStartup form(services);
    ASSERT_TRUE(form.FormCreate({}, app));
    EXPECT_EQ(form.windowTitle(), "Disinstallazione di PLUVEX");
    EXPECT_EQ(form.AppName, "PLUVEX");
    EXPECT_TRUE(shown(form.Label1).endsWith(QFileInfo(app).canonicalFilePath()));
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    EXPECT_GE(form.width(), 342);
    form.show();
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFile::exists(file)); // nothing removed
}

// A settings file that could not be read is named with its reason before the first page; the
// removal is still offered, without the registry's entries.
TEST_F(FormStartupTest, AnUnreadSettingsFileIsExplainedFirst)
{
    const QString settings = tmp.path() + "/PLUVEX.ini";
    ASSERT_EQ(mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    const test::PipeWatchdog watchdog({settings});
    SettingsRegistryBackend refused(settings);
    services.registry = &refused;
    services.registryRefusal = refused.refusal();
    writeLog("[Info]\nAppName=PLUVEX\n");
    TFormStartup form(services);
    ASSERT_TRUE(form.FormCreate({}, app));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("Le impostazioni del programma non sono state lette dal file " +
                                                settings + ": non è un file regolare"));
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_EQ(form.windowTitle(), "Disinstallazione di PLUVEX");
    EXPECT_FALSE(watchdog.opened());
}

TEST_F(FormStartupTest, EscapeExitsToo)
{
    writeLog("[Info]\nAppName=PLUVEX\n");
    TFormStartup form(services);
    ASSERT_TRUE(form.FormCreate({}, app));
    form.show();
    form.Button1->setFocus();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFile::exists(app + "/Uninstall.log"));
}

TEST_F(FormStartupTest, RemovalRefusesClosingAndClosesAtItsEnd)
{
    const QString shared = touch(app + "/shared.dll");
    registry.putNumber(Reg::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", shared, 1);
    writeLog("[Info]\nAppName=PLUVEX\n[Files]\n" + shared + "=1\n[Dirs]\n" + app + "=\n");
    TFormStartup form(services);
    ASSERT_TRUE(form.FormCreate({}, app));
    form.show();
    bool stayed = false;
    messages.onAsk = [&] {
        form.close();
        QTest::keyClick(&form, Qt::Key_Escape);
        stayed = form.isVisible() && form.running() && form.Button1->isHidden() &&
                 form.PageControl1->currentWidget() == form.TabSheet2;
    };
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages.asked, QStringList({shared}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(QDir(app).exists());
    EXPECT_EQ(form.pBar1->value(), 3);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST(FormDelAllTest, AnswersReadSiInItalian)
{
    TFormDelAll form("C:/shared.dll");
    EXPECT_EQ(form.Button1->text(), "&Sì");
    EXPECT_EQ(form.Button3->text(), "Sì &tutti");
    EXPECT_EQ(form.Button2->text(), "&No");
}
