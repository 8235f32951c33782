// Preparing and exporting to PDF a three-form F24 with every section full (12 IMU, 18 Erario,
// 12 INPS, 12 Regioni, 9 and 6 rows of the other bodies), through the shipped "f24.fr3".
// Run: QT_QPA_PLATFORM=offscreen build/bin/f24_bench [runs] [pdf to keep]
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/f24/F24Print.h"
#include "forms/f24/F24Sections.h"
#include "platform/MemTable.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void fill(TdmRep_Mod69 &dm)
{
    dm.Cognome = QStringLiteral("BIANCHI DELL'ACQUA");
    dm.Nome = QStringLiteral("MARIA TERESA");
    dm.Sesso = QStringLiteral("F");
    dm.CF = QStringLiteral("BNCMTR68D63H945X");
    dm.DataNascita = 25316; // 23/04/1969
    dm.LuogoNascita = QStringLiteral("SAN GIOVANNI IN PERSICETO");
    dm.ProvNascita = QStringLiteral("BO");
    dm.Domicilio = QStringLiteral("VIA DEI MILLE 128/B");
    dm.Comune = QStringLiteral("BOLOGNA");
    dm.Prov = QStringLiteral("BO");
    dm.DelegatoCF = QStringLiteral("RSSMRA70A01A944Y");
    dm.Codice = QStringLiteral("02");
    dm.Delega = QStringLiteral("BANCA DI PROVA S.P.A.");
    dm.Agenzia = QStringLiteral("FILIALE 12 - CENTRO");
    dm.ProvDelega = QStringLiteral("BO");
    dm.DataVersamento = 46021; // 30/12/2025
    dm.Abi = QStringLiteral("03069");
    dm.Cab = QStringLiteral("02477");
    dm.IsAssegnoBancario = true;
    dm.NumAssegno = QStringLiteral("123456789012");
    dm.AbiAssegno = QStringLiteral("05034");
    dm.CabAssegno = QStringLiteral("11701");
    dm.IBAN = QStringLiteral("IT60X0542811101000000123456");
    dm.UffErario = QStringLiteral("TJN");
    dm.AttoErario = QStringLiteral("12345678901");
    dm.EnteASS = QStringLiteral("0003");
    dm.RateazioneAcconto = QStringLiteral("0101");

    SyncF24SectionRows(dm, {12, 18, 12, 12, 9, 6}, QDate(2025, 6, 16));
    auto setRows = [](MemTable *t, const std::function<QVariantMap(int)> &values) {
        for (int r = 0; r < t->recordCount(); ++r) {
            t->moveTo(r);
            t->edit();
            const QVariantMap v = values(r);
            for (auto it = v.begin(); it != v.end(); ++it)
                t->setValue(it.key(), it.value());
            t->post();
        }
    };
    setRows(dm.dxF24IMU, [](int r) {
        return QVariantMap{{"cc", "A944"},
                           {"acc", true},
                           {"num", 1 + r % 3},
                           {"ct", r % 2 ? "3918" : "3912"},
                           {"imp", 123.45 + r * 10},
                           {"detrazione", r % 2 ? QVariant() : QVariant(200.0)},
                           {"debito", r % 4 == 3 ? QVariant(15.0) : QVariant()}};
    });
    setRows(dm.dxF24ERARIO, [](int r) {
        return QVariantMap{{"tributo", r % 2 ? "1001" : "4001"},
                           {"rateazione", "0101"},
                           {"debito", 1000.5 + r},
                           {"credito", r % 5 == 0 ? QVariant(100.0) : QVariant()}};
    });
    setRows(dm.dxF24INPS, [](int r) {
        return QVariantMap{
            {"sede", 1300 + r}, {"contributo", "DM10"}, {"matricula", "12345678901234567"}, {"debito", 450.75 + r}};
    });
    setRows(dm.dxF24REGIONI, [](int r) {
        return QVariantMap{{"codRegione", 8},
                           {"codAttributo", "3801"},
                           {"rateazione", "0101"},
                           {"debito", 80.1 + r},
                           {"credito", r == 1 ? QVariant(20.0) : QVariant()}};
    });
    setRows(dm.dxF24ENTI, [](int r) {
        return QVariantMap{{"codSede", 13200},     {"codDitta", 12345678}, {"cc", 12},
                           {"numRif", 900000 + r}, {"causale", "P"},       {"debito", 310.0 + r}};
    });
    setRows(dm.dxF24ASS, [](int r) {
        return QVariantMap{{"sede", "RM001"}, {"causale", "AB12"}, {"posizione", 123456789}, {"debito", 55.5 + r}};
    });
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
    TdmRep_Mod69 dm;
    dm.MessageHook = [](const QString &text, MessageKind) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    dm.ShowReportHook = [](Report &) { return true; }; // no preview window: the pages stay prepared
    fill(dm);

    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("f24.pdf"));
    std::vector<double> prepare, pdf, total;
    int pages = 0;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!PrintF24(dm))
            return 1;
        const double tPrepare = timer.nsecsElapsed() / 1e6;
        ExportReportPdf(dm.frxMod69->prepared(), pdfPath, dm.frxPDFExport1);
        const double tAll = timer.nsecsElapsed() / 1e6;
        pages = dm.frxMod69->prepared().pageCount();
        if (i == 0)
            continue; // warm-up: fonts and caches
        prepare.push_back(tPrepare);
        pdf.push_back(tAll - tPrepare);
        total.push_back(tAll);
    }
    std::printf("%d forms (every section full), %d runs\n", pages, runs);
    std::printf("median ms: load+fill+prepare %.1f  PDF export %.1f  total %.1f (min %.1f, max %.1f)\n",
                median(prepare), median(pdf), median(total), *std::min_element(total.begin(), total.end()),
                *std::max_element(total.begin(), total.end()));
    if (argc > 2)
        QFile::copy(pdfPath, QString::fromLocal8Bit(argv[2]));
    return 0;
}
