// Developer tool: fills the F24 Elide with sample data and writes the prepared pages to a
// PDF, to look at the form as it prints.
// Run: QT_QPA_PLATFORM=offscreen build/bin/f24elide_sample out.pdf [rows] [template]
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "forms/f24elide/Tdm_f24Erario.h"
#include "platform/MemTable.h"
#include "subjects/TSoggetto.h"
#include <QApplication>
#include <QDate>
#include <cstdio>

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
    TSoggetto s;
    s.tipo = 0;
    s.cognome = QStringLiteral("BIANCHI DELL'ACQUA");
    s.nome = QStringLiteral("MARIA TERESA");
    s.sesso = 0;
    s.setNatoilDate(QDate(1968, 4, 23));
    s.natoinstato = QStringLiteral("ITALIA");
    s.natoincomune = QStringLiteral("SAN GIOVANNI IN PERSICETO");
    s.natoinprov = QStringLiteral("BO");
    s.cf = QStringLiteral("BNCMTR68D63H945X");
    s.indirizzo = QStringLiteral("VIA DEI MILLE");
    s.civico = QStringLiteral("128/B");
    s.comune = QStringLiteral("BOLOGNA");
    s.prov = QStringLiteral("BO");
    dm.SetTaxpayer(s, true);
    dm.Delega = QStringLiteral("BANCA DI PROVA S.P.A.");
    dm.Agenzia = QStringLiteral("FILIALE 12 - CENTRO");
    dm.ProvDelega = QStringLiteral("BO");
    dm.DelegatoCF = QStringLiteral("RSSMRA70A01A944Y");
    dm.Codice = QStringLiteral("63");
    dm.UffErario = QStringLiteral("TJN");
    dm.AttoErario = QStringLiteral("12345678901");
    dm.DataVersamento = 46021; // 30/12/2025
    dm.Abi = QStringLiteral("03069");
    dm.Cab = QStringLiteral("02477");
    dm.IsAssegnoBancario = true;
    dm.NumAssegno = QStringLiteral("123456789012");
    dm.AbiAssegno = QStringLiteral("05034");
    dm.CabAssegno = QStringLiteral("11701");
    dm.ADENUM = QStringLiteral("000012345678");
    dm.ADEABI = QStringLiteral("02008");
    dm.ADECAB = QStringLiteral("02417");
    const char *codes[] = {"1500", "1501", "1507", "1508", "1550"};
    for (int i = 0; i < rows; ++i)
        dm.dxF24ERARIO->appendRecord(
            {{"tipo", "F"},
             {"elemento", QStringLiteral("TJN14%1").arg(300000000 + i * 7919, 11, 10, QLatin1Char('0'))},
             {"codice", codes[i % 5]},
             {"anno", 2020 + i % 6},
             {"importo", 67.5 + i * 1234.56}});
    if (!dm.PrintF24Elide(QStringLiteral("sample"), templ))
        return 1;
    PdfExportSettings pdf;
    pdf.subject = QStringLiteral("F24");
    ExportReportPdf(dm.frxrep2->prepared(), QString::fromLocal8Bit(argv[1]), pdf);
    std::printf("%d pages\n", dm.frxrep2->prepared().pageCount());
    return 0;
}
