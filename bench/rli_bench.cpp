// Validates, prepares and exports a Modello RLI of 10 landlords, 10 tenants and 10 properties
// (three quadro B modules, three quadri C-D modules) and reports the time of each step.
// Run: QT_QPA_PLATFORM=offscreen build/bin/rli_bench [runs] [out.pdf]
// With out.pdf the last run's document is kept there, to look at the filled form.
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "data/IdentifierChecks.h"
#include "docs/Report.h"
#include "docs/ReportPdf.h"
#include "docs/ReportViewer.h"
#include "forms/rli/RLIValidation.h"
#include "forms/rli/Tdm_RLI.h"
#include "platform/MemTable.h"
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kSurnames[] = {
    "ROSSI", "BIANCHI DELL'ACQUA", "VERDI", "ESPOSITO", "ROMANO", "COLOMBO", "RICCI", "MARINO", "GRECO", "BRUNO"};
const char *kNames[] = {"MARIO",  "MARIA TERESA", "GIUSEPPE",  "ANNA",   "LUCA",
                        "GIULIA", "PAOLO",        "FRANCESCA", "ANDREA", "CHIARA"};

void fillLists(Tdm_RLI &dm, int n)
{
    for (MemTable *t :
         {dm.dxDatiLocatore, dm.dxDatiConduttore, dm.dxDatiImmobili, dm.dxLocazioni, dm.dxDichiarazioneLocatori}) {
        t->close();
        t->open();
    }
    for (int i = 0; i < n; ++i) {
        const bool female = i % 2 == 1;
        const QDate born(1950 + i * 3, 1 + i % 12, 1 + i * 2);
        const QString cf = BuildCodiceFiscale(kSurnames[i], kNames[i], female, born, QStringLiteral("A944"));
        const QVariantMap person = {{"CF", cf},
                                    {"Cognome", kSurnames[i]},
                                    {"Nome", kNames[i]},
                                    {"Sesso", female ? "F" : "M"},
                                    {"DataNascita", born},
                                    {"Comune", "BOLOGNA"},
                                    {"Provincia", "BO"},
                                    {"Soggetivita", false},
                                    {"Cedente", false},
                                    {"Cessionario", false},
                                    {"NID", i + 1}};
        QVariantMap landlord = person;
        landlord["nonpresenteinatto"] = i == 3;
        dm.dxDatiLocatore->appendRecord(landlord);
        QVariantMap tenant = person;
        tenant["CF"] = BuildCodiceFiscale(kSurnames[(i + 3) % 10], kNames[(i + 5) % 10], !female, born.addYears(20),
                                          QStringLiteral("F205"));
        tenant["Cognome"] = kSurnames[(i + 3) % 10];
        tenant["Nome"] = kNames[(i + 5) % 10];
        tenant["Comune"] = "MILANO";
        tenant["Provincia"] = "MI";
        tenant["tipologia"] = 3;
        dm.dxDatiConduttore->appendRecord(tenant);
        dm.dxDatiImmobili->appendRecord({{"NImmobile", i + 1},
                                         {"ImmobilePertinenza", i == 0 ? 1 : 2},
                                         {"CodiceComune", "A944"},
                                         {"TU", "U"},
                                         {"IP", "I"},
                                         {"ComuneCatastale", ""},
                                         {"Foglio", QString::number(100 + i)},
                                         {"Particela", QString::number(2300 + i)},
                                         {"Particela2", ""},
                                         {"Subalterno", QString::number(i + 1)},
                                         {"Accatastamento", false},
                                         {"Comune", "BOLOGNA"},
                                         {"Provincia", "BO"},
                                         {"CategoriaCatastale", i == 0 ? "A02" : "C06"},
                                         {"RenditaCatastale", 812.34 + i},
                                         {"Tipologia", "VIA"},
                                         {"Indirizzo", "DEI MILLE"},
                                         {"Civico", QString::number(10 + i)}});
        dm.dxLocazioni->appendRecord(
            {{"Immobile", i + 1}, {"Locatore", i + 1}, {"Possesso", 100.0}, {"Cedolare", i % 3 != 0}});
        dm.dxDichiarazioneLocatori->appendRecord(
            {{"CF", cf}, {"Firma", QStringLiteral("%1 %2").arg(kNames[i], kSurnames[i])}});
    }
}

RLIQuadroAInput input()
{
    RLIQuadroAInput in;
    in.registrazione2 = QStringLiteral("L1");
    in.registrazione3 = QDate(2025, 2, 1);
    in.registrazione4 = QDate(2029, 1, 31);
    in.registrazione8 = QVariant::fromValue(Currency::fromCents(1250000));
    in.registrazione9 = QDate(2025, 1, 20);
    in.registrazione5 = QStringLiteral("6");
    in.registrazione6 = QStringLiteral("3");
    in.registrazione16 = QStringLiteral("1");
    in.casiparticolari = 1;
    in.esenzioni = 0;
    in.cbiTipogaranzia = 1;
    in.registrazione11 = BuildCodiceFiscale("NERI", "CARLO", false, QDate(1961, 5, 4), QStringLiteral("H501"));
    in.registrazione10 = QVariant::fromValue(Currency::fromCents(300000));
    in.penale = true;
    in.richiedente1 = QStringLiteral("ROSSI");
    in.richiedente2 = QStringLiteral("MARIO");
    in.richiedente4 = BuildCodiceFiscale("ROSSI", "MARIO", false, QDate(1950, 1, 1), QStringLiteral("A944"));
    in.richiedente3 = 1;
    in.rappresentante4 = 1;
    in.impegno1 = BuildCodiceFiscale("GALLI", "ELENA", true, QDate(1975, 9, 12), QStringLiteral("A944"));
    in.impegno4 = QStringLiteral("ELENA GALLI");
    in.impegno2 = 2;
    in.impegno3 = QDate(2025, 1, 25);
    in.imposta[1] = QVariant::fromValue(Currency::fromCents(25000));
    in.imposta[3] = QVariant::fromValue(Currency::fromCents(3200));
    in.quadroEVisible = true;
    for (int k = 2; k <= 9; ++k)
        in.a[size_t(k)] = QVariant::fromValue(Currency::fromCents(1250000 + k * 25050));
    return in;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    SetReportViewer([](Report &) { return true; }); // prepared, not shown

    Tdm_RLI dm;
    fillLists(dm, 10);
    const RLIQuadroAInput in = input();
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
