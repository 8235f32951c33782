#include "engine/MemoryRegistry.h"
#include "engine/OwnFile.h"
#include "engine/PlatformServices.h"
#include "engine/SettingsRegistry.h"
#include "engine/UninstallLog.h"
#include "support/Bounds.h"
#include "support/HeapGrowth.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(TRegistryTest, RelativePathsOpenBelowTheCurrentKey)
{
    MemoryRegistryBackend mem;
    mem.putKey(Reg::CurrentUser, "Software\\Software\\X");
    mem.putKey(Reg::CurrentUser, "Software\\X");
    {
        TRegistry reg(mem);
        ASSERT_TRUE(reg.OpenPath("\\Software", false));
        EXPECT_EQ(reg.currentPath(), "Software");
        ASSERT_TRUE(reg.OpenPath("Software\\X", false));
        EXPECT_EQ(reg.currentPath(), "Software\\Software\\X");
        ASSERT_TRUE(reg.OpenPath("\\Software\\X", false));
        EXPECT_EQ(reg.currentPath(), "Software\\X");
        EXPECT_FALSE(reg.OpenPath("\\Nope", false));
        EXPECT_EQ(reg.currentPath(), "Software\\X"); // a failed open keeps the current key
        ASSERT_TRUE(reg.OpenPath("\\New\\Key", true));
        EXPECT_TRUE(mem.keyExists(Reg::CurrentUser, "NEW\\key"));
    }
    EXPECT_EQ(mem.openHandles(), 0); // the destructor closes the current key
}

TEST(TRegistryTest, ReadsRaiseOnTheWrongKindAndQueriesAnswerByResult)
{
    MemoryRegistryBackend mem;
    mem.putNumber(Reg::LocalMachine, "K", "Count", 7);
    mem.putString(Reg::LocalMachine, "K", "Text", "abc");
    TRegistry reg(mem);
    reg.SetRoot(Reg::LocalMachine);
    ASSERT_TRUE(reg.OpenPath("\\K", false));
    EXPECT_EQ(reg.ReadNumber("count"), 7);
    EXPECT_EQ(reg.ReadText("Text"), "abc");
    EXPECT_EQ(reg.DataSize("Text"), 8);
    EXPECT_EQ(reg.DataSize("None"), -1);
    EXPECT_EQ(reg.ReadText("None"), ""); // size 0 or less: empty, no raise
    try {
        reg.ReadText("Count");
        FAIL() << "no exception";
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.message(), "Errore in lettura della chiave: Count");
    }
    try {
        reg.ReadNumber("Text");
        FAIL() << "no exception";
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.message(), "Errore in lettura della chiave: Text");
    }
    try {
        reg.ReadNumber("None");
        FAIL() << "no exception";
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.message(), "Errore nella lettura del valore: None");
    }
    reg.setAccess(Reg::KeyRead);
    ASSERT_TRUE(reg.OpenPath("\\K", false));
    EXPECT_THROW(reg.WriteNumber("Count", 1), ERegistryException); // read-only key
    EXPECT_FALSE(reg.RemoveValue("Count"));
}

TEST(TRegistryTest, DeleteTreeGoesDepthFirstAndKeepsTheCurrentKey)
{
    MemoryRegistryBackend mem;
    mem.putString(Reg::CurrentUser, "A\\B\\C", "v", "1");
    mem.putKey(Reg::CurrentUser, "A\\D");
    mem.putKey(Reg::CurrentUser, "Other");
    TRegistry reg(mem);
    ASSERT_TRUE(reg.OpenPath("\\Other", false));
    EXPECT_TRUE(reg.DeleteTree("\\A"));
    EXPECT_FALSE(mem.keyExists(Reg::CurrentUser, "A"));
    EXPECT_EQ(reg.currentPath(), "Other");
    EXPECT_TRUE(reg.HasChildKeys() == false);
    reg.CloseCurrent();
    EXPECT_EQ(mem.openHandles(), 0);
}

TEST(TRegistryTest, ListsValueNamesAndReadsTheProgramsFolder)
{
    MemoryRegistryBackend mem;
    EXPECT_EQ(ReadProgramsFolder(mem), "");
    const QString shell = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    mem.putNumber(Reg::CurrentUser, shell, "Programs", 3);
    EXPECT_EQ(ReadProgramsFolder(mem), ""); // not a string: empty, no raise
    mem.putString(Reg::CurrentUser, shell, "Programs", "C:\\Users\\u\\Start Menu\\Programs");
    mem.putString(Reg::CurrentUser, shell, "Desktop", "C:\\Users\\u\\Desktop");
    EXPECT_EQ(ReadProgramsFolder(mem), "C:\\Users\\u\\Start Menu\\Programs");
    TRegistry reg(mem);
    ASSERT_TRUE(reg.OpenPath("\\" + shell, false));
    QStringList names{"stale"};
    reg.ListValueNames(names);
    EXPECT_EQ(names, QStringList({"Programs", "Desktop"}));
}

TEST(WininitTest, DeleteAtRestartOnTheOlderSystems)
{
    EXPECT_EQ(WininitWithDelete({"[boot]", "a=1", "[other]", "b=2"}, "C:\\X\\f.dll"),
              QStringList({"[boot]", "a=1", "[other]", "b=2", "[rename]", "NUL=C:\\X\\f.dll"}));
    EXPECT_EQ(WininitWithDelete({"[rename]", "NUL=C:\\old", "[x]"}, "C:\\new"),
              QStringList({"[rename]", "NUL=C:\\new", "NUL=C:\\old", "[x]"}));
}

TEST(SettingsRegistryTest, RemovesOnlyWhatItIsToldAndTheEmptyFileLast)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/ORVEL/PLUVEX.ini";
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("SOFTWARE/ORVEL/PLUVEX/PATH", "/opt/pluvex");
        s.setValue("ORVEL/PLUVEX/Main/FormPluvexMain/Width", 900);
        s.setValue("ORVEL/PLUVEX/Main/Geometry", QByteArray("\x01\x02", 2));
    }
    {
        SettingsRegistryBackend backend(file);
        TRegistry reg(backend);
        reg.setAccess(Reg::KeyWrite);
        ASSERT_TRUE(reg.OpenPath("\\Software\\orvel\\pluvex", false)); // the registry ignores case
        EXPECT_TRUE(reg.RemoveValue("path"));
        reg.CloseCurrent();
        EXPECT_FALSE(reg.OpenPath("\\Software\\ORVEL\\PLUVEX\\..\\..", true)); // not a name in the file
        reg.SetRoot(Reg::LocalMachine);
        EXPECT_FALSE(reg.OpenPath("\\Software\\X", true)); // only the user's settings exist here
    }
    {
        QSettings s(file, QSettings::IniFormat);
        EXPECT_FALSE(s.contains("SOFTWARE/ORVEL/PLUVEX/PATH"));
        EXPECT_EQ(s.value("ORVEL/PLUVEX/Main/FormPluvexMain/Width").toInt(), 900);
        EXPECT_EQ(s.value("ORVEL/PLUVEX/Main/Geometry").toByteArray(), QByteArray("\x01\x02", 2));
    }
    {
        SettingsRegistryBackend backend(file);
        TRegistry reg(backend);
        EXPECT_TRUE(reg.DeleteTree("\\ORVEL"));
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QDir(tmp.path() + "/ORVEL").exists());
}

// A settings file that is a named pipe (or a device, a folder) or far larger than any is not read:
// the uninstaller starts at once with an empty registry, says why, and never writes to the file.
TEST(SettingsRegistryTest, AFileThatIsNoSettingsFileIsLeftUnreadAndUntouched)
{
    QTemporaryDir tmp;
    const QString pipe = tmp.path() + "/tubo.ini";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = tmp.path() + "/enorme.ini";
    const qint64 hugeSize = 223LL * 1024 * 1024;
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SOFTWARE]\nORVEL\\PLUVEX\\PATH=/opt/pluvex\n");
        ASSERT_TRUE(f.resize(hugeSize)); // sparse: nothing of it is on the disk
    }
    const test::PipeWatchdog watchdog({pipe});
    const struct {
        QString file;
        QString why;
    } cases[] = {
        {pipe, "non è un file regolare (è una cartella, una pipe o un dispositivo)"},
        {huge, "è più grande di 1 MB, molto più di un file di impostazioni"},
    };
    for (const auto &c : cases) {
        test::HeapGrowth heap;
        const qint64 cpu = test::threadCpuMs();
        SettingsRegistryBackend backend(c.file);
        EXPECT_EQ(backend.refusal(), "Le impostazioni del programma non sono state lette dal file " + c.file + ": " +
                                         c.why +
                                         ".\nLa disinstallazione non rimuove le voci del programma da quel file e non "
                                         "lo modifica.");
        TRegistry reg(backend);
        reg.setAccess(Reg::KeyRead | Reg::KeyWrite);
        EXPECT_FALSE(reg.OpenPath("\\SOFTWARE\\ORVEL\\PLUVEX", false)); // the defaults: nothing
        EXPECT_FALSE(reg.OpenPath("\\SOFTWARE\\ORVEL\\PLUVEX", true));  // and nothing written
        EXPECT_FALSE(reg.DeleteTree("\\SOFTWARE"));
        EXPECT_LT(test::threadCpuMs() - cpu, test::kCpuSecondMs) << c.file.toStdString();
        EXPECT_LT(heap.maxMb(), 100) << c.file.toStdString();
    }
    EXPECT_FALSE(watchdog.opened());
    struct stat st {};
    EXPECT_TRUE(::stat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_EQ(QFileInfo(huge).size(), hugeSize);

    SettingsRegistryBackend missing(tmp.path() + "/manca.ini"); // no file yet: nothing to say
    EXPECT_TRUE(missing.refusal().isEmpty());
}

// The uninstaller's own reads: a pipe as its log is refused unopened, and a small file costs what
// it holds, not its limit.
TEST(OwnFileTest, PipesAreRefusedAndSmallFilesCostTheirSize)
{
    QTemporaryDir tmp;
    const QString pipe = tmp.path() + "/Uninstall.log";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        const test::PipeWatchdog watchdog({pipe});
        UninstallLog log;
        EXPECT_FALSE(log.load(pipe));
        EXPECT_FALSE(log.tooLarge());
        EXPECT_FALSE(watchdog.opened());
    }
    const QString small = tmp.path() + "/piccolo.log";
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Info]\nAppName=PLUVEX\n");
    }
    QByteArray bytes;
    test::HeapGrowth heap;
    ASSERT_EQ(ReadOwnFile(small, UninstallLog::kMaxBytes, bytes), OwnFile::Regular);
    EXPECT_LT(heap.maxMb(), 1); // measured while the bytes are still held
    EXPECT_EQ(bytes, "[Info]\nAppName=PLUVEX\n");
    EXPECT_EQ(ReadOwnFile(small, 10, bytes), OwnFile::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(ReadOwnFile(tmp.path() + "/manca.log", 10, bytes), OwnFile::Missing);
    if (QFile::exists("/dev/zero")) {
        EXPECT_EQ(ReadOwnFile("/dev/zero", 10, bytes), OwnFile::NotRegular);
    }
}
