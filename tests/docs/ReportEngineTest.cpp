#include "DocsTestSupport.h"
#include "docs/Report.h"
#include "docs/ReportRender.h"
#include "support/Bounds.h"
#include "support/HeapGrowth.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray page(const QByteArray &objects) { return "<report><page>" + objects + "</page></report>"; }

// Loads the test template into a fresh report.
struct Loaded {
    Report report;
    Loaded() { report.loadFromFile(docstest::installTemplate()); }
};

QRgb pixelAtMm(const QImage &img, double xMm, double yMm, double dpi)
{
    return img.pixel(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
}

} // namespace

TEST(ReportTemplate, LoadsEveryObjectKindFromTheProgramFolder)
{
    Loaded t;
    Report &r = t.report;
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.pageName(1), "Dettaglio");
    EXPECT_TRUE(r.isPageVisible(0));
    EXPECT_FALSE(r.isPageVisible(2)); // Visible flag of the template

    const struct {
        const char *name;
        ReportObjectKind kind;
        int page;
    } cases[] = {
        {"memCognome", ReportObjectKind::Text, 0},      {"lblTitolo", ReportObjectKind::Label, 0},
        {"lnSepara", ReportObjectKind::Line, 0},        {"rcCornice", ReportObjectKind::Rect, 0},
        {"shCopertura", ReportObjectKind::Shade, 0},    {"picLogo", ReportObjectKind::Picture, 0},
        {"picInline", ReportObjectKind::Picture, 0},    {"memRiga_2_1", ReportObjectKind::Text, 1},
        {"memSoloNascosta", ReportObjectKind::Text, 2},
    };
    for (const auto &c : cases) {
        const ReportObjectRef o = r.findObject(QString::fromLatin1(c.name));
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(o.kind(), c.kind) << c.name;
        EXPECT_EQ(o.pageIndex(), c.page) << c.name;
    }
    EXPECT_FALSE(r.findObject("shCopertura").isVisible());
    EXPECT_EQ(r.text("memCognome"), "Cognome iniziale");
    EXPECT_EQ(r.text("memNome"), "");

    r.prepare();
    ASSERT_EQ(r.prepared().pageCount(), 2);
    const PreparedPage &p1 = r.prepared().page(0);
    const PreparedPage &p2 = r.prepared().page(1);
    EXPECT_EQ(p1.sizeMm(), QSizeF(210, 297));
    EXPECT_EQ(p2.sizeMm(), QSizeF(297, 210)); // landscape
    const ReportObjectDef &cf = p1.object(p1.indexOf("memCF"));
    EXPECT_EQ(cf.pitch, 5);
    EXPECT_TRUE(cf.cells);
    EXPECT_EQ(cf.font.family(), "Liberation Mono");
    EXPECT_EQ(cf.fontSizePt, 11);
    EXPECT_EQ(p2.object(p2.indexOf("memFoglio")).fontSizePt, 8); // from the page's default
    EXPECT_EQ(p1.object(p1.indexOf("picLogo")).picture.size(), QSize(16, 16));
    EXPECT_EQ(p1.object(p1.indexOf("picInline")).picture.size(), QSize(8, 8));
}

TEST(ReportTemplate, BadTemplatesAreCatchableFailuresAndLeaveTheReportCleared)
{
    const QString dir = test::programDir();
    QFile png(QStringLiteral(PLUVEX_DOCS_TEST_DATA "/logo.png"));
    ASSERT_TRUE(png.copy(dir + "../outside.png"));
    const struct {
        const char *why;
        QByteArray xml;
    } cases[] = {
        {"not XML", "<report><page><text name='a' x='1' y='1' w='1' h='1'></page>"},
        {"empty file", ""},
        {"wrong root", "<modello><page/></modello>"},
        {"no pages", "<report/>"},
        {"unknown element", page("<script>alert(1)</script>")},
        {"unknown attribute", page("<text name='a' x='1' y='1' w='1' h='1' widht='3'/>")},
        {"missing position", page("<text name='a' x='1' y='1' w='1'/>")},
        {"bad number", page("<text name='a' x='1,5' y='1' w='1' h='1'/>")},
        {"negative size", page("<rect x='1' y='1' w='-1' h='1'/>")},
        {"bad colour", page("<shade x='1' y='1' w='1' h='1' fill='blu scuro'/>")},
        {"bad flag", page("<text name='a' x='1' y='1' w='1' h='1' visible='si'/>")},
        {"same name ignoring case", "<report><page><text name='memA' x='1' y='1' w='1' h='1'/></page>"
                                    "<page><text name='MEMa' x='1' y='1' w='1' h='1'/></page></report>"},
        {"picture outside its folder", page("<picture x='1' y='1' w='1' h='1' file='../outside.png'/>")},
        {"picture by absolute path", page("<picture x='1' y='1' w='1' h='1' file='" + dir.toUtf8() + "logo.png'/>")},
        {"picture not an image", page("<picture x='1' y='1' w='1' h='1'>bm90IGFuIGltYWdl</picture>")},
        {"document type", "<!DOCTYPE report [<!ENTITY a 'b'>]><report><page/></report>"},
        {"unknown paper", "<report><page paper='B7'/></report>"},
        {"future version", "<report version='2'><page/></report>"},
        // geometry that would draw millions of cells or reach far beyond any sheet
        {"pitch of almost nothing", page("<text name='a' x='1' y='1' w='10' h='5' pitch='1e-300' cells='true'/>")},
        {"pitch too fine", page("<text name='a' x='1' y='1' w='10' h='5' pitch='0.00001'/>")},
        {"too many cells", page("<text name='a' x='1' y='1' w='4000' h='5' pitch='1'/>")},
        {"huge box", page("<rect x='1' y='1' w='1e300' h='1'/>")},
        {"far position", page("<shade x='-1e12' y='1' w='1' h='1'/>")},
        {"far line", page("<line x1='0' y1='0' x2='1e308' y2='1'/>")},
        {"more digits than a 64-bit integer", page("<rect x='5555555555555555555555' y='1' w='1' h='1'/>")},
    };
    for (const auto &c : cases) {
        QFile f(dir + "bad.fr3");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.xml);
        f.close();
        Loaded t;
        t.report.prepare();
        ASSERT_EQ(t.report.prepared().pageCount(), 2);
        EXPECT_THROW(t.report.loadFromFile(dir + "bad.fr3"), ReportLoadError) << c.why;
        EXPECT_FALSE(t.report.isLoaded()) << c.why;
        EXPECT_TRUE(t.report.prepared().isEmpty()) << c.why;
        EXPECT_THROW(t.report.prepare(), ReportError) << c.why;
    }
    Report r;
    EXPECT_THROW(r.loadFromFile(dir + "missing.fr3"), ReportLoadError);
    EXPECT_THROW(r.loadFromFile(dir), ReportLoadError); // a folder is not a template
}

// What the XML reader must never see is refused from the file's kind, its size and its bytes,
// in a moment: a DTD of 80.000 declarations (which the reader parsed whole, in a time that
// grows with the square of its declarations), a named pipe (open() waited for a writer for
// good), a file larger than any template (read whole before).
TEST(ReportTemplate, DtdsPipesAndHugeFilesAreRefusedBeforeTheReaderRuns)
{
    const QString dir = test::programDir();
    QByteArray dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE report [\n";
    for (int i = 0; i < 80000; ++i)
        dtd += "<!ATTLIST report a" + QByteArray::number(i) + " CDATA #IMPLIED>\n";
    dtd += "]>\n" + page("<text name='a' x='1' y='1' w='10' h='5'/>");
    test::writeFile(dir + "dtd.fr3", dtd);
    const QString pipe = dir + "tubo.fr3";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = dir + "enorme.fr3";
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page(""));
        // Far beyond the limit, so that reading it would show in the bounds; sparse: nothing of it
        // is on the disk.
        ASSERT_TRUE(f.resize(256LL * 1024 * 1024));
    }
    const QString unreadable = QStringLiteral("Impossibile leggere il modello di stampa ");
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {dir + "dtd.fr3", QDir::toNativeSeparators(dir + "dtd.fr3") +
                              ": Modello di stampa non valido (riga 2): un modello non può contenere una DTD"},
        {pipe, unreadable + QDir::toNativeSeparators(pipe) + ": non è un file regolare"},
        {huge, unreadable + QDir::toNativeSeparators(huge) + ": è più grande di 16 MB, il massimo per un modello"},
        {dir + "manca.fr3", unreadable + QDir::toNativeSeparators(dir + "manca.fr3") + ": il file non esiste"},
    };
    const test::PipeWatchdog watchdog({pipe});
    for (const auto &c : cases) {
        Report r;
        test::HeapGrowth heap;
        const qint64 cpu = test::threadCpuMs();
        try {
            r.loadFromFile(c.file);
            ADD_FAILURE() << "loaded: " << c.file.toStdString();
        } catch (const ReportLoadError &e) {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_LT(test::threadCpuMs() - cpu, test::kCpuSecondMs) << c.file.toStdString();
        EXPECT_LT(heap.maxMb(), 100) << c.file.toStdString();
        EXPECT_FALSE(r.isLoaded());
    }
    EXPECT_FALSE(watchdog.opened()); // the pipe was never opened to wait
    // The same DTD given as data.
    Report r;
    EXPECT_THROW(r.loadFromData(dtd, dir), ReportLoadError);
}

TEST(ReportTemplate, AFileReadAgainGivesItsCurrentContent)
{
    const QString dir = test::programDir();
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    Report r;
    write(dir + "uno.fr3", page("<text name='a' x='1' y='1' w='10' h='5'>prima</text>"));
    r.loadFromFile(dir + "uno.fr3");
    EXPECT_EQ(r.text("a"), "prima");
    r.setText("a", "cambiato");
    r.loadFromFile(dir + "uno.fr3"); // the same file again: the template as designed
    EXPECT_EQ(r.text("a"), "prima");
    write(dir + "uno.fr3", page("<text name='a' x='1' y='1' w='10' h='5'>dopo</text>"));
    r.loadFromFile(dir + "uno.fr3");
    EXPECT_EQ(r.text("a"), "dopo");
    // a picture read from a file beside the template is read again with it
    const QByteArray withPicture = page("<picture name='p' x='1' y='1' w='10' h='10' file='foto.png'/>");
    write(dir + "foto.fr3", withPicture);
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(dir + "foto.png"));
    r.loadFromFile(dir + "foto.fr3");
    EXPECT_EQ(r.findObject("p").definition().picture.size(), QSize(4, 4));
    QImage large(6, 6, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(dir + "foto.png"));
    r.loadFromFile(dir + "foto.fr3");
    EXPECT_EQ(r.findObject("p").definition().picture.size(), QSize(6, 6));
}

TEST(ReportTemplate, NamesIgnoreAsciiLetterCaseOnly)
{
    Loaded t;
    Report &r = t.report;
    EXPECT_TRUE(r.setText("MEMRIGA_2_1", "riga due")); // found on the second page
    EXPECT_EQ(r.text("memRiga_2_1"), "riga due");
    EXPECT_FALSE(r.setText("memInesistente", "x"));
    EXPECT_FALSE(r.setObjectVisible("memInesistente", true));

    Report u;
    u.loadFromData(page("<text name='memCittà' x='1' y='1' w='1' h='1'/>"));
    EXPECT_TRUE(u.findObject("MEMCITTà"));
    EXPECT_FALSE(u.findObject("memCITTÀ")); // only A-Z fold
}

TEST(ReportTemplate, OnlyTextObjectsTakeATextAnyObjectCanBeHidden)
{
    Loaded t;
    Report &r = t.report;
    for (const char *other : {"lblTitolo", "lnSepara", "rcCornice", "shCopertura", "picLogo"}) {
        EXPECT_THROW(r.setText(QString::fromLatin1(other), "x"), ReportError) << other;
        EXPECT_TRUE(r.setObjectVisible(QString::fromLatin1(other), false)) << other;
        EXPECT_FALSE(r.findObject(QString::fromLatin1(other)).isVisible()) << other;
    }
    EXPECT_EQ(r.text("lblTitolo"), "MODELLO DI PROVA");
}

TEST(ReportPrepare, SnapshotsReplaceAndAppend)
{
    Loaded t;
    Report &r = t.report;
    r.setText("memNome", "Primo");
    r.setObjectVisible("shCopertura", true);
    EXPECT_EQ(r.prepare(), 2);
    r.setText("memNome", "Secondo");
    r.setObjectVisible("shCopertura", false);
    r.setPageVisible(1, false);
    EXPECT_EQ(r.prepare(Report::PrepareMode::Append), 1);

    const PreparedDocument &d = r.prepared();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.page(0).text("memNome"), "Primo");
    EXPECT_TRUE(d.page(0).isVisible("shCopertura"));
    EXPECT_EQ(d.page(1).name(), "Dettaglio");
    EXPECT_EQ(d.page(2).text("memNome"), "Secondo");
    EXPECT_FALSE(d.page(2).isVisible("shCopertura"));
    EXPECT_FALSE(d.page(0).contains("memRiga_1_1"));
    EXPECT_EQ(d.page(0).text("memRiga_1_1"), "");

    r.setPageVisible(0, false);
    r.setPageVisible(2, true);
    EXPECT_EQ(r.prepare(), 1); // replaces: only the page that was hidden in the template
    ASSERT_EQ(r.prepared().pageCount(), 1);
    EXPECT_EQ(r.prepared().page(0).text("memSoloNascosta"), "Pagina nascosta");

    EXPECT_FALSE(r.setPageVisible(3, true));
    EXPECT_FALSE(r.setPageVisible(-1, true));
    r.setPageVisible(2, false);
    EXPECT_EQ(r.prepare(), 0); // nothing visible: nothing prepared, no failure
    EXPECT_TRUE(r.prepared().isEmpty());
}

TEST(ReportPrepare, PagesOfOneReportAppendToAnothersAndOutliveIt)
{
    const QString path = docstest::installTemplate();
    Report first;
    first.loadFromFile(path);
    first.setText("memFoglio", "1 di 2");
    first.prepare();
    {
        Report second;
        second.loadFromFile(path);
        second.setPageVisible(0, false);
        second.setText("memFoglio", "2 di 2");
        second.prepare();
        first.prepared().append(second.prepared());
        second.setText("memFoglio", "cambiato");
        second.clear();
    }
    const PreparedDocument &d = first.prepared();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.page(1).text("memFoglio"), "1 di 2");
    EXPECT_EQ(d.page(2).text("memFoglio"), "2 di 2");
    EXPECT_EQ(d.page(2).sizeMm(), QSizeF(297, 210));
}

TEST(ReportRender, DrawsVisibleObjectsOnly)
{
    Loaded t;
    Report &r = t.report;
    r.prepare();
    r.setObjectVisible("shCopertura", true);
    r.setObjectVisible("shFondo", false);
    r.prepare(Report::PrepareMode::Append);
    const double dpi = 72;
    const QImage shown = RenderReportPageImage(r.prepared().page(0), dpi);
    const QImage covered = RenderReportPageImage(r.prepared().page(2), dpi);
    EXPECT_EQ(shown.size(), QSize(595, 842));

    EXPECT_EQ(pixelAtMm(shown, 100, 28, dpi), qRgb(0xe8, 0xee, 0xf8)); // the shade
    EXPECT_EQ(pixelAtMm(covered, 100, 28, dpi), qRgb(255, 255, 255));  // hidden
    EXPECT_EQ(pixelAtMm(shown, 175, 110, dpi), qRgb(30, 80, 160));     // the picture file

    // the signature text is under the cover only when the cover is shown
    auto inked = [&](const QImage &img) {
        int dark = 0;
        for (double x = 15; x < 65; x += 0.3)
            dark += qGray(pixelAtMm(img, x, 126, dpi)) < 128;
        return dark;
    };
    EXPECT_GT(inked(shown), 5);
    EXPECT_EQ(inked(covered), 0);
}

// Boxed characters of a text longer than its cells stay inside the box, on whichever side
// the text is aligned to; the page beside the box stays white.
TEST(ReportRender, PitchedTextNeverLeavesItsBox)
{
    for (const char *align : {"left", "right", "center"}) {
        Report r;
        r.loadFromData(
            page(QByteArray("<text name='memProv' x='20' y='20' w='4.6' h='5' font='Liberation Mono' size='10' "
                            "pitch='2.3' align='") +
                 align + "'/>"));
        r.setText("memProv", "ROMAROMAROMA");
        r.prepare();
        const double dpi = 600;
        const QImage img = RenderReportPageImage(r.prepared().page(0), dpi);
        int inside = 0, outside = 0;
        for (double y = 20; y < 25; y += 0.05) {
            for (double x = 5; x < 45; x += 0.05) {
                const bool dark = qGray(pixelAtMm(img, x, y, dpi)) < 200;
                const bool inBox = x >= 19.95 && x <= 24.65;
                (inBox ? inside : outside) += dark;
            }
        }
        EXPECT_GT(inside, 20) << align;
        EXPECT_EQ(outside, 0) << align;
    }
}
