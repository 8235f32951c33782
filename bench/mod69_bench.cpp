// Preparing a Modello 69 of 10 subjects and 10 property units (two copies, all three pages)
// and exporting it to PDF, through the shipped template. With a file name it also keeps the
// PDF, to look at the form as it prints.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_mod69 [runs] [pdf to keep] [subjects] [units]
#include "FormSamples.h"
#include "core/AppPaths.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/mod69/Modello69Print.h"
#include "forms/mod69/Modello69Request.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int subjects = argc > 3 ? std::max(1, atoi(argv[3])) : 10;
    const int units = argc > 4 ? std::max(1, atoi(argv[4])) : 10;

    TdmRep_Mod69 dm;
    RegisterModello69Print(dm);
    QString failure;
    dm.MessageHook = [&](const QString &text, MessageKind) { failure = text; };
    dm.ShowReportHook = [](Report &) { return true; };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Modello 69.pdf"));

    std::vector<double> prepare, export_, total, cpu;
    int pages = 0;
    for (int i = 0; i <= runs; ++i) {
        FillModello69Sample(dm, subjects, units);
        const std::clock_t cpu0 = std::clock();
        QElapsedTimer timer;
        timer.start();
        if (!dm.PrintModello69(Modello69SampleRequest())) {
            std::fprintf(stderr, "print failed: %s\n", qPrintable(failure));
            return 1;
        }
        const double tPrepare = timer.nsecsElapsed() / 1e6;
        ExportReportPdf(dm.CurrentReport->prepared(), pdf, dm.frxPDFExport1);
        const double tAll = timer.nsecsElapsed() / 1e6;
        const double tCpu = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
        pages = dm.CurrentReport->prepared().pageCount();
        if (i == 0)
            continue; // warm-up: fonts and caches
        prepare.push_back(tPrepare);
        export_.push_back(tAll - tPrepare);
        total.push_back(tAll);
        cpu.push_back(tCpu);
    }
    std::printf("Modello 69: %d subjects, %d units, %d sheets a copy, %d pages, %d runs\n", subjects, units,
                dm.SheetCount, pages, runs);
    std::printf("median ms: load+fill+prepare %.1f  PDF export %.1f  total %.1f (min %.1f, max %.1f)\n",
                median(prepare), median(export_), median(total), *std::min_element(total.begin(), total.end()),
                *std::max_element(total.begin(), total.end()));
    // on a busy machine the processor time tells more than the wall clock
    std::printf("median processor time ms: %.1f\n", median(cpu));
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    return 0;
}
