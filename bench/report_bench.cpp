// Preparing a three-page report of a few hundred text objects and exporting it to PDF.
// Run: QT_QPA_PLATFORM=offscreen build/bin/report_bench [runs] [pdf to keep]
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPages = 3;
constexpr int kRows = 28;   // rows a page, as on a form of boxed rows
constexpr int kColumns = 5; // text objects a row

// A template like a tax form: a header of labels and texts, then rows of boxed fields.
QByteArray makeTemplate()
{
    QByteArray x = "<report version=\"1\" font=\"Liberation Sans\" size=\"8\">\n";
    for (int p = 1; p <= kPages; ++p) {
        x += "<page name=\"Foglio" + QByteArray::number(p) + "\" paper=\"A4\">\n";
        x += "<label x=\"10\" y=\"8\" w=\"190\" h=\"8\" size=\"14\" bold=\"true\" align=\"center\">MODELLO DI "
             "PROVA</label>\n";
        x += "<rect x=\"8\" y=\"6\" w=\"194\" h=\"285\" width=\"0.4\"/>\n";
        for (int c = 1; c <= 6; ++c)
            x += "<text name=\"memTesta" + QByteArray::number(c) + "_" + QByteArray::number(p) + "\" x=\"" +
                 QByteArray::number(10 + (c - 1) * 31) + "\" y=\"20\" w=\"30\" h=\"6\" frame=\"all\"/>\n";
        for (int r = 1; r <= kRows; ++r) {
            const QByteArray y = QByteArray::number(30 + r * 8.5);
            if (r % 2 == 0)
                x += "<shade x=\"10\" y=\"" + y + "\" w=\"190\" h=\"7\" fill=\"#eef2f8\"/>\n";
            for (int c = 1; c <= kColumns; ++c) {
                const QByteArray name =
                    "memRiga_" + QByteArray::number(r) + "_" + QByteArray::number(c) + "_" + QByteArray::number(p);
                if (c == kColumns)
                    x += "<text name=\"" + name + "\" x=\"150\" y=\"" + y +
                         "\" w=\"50\" h=\"7\" font=\"Liberation Mono\" size=\"10\" pitch=\"5\" cells=\"true\" "
                         "frame=\"all\" align=\"right\" valign=\"center\"/>\n";
                else
                    x += "<text name=\"" + name + "\" x=\"" + QByteArray::number(10 + (c - 1) * 35) + "\" y=\"" + y +
                         "\" w=\"34\" h=\"7\" valign=\"center\" frame=\"bottom\"/>\n";
            }
            x += "<line x1=\"10\" y1=\"" + QByteArray::number(37.5 + r * 8.5) + "\" x2=\"200\" y2=\"" +
                 QByteArray::number(37.5 + r * 8.5) + "\" width=\"0.1\" color=\"#a0a0a0\"/>\n";
        }
        x += "</page>\n";
    }
    return x + "</report>\n";
}

void fill(Report &report)
{
    for (int p = 1; p <= kPages; ++p) {
        for (int c = 1; c <= 6; ++c)
            report.setText(QStringLiteral("memTesta%1_%2").arg(c).arg(p), QStringLiteral("Testata %1").arg(c));
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c < kColumns; ++c)
                report.setText(QStringLiteral("memRiga_%1_%2_%3").arg(r).arg(c).arg(p),
                               QStringLiteral("Valore %1.%2").arg(r).arg(c));
            report.setText(QStringLiteral("memRiga_%1_%2_%3").arg(r).arg(kColumns).arg(p), QString::number(r * 12345));
        }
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
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("bench.fr3"));
    QFile t(templatePath);
    if (!t.open(QIODevice::WriteOnly) || t.write(makeTemplate()) < 0)
        return 1;
    t.close();

    PdfExportSettings settings;
    settings.subject = QStringLiteral("Prova");
    std::vector<double> load, prepare, pdf, total;
    int objects = 0;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        Report report;
        report.loadFromFile(templatePath);
        const double tLoad = timer.nsecsElapsed() / 1e6;
        fill(report);
        report.prepare();
        const double tPrepare = timer.nsecsElapsed() / 1e6 - tLoad;
        ExportReportPdf(report.prepared(), dir.filePath(QStringLiteral("bench.pdf")), settings);
        const double tAll = timer.nsecsElapsed() / 1e6;
        objects = 0;
        for (const PreparedPage &p : report.prepared().pages())
            objects += p.objectCount();
        if (i == 0)
            continue; // warm-up: fonts and caches
        load.push_back(tLoad);
        prepare.push_back(tPrepare);
        pdf.push_back(tAll - tLoad - tPrepare);
        total.push_back(tAll);
    }
    std::printf("%d pages, %d objects (%d text objects), %d runs\n", kPages, objects, kPages * (6 + kRows * kColumns),
                runs);
    std::printf("median ms: load %.1f  fill+prepare %.1f  PDF export %.1f  total %.1f (min %.1f, max %.1f)\n",
                median(load), median(prepare), median(pdf), median(total),
                *std::min_element(total.begin(), total.end()), *std::max_element(total.begin(), total.end()));
    if (argc > 2)
        QFile::copy(dir.filePath(QStringLiteral("bench.pdf")), QString::fromLocal8Bit(argv[2]));
    return 0;
}
