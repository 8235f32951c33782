#include "engine/Startup.h"
#include "engine/StringTable.h"
#include "engine/UninstallLog.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(UninstallLogTest, SectionsAndKeysKeepFileOrderAndIgnoreCase)
{
    UninstallLog log;
    log.parse(QStringLiteral("[Info]\r\nAppName=PLUVEX\r\nAppVer = 1.0 \r\n"
                             "[Files]\n/b/z=1\n/a/y=0\n/c/x\n"
                             "[dirs]\n/a/2=\n/a/1=\n"));
    EXPECT_EQ(log.value("info", "appname"), "PLUVEX");
    EXPECT_EQ(log.value("Info", "AppVer"), "1.0");
    EXPECT_EQ(log.keys("Files"), QStringList({"/b/z", "/a/y", "/c/x"}));
    EXPECT_EQ(log.keys("DIRS"), QStringList({"/a/2", "/a/1"}));
    EXPECT_EQ(log.intValue("Files", "/b/z", 0), 1);
    EXPECT_EQ(log.intValue("Files", "/c/x", 0), 0); // a key without "=" has no value
    EXPECT_TRUE(log.keys("Groups").isEmpty());
    EXPECT_EQ(log.value("Missing", "AppName"), "");
    EXPECT_TRUE(log.badLines().isEmpty());
}

TEST(UninstallLogTest, BadLinesAreSkippedAndABrokenHeaderOwnsNothing)
{
    UninstallLog log;
    log.parse(QStringLiteral("stray=1\n" // 1: before any section
                             "[Files]\n"
                             "/ok=0\n"
                             "=nokey\n" // 4: no key
                             "; a comment\n"
                             "/ok=4\n"          // repeated: the first value counts
                             "[Dirs\n"          // 7: broken header
                             "/would/be/dir=\n" // 8: belongs to no section
                             "[]\n"             // 9: empty name
                             "[files]\n"        // same section again, case aside
                             "/later=2\n"));
    EXPECT_EQ(log.badLines(), QList<int>({1, 4, 7, 8, 9}));
    EXPECT_EQ(log.keys("Files"), QStringList({"/ok", "/later"}));
    EXPECT_EQ(log.intValue("Files", "/ok", -1), 0);
    EXPECT_FALSE(log.hasSection("Dirs"));
}

TEST(UninstallLogTest, FlagsThatAreNotNumbersCountAsZero)
{
    const struct {
        const char *text;
        bool ok;
        int value;
    } cases[] = {{"3", true, 3}, {" 4 ", true, 4},  {"$10", true, 16}, {"0x1F", true, 31},       {"-1", true, -1},
                 {"", false, 0}, {"abc", false, 0}, {"1a", false, 0},  {"99999999999", false, 0}};
    for (const auto &c : cases) {
        int v = 0;
        EXPECT_EQ(ParseLogInteger(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(UninstallLogTest, AnsiLogIsReadAsLatin1AndUtf8AsUtf8)
{
    EXPECT_EQ(UninstallLog::decode(QByteArray("Citt\xe0")), QString::fromUtf8("Città"));
    EXPECT_EQ(UninstallLog::decode(QByteArray("\xef\xbb\xbf"
                                              "Citt\xc3\xa0")),
              QString::fromUtf8("Città"));
}

TEST(UninstallStartupTest, CommandLine)
{
    const QString prog = QStringLiteral("/opt/prog");
    const struct {
        QStringList args;
        QString log;
        bool restart;
    } cases[] = {
        {{}, "/opt/prog/Uninstall.log", true},
        {{"/opt/App/Uninstall", "-u"}, "/opt/App/Uninstall.log", false},
        {{"/opt/App/Uninstall", "-U"}, "/opt/App/Uninstall.log", true},
        {{"/opt/App/Uninstall", "-u", "x"}, "/opt/App/Uninstall.log", true},
        {{"-u"}, "/opt/prog/Uninstall.log", false}, // a lone -u is the switch
        {{"/opt/App"}, "/opt/Uninstall.log", true}, // a folder without a trailing separator
        {{"/opt/App/"}, "/opt/App/Uninstall.log", true},
    };
    for (const auto &c : cases) {
        const StartupOptions o = ParseUninstallCommandLine(c.args, prog);
        EXPECT_EQ(o.logFileName, c.log) << c.args.join(' ').toStdString();
        EXPECT_EQ(o.allowRestartDelete, c.restart) << c.args.join(' ').toStdString();
    }
}

TEST(UninstallStartupTest, SessionNamesTheResolvedFolder)
{
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("real/app");
    QFile::link(tmp.path() + "/real/app", tmp.path() + "/link");
    QFile f(tmp.path() + "/real/app/Uninstall.log");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Info]\nAppName=PLUVEX\nAppVer=1.0\n");
    f.close();

    UninstallSession s;
    ASSERT_TRUE(s.open(ParseUninstallCommandLine({tmp.path() + "/link/Uninstall"}, "/nowhere")));
    EXPECT_EQ(s.appName, "PLUVEX");
    EXPECT_EQ(s.appVer, "1.0");
    EXPECT_EQ(s.caption(), "Disinstallazione di PLUVEX");
    const QString resolved = QFileInfo(tmp.path() + "/real/app").canonicalFilePath();
    EXPECT_EQ(s.installFolder, resolved);
    EXPECT_TRUE(s.confirmationText().startsWith(
        QString::fromUtf8("Questo programma provvederà alla disinstallazione del software PLUVEX.Per continuare")));
    EXPECT_TRUE(s.confirmationText().endsWith(resolved));

    UninstallSession missing;
    EXPECT_FALSE(missing.open(ParseUninstallCommandLine({}, tmp.path())));
    EXPECT_EQ(FormatUninstallString(14, "/x/Uninstall.log"),
              QString::fromUtf8("File di disinstallazione \"/x/Uninstall.log\" non trovato."));
}
