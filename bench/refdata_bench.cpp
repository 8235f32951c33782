// Timings of the reference data: creating and opening adb.sqlite, lookups, and checking
// codici fiscali and IBAN in bulk. Run from the build folder: bin/bench_refdata
#include "core/AppPaths.h"
#include "data/IdentifierChecks.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A valid Italian IBAN from bank, branch and account.
QString makeIban(const QString &cin, const QString &abi, const QString &cab, const QString &conto)
{
    const QString bban = cin + abi + cab + conto;
    const int r = IbanRemainder(QStringLiteral("IT00") + bban);
    return QStringLiteral("IT%1").arg(98 - r, 2, 10, QLatin1Char('0')) + bban;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SetProgramDirOverride(dir.path());
    auto *rng = QRandomGenerator::global();

    QElapsedTimer t;
    {
        Tdma first;
        t.start();
        first.OpenDatabase();
        std::printf(
            "first start, adb.sqlite created from the seed and opened: %.1f ms (%d municipalities, %d states)\n",
            msSince(t), first.tblcomuni->recordCount(), first.tblstati->recordCount());
    }
    std::vector<double> opens;
    for (int i = 0; i < 15; ++i) {
        Tdma d;
        t.start();
        d.OpenDatabase();
        opens.push_back(msSince(t));
    }
    std::printf("opening the existing database, all seven tables loaded: median %.1f ms, best %.1f ms\n", median(opens),
                *std::min_element(opens.begin(), opens.end()));

    Tdma dm;
    dm.OpenDatabase();
    SqlTable *comuni = dm.tblcomuni;
    t.start();
    comuni->locate(QStringLiteral("cf"), QStringLiteral("H501"));
    const double firstCode = msSince(t);
    t.start();
    comuni->locate(QStringLiteral("comune"), QStringLiteral("ROMA"));
    const double firstName = msSince(t);
    std::printf("first lookup of a field (builds its index): by code %.2f ms, by name %.2f ms\n", firstCode, firstName);

    QStringList codes, names;
    for (int r = 0; r < comuni->recordCount(); ++r) {
        codes << comuni->value(r, QStringLiteral("cf")).toString();
        names << comuni->value(r, QStringLiteral("comune")).toString();
    }
    const int lookups = 100000;
    int found = 0;
    t.start();
    for (int i = 0; i < lookups; ++i)
        found += comuni->locate(QStringLiteral("cf"), codes[i % codes.size()]);
    const double byCode = msSince(t);
    t.start();
    for (int i = 0; i < lookups; ++i)
        found += comuni->locate(QStringLiteral("comune"), names[i % names.size()]);
    const double byName = msSince(t);
    std::printf("lookup by code: %.2f us each; by name: %.2f us each (%d of %d found)\n", byCode * 1000 / lookups,
                byName * 1000 / lookups, found, 2 * lookups);

    // 100,000 codici fiscali of made-up people born in real places.
    const QStringList surnames{"Rossi", "Bianchi", "Esposito", "Fo", "D'Angelo", "Colombo", "Rè", "Ricci"};
    const QStringList firstNames{"Mario", "Anna", "Gianfranco", "Giulia", "Luca", "Nicolò", "Maria", "Francesco"};
    QStringList cfs;
    for (int i = 0; i < 100000; ++i) {
        const QDate born = QDate(1930, 1, 1).addDays(rng->bounded(30000));
        cfs << BuildCodiceFiscale(surnames[rng->bounded(surnames.size())], firstNames[rng->bounded(firstNames.size())],
                                  rng->bounded(2) == 1, born, codes[rng->bounded(codes.size())]);
    }
    int errors = 0;
    t.start();
    for (const QString &cf : cfs) {
        QString err;
        dm.CheckCodiceFiscale(cf, err);
        errors += !err.isEmpty();
    }
    const double checkCf = msSince(t);
    int dated = 0;
    t.start();
    for (const QString &cf : cfs) {
        bool female;
        QDate born;
        QString stato, comune, prov;
        dm.DecodeCodiceFiscale(cf, female, born, stato, comune, prov);
        dated += born.isValid() && !comune.isEmpty();
    }
    const double decodeCf = msSince(t);
    std::printf("100,000 codici fiscali: checked in %.1f ms (%d errors), decoded in %.1f ms (%d with date and place)\n",
                checkCf, errors, decodeCf, dated);

    // 100,000 IBAN, a tenth of them of banks in the table.
    for (int i = 0; i < 50; ++i) {
        dm.tblBanche->append();
        dm.tblBanche->setValue(QStringLiteral("abi"), QString::number(1000 + i));
        dm.tblBanche->setValue(QStringLiteral("nome"), QStringLiteral("BANCA %1").arg(i));
        dm.tblBanche->post();
    }
    QStringList ibans;
    for (int i = 0; i < 100000; ++i) {
        const int abi = i % 10 == 0 ? 1000 + rng->bounded(50) : 10000 + rng->bounded(80000);
        ibans << makeIban(QString(QChar('A' + rng->bounded(26))),
                          QStringLiteral("%1").arg(abi, 5, 10, QLatin1Char('0')),
                          QStringLiteral("%1").arg(rng->bounded(100000), 5, 10, QLatin1Char('0')),
                          QStringLiteral("%1").arg(rng->bounded(1000000), 12, 10, QLatin1Char('0')));
    }
    errors = 0;
    int banks = 0;
    t.start();
    for (const QString &iban : ibans) {
        QString abi, cab, conto, cin, bank, branch, err;
        dm.CheckIBAN(iban, abi, cab, conto, cin, bank, branch, err);
        errors += !err.isEmpty();
        banks += !bank.isEmpty();
    }
    std::printf("100,000 IBAN checked with bank lookup: %.1f ms (%d errors, %d banks found)\n", msSince(t), errors,
                banks);
    return 0;
}
