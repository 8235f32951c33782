/*
 * Checks how a TSoggetto travels to and from disk: SaveToFile writes it as the [Anagrafica]
 * section of an INI-style text file, and CreateFromFile picks a reader by extension and gives back
 * a subject. The cases share person() as sample and expectSame() as comparison, and put their
 * files under test::programDir(). Failures come back in two ways, through the optional error
 * string or as a shown message, so the tests look at both. The last cases use named pipes and rely
 * on test::PipeWatchdog to free a blocked open and record that one happened.
 */
#include "core/IniFile.h"
#include "platform/MemTable.h"
#include "subjects/TSoggetto.h"
#include "subjects/TableTextFile.h"
#include "support/Bounds.h"
#include "support/TestSupportCore.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Sample whose fields survive a round trip, apart from IsProprietario, which has no key in the
// file. The ò in the surname exercises the 8-bit encoding, and the birth date is held as a day
// number.
TSoggetto person()
{
    TSoggetto s;
    s.tipo = 0;
    s.nome = "Mario";
    s.cognome = QString::fromUtf8("Rossi Niccolò");
    s.sesso = 1;
    s.setNatoilDate(QDate(1980, 1, 1));
    s.cf = "RSSMRA80A01H501U";
    s.natoinstato = "ITALIA";
    s.natoinprov = "RM";
    s.natoincomune = "ROMA";
    s.indirizzo = "Via Roma";
    s.civico = "12/A";
    s.interno = "3";
    s.cap = "00100";
    s.comune = "Roma";
    s.prov = "RM";
    s.IsProprietario = true;
    s.SoggettivitaIVA = true;
    return s;
}

// Compares the fields that the file holds. IsProprietario is not compared: person() sets it, a
// file read back leaves it false, and the round trips would fail.
void expectSame(const TSoggetto &a, const TSoggetto &b)
{
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.nome, b.nome);
    EXPECT_EQ(a.cognome, b.cognome);
    EXPECT_EQ(a.sesso, b.sesso);
    EXPECT_EQ(a.natoil, b.natoil);
    EXPECT_EQ(a.cf, b.cf);
    EXPECT_EQ(a.natoinstato, b.natoinstato);
    EXPECT_EQ(a.natoinprov, b.natoinprov);
    EXPECT_EQ(a.natoincomune, b.natoincomune);
    EXPECT_EQ(a.indirizzo, b.indirizzo);
    EXPECT_EQ(a.civico, b.civico);
    EXPECT_EQ(a.interno, b.interno);
    EXPECT_EQ(a.cap, b.cap);
    EXPECT_EQ(a.comune, b.comune);
    EXPECT_EQ(a.prov, b.prov);
    EXPECT_EQ(a.SoggettivitaIVA, b.SoggettivitaIVA);
}
} // namespace

TEST(Soggetto, CreateGivesTheDefaults)
{
    TSoggetto s;
    // This only shows that two new objects agree; the literal checks below fix what the defaults
    // are. Day number 0 stands for no birth date, so natoilDate() must be invalid and not
    // 30/12/1899.
    expectSame(s, TSoggetto{});
    EXPECT_EQ(s.tipo, 0);
    EXPECT_EQ(s.natoil, 0);
    EXPECT_FALSE(s.natoilDate().isValid());
    EXPECT_TRUE(s.nome.isEmpty() && s.cf.isEmpty() && s.prov.isEmpty());
    EXPECT_FALSE(s.IsProprietario || s.SoggettivitaIVA);
}

// The sex has three states: 0, 1 and kNoSex. The third is written as an empty value, so that a
// blank does not turn into 0, which is a real answer.
TEST(Soggetto, NoSexIsSavedEmptyAndReadBackAsNone)
{
    TSoggetto s = person();
    s.sesso = TSoggetto::kNoSex;
    const QString path = test::programDir() + "nosex.sog";
    ASSERT_TRUE(s.SaveToFile(path));
    // The line breaks on both sides tie the match to a whole line; a bare "sesso=" would also
    // match "sesso=1".
    EXPECT_TRUE(test::readFile(path).contains("\r\nsesso=\r\n"));
    expectSame(*TSoggetto::CreateFromFile(path), s);
    EXPECT_EQ(TSoggetto().sesso, TSoggetto::kNoSex);
    // Just 0 and 1 are accepted. An empty value, a number out of range such as 2, a text such as x
    // and a missing key all end as kNoSex.
    struct Case {
        const char *line;
        int sesso;
    } cases[] = {{"sesso=0", 0},
                 {"sesso=1", 1},
                 {"sesso=", TSoggetto::kNoSex},
                 {"sesso=2", TSoggetto::kNoSex},
                 {"sesso=x", TSoggetto::kNoSex},
                 {"nome=A", TSoggetto::kNoSex}};
    for (const Case &c : cases) {
        test::writeFile("sex.sog", QByteArray("[Anagrafica]\r\ntipo=0\r\n") + c.line + "\r\n");
        EXPECT_EQ(TSoggetto::CreateFromFile(test::programDir() + "sex.sog")->sesso, c.sesso) << c.line;
    }
}

TEST(Soggetto, SavedFileHasTheExactLayoutAndReadsBack)
{
    const TSoggetto s = person();
    const QString path = test::programDir() + "mario.sog";
    ASSERT_TRUE(s.SaveToFile(path));
    // The comparison is byte for byte, so key order, CRLF line ends and encoding are part of the
    // format. 1 January 1980 becomes 29221, the days since 30/12/1899; ò becomes the single byte
    // F2 and not the UTF-8 pair C3 B2; true becomes 1.
    EXPECT_EQ(test::readFile(path), QByteArray("[Anagrafica]\r\n"
                                               "tipo=0\r\n"
                                               "sesso=1\r\n"
                                               "natoil=29221\r\n"
                                               "nome=Mario\r\n"
                                               "cognome=Rossi Niccol\xf2\r\n"
                                               "cf=RSSMRA80A01H501U\r\n"
                                               "natoinstato=ITALIA\r\n"
                                               "natoinprov=RM\r\n"
                                               "natoincomune=ROMA\r\n"
                                               "comune=Roma\r\n"
                                               "cap=00100\r\n"
                                               "prov=RM\r\n"
                                               "indirizzo=Via Roma\r\n"
                                               "civico=12/A\r\n"
                                               "interno=3\r\n"
                                               "SoggettivitaIVA=1\r\n"));
    const auto back = TSoggetto::CreateFromFile(path);
    ASSERT_TRUE(back);
    expectSame(*back, s);
    EXPECT_FALSE(back->IsProprietario);
    EXPECT_EQ(back->natoilDate(), QDate(1980, 1, 1));
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST(Soggetto, NoBirthDateIsZeroAndPartialDaysAreCut)
{
    TSoggetto s;
    s.natoil = 29221.75; // a time of day is not kept
    const QString path = test::programDir() + "x.sog";
    ASSERT_TRUE(s.SaveToFile(path));
    // The fraction is cut, not rounded: 29221.75 is 18:00 on 1 January 1980, and rounding would
    // save 29222, the day after.
    EXPECT_TRUE(test::readFile(path).contains("\r\nnatoil=29221\r\n"));
    s.natoil = 0;
    ASSERT_TRUE(s.SaveToFile(path));
    EXPECT_TRUE(test::readFile(path).contains("\r\nnatoil=0\r\n"));
    EXPECT_FALSE(TSoggetto::CreateFromFile(path)->natoilDate().isValid());
}

// Section and key names match in any case, so the old [ANAGRAFICA] and Nome are reused with their
// spelling and place. Keys not yet present go after the section's last line and before [Altro],
// from tipo to SoggettivitaIVA.
TEST(Soggetto, SavingOverAFileKeepsItsOtherContent)
{
    const QString path = test::writeFile("old.sog", "[Note]\r\n"
                                                    "testo=da tenere\r\n"
                                                    "[ANAGRAFICA]\r\n"
                                                    "Nome=Vecchio\r\n"
                                                    "extra=resta\r\n"
                                                    "[Altro]\r\n"
                                                    "k=v\r\n");
    TSoggetto s;
    s.nome = "Nuovo";
    s.cognome = "Bianchi\r\n[Note]\r\ntesto=rotto"; // a line break never starts a new key
    ASSERT_TRUE(s.SaveToFile(path));
    const QByteArray bytes = test::readFile(path);
    EXPECT_TRUE(
        bytes.startsWith("[Note]\r\ntesto=da tenere\r\n[ANAGRAFICA]\r\nNome=Nuovo\r\nextra=resta\r\ntipo=0\r\n"))
        << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("SoggettivitaIVA=0\r\n[Altro]\r\nk=v\r\n")) << bytes.constData();
    EXPECT_EQ(bytes.count("\ntesto="), 1); // no new line starts with the key
    const auto back = TSoggetto::CreateFromFile(path);
    EXPECT_EQ(back->nome, "Nuovo");
    // CR and LF each turn into one space, hence the two spaces on either side of [Note]. Written
    // raw, the surname would have closed the section and added a second testo key.
    EXPECT_EQ(back->cognome, "Bianchi  [Note]  testo=rotto");
}

// Hand-edited files are read leniently: names match in any case, blanks around names and values
// are dropped, and a pair of single or double quotes is removed while the blanks inside it stay.
// Of two cognome lines the first wins, and a flag of 7 counts as true.
TEST(Soggetto, ReadingRulesAndDefaults)
{
    const QString path = test::writeFile("hand.sog", "[anagrafica]\r\n"
                                                     "TIPO = x\r\n"
                                                     "sesso=1\r\n"
                                                     "nome =  \"  Anna  \"  \r\n"
                                                     "cognome='Verdi'\r\n"
                                                     "cognome=ignored\r\n"
                                                     "SoggettivitaIVA=7\r\n");
    const auto s = TSoggetto::CreateFromFile(path);
    EXPECT_EQ(s->tipo, 0); // not a number
    EXPECT_EQ(s->sesso, 1);
    EXPECT_EQ(s->nome, "  Anna  ");
    EXPECT_EQ(s->cognome, "Verdi");
    EXPECT_TRUE(s->SoggettivitaIVA);
    EXPECT_TRUE(s->cf.isEmpty());

    // Missing file or missing section: an empty person, no message.
    expectSame(*TSoggetto::CreateFromFile(test::programDir() + "none.sog"), TSoggetto{});
    // The tipo=1 here belongs to another section and must not leak into the subject.
    expectSame(*TSoggetto::CreateFromFile(test::writeFile("other.sog", "[Altro]\r\ntipo=1\r\n")), TSoggetto{});
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

// For tipo 1, natoincomune and comune fill each other when one is empty, and so do natoinprov and
// prov. The pairs work separately: natoincomune=TORINO with prov=TO gives TORINO and TO on both
// sides. Two values already present, A and B, stay different, and tipo 2 gets no completion.
TEST(Soggetto, CompanyPlacesAreCompletedFromEachOther)
{
    struct Case {
        QByteArray keys;
        const char *natoincomune, *natoinprov, *comune, *prov;
    };
    const Case cases[] = {
        {"tipo=1\r\ncomune=ROMA\r\n", "ROMA", "", "ROMA", ""},
        {"tipo=1\r\nnatoinprov=MI\r\n", "", "MI", "", "MI"},
        {"tipo=1\r\nnatoincomune=TORINO\r\nprov=TO\r\n", "TORINO", "TO", "TORINO", "TO"},
        {"tipo=1\r\nnatoincomune=A\r\ncomune=B\r\n", "A", "", "B", ""},
        {"tipo=0\r\ncomune=ROMA\r\nnatoinprov=MI\r\n", "", "MI", "ROMA", ""}, // a person is never completed
        {"tipo=2\r\ncomune=ROMA\r\n", "", "", "ROMA", ""},
    };
    for (const Case &c : cases) {
        const auto s = TSoggetto::CreateFromFile(test::writeFile("c.sog", "[Anagrafica]\r\n" + c.keys));
        EXPECT_EQ(s->natoincomune, c.natoincomune) << c.keys.constData();
        EXPECT_EQ(s->natoinprov, c.natoinprov) << c.keys.constData();
        EXPECT_EQ(s->comune, c.comune) << c.keys.constData();
        EXPECT_EQ(s->prov, c.prov) << c.keys.constData();
    }
}

TEST(Soggetto, ExtensionDecidesTheReader)
{
    const QByteArray sog = "[Anagrafica]\r\ntipo=1\r\ncognome=ACME\r\ncomune=ROMA\r\n";
    // Read as a subject file: the name ends in ".sog".
    QString error;
    // The last extension decides, so the inner ".vcf" does not send the file to the vCard reader.
    const auto a = TSoggetto::CreateFromFile(test::writeFile("scheda.vcf.sog", sog), &error);
    EXPECT_EQ(a->cognome, "ACME");
    EXPECT_TRUE(error.isEmpty());

    // ".VCF" in any case goes to the vCard reader, whatever the content; a card that cannot
    // be read gives the load error and no company completion.
    const QString vcf = test::writeFile("SCHEDA.VCF", sog);
    // The content is a valid subject file, so an empty cognome shows that it plays no part in
    // choosing the reader. The result is still an object and not null; the failure is told through
    // error alone.
    const auto b = TSoggetto::CreateFromFile(vcf, &error);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->cognome.isEmpty());
    EXPECT_TRUE(b->natoincomune.isEmpty());
    EXPECT_EQ(error, "Errore nel caricamento del soggetto dal file '" + vcf + "'");
}

TEST(Soggetto, UnreadableAndUnwritableFilesGiveTheirMessages)
{
    // A folder at the path exists but cannot be read or written as a file. Taking away permissions
    // would not do, since a privileged user gets past them.
    const QString dir = test::programDir() + "folder.sog";
    QDir().mkpath(dir);
    QString error;
    // A failed read still returns an empty subject, so a caller has to look at error to tell it
    // from a file without data.
    const auto s = TSoggetto::CreateFromFile(dir, &error);
    ASSERT_TRUE(s);
    expectSame(*s, TSoggetto{});
    EXPECT_EQ(error, "Errore nella lettura del file " + dir);

    const TSoggetto p = person();
    EXPECT_FALSE(p.SaveToFile(dir, &error));
    EXPECT_EQ(error, "Errore nella scrittura del file " + dir);
    const QString noFolder = test::programDir() + "nope/x.sog";
    // Saving does not create the missing folder. Here the message carries the system's reason
    // after a colon, which the message for a folder at the path does not.
    EXPECT_FALSE(p.SaveToFile(noFolder, &error));
    EXPECT_EQ(error, "Errore nella scrittura del file " + noFolder + ": " + qt_error_string(ENOENT)); // the cause
    EXPECT_FALSE(QFile::exists(noFolder));
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST(Soggetto, ByteOrderMarks)
{
    // The mark EF BB BF switches decoding to UTF-8, so C3 B2 becomes one ò; as 8-bit text it would
    // give two characters. It must also be skipped before the first section name is matched, or
    // [anagrafica] would not be found.
    const auto s = TSoggetto::CreateFromFile(
        test::writeFile("bom.sog", "\xEF\xBB\xBF[anagrafica]\r\nnome=Nicol\xC3\xB2\r\ncognome=Rossi\r\n"));
    EXPECT_EQ(s->nome, QString::fromUtf8("Nicolò"));
    EXPECT_EQ(s->cognome, "Rossi");

    QString error;
    // The length 8 is given because the text holds zero bytes, at which a plain C string would
    // end. FF FE marks UTF-16, which is refused with a message; parsed as 8-bit text it would have
    // no matching section and silently give an empty person.
    const QString path = test::writeFile("utf16.sog", QByteArray("\xFF\xFE[\0a\0]\0", 8));
    const auto u = TSoggetto::CreateFromFile(path, &error);
    ASSERT_TRUE(u);
    EXPECT_EQ(error, "Errore nella lettura del file " + path);
}

// A subject file or vCard far larger than any of its kind is refused with a message before it is
// read (reading holds a file several times over); one at the limit is read.
TEST(Soggetto, FilesFarLargerThanTheirKindAreRefusedUnread)
{
    const QString tooLarge = QString::fromUtf8("Il file %1 è troppo grande per un file di questo tipo (più di %2): "
                                               "non è stato letto.");
    // Writes a readable start and stretches the file to size; the added bytes read as zeros. If
    // such a file were read after all, its cognome would turn up in the result.
    const auto sized = [](const char *name, const QByteArray &start, qint64 size) {
        const QString path = test::writeFile(name, start);
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which a lambda
        // returning a path cannot have.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(size)); // sparse: no disk space needed
        return path;
    };
    QString error;
    const QByteArray start = "[Anagrafica]\r\ncognome=Rossi\r\n;"; // the rest a comment line
    // Exactly 1048576 bytes: 30 of start and 1048546 of filler. The limit itself is accepted; one
    // byte more, as in grande.sog, is refused.
    const QString atLimit = test::writeFile("limite.sog", start + QByteArray(1024 * 1024 - start.size(), 'x'));
    EXPECT_EQ(TSoggetto::CreateFromFile(atLimit, &error)->cognome, "Rossi");
    EXPECT_TRUE(error.isEmpty());

    const QString sog = sized("grande.sog", "[Anagrafica]\r\ncognome=Rossi\r\n", 1024 * 1024 + 1);
    const auto s = TSoggetto::CreateFromFile(sog, &error);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->cognome.isEmpty());
    EXPECT_EQ(error, tooLarge.arg(sog, "1 MB"));
    // Nor is it written over: its other sections could not be kept.
    EXPECT_FALSE(person().SaveToFile(sog, &error));
    EXPECT_EQ(error, tooLarge.arg(sog, "1 MB"));
    // The unchanged size shows that the save was refused before the file was truncated or
    // rewritten.
    EXPECT_EQ(QFileInfo(sog).size(), 1024 * 1024 + 1);
    EXPECT_TRUE(test::messages().shown.isEmpty());

    // vCards have their own limit, 16777216 bytes. Unlike the .sog reader, this path returns null
    // and shows its message even though error was passed, so callers must test the pointer too.
    const QString vcf = sized("grande.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Rossi;Mario\r\n", 16 * 1024 * 1024 + 1);
    EXPECT_FALSE(TSoggetto::CreateFromFile(vcf, &error));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, tooLarge.arg(vcf, "16 MB"));
}

// The watch itself: a reader and a writer left waiting on a pipe are both let go.
TEST(PipeWatchdog, FreesAWaitingReaderAndWriter)
{
    const QString in = test::programDir() + "lettura", out = test::programDir() + "scrittura";
    ASSERT_EQ(mkfifo(QFile::encodeName(in).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
    {
        test::PipeWatchdog watch({in}, 200);
        // Opening a pipe for reading blocks until someone opens it for writing, so this returns
        // only because the watch opens the other end. The read then gives 0, end of file, as that
        // end was closed without sending data.
        const int fd = ::open(QFile::encodeName(in).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        char c;
        EXPECT_EQ(::read(fd, &c, 1), 0);
        ::close(fd);
        EXPECT_TRUE(watch.opened());
    }
    {
        test::PipeWatchdog watch({out}, 200);
        const int fd = ::open(QFile::encodeName(out).constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const QByteArray text(100000, 'x'); // more than the pipe holds: the watch goes on reading
        qsizetype written = 0;
        // A write to a pipe may take just part of the bytes, so the loop goes on from written. If
        // the watch closed its end too early, the write would fail for want of a reader.
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.constData() + written, size_t(text.size() - written));
            ASSERT_GT(n, 0);
            written += n;
        }
        ::close(fd);
        EXPECT_TRUE(watch.opened());
    }
    test::PipeWatchdog idle({in, out}, 0);
    // The pause gives the watch time to open a pipe by mistake. If it did so with nobody waiting,
    // opened() would be no proof that a reader had blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(idle.opened()); // nobody waiting
}

// A named pipe (or anything else that is not a regular file) chosen as a subject file, a vCard,
// an INI part file or a row table is refused at once with the message of a file that cannot be
// read, never opened to wait for a writer that does not come.
TEST(Soggetto, WhatIsNotARegularFileIsRefusedUnopened)
{
    const auto pipe = [](const QString &name) {
        const QString path = test::programDir() + name;
        EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    };
    const QString sog = pipe("tubo.sog"), vcf = pipe("tubo.vcf"), conto = pipe("tubo.conto"),
                  rows = pipe("tubo.f24Elide");
    // Made once the four pipes exist and kept to the end of the test. Should a reader open its
    // pipe after all, the watch lets it go, and the test fails at the opened() check instead of
    // hanging.
    test::PipeWatchdog watch({sog, vcf, conto, rows});

    QString error;
    EXPECT_TRUE(TSoggetto::CreateFromFile(sog, &error));
    EXPECT_EQ(error, "Errore nella lettura del file " + sog);
    EXPECT_FALSE(person().SaveToFile(sog, &error)); // nor is it written through
    EXPECT_EQ(error, "Errore nella scrittura del file " + sog);

    EXPECT_FALSE(TSoggetto::CreateFromFile(vcf, &error));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, "Errore nella lettura del file: " + vcf);

    IniFile ini(conto);
    EXPECT_FALSE(ini.load());
    EXPECT_TRUE(ini.loadProblem().isEmpty()); // the caller's "cannot be read"

    MemTable table;
    // The table is given a field and opened first, so that the refusal below can be put down to
    // the pipe and not to an unprepared table.
    table.addField("codice", FieldType::String, 4);
    table.open();
    EXPECT_EQ(LoadTableFile(table, rows), "Errore nel caricamento del file " + rows +
                                              ".\r\nVerificare che il percorso sia valido e che il file non sia "
                                              "bloccato.");

    EXPECT_FALSE(watch.opened());
    // lstat looks at the path itself without opening the pipe. A save that wrote a new file and
    // renamed it over the path would have left a regular file here.
    struct stat st {};
    EXPECT_TRUE(::lstat(QFile::encodeName(sog).constData(), &st) == 0 && S_ISFIFO(st.st_mode)); // still the pipe
}
