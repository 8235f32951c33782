// Prints one sample form the way a user does (fill, prepare, the PDF written to a file) and
// reports the first print of the process apart from the later ones. With --floor it prepares
// the form once, untimed, and then writes with a bare QPdfWriter the same pages and the same
// drawing primitives, each the cheapest way (each text one drawText at a point, without laying
// it out in its box; each frame one drawLines; each line, rectangle, shade and picture one
// call): what the PDF writer itself costs for that report. --floor-glyphs lays every text out
// before the timing and draws its glyphs: the writer's cost without any text layout.
// Run: QT_QPA_PLATFORM=offscreen build/bin/print_bench FORM [--rows N] [--runs N] [--floor|--floor-glyphs]
//      [--keep out.pdf] [--images folder]
// FORM: f24 (three full forms), f24elide (--rows rows of elements, 28 a page), mod69 (10
// subjects, 10 units, two copies), rli (10 landlords, tenants and properties).
// One line of results: FORM MODE pages N bytes N cold_cpu MS cold_wall MS warm_cpu MS warm_wall MS
// (warm: medians of the runs after the first; CPU time of the process; the system's fonts are
// read before the first print, as the program's window has read them before any print). --images also writes
// every page as a PNG at 100 and 300 dpi, to compare the drawing of two builds.
#include "FormSamples.h"
#include "core/AppPaths.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "docs/ReportRender.h"
#include "docs/ReportViewer.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/f24/F24Print.h"
#include "forms/f24elide/Tdm_f24Erario.h"
#include "forms/mod69/Modello69Print.h"
#include "forms/mod69/Modello69Request.h"
#include "forms/rli/RLIValidation.h"
#include "forms/rli/Tdm_RLI.h"
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

// One sample form: input() sets what the user typed (not timed), print() is the print command
// up to the prepared pages.
class Sample {
public:
    virtual ~Sample() = default;
    virtual void input() {}
    virtual const PreparedDocument &print() = 0;
    virtual PdfExportSettings &settings() = 0;
};

class F24 : public Sample {
public:
    F24()
    {
        m_dm.MessageHook = [](const QString &text, MessageKind) { fail(text); };
        m_dm.ShowReportHook = [](Report &) { return true; }; // no preview: the pages stay prepared
        FillF24Sample(m_dm);
    }
    const PreparedDocument &print() override
    {
        if (!PrintF24(m_dm))
            fail(QStringLiteral("F24 print failed"));
        return m_dm.frxMod69->prepared();
    }
    PdfExportSettings &settings() override { return m_dm.frxPDFExport1; }

private:
    TdmRep_Mod69 m_dm;
};

class Modello69 : public Sample {
public:
    Modello69()
    {
        RegisterModello69Print(m_dm);
        m_dm.MessageHook = [](const QString &text, MessageKind) { fail(text); };
        m_dm.ShowReportHook = [](Report &) { return true; };
    }
    void input() override { FillModello69Sample(m_dm, 10, 10); }
    const PreparedDocument &print() override
    {
        if (!m_dm.PrintModello69(Modello69SampleRequest()))
            fail(QStringLiteral("Modello 69 print failed"));
        return m_dm.CurrentReport->prepared();
    }
    PdfExportSettings &settings() override { return m_dm.frxPDFExport1; }

private:
    TdmRep_Mod69 m_dm;
};

class Rli : public Sample {
public:
    Rli()
    {
        SetReportViewer([](Report &) { return true; }); // prepared, not shown
        FillRliSample(m_dm, 10);
    }
    const PreparedDocument &print() override
    {
        const RLIValidation v = ValidateRLI(m_input, m_dm);
        if (v.stopped)
            fail(v.messages.last().text);
        if (!m_dm.PrintRLI(v.objects, ProgramDir() + QStringLiteral("rli.fr3")))
            fail(QStringLiteral("RLI print failed (rli.fr3 beside the executable?)"));
        return m_dm.frxMod69->prepared();
    }
    PdfExportSettings &settings() override { return ReportPdfExportSettings(); }

private:
    Tdm_RLI m_dm;
    RLIQuadroAInput m_input = RliSampleInput();
};

class F24Elide : public Sample {
public:
    explicit F24Elide(int rows)
    {
        FillF24ElideSample(m_dm, rows);
        m_settings.subject = QStringLiteral("F24");
    }
    const PreparedDocument &print() override
    {
        if (!m_dm.PrintF24Elide(QStringLiteral("sample"), QString()))
            fail(QStringLiteral("F24 Elide print failed"));
        return m_dm.frxrep2->prepared();
    }
    PdfExportSettings &settings() override { return m_settings; }

private:
    Tdm_f24Erario m_dm;
    PdfExportSettings m_settings;
};

QPageLayout floorLayout(const PreparedPage &page)
{
    const QSizeF s = page.sizeMm();
    return QPageLayout(
        QPageSize(QSizeF(std::min(s.width(), s.height()), std::max(s.width(), s.height())), QPageSize::Millimeter),
        s.width() > s.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The glyphs of every text of the pages, laid out once on one line (untimed): the strict floor
// draws them without laying anything out.
using PageGlyphs = QList<QHash<int, QList<QGlyphRun>>>;
PageGlyphs layOut(const PreparedDocument &doc)
{
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter writer(&scratch);
    writer.setResolution(720);
    PageGlyphs out;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const PreparedPage &page = doc.page(i);
        QHash<int, QList<QGlyphRun>> texts;
        for (int k = 0; k < page.objectCount(); ++k) {
            if (!page.object(k).isTextKind() || page.objectText(k).isEmpty())
                continue;
            QTextLayout layout(page.objectText(k), page.object(k).font, &writer);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            texts.insert(k, layout.glyphRuns());
        }
        out.append(texts);
    }
    return out;
}

// The floor: the prepared pages drawn with plain QPainter calls, one a primitive, in the
// engine's units (a hundredth of a millimetre at 720 dpi). With glyphs, texts are drawn from
// them (the PDF writer's own cost only); without, each with one drawText at a point.
void writeFloor(const PreparedDocument &doc, const QString &path, const PageGlyphs *glyphs)
{
    QPdfWriter writer(path);
    writer.setResolution(720);
    writer.setPageLayout(floorLayout(doc.page(0)));
    QPainter p(&writer);
    const double scale = 720 / 25.4 / 100;
    auto units = [](const QRectF &mm) { return QRectF(mm.topLeft() * 100, mm.size() * 100); };
    for (int i = 0; i < doc.pageCount(); ++i) {
        const PreparedPage &page = doc.page(i);
        if (i > 0) {
            writer.setPageLayout(floorLayout(page));
            writer.newPage();
        }
        p.save();
        p.scale(scale, scale);
        for (int k = 0; k < page.objectCount(); ++k) {
            if (!page.isObjectVisible(k))
                continue;
            const ReportObjectDef &o = page.object(k);
            const QRectF r = units(o.rect);
            switch (o.kind) {
            case ReportObjectKind::Text:
            case ReportObjectKind::Label: {
                if (o.fill.isValid() && o.fill.alpha() > 0)
                    p.fillRect(r, o.fill);
                const QString &text = page.objectText(k);
                if (!text.isEmpty()) {
                    p.setFont(o.font);
                    p.setPen(o.color);
                    if (glyphs) {
                        for (const QGlyphRun &run : glyphs->at(i).value(k))
                            p.drawGlyphRun(QPointF(r.left(), r.top()), run);
                    } else {
                        p.drawText(QPointF(r.left(), r.bottom()), text); // one line, no box
                    }
                }
                QVarLengthArray<QLineF, 64> lines;
                if (o.frame & rfLeft)
                    lines.append(QLineF(r.topLeft(), r.bottomLeft()));
                if (o.frame & rfTop)
                    lines.append(QLineF(r.topLeft(), r.topRight()));
                if (o.frame & rfRight)
                    lines.append(QLineF(r.topRight(), r.bottomRight()));
                if (o.frame & rfBottom)
                    lines.append(QLineF(r.bottomLeft(), r.bottomRight()));
                if (o.cells && o.pitch > 0) {
                    const int cells = int(std::floor(o.rect.width() / o.pitch + 1e-6));
                    for (int c = 1; c < cells; ++c) {
                        const double x = r.left() + c * o.pitch * 100;
                        lines.append(QLineF(x, r.top(), x, r.bottom()));
                    }
                }
                if (!lines.isEmpty()) {
                    p.setPen(QPen(o.frameColor, o.frameWidth * 100));
                    p.drawLines(lines.constData(), int(lines.size()));
                }
                break;
            }
            case ReportObjectKind::Line:
                p.setPen(QPen(o.frameColor, o.frameWidth * 100, o.lineStyle));
                p.drawLine(QLineF(o.line.p1() * 100, o.line.p2() * 100));
                break;
            case ReportObjectKind::Rect:
                p.setPen(QPen(o.frameColor, o.frameWidth * 100, o.lineStyle));
                p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush());
                if (o.radius > 0)
                    p.drawRoundedRect(r, o.radius * 100, o.radius * 100);
                else
                    p.drawRect(r);
                break;
            case ReportObjectKind::Shade:
                p.fillRect(r, o.fill);
                break;
            case ReportObjectKind::Picture:
                if (!o.picture.isNull())
                    p.drawImage(r, o.picture);
                break;
            }
        }
        p.restore();
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        fail(QStringLiteral("usage: print_bench f24|f24elide|mod69|rli [--rows N] [--runs N] [--floor|--floor-glyphs] "
                            "[--keep out.pdf]"));
    const QString form = args.at(1);
    int rows = 100, runs = 5;
    bool floor = false, strict = false;
    QString keep, images;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rows = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--floor"))
            floor = true;
        else if (args[i] == QLatin1String("--floor-glyphs"))
            floor = strict = true;
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--images") && i + 1 < args.size())
            images = args[++i];
        else
            fail(QStringLiteral("unknown argument %1").arg(args[i]));
    }
    std::unique_ptr<Sample> sample;
    if (form == QLatin1String("f24"))
        sample = std::make_unique<F24>();
    else if (form == QLatin1String("f24elide"))
        sample = std::make_unique<F24Elide>(rows);
    else if (form == QLatin1String("mod69"))
        sample = std::make_unique<Modello69>();
    else if (form == QLatin1String("rli"))
        sample = std::make_unique<Rli>();
    else
        fail(QStringLiteral("unknown form %1").arg(form));

    // The program's window has read the system's fonts before any print can start: so does
    // this process, before the first print is timed.
    QFontDatabase::families();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    const PreparedDocument *floorDoc = nullptr;
    PageGlyphs glyphs;
    if (floor) {
        sample->input();
        floorDoc = &sample->print();
        if (strict)
            glyphs = layOut(*floorDoc);
    }
    std::vector<double> cpu, wall;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
        if (!floor)
            sample->input();
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = processCpuMs();
        if (floor) {
            writeFloor(*floorDoc, path, strict ? &glyphs : nullptr);
            pages = floorDoc->pageCount();
        } else {
            const PreparedDocument &doc = sample->print();
            ExportReportPdf(doc, path, sample->settings());
            pages = doc.pageCount();
        }
        cpu.push_back(processCpuMs() - cpu0);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double coldCpu = cpu.front(), coldWall = wall.front();
    if (runs > 1) {
        cpu.erase(cpu.begin());
        wall.erase(wall.begin());
    }
    std::printf("%s %s pages %d bytes %lld cold_cpu %.2f cold_wall %.2f warm_cpu %.2f warm_wall %.2f\n",
                qPrintable(form),
                strict  ? "floorglyphs"
                : floor ? "floor"
                        : "engine",
                pages, qlonglong(QFile(path).size()), coldCpu, coldWall, median(cpu), median(wall));
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(path, keep);
    }
    if (!images.isEmpty()) { // the pages as pictures at 100 and 300 dpi, to compare two builds
        QDir().mkpath(images);
        if (!floor)
            sample->input();
        const PreparedDocument &doc = floor ? *floorDoc : sample->print();
        for (int i = 0; i < doc.pageCount(); ++i)
            for (const int dpi : {100, 300})
                RenderReportPageImage(doc.page(i), dpi)
                    .save(QStringLiteral("%1/%2-%3-%4.png").arg(images, form).arg(i + 1).arg(dpi));
    }
    return 0;
}
