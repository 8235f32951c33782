// Times Tdma::CheckIBAN (check, split and bank look-up) over a file of IBAN, one a line, with
// the banks and branches of a second file in the tables ("B;abi;nome" and
// "A;abi;cab;indirizzo;cap;citta;pr" lines). bench/iban_vs_stdnum.py writes both files and
// compares the figure with python-stdnum.
// Run: build/bin/bench_iban ibans.txt [banks.txt] [runs]
#include "core/AppPaths.h"
#include "data/IdentifierChecks.h"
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

void addRow(SqlTable *t, const QStringList &names, const QStringList &values)
{
    t->append();
    for (int i = 0; i < names.size(); ++i)
        t->setValue(names[i], values.value(i));
    t->post();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_iban ibans.txt [banks.txt] [runs]\n");
        return 2;
    }
    const QStringList ibans = readLines(QString::fromLocal8Bit(argv[1]));
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
    QTemporaryDir dir;
    SetProgramDirOverride(dir.path());
    Tdma dm;
    dm.OpenDatabase();
    if (argc > 2 && argv[2][0]) {
        for (const QString &line : readLines(QString::fromLocal8Bit(argv[2]))) {
            const QStringList f = line.split(QLatin1Char(';'));
            if (f.value(0) == QLatin1String("B"))
                addRow(dm.tblBanche, {"abi", "nome"}, f.mid(1));
            else if (f.value(0) == QLatin1String("A"))
                addRow(dm.tblAgenzie, {"abi", "cab", "indirizzo", "cap", "citta", "pr"}, f.mid(1));
        }
    }

    std::vector<double> ns;
    int valid = 0, banks = 0, branches = 0;
    for (int run = 0; run <= runs; ++run) {
        valid = banks = branches = 0;
        const double start = cpuNs();
        for (const QString &iban : ibans) {
            QString abi, cab, conto, cin, bank, branch, err;
            dm.CheckIBAN(iban, abi, cab, conto, cin, bank, branch, err);
            valid += err.isEmpty();
            banks += !bank.isEmpty();
            branches += !branch.isEmpty();
        }
        if (run > 0) // the first run builds the look-ups
            ns.push_back((cpuNs() - start) / double(ibans.size()));
    }
    std::sort(ns.begin(), ns.end());
    std::printf("%lld IBAN, %d runs: %d valid, %d with bank, %d with branch\n", qlonglong(ibans.size()), runs, valid,
                banks, branches);
    std::printf("PLUVEX CheckIBAN: median %.1f ns of CPU an IBAN (best %.1f)\n", ns[ns.size() / 2], ns.front());
    return 0;
}
