#include "Fakes.h"
#include "engine/SettingsRegistry.h"
#include "ui/TFormStartup.h"
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Every path below root with a digest of its content.
QStringList Snapshot(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QString line = p.mid(root.size());
        QFile f(p);
        if (QFileInfo(p).isFile() && f.open(QIODevice::ReadOnly))
            line += " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
        out.append(line);
    }
    out.sort();
    return out;
}

void Write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class EnvOverride {
public:
    EnvOverride(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};
} // namespace

TEST(UninstallEndToEndTest, InstallThenUninstallLeavesNothingAndTouchesNothingElse)
{
    const QString build = QStringLiteral(UNINSTALL_TEST_BUILD_DIR);
    if (!QFile::exists(build + "/bin/pluvex") || !QFile::exists(build + "/bin/Uninstall"))
        GTEST_SKIP() << "pluvex and Uninstall are not built";

    QTemporaryDir sandbox;
    const QString box = sandbox.path();
    const QString home = box + "/home";
    const QString data = home + "/.local/share";
    const QString config = home + "/.config";
    const QString prefix = box + "/opt/pluvex";
    // What was there before: none of it may change.
    Write(box + "/opt/neighbour/keep.txt", "neighbour");
    Write(data + "/applications/other.desktop", "[Desktop Entry]\nName=Other\n");
    Write(config + "/other.conf", "x=1\n");
    const QStringList before = Snapshot(box);

    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", data);
    env.insert("XDG_CONFIG_HOME", config);
    env.remove("DESTDIR");
    install.setProcessEnvironment(env);
    install.start(QStringLiteral(UNINSTALL_TEST_CMAKE), {"--install", build, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    // The installation as a user has it.
    for (const char *f : {"pluvex", "Uninstall", "Uninstall.log", "f24Elide.fr3"})
        EXPECT_TRUE(QFile::exists(prefix + "/" + f)) << f;
    EXPECT_TRUE(QFileInfo(prefix + "/Uninstall").isExecutable());
    QFile entry(data + "/applications/PLUVEX/pluvex.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains(("Exec=\"" + prefix + "/pluvex\"").toUtf8()));
    UninstallLog log;
    ASSERT_TRUE(log.load(prefix + "/Uninstall.log"));
    EXPECT_EQ(log.value("Info", "AppName"), "PLUVEX");
    EXPECT_TRUE(log.keys("Files").contains(prefix + "/pluvex"));
    EXPECT_EQ(log.keys("Dirs").last(), prefix);
    EXPECT_FALSE(log.keys("Dirs").contains(box + "/opt"));

    // What PLUVEX itself leaves after a first start.
    {
        QSettings s(config + "/ORVEL/PLUVEX.ini", QSettings::IniFormat);
        s.setValue("SOFTWARE/ORVEL/PLUVEX/PATH", prefix);
    }
    Write(prefix + "/adb.sqlite", "db");
    QDir().mkpath(prefix + "/soggetti");
    QDir().mkpath(prefix + "/f23");

    EnvOverride h("HOME", home.toUtf8()), d("XDG_DATA_HOME", data.toUtf8()), c("XDG_CONFIG_HOME", config.toUtf8());
    SettingsRegistryBackend registry(SettingsRegistryBackend::DefaultSettingsFile());
    ASSERT_EQ(registry.fileName(), config + "/ORVEL/PLUVEX.ini");
    NoSharedFileCounts counts;
    LocalFileOps files;
    NoRestartScheduler restart;
    LocalProcessRunner runner;
    RecordingMessages messages;
    UninstallServices services;
    services.registry = &registry;
    services.counts = &counts;
    services.files = &files;
    services.restart = &restart;
    services.runner = &runner;
    services.messages = &messages;
    services.readProgramsFolder = &DesktopApplicationsFolder;
    services.shortcutExtension = ShortcutExtension();

    TFormStartup form(services);
    ASSERT_TRUE(form.FormCreate({prefix + "/Uninstall"}, "/nowhere"));
    EXPECT_EQ(form.ProgramsFolder, data + "/applications");
    form.show();
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('\n').toStdString();
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('\n').toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(QFileInfo::exists(prefix));
    EXPECT_EQ(Snapshot(box), before);
}
