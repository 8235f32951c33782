#include "core/AnsiText.h"
#include "core/AppPaths.h"
#include "core/DesktopServices.h"
#include "core/HtmlClipboard.h"
#include "core/Messages.h"
#include "core/Opening.h"
#include "core/Settings.h"
#include "core/TabCaptions.h"
#include "core/Variants.h"
#include "core/WaitPopup.h"
#include "core/WaitWindow.h"
#include "platform/RadioGroup.h"
#include "support/Bounds.h"
#include "support/HeapGrowth.h"
#include "support/TestSupport.h"
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

TEST(Messages, PlainBoxBeforeTheMainWindowIsShown)
{
    auto &m = test::messages();
    EXPECT_EQ(ShowTaskMessage("testo", mkErrore, {}), mrOk);
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_FALSE(m.shown[0].taskDialog);
    EXPECT_EQ(m.shown[0].title, "Errore");
    EXPECT_EQ(m.shown[0].buttons, QStringList{"OK"});
    m.answers = {1};
    EXPECT_EQ(ShowTaskMessage("?", mkConferma, mbYes | mbNo), mrNo);
    m.answers = {2};
    EXPECT_EQ(ShowTaskMessage("?", mkConferma, mbYes | mbNo | mbCancel), mrCancel);
    m.answers = {0};
    EXPECT_EQ(ShowTaskMessage("?", mkAttenzione, mbAbort), mrAbort);
    m.answers = {-1};
    EXPECT_EQ(ShowTaskMessage("?", mkAttenzione, mbOK | mbCancel), 0);
}

TEST(Messages, TaskDialogOwnedByTheVisibleMainWindow)
{
    QMainWindow w;
    w.show();
    setMessageOwnerWindow(&w);
    auto &m = test::messages();
    m.answers = {5};
    EXPECT_EQ(ShowTaskMessage("uno", mkInformazione, {}), mrOk);
    EXPECT_TRUE(m.shown[0].taskDialog);
    EXPECT_EQ(m.shown[0].title, "Calcolatrice ORVEL");
    EXPECT_EQ(m.shown[0].instruction, "Informazione");
    m.answers = {0};
    EXPECT_EQ(ShowTaskMessage("?", mkConferma, mbYes | mbNo), mrYes);
    EXPECT_EQ(m.shown[1].buttons, (QStringList{"&Sì", "&No"}));
    m.answers = {2};
    EXPECT_EQ(ShowTaskMessage("?", mkConferma, mbYes | mbNo | mbCancel), mrCancel);
    EXPECT_EQ(m.shown[2].buttons, (QStringList{"&Sì", "&No", "&Annulla"}));
    m.answers = {1};
    EXPECT_EQ(ShowTaskMessage("?", mkConferma, mbOK | mbCancel), mrCancel);
    EXPECT_EQ(m.shown[3].buttons, (QStringList{"&Ok", "&Annulla"}));
    ShowErrorMessage("e");
    EXPECT_EQ(m.shown[4].instruction, "Errore");
}

TEST(Variants, NullGivesEmptyAndOthersConvert)
{
    EXPECT_EQ(VarToStrSafe(QVariant()), "");
    EXPECT_EQ(VarToFloatSafe(QVariant()), 0.0);
    EXPECT_EQ(VarToIntSafe(QVariant()), 0);
    EXPECT_EQ(VarToCurrSafe(QVariant()), Currency());
    EXPECT_FALSE(VarToBoolSafe(QVariant()));
    EXPECT_EQ(VarToStrSafe(QVariant(2.5)), "2,5");
    EXPECT_EQ(VarToStrSafe(QVariant(QDate(2020, 1, 2))), "02/01/2020");
    EXPECT_EQ(VarToFloatSafe(QVariant(QString("1.234,5"))), 1234.5);
    EXPECT_EQ(VarToIntSafe(QVariant(QString("42"))), 42);
    EXPECT_EQ(VarToCurrSafe(QVariant(12.34567)).raw(), 123457);
    EXPECT_TRUE(VarToBoolSafe(QVariant(QString("True"))));
    EXPECT_THROW(VarToFloatSafe(QVariant(QString("abc"))), VariantConversionError);
    for (const char *text : {"nan", "inf", "-infinity", "1e400"})
        EXPECT_THROW(VarToFloatSafe(QVariant(QString(text))), VariantConversionError) << text;
}

TEST(HtmlClipboard, HeaderLengthAndPayload)
{
    const QByteArray t = BuildHtmlClipboardHeader("abc");
    EXPECT_TRUE(t.endsWith("abc\r\n"));
    EXPECT_EQ(t.indexOf("abc"), 81);
    EXPECT_TRUE(t.contains("EndFragment:000086\r\n"));
    EXPECT_EQ(t.size(), 86);
    CopyHtmlToClipboard("plain", "<b>x</b>");
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text(), "plain");
    EXPECT_EQ(m->html(), "<b>x</b>");
}

TEST(TabCaptions, EightBlanksHoweverOftenPadded)
{
    QTabWidget t;
    t.addTab(new QWidget, "  Uno ");
    t.addTab(new QWidget, "Due");
    PadTabCaptions(&t);
    PadTabCaptions(&t);
    EXPECT_EQ(t.tabText(0), "Uno        ");
    EXPECT_EQ(t.tabText(1), "Due        ");
}

TEST(WaitPopupTest, SecondShowKeepsTheFirstText)
{
    ShowWait("Apertura");
    ShowWait("Altro");
    ASSERT_TRUE(WaitPopup());
    EXPECT_EQ(WaitPopup()->findChild<QLabel *>("WaitLabel")->text(), "Apertura in corso ...");
    HideWait();
    EXPECT_EQ(WaitPopup(), nullptr);
    HideWait();
}

TEST(Folders, CreatedBesideTheProgram)
{
    InitApplicationFolders();
    EXPECT_TRUE(QDir(SoggettiDir()).exists());
    EXPECT_TRUE(QDir(F23Dir()).exists());
    EXPECT_TRUE(DocsDir().endsWith("/docs/"));
    EXPECT_FALSE(SoggettiDir().endsWith('/'));
}

TEST(AnsiText, Cp1252AndCrLfRoundTrip)
{
    const QString path = test::programDir() + "a.txt";
    ASSERT_TRUE(WriteAnsiLines(path, {QString::fromUtf8("città €"), "x"}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("citt\xE0 \x80\r\nx\r\n"));
    QStringList lines;
    ASSERT_EQ(ReadAnsiLines(path, lines, 1024), AnsiRead::Read);
    EXPECT_EQ(lines, (QStringList{QString::fromUtf8("città €"), "x"}));
    EXPECT_EQ(ReadAnsiLines(path + "missing", lines, 1024), AnsiRead::Unreadable);
}

TEST(PropertyStoreTest, StoreClearsAndRestores)
{
    QWidget root;
    auto *combo = new QComboBox(&root);
    combo->setObjectName("combo");
    combo->addItems({"a", "b", "c"});
    auto *rg = new RadioGroup("g", {"x", "y"}, &root);
    rg->setObjectName("rg");
    PropertyStore store("\\ORVEL\\PLUVEX\\Test", {{"combo", "currentIndex"}, {"rg", "itemIndex"}, {"missing", "x"}});
    combo->setCurrentIndex(2);
    rg->setItemIndex(1);
    EXPECT_TRUE(store.store(&root));
    combo->setCurrentIndex(0);
    rg->setItemIndex(-1);
    EXPECT_TRUE(store.restore(&root));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(rg->itemIndex(), 1);
}

// A settings file that is a named pipe (the start waited for a writer for good, with no window
// and no word) or far larger than settings are (223 MB took two minutes and 1,6 GB) is neither
// opened nor written: the run starts from the defaults, keeps its settings in a file of its own
// and says why; the stores at the end say that nothing was saved.
TEST(PropertyStoreTest, ARefusedSettingsFileGivesTheDefaultsAndSaysWhy)
{
    const QString pipe = test::programDir() + "tubo.ini";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = test::programDir() + "enorme.ini";
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ORVEL]\n");
        ASSERT_TRUE(f.resize(223LL * 1024 * 1024)); // sparse: nothing of it is on the disk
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
        SetSettingsFileOverride(c.file);
        test::HeapGrowth heap;
        const qint64 cpu = test::threadCpuMs();
        EXPECT_EQ(OpenSettings("\\ORVEL\\PLUVEX\\Main")->value("Width", 1208).toInt(), 1208);
        OpenSettings("\\ORVEL\\PLUVEX\\Main")->setValue("Width", 900);
        EXPECT_EQ(OpenSettings("\\ORVEL\\PLUVEX\\Main")->value("Width").toInt(), 900); // kept for the run
        EXPECT_EQ(SettingsFileRefusal(), "Le impostazioni non sono state lette dal file " +
                                             QDir::toNativeSeparators(c.file) + ": " + c.why +
                                             ".\r\nIl programma parte con le impostazioni predefinite e non le "
                                             "salva in quel file.");
        QWidget root;
        root.setObjectName("root");
        EXPECT_FALSE(PropertyStore("\\ORVEL\\PLUVEX\\Main", {{"root", "objectName"}}).store(&root));
        EXPECT_LT(test::threadCpuMs() - cpu, test::kCpuSecondMs) << c.file.toStdString();
        EXPECT_LT(heap.maxMb(), 100) << c.file.toStdString();
    }
    EXPECT_FALSE(watchdog.opened());
    struct stat st {};
    EXPECT_TRUE(::stat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_EQ(QFileInfo(huge).size(), 223LL * 1024 * 1024);

    // A usable file is used again, and nothing is said.
    SetSettingsFileOverride(test::programDir() + "PLUVEX.ini");
    EXPECT_TRUE(SettingsFileRefusal().isEmpty());
    EXPECT_EQ(OpenSettings("\\ORVEL\\PLUVEX\\Main")->value("Width", 1208).toInt(), 1208);
}

// A component not made in this run (a page never shown) keeps its stored value; the others are
// written again and what no entry lists goes.
TEST(PropertyStoreTest, AMissingComponentKeepsItsStoredValue)
{
    const QString path = "\\ORVEL\\PLUVEX\\Test";
    PropertyStore store(path, {{"combo", "currentIndex"}, {"later", "currentIndex"}, {"never", "currentIndex"}});
    QWidget root;
    auto *combo = new QComboBox(&root);
    combo->setObjectName("combo");
    combo->addItems({"a", "b", "c"});
    auto *later = new QComboBox(&root);
    later->setObjectName("later");
    later->addItems({"a", "b", "c"});
    combo->setCurrentIndex(1);
    later->setCurrentIndex(2);
    ASSERT_TRUE(store.store(&root));
    OpenSettings(path)->setValue("old/currentIndex", 1);

    delete later;
    combo->setCurrentIndex(0);
    ASSERT_TRUE(store.store(&root));
    auto s = OpenSettings(path);
    EXPECT_EQ(s->value("combo/currentIndex").toInt(), 0);
    EXPECT_EQ(s->value("later/currentIndex").toInt(), 2);
    EXPECT_FALSE(s->contains("never/currentIndex"));
    EXPECT_FALSE(s->contains("old/currentIndex"));

    auto *again = new QComboBox(&root);
    again->setObjectName("later");
    again->addItems({"a", "b", "c"});
    ASSERT_TRUE(store.restore(&root));
    EXPECT_EQ(again->currentIndex(), 2);
}

namespace {
// What became of one hand-off: refused at once, or the helper's end, waited for as long as it
// takes (the long limit only keeps a broken test from hanging; reaching it fails the test).
enum class Outcome { RefusedAtOnce, Opened, Failed, StillRunning };
struct Watched {
    Outcome outcome = Outcome::StillRunning;
    bool answeredBeforeTheEnd = false; // the call came back while the helper was still running
};
Watched watch(const std::function<bool(const LaunchOutcome &)> &start)
{
    auto ended = std::make_shared<std::optional<bool>>();
    Watched w;
    if (!start([ended](bool opened) { *ended = opened; })) {
        w.outcome = Outcome::RefusedAtOnce;
        return w;
    }
    w.answeredBeforeTheEnd = !ended->has_value();
    QElapsedTimer clock;
    clock.start();
    while (!ended->has_value() && clock.elapsed() < 180000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (ended->has_value())
        w.outcome = **ended ? Outcome::Opened : Outcome::Failed;
    return w;
}

// A fake desktop helper in a folder of its own, put first on PATH while the object lives.
class FakeHelper {
public:
    FakeHelper(const QString &name, const QByteArray &script) : oldPath(qgetenv("PATH"))
    {
        QFile file(bin.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);
    }
    ~FakeHelper() { qputenv("PATH", oldPath); }
    QTemporaryDir bin;

private:
    QByteArray oldPath;
};
} // namespace

// The desktop helpers' exit status is their answer, however late it comes: an error exit
// (xdg-email's "no method available") is a failure, an exit with 0 a success, and a helper that
// ends with an error after longer than any grace is a failure too, while the call itself came
// back at once.
TEST(Services, DesktopHelperAnswers)
{
    auto helper = [](QStringList arguments) {
        return [arguments](const LaunchOutcome &outcome) { return StartDesktopHelper("/bin/sh", arguments, outcome); };
    };
    EXPECT_EQ(watch(helper({"-c", "echo 'xdg-email: no method available' >&2; exit 3"})).outcome, Outcome::Failed);
    EXPECT_EQ(watch(helper({"-c", "exit 0"})).outcome, Outcome::Opened);
    EXPECT_EQ(watch([](const LaunchOutcome &o) { return StartDesktopHelper("/nonexistent/xdg-email", {}, o); }).outcome,
              Outcome::RefusedAtOnce);
    const Watched slow = watch(helper({"-c", "sleep 4; echo 'xdg-open: no method available' >&2; exit 3"}));
    EXPECT_TRUE(slow.answeredBeforeTheEnd);
    EXPECT_EQ(slow.outcome, Outcome::Failed);
}

// Every opening says a failure that comes late: a document, a folder, a page, a mail address
// handed to an xdg-open that gives up after four seconds.
TEST(Services, ASlowOpenerThatFailsIsReported)
{
    FakeHelper xdgOpen("xdg-open", "sleep 4\necho 'xdg-open: no method available' >&2\nexit 4\n");
    setLauncher(MakeDesktopLauncher());
    auto &m = test::messages();
    const QString document = test::writeFile("F23.odt", "PK");
    m.answers = {1, 1, 1}; // "OK", not "Apri cartella"
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(OpenFileOrReport(document, "il documento compilato"));
    EXPECT_TRUE(OpenAddressOrReport(QUrl("https://www.orvel.it/pluvex/supporto.html")));
    EXPECT_TRUE(OpenFolderOrReport(QFileInfo(document).absolutePath()));
    EXPECT_TRUE(m.shown.isEmpty()); // nothing is known yet
    while (m.shown.size() < 3 && clock.elapsed() < 180000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(m.shown.size(), 3);
    EXPECT_GE(clock.elapsed(), 3900);
    QStringList texts;
    for (const MessageRequest &r : m.shown)
        texts << r.text;
    texts.sort();
    EXPECT_EQ(texts[0], FileNotOpenedText(document, "il documento compilato"));
    EXPECT_EQ(texts[1], FolderNotOpenedText(QFileInfo(document).absolutePath()));
    EXPECT_EQ(texts[2], AddressNotOpenedText(QUrl("https://www.orvel.it/pluvex/supporto.html")));
}

TEST(Services, ComposeMailReportsAMissingMailClient)
{
    FakeHelper xdgEmail("xdg-email", "echo 'xdg-email: no method available for opening mailto' >&2\nexit 3\n");
    Launcher base;
    EXPECT_EQ(watch([&](const LaunchOutcome &o) {
                  return base.composeMail(QString(), "Invio per posta elettronica: F24.pdf", "/tmp/F24.pdf", o);
              }).outcome,
              Outcome::Failed);
}

namespace {
// A desktop with no program for anything: the launcher's environment points at empty folders,
// and no browser, mail table or desktop session is found. Everything is put back at the end.
class EmptyDesktop {
public:
    EmptyDesktop()
    {
        const QString d = dir.path();
        QDir().mkpath(d + "/home");
        QDir().mkpath(d + "/data/applications");
        QDir().mkpath(d + "/config");
        QFile(d + "/mailcap").open(QIODevice::WriteOnly);
        set("HOME", d + "/home");
        set("XDG_DATA_HOME", d + "/data");
        set("XDG_DATA_DIRS", d + "/data");
        set("XDG_CONFIG_HOME", d + "/config");
        set("XDG_CONFIG_DIRS", d + "/config");
        set("MAILCAPS", d + "/mailcap");
        set("BROWSER", "pluvex-nessun-browser");
        set("WAYLAND_DISPLAY", "pluvex-nessuno"); // a display, so the desktop's file types are looked up
        for (const char *name :
             {"DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
              "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS"})
            set(name, std::nullopt);
    }
    ~EmptyDesktop()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    // Makes a program the desktop's choice for plain text files.
    void addTextHandler(const QString &script)
    {
        QFile program(dir.filePath("handler.sh"));
        program.open(QIODevice::WriteOnly);
        program.write(script.toUtf8());
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile entry(dir.filePath("data/applications/prova.desktop"));
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\nName=Prova\nExec=" + program.fileName().toUtf8() +
                    " %f\nMimeType=text/plain;\n");
        QFile list(dir.filePath("config/mimeapps.list"));
        list.open(QIODevice::WriteOnly);
        list.write("[Default Applications]\ntext/plain=prova.desktop\n");
    }
    QTemporaryDir dir;

private:
    void set(const char *name, const std::optional<QString> &value)
    {
        saved.emplace_back(name,
                           qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved;
};
} // namespace

// The desktop launcher answers what xdg-open really did: a document, a folder, a page or a mail
// address that no program takes is a failure, not a start.
TEST(Services, DesktopLauncherLearnsThatNothingOpens)
{
    if (QStandardPaths::findExecutable("xdg-open").isEmpty())
        GTEST_SKIP() << "xdg-open is not installed";
    EmptyDesktop desktop;
    const QString document = desktop.dir.filePath("F23.odt");
    QFile(document).open(QIODevice::WriteOnly);
    std::unique_ptr<Launcher> l = MakeDesktopLauncher();
    // however long xdg-open takes to give up on a busy machine, its answer is a failure
    auto openFile = [&](const QString &path) {
        return watch([&](const LaunchOutcome &o) { return l->openFile(path, o); }).outcome;
    };
    auto openUrl = [&](const QUrl &url) {
        return watch([&](const LaunchOutcome &o) { return l->openUrl(url, o); }).outcome;
    };
    EXPECT_EQ(openFile(document), Outcome::Failed);
    EXPECT_EQ(openFile(desktop.dir.path()), Outcome::Failed);
    EXPECT_EQ(openFile(desktop.dir.filePath("manca.odt")), Outcome::RefusedAtOnce);
    EXPECT_EQ(openUrl(QUrl("https://www.orvel.it/pluvex/supporto.html")), Outcome::Failed);
    EXPECT_EQ(openUrl(QUrl("mailto:assistenza@orvel.it")), Outcome::Failed);

    // With a program for the file type the same call answers that it opened.
    if (QStandardPaths::findExecutable("file").isEmpty() && QStandardPaths::findExecutable("mimetype").isEmpty())
        return; // xdg-open cannot tell a file's type here
    const QString marker = desktop.dir.filePath("aperto.txt");
    desktop.addTextHandler("#!/bin/sh\necho \"$1\" > '" + marker + "'\n");
    const QString text = desktop.dir.filePath("nota.txt");
    QFile note(text);
    note.open(QIODevice::WriteOnly);
    note.write("testo\n");
    note.close();
    EXPECT_EQ(openFile(text), Outcome::Opened);
    QFile opened(marker);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll().trimmed(), text.toUtf8());
}

// A file that nothing opens is said with its full path and its folder is offered; a folder or an
// address that nothing opens is said too.
TEST(Opening, FailuresNameWhatAndOfferTheFolder)
{
    auto &m = test::messages();
    auto &l = test::launches();
    QDir().mkpath(test::programDir() + "docs/TEMP");
    const QString path = test::writeFile("docs/TEMP/F23.docx", "PK");
    EXPECT_TRUE(OpenFileOrReport(path, "il documento compilato"));
    EXPECT_TRUE(m.shown.isEmpty());

    l.result = false;
    m.answers = {1}; // "OK"
    EXPECT_FALSE(OpenFileOrReport(path, "il documento compilato"));
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_EQ(m.shown[0].kind, mkErrore);
    EXPECT_EQ(m.shown[0].text, "Impossibile aprire il documento compilato:\r\n" + QDir::toNativeSeparators(path) +
                                   "\r\n\r\nSul computer non c'è un programma che apra i file \".docx\", oppure il "
                                   "programma non è riuscito ad aprirlo. Il file resta nel percorso indicato.");
    EXPECT_EQ(m.shown[0].buttons, (QStringList{"Apri cartella", "OK"}));
    EXPECT_EQ(m.shown[0].defaultButton, 1); // Enter acknowledges, it starts no other opener
    EXPECT_EQ(l.files, (QStringList{path, path}));

    // "Apri cartella": the folder is handed to the desktop, and its failure is said too.
    m.answers = {0};
    OpenFileOrReport(path, "il documento compilato");
    EXPECT_EQ(l.files.last(), QFileInfo(path).absolutePath());
    ASSERT_EQ(m.shown.size(), 3);
    EXPECT_EQ(m.shown[2].text, "Impossibile aprire la cartella:\r\n" +
                                   QDir::toNativeSeparators(QFileInfo(path).absolutePath()) +
                                   "\r\n\r\nSul computer non c'è un programma che mostri le cartelle.");

    // A file that is not there is not blamed on a missing program.
    OpenFileOrReport(path + ".manca", "il modello");
    EXPECT_EQ(m.shown.takeLast().text,
              "Impossibile aprire il modello: il file non esiste.\r\n" + QDir::toNativeSeparators(path + ".manca"));

    EXPECT_FALSE(OpenAddressOrReport(QUrl("https://www.orvel.it/pluvex/supporto.html")));
    EXPECT_FALSE(OpenAddressOrReport(QUrl("mailto:assistenza@orvel.it")));
    ASSERT_EQ(m.shown.size(), 5);
    EXPECT_TRUE(
        m.shown[3].text.startsWith("Impossibile aprire la pagina:\r\nhttps://www.orvel.it/pluvex/supporto.html"));
    EXPECT_TRUE(m.shown[4].text.startsWith("Impossibile scrivere un messaggio a:\r\nassistenza@orvel.it\r\n"));
}
