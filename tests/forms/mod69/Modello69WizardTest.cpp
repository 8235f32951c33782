#include "forms/mod69/Modello69Wizard.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "forms/common/FormsTestSupport.h"
#include "forms/common/TdmRep_Mod69.h"
#include "platform/MemTable.h"
#include "subjects/TSoggetto.h"
#include <gtest/gtest.h>

namespace {

const char *kValidCf = "RSSMRA80A01H501U";
const char *kValidPiva = "12345670017";

TSoggetto person(const QString &cognome, bool owner)
{
    TSoggetto s;
    s.nome = "MARIO";
    s.cognome = cognome;
    s.sesso = 1;
    s.setNatoilDate(QDate(1980, 1, 1));
    s.natoinstato = "ITALIA";
    s.natoincomune = "ROMA";
    s.natoinprov = "RM";
    s.cf = kValidCf;
    s.indirizzo = "VIA PO";
    s.civico = "3";
    s.comune = "TORINO";
    s.prov = "TO";
    s.IsProprietario = owner;
    return s;
}

} // namespace

TEST(Modello69Wizard, ActDecidesCaptionsRolesAndBoxes)
{
    struct Case {
        int act;
        const char *caption;
        bool page42;
        const char *giverTitle, *takerTitle, *giverRole, *takerRole;
        bool canConc, uso, iva, sale;
    };
    const Case cases[] = {
        {0, "Data di firma della proposta", false, "Dati del venditore", "Dati dell'acquirente", "Venditore",
         "Acquirente", false, true, false, true},
        {1, "Data di firma del compromesso", false, "Dati del venditore", "Dati dell'acquirente", "Venditore",
         "Acquirente", false, true, false, true},
        {2, "Data di inizio riduzione", true, "Dati del locatore", "Dati del conduttore", "Locatore", "Conduttore",
         true, true, true, false},
        {3, "Data di decorrenza comodato", false, "Dati del comodante", "Dati del comodatario", "Comodante",
         "Comodatario", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.act);
        const Mod69ActView v = Mod69ActViewOf(c.act);
        EXPECT_EQ(v.stipulaCaption, c.caption);
        EXPECT_EQ(v.registrationPage, c.page42);
        EXPECT_EQ(v.giverTitle, c.giverTitle);
        EXPECT_EQ(v.takerTitle, c.takerTitle);
        EXPECT_EQ(v.giverRole, c.giverRole);
        EXPECT_EQ(v.takerRole, c.takerRole);
        EXPECT_EQ(v.canConcShown, c.canConc);
        EXPECT_EQ(v.usoAbitativoShown, c.uso);
        EXPECT_EQ(v.conIvaShown, c.iva);
        EXPECT_EQ(v.clearCanConc, c.sale);
        EXPECT_EQ(v.resetPage3, c.sale);
    }
}

TEST(Modello69Wizard, ActDefaultsAndTypeOfAct)
{
    EXPECT_EQ(Mod69ActDefaultsOf(0).tipologiaAtto, "PROPOSTA D'ACQUISTO");
    EXPECT_EQ(Mod69ActDefaultsOf(0).codiceNegozio, "");
    EXPECT_EQ(Mod69ActDefaultsOf(1).tipologiaAtto, "PRELIMINARE DI VENDITA");
    EXPECT_FALSE(Mod69ActDefaultsOf(2).setTipologia);
    EXPECT_EQ(Mod69ActDefaultsOf(2).codiceNegozio, "7202");
    EXPECT_EQ(Mod69ActDefaultsOf(3).tipologiaAtto, "CONTRATTO COMODATO GRATUITO");
    EXPECT_EQ(Mod69ActDefaultsOf(3).codiceNegozio, "8001");

    EXPECT_EQ(Mod69StipulaMissingMessage("Data di firma della proposta"),
              "La \"Data di firma della proposta\" deve essere specificata");
    // an empty sottonumero leaves its blank before the suffix
    EXPECT_EQ(Mod69RegistrationActType(2, "TNL", 2010, "3T", "1234", ""),
              "CONTRATTO DI LOCAZIONE - TNL 2010 3T 1234  - RIDUZIONE CANONE");
    EXPECT_EQ(Mod69RegistrationActType(2, "TNL", 2012, "3", "55", "2"),
              "CONTRATTO DI LOCAZIONE - TNL 2012 3 55 2 - RIDUZIONE CANONE");
}

TEST(Modello69Wizard, FurtherSubjectsAndPageThreeChoice)
{
    const auto three = Mod69ExtraSubjectPages(3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(three[size_t(i)], i < 3) << i;
    for (bool on : Mod69ExtraSubjectPages(0))
        EXPECT_FALSE(on);
    for (bool on : Mod69ExtraSubjectPages(10))
        EXPECT_TRUE(on);

    EXPECT_TRUE(Mod69Page3PlanOf(0).finishOnUnits);
    EXPECT_FALSE(Mod69Page3PlanOf(0).emptyDeleganti);
    EXPECT_FALSE(Mod69Page3PlanOf(1).finishOnUnits);
    EXPECT_TRUE(Mod69Page3PlanOf(1).emptyDeleganti);
    EXPECT_FALSE(Mod69Page3PlanOf(1).appurtenancePages);
    EXPECT_TRUE(Mod69Page3PlanOf(2).appurtenancePages);

    // the requester's and the delegate's code: a person's or a company's, empty allowed
    EXPECT_EQ(CodiceFiscaleEntryError(""), "");
    EXPECT_EQ(CodiceFiscaleEntryError(kValidCf), "");
    EXPECT_EQ(CodiceFiscaleEntryError(kValidPiva), "");
    EXPECT_NE(CodiceFiscaleEntryError("RSSMRA80A01H501X"), "");
    EXPECT_NE(CodiceFiscaleEntryError("12345678901"), "");
}

TEST(Modello69Wizard, SubjectPageCheck)
{
    Mod69SubjectValues full;
    full.sesso = 1;
    full.natoil = QDate(1980, 1, 1);
    full.nome = "MARIO";
    full.cognome = "ROSSI";
    full.comunen = "ROMA";
    full.provn = "RM";
    full.cf = kValidCf;
    full.indirizzo = "VIA PO";
    full.civico = "3";
    full.comune = "TORINO";
    full.prov = "TO";

    // the message names the empty field, the first in the grid's order when several are
    auto missing = [](const char *caption) {
        return QStringLiteral("Dovete compilare tutti i campi: il campo \"%1\" è vuoto.").arg(QLatin1String(caption));
    };
    const QString badCode = "Codice fiscale non valido";
    const QString noRole = "Specificare il ruolo del soggetto";

    EXPECT_EQ(CheckMod69SubjectValues(full), QStringList());
    auto with = [&](auto change) {
        Mod69SubjectValues v = full;
        change(v);
        return CheckMod69SubjectValues(v);
    };
    EXPECT_EQ(with([](auto &v) { v.civico = ""; }), QStringList{missing("Civico")});
    EXPECT_EQ(with([](auto &v) { v.civico = "  "; }), QStringList{missing("Civico")});
    EXPECT_EQ(with([](auto &v) { v.sesso = QVariant(); }), QStringList{missing("Sesso")});
    EXPECT_EQ(with([](auto &v) { v.natoil = QVariant(); }), QStringList{missing("Data di nascita")});
    EXPECT_EQ(with([](auto &v) { v.provn = ""; }), QStringList{missing("Provincia di nascita")});
    EXPECT_EQ(with([](auto &v) {
                  v.civico = "";
                  v.sesso = QVariant();
              }),
              QStringList{missing("Sesso")});
    // a person's code must be a codice fiscale; a company's may be a partita IVA
    EXPECT_EQ(with([](auto &v) { v.cf = kValidPiva; }), QStringList{badCode});
    EXPECT_EQ(with([](auto &v) {
                  v.kind = 1;
                  v.cf = kValidPiva;
              }),
              QStringList());
    EXPECT_EQ(with([](auto &v) {
                  v.kind = 1;
                  v.cf = "12345678901";
              }),
              QStringList{badCode});
    // a company needs none of the person rows
    EXPECT_EQ(with([](auto &v) {
                  v.kind = 1;
                  v.nome = v.comunen = v.provn = "";
                  v.sesso = v.natoil = QVariant();
              }),
              QStringList());
    // the role message follows any other
    EXPECT_EQ(with([](auto &v) { v.hasRole = true; }), QStringList{noRole});
    EXPECT_EQ(with([](auto &v) {
                  v.hasRole = true;
                  v.roleChosen = true;
              }),
              QStringList());
    EXPECT_EQ(with([](auto &v) {
                  v.hasRole = true;
                  v.civico = "";
              }),
              (QStringList{missing("Civico"), noRole}));
    EXPECT_EQ(with([](auto &v) {
                  v.hasRole = true;
                  v.cf = "X";
              }),
              (QStringList{badCode, noRole}));

    // a text longer than the form keeps (from a subject file) is named, not cut
    EXPECT_EQ(with([](auto &v) { v.cognome = QString(SubjectSize::Cognome, QLatin1Char('A')); }), QStringList());
    EXPECT_EQ(with([](auto &v) { v.cognome = QString(SubjectSize::Cognome + 1, QLatin1Char('A')); }),
              QStringList{"Il campo \"Cognome\" ha 71 caratteri: il modello ne tiene al più 70."});
    EXPECT_EQ(with([](auto &v) {
                  v.kind = 1;
                  v.nome = QString(80, QLatin1Char('A')); // a company's hidden first name does not count
                  v.indirizzo = QString(61, QLatin1Char('A'));
              }),
              QStringList{"Il campo \"Indirizzo sede legale\" ha 61 caratteri: il modello ne tiene al più 60."});

    EXPECT_EQ(Mod69SubjectMembers().front().grid, QStringLiteral("cxVerticalGrid7"));
    EXPECT_EQ(Mod69SubjectMembers()[6].grid, QStringLiteral("cxVerticalGrid14")); // subject 10 skips grid 13
    EXPECT_EQ(Mod69SubjectRowNames(4).at(11), "c69_prov4");
}

// A delegation prints its delegate: each part of it is asked for, blanks counting as nothing.
TEST(Modello69Wizard, DelegateRequiredWithTheDelegation)
{
    const QString cf = kValidCf;
    EXPECT_EQ(Mod69DelegateMissing(m69SenzaPagina3, "", "", ""), "");
    EXPECT_EQ(Mod69DelegateMissing(m69DelegaEQuadriEF, "LUCA", "NERI", cf), "");
    EXPECT_EQ(Mod69DelegateMissing(m69DelegaEQuadriEF, "", "", ""),
              "Indicare il \"Nome\" del delegato: la delega scelta lo richiede.");
    EXPECT_EQ(Mod69DelegateMissing(m69SoloDelega, "LUCA", "  ", cf),
              "Indicare il \"Cognome\" del delegato: la delega scelta lo richiede.");
    EXPECT_EQ(Mod69DelegateMissing(m69DelegaEQuadriEF, "LUCA", "NERI", ""),
              "Indicare il \"Codice Fiscale\" del delegato: la delega scelta lo richiede.");
}

TEST(Modello69Wizard, SubjectRowsAndWhoSignsTheDelegation)
{
    TdmRep_Mod69 dm;
    TSoggetto lender = person("ROSSI", true);
    lender.natoinstato = "Francia ";
    lender.natoincomune = "PARIGI";
    lender.natoinprov = "EE";
    lender.sesso = 0;
    TSoggetto company;
    company.tipo = 1;
    company.cognome = "ACME SRL";
    company.nome = "left from a person";
    company.cf = kValidPiva;
    company.comune = "MILANO";
    company.prov = "MI";
    company.IsProprietario = false;

    FillMod69Subjects(dm, {&lender, &company}, m69SoloDelega, m69Comodato);
    MemTable &s = *dm.Soggetti;
    ASSERT_EQ(s.recordCount(), 2);
    EXPECT_EQ(s.value(0, "RagSocCognome"), "ROSSI");
    EXPECT_EQ(s.value(0, "ragsoc"), "ROSSI MARIO");
    EXPECT_EQ(s.value(0, "Sesso"), "F");
    EXPECT_EQ(s.value(0, "NascitaComune"), "PARIGI - Francia ");
    EXPECT_EQ(s.value(0, "NascitaData").toDate(), QDate(1980, 1, 1));
    EXPECT_EQ(s.value(0, "DomFiscCapComune"), "TORINO");
    EXPECT_EQ(s.value(0, "isprop"), true);
    EXPECT_EQ(s.value(0, "IdSoggetto"), 1);
    EXPECT_EQ(s.value(1, "IdSoggetto"), 2);
    EXPECT_EQ(s.value(1, "Nome"), " ");
    EXPECT_EQ(s.value(1, "Sesso"), " ");
    EXPECT_EQ(s.value(1, "ragsoc"), "ACME SRL");
    EXPECT_TRUE(VarIsNull(s.value(1, "NascitaData")));
    // a loan: only the lender signs
    ASSERT_EQ(dm.Deleganti->recordCount(), 1);
    EXPECT_EQ(dm.Deleganti->value(0, "Cognome"), "ROSSI");
    EXPECT_EQ(dm.Deleganti->value(0, "Nome"), "MARIO");
    EXPECT_EQ(dm.Deleganti->value(0, "CF"), kValidCf);

    // a purchase proposal: both parties; the subjects are rebuilt, not added
    dm.Deleganti->close();
    dm.Deleganti->open();
    FillMod69Subjects(dm, {&lender, &company}, m69DelegaEQuadriEF, m69Proposta);
    EXPECT_EQ(s.recordCount(), 2);
    EXPECT_EQ(dm.Deleganti->recordCount(), 2);
    // no page 3: no delegation
    dm.Deleganti->close();
    dm.Deleganti->open();
    FillMod69Subjects(dm, {&lender, &company}, m69SenzaPagina3, m69Proposta);
    EXPECT_EQ(dm.Deleganti->recordCount(), 0);
}

TEST(Modello69Wizard, UnitsAppurtenancesAndShares)
{
    TdmRep_Mod69 dm;
    MemTable &imm = *dm.Immobili;
    SyncMod69PropertyRows(imm, 5);
    ASSERT_EQ(imm.recordCount(), 5);
    EXPECT_EQ(imm.value(4, "NumOrdImmo"), 5);
    EXPECT_EQ(imm.value(4, "TU"), "U");
    EXPECT_EQ(imm.value(4, "IP"), "I");
    SyncMod69PropertyRows(imm, 4);
    ASSERT_EQ(imm.recordCount(), 4);
    EXPECT_EQ(imm.value(3, "NumOrdImmo"), 4);

    const char *categories[] = {"A/2", "C/6", "A/3", "C/2"};
    for (int r = 0; r < 4; ++r) {
        imm.moveTo(r);
        imm.edit();
        imm.setValue("Categoria", categories[r]);
        imm.setValue("Foglio", "12");
        imm.setValue("Particella1", "345");
        imm.setValue("Subalterno", QString::number(r + 1));
        imm.post();
    }
    imm.moveTo(0);
    imm.edit();
    imm.setValue("Rendita", 1234.5);
    imm.setValue("CodComune", "H501");
    imm.post();

    std::unique_ptr<MemTable> pert(CreateMod69PertTable(nullptr));
    auto names = [](const QString &code) { return code == "H501" ? QStringLiteral("ROMA") : QString(); };
    PrepareMod69Units(imm, *pert, true, true, true, names);
    ASSERT_EQ(pert->recordCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(imm.value(r, "Id"), r + 1);
        EXPECT_EQ(imm.value(r, "CanConc"), true);
        EXPECT_EQ(pert->value(r, "id"), r + 1);
    }
    EXPECT_EQ(pert->value(0, "descr"), "A/2 € 1.234,50 - ROMA 12 345  1");
    EXPECT_EQ(pert->value(1, "descr"), "C/6 12 345  2");
    // the garage goes with the first unit, the cellar with the third
    EXPECT_TRUE(VarIsNull(pert->value(0, "idprinc")));
    EXPECT_EQ(pert->value(1, "idprinc"), 1);
    EXPECT_TRUE(VarIsNull(pert->value(2, "idprinc")));
    EXPECT_EQ(pert->value(3, "idprinc"), 3);
    EXPECT_EQ(CheckMod69Appurtenances(*pert), "");

    // a unit attached to itself or to an appurtenance would drop out of quadro E
    auto attach = [&](int row, QVariant principal) {
        pert->moveTo(row);
        pert->edit();
        pert->setValue("idprinc", principal);
        pert->post();
    };
    attach(2, 3);
    EXPECT_EQ(CheckMod69Appurtenances(*pert), "L'unità immobiliare 3 non può essere pertinenza di se stessa");
    attach(2, 2);
    EXPECT_EQ(CheckMod69Appurtenances(*pert),
              "L'unità immobiliare 3 non può essere pertinenza dell'unità 2, che è a sua volta una pertinenza: "
              "scegliere un'unità principale");
    attach(2, QVariant());

    // two landlords, four units: eight shares of 50
    TSoggetto a = person("ROSSI", true), b = person("BIANCHI", true), c = person("VERDI", false);
    FillMod69Subjects(dm, {&a, &c, &b}, m69DelegaEQuadriEF, m69RiduzioneCanone);
    ApplyMod69Appurtenances(dm, *pert);
    MemTable &ced = *dm.dxCedolare;
    ASSERT_EQ(ced.recordCount(), 8);
    EXPECT_EQ(ced.value(0, "idlocatore"), 1);
    EXPECT_EQ(ced.value(1, "idlocatore"), 3);
    EXPECT_EQ(ced.value(1, "idimmo"), 1);
    EXPECT_EQ(ced.value(7, "idimmo"), 4);
    EXPECT_DOUBLE_EQ(VarToFloatSafe(ced.value(5, "perc")), 50);
    EXPECT_EQ(ced.value(5, "opzione"), false);
    EXPECT_EQ(imm.value(1, "IdPrincipale"), 1);
    EXPECT_EQ(imm.value(3, "IdPrincipale"), 3);
    EXPECT_FALSE(dm.Soggetti->isFiltered());

    // the print's tree holds every unit once
    dm.SenzaPagina3 = false;
    dm.BuildPropertyTree();
    ASSERT_EQ(dm.PropertyTree.size(), 2u);
    EXPECT_EQ(dm.PropertyTree[0].Pertinenze.size(), 1u);
    EXPECT_EQ(dm.PropertyTree[1].Pertinenze.size(), 1u);

    // shares set to 0 or emptied go when page 47 is left
    for (int r : {0, 3}) {
        ced.moveTo(r);
        ced.edit();
        ced.setValue("perc", r == 0 ? QVariant(0.0) : QVariant());
        ced.post();
    }
    PruneMod69Cedolare(ced);
    EXPECT_EQ(ced.recordCount(), 6);

    // without page 3 only the ids and flags are written and dxPert keeps its rows
    PrepareMod69Units(imm, *pert, false, false, false, names);
    EXPECT_EQ(imm.value(0, "CanConc"), false);
    EXPECT_EQ(pert->recordCount(), 4);
}
