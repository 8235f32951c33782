// Preparing a Modello 69 of 10 subjects and 10 property units (two copies, all three pages)
// and exporting it to PDF, through the shipped template. With a file name it also keeps the
// PDF, to look at the form as it prints.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_mod69 [runs] [pdf to keep] [subjects] [units]
#include "core/AppPaths.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/mod69/Modello69Print.h"
#include "forms/mod69/Modello69Request.h"
#include "platform/MemTable.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const char *kSurnames[] = {"BIANCHI DELL'ACQUA",
                           "ROSSI",
                           "IMMOBILIARE LAGO MAGGIORE S.R.L.",
                           "VERDI",
                           "ESPOSITO",
                           "RUSSO",
                           "FERRARI",
                           "COLOMBO",
                           "RICCI",
                           "MARINO",
                           "GRECO",
                           "BRUNO"};
const char *kNames[] = {"MARIA TERESA", "MARIO", " ",      "GIUSEPPE", "ANNA",   "LUCA",
                        "FRANCESCA",    "PAOLO", "GIULIA", "ANDREA",   "CHIARA", "MARCO"};
const char *kCategories[] = {"A/2", "C/6", "A/3", "C/2", "A/10", "C/6", "A/2", "C/7", "A/4", "C/6", "A/2", "A/3"};

void fill(TdmRep_Mod69 &dm, int subjects, int units)
{
    dm.ResetModello69();
    const int landlords = std::max(1, subjects / 2);
    for (int i = 0; i < subjects; ++i) {
        const bool company = i % 12 == 2;
        MemTable &s = *dm.Soggetti;
        s.append();
        s.setValue("CF", company ? QStringLiteral("01234567890") : QStringLiteral("BNCMTR68D63H945X"));
        s.setValue("RagSocCognome", kSurnames[i % 12]);
        s.setValue("Nome", kNames[i % 12]);
        s.setValue("Sesso", company ? " " : (i % 2 ? "M" : "F"));
        if (!company) {
            s.setValue("NascitaComune", i == 4 ? "SAN GIOVANNI IN PERSICETO" : "BOLOGNA");
            s.setValue("NascitaProv", "BO");
            s.setValue("NascitaData", QDate(1950 + i * 3, 1 + i % 12, 1 + i * 2));
        }
        s.setValue("DomFiscCapComune", i == 1 ? "REGGIO NELL'EMILIA" : "BOLOGNA");
        s.setValue("DomFiscProv", i == 1 ? "RE" : "BO");
        s.setValue("DomFiscIndirizzo", i == 0 ? "VIA DEI MILLE DELLA SPEDIZIONE GARIBALDINA" : "VIA INDIPENDENZA");
        s.setValue("DomFiscCivico", QString::number(10 + i) + (i % 3 ? "" : "/B"));
        s.setValue("isprop", i < landlords);
        s.post();
        s.edit();
        s.setValue("IdSoggetto", int(s.recId()));
        s.post();
        if (i < landlords)
            dm.Deleganti->appendRecord(
                {{"CF", s.value("CF")}, {"Nome", s.value("Nome")}, {"Cognome", s.value("RagSocCognome")}});
    }
    int principal = 0;
    for (int u = 0; u < units; ++u) {
        const QString cat = kCategories[u % 12];
        const bool pertinenza = cat == "C/2" || cat == "C/6" || cat == "C/7";
        MemTable &t = *dm.Immobili;
        t.append();
        t.setValue("CodComune", u % 4 == 3 ? "H501" : "A944");
        t.setValue("TU", "U");
        t.setValue("IP", u % 5 == 4 ? "P" : "I");
        t.setValue("SezUrbana", u % 3 == 0 ? "" : "B");
        t.setValue("Foglio", QString::number(12 + u * 7));
        t.setValue("Particella1", QString::number(1234 + u * 11));
        t.setValue("Particella2", u % 2 ? "" : "5");
        t.setValue("Subalterno", QString::number(3 + u));
        t.setValue("Categoria", cat);
        if (u != 5)
            t.setValue("Rendita", 1234.56 + u * 100.5);
        t.setValue("UsoAbitativo", true);
        t.setValue("CanConc", true);
        t.post();
        const int id = int(t.recId());
        t.edit();
        t.setValue("Id", id);
        t.setValue("IdPrincipale", pertinenza && principal ? principal : 0);
        t.post();
        if (!pertinenza)
            principal = id;
    }
    // one cedolare line a landlord and principal unit
    for (int r = 0; r < dm.Soggetti->recordCount(); ++r) {
        if (!dm.Soggetti->value(r, "isprop").toBool())
            continue;
        for (int u = 0; u < dm.Immobili->recordCount(); ++u)
            if (dm.Immobili->value(u, "IdPrincipale").toInt() == 0)
                dm.dxCedolare->appendRecord({{"idlocatore", dm.Soggetti->value(r, "IdSoggetto")},
                                             {"idimmo", dm.Immobili->value(u, "Id")},
                                             {"opzione", (r + u) % 2 == 0},
                                             {"perc", 100.0 / landlords}});
    }
}

Modello69Request request()
{
    Modello69Request r;
    r.Adempimento = 2;
    r.CanoneConcordato = true;
    r.DataStipula = 45672; // 15/01/2025
    r.UsoAbitativo = true;
    r.CompilaQuadroC = true;
    r.DatiPagina3 = true;
    r.SoloDelega = false;
    r.ConIva = false;
    r.TipoAtto = QStringLiteral("CONTRATTO DI LOCAZIONE - TNL 2010 3T 12345 1 - RIDUZIONE CANONE");
    r.UfficioAgenzia = QStringLiteral("BOLOGNA 2");
    r.Richiedente = QStringLiteral("BNCMTR68D63H945X");
    r.CodiceNegozio = QStringLiteral("7202");
    r.DelegatoNome = QStringLiteral("LUCA");
    r.DelegatoCognome = QStringLiteral("RUSSO");
    r.DelegatoCF = QStringLiteral("RSSLCU80A01A944K");
    r.Valore = Currency::fromDouble(14400);
    return r;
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
        fill(dm, subjects, units);
        const std::clock_t cpu0 = std::clock();
        QElapsedTimer timer;
        timer.start();
        if (!dm.PrintModello69(request())) {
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
