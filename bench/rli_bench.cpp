// Validates, prepares and exports a Modello RLI of 10 landlords, 10 tenants and 10 properties
// (three quadro B modules, three quadri C-D modules) and reports the time of each step.
// Run: QT_QPA_PLATFORM=offscreen build/bin/rli_bench [runs] [out.pdf]
// With out.pdf the last run's document is kept there, to look at the filled form.
#include "FormSamples.h"
#include "core/AppPaths.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "docs/ReportViewer.h"
#include "forms/rli/RLIValidation.h"
#include "forms/rli/Tdm_RLI.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    SetReportViewer([](Report &) { return true; }); // prepared, not shown

    Tdm_RLI dm;
    FillRliSample(dm, 10);
    const RLIQuadroAInput in = RliSampleInput();
    std::vector<double> validate, prepare, exported, total;
    QByteArray bytes;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const RLIValidation v = ValidateRLI(in, dm);
        const double a = double(t.nsecsElapsed()) / 1e6;
        if (v.stopped) {
            std::fprintf(stderr, "validation stopped: %s\n", qPrintable(v.messages.last().text));
            return 1;
        }
        if (!dm.PrintRLI(v.objects, ProgramDir() + QStringLiteral("rli.fr3"))) {
            std::fprintf(stderr, "print failed (rli.fr3 beside the executable?)\n");
            return 1;
        }
        const double b = double(t.nsecsElapsed()) / 1e6;
        bytes = RenderReportPdf(dm.frxMod69->prepared(), ReportPdfExportSettings());
        const double c = double(t.nsecsElapsed()) / 1e6;
        validate.push_back(a);
        prepare.push_back(b - a);
        exported.push_back(c - b);
        total.push_back(c);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("RLI 10 landlords, 10 tenants, 10 properties: %d pages, %d runs\n", dm.frxMod69->prepared().pageCount(),
                runs);
    std::printf(
        "  validate %.2f ms, prepare %.2f ms, export %.2f ms (%lld bytes), total %.2f ms (median; worst %.2f)\n",
        median(validate), median(prepare), median(exported), static_cast<long long>(bytes.size()), median(total),
        *std::max_element(total.begin(), total.end()));
    if (!pdf.isEmpty()) {
        PdfExportSettings settings = ReportPdfExportSettings();
        ExportReportPdf(dm.frxMod69->prepared(), pdf, settings);
        std::printf("  written %s\n", qPrintable(pdf));
    }
    return 0;
}
