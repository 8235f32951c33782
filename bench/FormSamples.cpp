// The sample data of the print benchmarks: the same forms the benchmark programs and the
// floor comparison print.
#include "FormSamples.h"
#include "core/Currency.h"
#include "data/IdentifierChecks.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/f24/F24Sections.h"
#include "forms/f24elide/Tdm_f24Erario.h"
#include "forms/mod69/Modello69Request.h"
#include "forms/rli/RLIValidation.h"
#include "forms/rli/Tdm_RLI.h"
#include "platform/MemTable.h"
#include "subjects/TSoggetto.h"
#include <QDate>
#include <algorithm>
#include <functional>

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

const char *kRliSurnames[] = {
    "ROSSI", "BIANCHI DELL'ACQUA", "VERDI", "ESPOSITO", "ROMANO", "COLOMBO", "RICCI", "MARINO", "GRECO", "BRUNO"};
const char *kRliNames[] = {"MARIO",  "MARIA TERESA", "GIUSEPPE",  "ANNA",   "LUCA",
                           "GIULIA", "PAOLO",        "FRANCESCA", "ANDREA", "CHIARA"};

} // namespace

void FillF24Sample(TdmRep_Mod69 &dm)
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

void FillModello69Sample(TdmRep_Mod69 &dm, int subjects, int units)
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

Modello69Request Modello69SampleRequest()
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

void FillRliSample(Tdm_RLI &dm, int n)
{
    for (MemTable *t :
         {dm.dxDatiLocatore, dm.dxDatiConduttore, dm.dxDatiImmobili, dm.dxLocazioni, dm.dxDichiarazioneLocatori}) {
        t->close();
        t->open();
    }
    for (int i = 0; i < n; ++i) {
        const bool female = i % 2 == 1;
        const QDate born(1950 + i * 3, 1 + i % 12, 1 + i * 2);
        const QString cf = BuildCodiceFiscale(kRliSurnames[i], kRliNames[i], female, born, QStringLiteral("A944"));
        const QVariantMap person = {{"CF", cf},
                                    {"Cognome", kRliSurnames[i]},
                                    {"Nome", kRliNames[i]},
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
        tenant["CF"] = BuildCodiceFiscale(kRliSurnames[(i + 3) % 10], kRliNames[(i + 5) % 10], !female,
                                          born.addYears(20), QStringLiteral("F205"));
        tenant["Cognome"] = kRliSurnames[(i + 3) % 10];
        tenant["Nome"] = kRliNames[(i + 5) % 10];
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
            {{"CF", cf}, {"Firma", QStringLiteral("%1 %2").arg(kRliNames[i], kRliSurnames[i])}});
    }
}

RLIQuadroAInput RliSampleInput()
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

void FillF24ElideSample(Tdm_f24Erario &dm, int rows)
{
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
}
