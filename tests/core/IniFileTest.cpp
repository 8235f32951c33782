#include "core/IniFile.h"
#include "core/RegularFile.h"
#include "support/HeapGrowth.h"
#include "support/TestSupportCore.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QByteArray kSample = "orphan=before any section\r\n"
                           "[Main]\r\n"
                           "; nome=commented out\r\n"
                           "  Nome  =   Mario Rossi   \r\n"
                           "nome=second wins never\r\n"
                           "dq=\"quoted value\"\r\n"
                           "sq=' single '\r\n"
                           "half=\"only opening\r\n"
                           "inner=a\"b\"c\r\n"
                           "eq=a=b=c\r\n"
                           "noequals\r\n"
                           "empty=\r\n"
                           "citt\xe0=Forl\xec\n"
                           "[other]\r\n"
                           "nome=altro\r\n"
                           "[MAIN]\r\n"
                           "late=found in a repeated header\r\n"
                           "nome=not this one\r";
} // namespace

TEST(IniFile, ReadsTheWayTheProfileFunctionsDo)
{
    IniFile ini(test::writeFile("a.ini", kSample));
    ASSERT_TRUE(ini.load());
    struct Case {
        const char *section, *key, *expected;
    };
    const Case cases[] = {
        {"main", "NOME", "Mario Rossi"}, // names ignore case, key and value trimmed, first wins
        {"Main", "dq", "quoted value"},
        {"Main", "sq", " single "}, // the quotes go, the blanks inside them stay
        {"Main", "half", "\"only opening"},
        {"Main", "inner", "a\"b\"c"},
        {"Main", "eq", "a=b=c"}, // only the first "=" splits
        {"Main", "late", "found in a repeated header"},
        {"other", "nome", "altro"},
        {"Main", "noequals", "<def>"},
        {"Main", "orphan", "<def>"}, // keys before any section belong to none
        {"Main", "; nome", "<def>"},
        {"missing", "nome", "<def>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "<def>"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(ini.readString("Main", "empty", "<def>"), "");
    EXPECT_TRUE(ini.valueExists("Main", "empty"));
    EXPECT_EQ(ini.readString("main", QString::fromUtf8("CITTÀ"), "<def>"), "<def>"); // only ASCII letters fold
    EXPECT_EQ(ini.readString("main", QString::fromUtf8("CITTà")), QString::fromUtf8("Forlì")); // Windows-1252
    EXPECT_EQ(ini.sections(), (QStringList{"Main", "other"}));
    EXPECT_EQ(ini.keys("MAIN"),
              (QStringList{"Nome", "dq", "sq", "half", "inner", "eq", "empty", QString::fromUtf8("città"), "late"}));
}

TEST(IniFile, IntegersAndFlags)
{
    IniFile ini(test::writeFile("n.ini", "[s]\r\na=42\r\nb= -7 \r\nc=+3\r\nd=12abc\r\ne=abc\r\nf=\r\ng=2147483648\r\n"
                                         "h=0x10\r\ni=\"5\"\r\nj=-\r\nk=3.0\r\nflag0=0\r\nflag2=2\r\n"));
    ASSERT_TRUE(ini.load());
    const std::pair<const char *, qint32> cases[] = {{"a", 42}, {"b", -7}, {"c", 3}, {"d", 99}, {"e", 99}, {"f", 99},
                                                     {"g", 99}, {"h", 99}, {"i", 5}, {"j", 99}, {"k", 99}, {"zz", 99}};
    for (const auto &[k, v] : cases)
        EXPECT_EQ(ini.readInteger("s", k, 99), v) << k;
    EXPECT_FALSE(ini.readBool("s", "flag0", true));
    EXPECT_TRUE(ini.readBool("s", "flag2", false));
    EXPECT_TRUE(ini.readBool("s", "missing", true));
    EXPECT_FALSE(ini.readBool("s", "e", false));
}

TEST(IniFile, WritesInPlaceAppendsAndKeepsEveryOtherLine)
{
    const QString path = test::writeFile("w.ini", "; header comment\r\n"
                                                  "[First]\r\n"
                                                  "A = old\r\n"
                                                  "; keep me\r\n"
                                                  "B=2\r\n"
                                                  "\r\n"
                                                  "[Second]\r\n"
                                                  "x=1\r\n"
                                                  "[first]\r\n"
                                                  "a=duplicate stays\r\n"
                                                  "raw=\x80\x81\x8d\x8f\x90\x9d\xff\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    ini.writeString("first", "a", "new");                    // first occurrence, its own spelling kept
    ini.writeString("FIRST", "C", QString::fromUtf8("più")); // appended after the section's last key
    ini.writeInteger("Third", "n", -5);                      // missing section appended at the end
    ini.writeBool("Third", "f", true);
    ini.writeString("Second", "multi", "one\r\n[Evil]\ntwo\rthree");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(test::readFile(path),
              QByteArray("; header comment\r\n"
                         "[First]\r\n"
                         "A=new\r\n"
                         "; keep me\r\n"
                         "B=2\r\n"
                         "C=pi\xf9\r\n"
                         "\r\n"
                         "[Second]\r\n"
                         "x=1\r\n"
                         "multi=one  [Evil] two three\r\n"
                         "[first]\r\n"
                         "a=duplicate stays\r\n"
                         "raw=\x80\x81\x8d\x8f\x90\x9d\xff\r\n" // bytes Windows-1252 leaves unassigned too
                         "[Third]\r\n"
                         "n=-5\r\n"
                         "f=1\r\n"));
    IniFile again(path);
    ASSERT_TRUE(again.load());
    EXPECT_FALSE(again.sectionExists("Evil"));
    EXPECT_EQ(again.readString("second", "multi"), "one  [Evil] two three");
    EXPECT_EQ(again.readString("first", "c"), QString::fromUtf8("più"));
}

TEST(IniFile, DeleteEraseAndNewFile)
{
    const QString path = test::programDir() + "new.ini";
    IniFile ini(path);
    ASSERT_TRUE(ini.load()); // missing file: empty, no error
    EXPECT_TRUE(ini.lines().isEmpty());
    ini.writeString("S", "k", "v");
    ini.writeString("T", "k", "w");
    ini.writeString("S", "j", "u");
    ini.deleteKey("s", "K");
    ini.eraseSection("t");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(test::readFile(path), QByteArray("[S]\r\nj=u\r\n"));
}

TEST(IniFile, UnreadableAndUnwritableFiles)
{
    const QString dir = test::programDir() + "adir";
    QDir().mkpath(dir);
    IniFile asDir(dir);
    EXPECT_FALSE(asDir.load());
    asDir.writeString("s", "k", "v");
    EXPECT_FALSE(asDir.save());
    IniFile noFolder(test::programDir() + "missing/folder/x.ini");
    EXPECT_TRUE(noFolder.load());
    noFolder.writeString("s", "k", "v");
    EXPECT_FALSE(noFolder.save());
}

// A text file beyond its kind's limit is refused without being read whole; an endless device is
// no regular file and is not opened at all.
TEST(IniFile, TextFilesBeyondTheirLimitAreRefusedUnread)
{
    QStringList lines;
    const QString exact = test::writeFile("esatto.ini", "[a]\r\nk=v\r\n");
    EXPECT_EQ(ReadAnsiLines(exact, lines, 10), AnsiRead::Read);
    EXPECT_EQ(lines, (QStringList{"[a]", "k=v"}));
    EXPECT_EQ(ReadAnsiLines(exact, lines, 9), AnsiRead::TooLarge);
    EXPECT_TRUE(lines.isEmpty());
    if (QFile::exists("/dev/zero")) { // its size says 0
        EXPECT_EQ(ReadAnsiLines("/dev/zero", lines, 1024), AnsiRead::Unreadable);
    }
    EXPECT_EQ(ReadAnsiLines(test::programDir() + "manca.ini", lines, 10), AnsiRead::Unreadable);

    IniFile small(exact, 9);
    EXPECT_FALSE(small.load());
    EXPECT_TRUE(small.lines().isEmpty());
    EXPECT_EQ(small.loadProblem(),
              QString::fromUtf8("Il file %1 è troppo grande per un file di questo tipo (più di 9 byte): non è stato "
                                "letto.")
                  .arg(exact));
    IniFile fits(exact, 10);
    EXPECT_TRUE(fits.load());
    EXPECT_TRUE(fits.loadProblem().isEmpty());
    EXPECT_EQ(fits.readString("A", "K"), "v");
}

// A file is read by what it holds, not by its kind's limit: reading a few lines under a limit of
// 512 MB holds a few bytes (the whole limit was reserved on every read once, a fixed cost of
// milliseconds per file, and half a gigabyte for the installer's check).
TEST(IniFile, ASmallFileCostsItsSizeNotItsLimit)
{
    const QByteArray text = "[a]\r\nk=v\r\n";
    const QString path = test::writeFile("piccolo.ini", text);
    QByteArray bytes;
    test::HeapGrowth heap;
    ASSERT_EQ(ReadRegularFile(path, 512LL << 20, bytes), FileRead::Read);
    EXPECT_LT(heap.maxMb(), 1); // measured while the bytes are still held
    EXPECT_EQ(bytes, text);
    EXPECT_LT(bytes.capacity(), 1024);
    const QString empty = test::writeFile("vuoto.ini", QByteArray());
    EXPECT_EQ(ReadRegularFile(empty, 512LL << 20, bytes), FileRead::Read);
    EXPECT_TRUE(bytes.isEmpty());
    const QByteArray large(200 * 1024, 'x'); // exactly at its limit
    EXPECT_EQ(ReadRegularFile(test::writeFile("grande.ini", large), large.size(), bytes), FileRead::Read);
    EXPECT_EQ(bytes, large);
}
