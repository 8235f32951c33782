// Developer tool: fills the F24 Elide with sample data and writes the prepared pages to a
// PDF, to look at the form as it prints, and tells how long the print took (fill, prepare and
// the PDF written to the file, as one print of a user; processor time and elapsed time).
// Run: QT_QPA_PLATFORM=offscreen build/bin/f24elide_sample out.pdf [rows] [template]
#include "FormSamples.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "forms/f24elide/Tdm_f24Erario.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: f24elide_sample out.pdf [rows] [template]\n");
        return 2;
    }
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const QString templ = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    Tdm_f24Erario dm;
    FillF24ElideSample(dm, rows);
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu0 = std::clock();
    if (!dm.PrintF24Elide(QStringLiteral("sample"), templ))
        return 1;
    const double prepared = double(timer.nsecsElapsed()) / 1e6;
    PdfExportSettings pdf;
    pdf.subject = QStringLiteral("F24");
    ExportReportPdf(dm.frxrep2->prepared(), QString::fromLocal8Bit(argv[1]), pdf);
    const double cpu = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("%d pages: prepared in %.1f ms, PDF written in %.1f ms (processor time of both %.1f ms)\n",
                dm.frxrep2->prepared().pageCount(), prepared, double(timer.nsecsElapsed()) / 1e6 - prepared, cpu);
    return 0;
}
