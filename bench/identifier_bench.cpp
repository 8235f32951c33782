// Times Tdma::CheckPartitaIVA (check and VAT office look-up) or Tdma::CheckCodiceFiscale over a
// file of codes, one a line; with a second file of offices ("codice;nome;prov" lines) in the
// table "uffiva". bench/identifiers_vs_stdnum.py writes the files and compares the figures
// with python-stdnum.
// Run: build/bin/bench_identifiers piva|cf codes.txt [offices.txt] [runs]
#include "core/AppPaths.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
// CPU time of this thread: on a busy machine it leaves out the time spent waiting for a core.
double cpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || (qstrcmp(argv[1], "piva") != 0 && qstrcmp(argv[1], "cf") != 0)) {
        std::fprintf(stderr, "usage: bench_identifiers piva|cf codes.txt [offices.txt] [runs]\n");
        return 2;
    }
    const bool piva = qstrcmp(argv[1], "piva") == 0;
    const QStringList codes = readLines(QString::fromLocal8Bit(argv[2]));
    const int runs = argc > 4 ? std::max(1, atoi(argv[4])) : 7;
    QTemporaryDir dir;
    SetProgramDirOverride(dir.path());
    Tdma dm;
    dm.OpenDatabase();
    if (argc > 3 && argv[3][0]) {
        for (const QString &line : readLines(QString::fromLocal8Bit(argv[3]))) {
            const QStringList f = line.split(QLatin1Char(';'));
            dm.tblUffIVA->append();
            dm.tblUffIVA->setValue(QStringLiteral("codice"), f.value(0));
            dm.tblUffIVA->setValue(QStringLiteral("nome"), f.value(1));
            dm.tblUffIVA->setValue(QStringLiteral("prov"), f.value(2));
            dm.tblUffIVA->post();
        }
    }
    std::vector<double> ns;
    int valid = 0, offices = 0;
    for (int run = 0; run <= runs; ++run) {
        valid = offices = 0;
        const double start = cpuNs();
        for (const QString &code : codes) {
            QString office, err;
            if (piva)
                dm.CheckPartitaIVA(code, office, err);
            else
                dm.CheckCodiceFiscale(code, err);
            valid += err.isEmpty();
            offices += !office.isEmpty();
        }
        if (run > 0) // the first run builds the look-ups
            ns.push_back((cpuNs() - start) / double(codes.size()));
    }
    std::sort(ns.begin(), ns.end());
    std::printf("%lld codes, %d runs: %d valid, %d with office\n", qlonglong(codes.size()), runs, valid, offices);
    std::printf("PLUVEX %s: median %.1f ns of CPU a code (best %.1f)\n",
                piva ? "CheckPartitaIVA" : "CheckCodiceFiscale", ns[ns.size() / 2], ns.front());
    return 0;
}
