/*
 * Turns what the Modello 69 wizard's controls hold into captions, check messages and rows of the
 * print tables, without touching a widget. The first functions are plain choices by act or page 3
 * option; the later ones work on shared MemTables, so their order matters. With Soggetti and
 * Immobili filled, PrepareMod69Units numbers the units and lists them in the appurtenance table,
 * CheckMod69Appurtenances tests the links chosen there, and ApplyMod69Appurtenances copies them
 * back and builds the dxCedolare shares, which PruneMod69Cedolare then thins out. Rows refer to
 * each other through IdSoggetto and Id, both taken from recId().
 */
#include "forms/mod69/Modello69Wizard.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include "core/Services.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "forms/common/TdmRep_Mod69.h"
#include "platform/MemTable.h"
#include "subjects/TSoggetto.h"
#include <tuple>
#include <utility>

namespace {

// Id is the key column of Immobili. The appurtenance table has its own lower-case id column,
// written out where it is used, and the two hold the same value for the same unit.
const QString kId = QStringLiteral("Id");
const QString kIdPrinc = QStringLiteral("idprinc");
const QString kIsprop = QStringLiteral("isprop");
const QString kIdSoggetto = QStringLiteral("IdSoggetto");

// Emptying is done by closing and reopening. The table must be left open, because the callers
// append to it straight away.
void emptyTable(MemTable &t)
{
    t.close();
    t.open();
}

// Stores a pending edit before a table is counted, walked or repositioned. The isEditing test lets
// callers use it whatever state the table is in.
void postIfEditing(MemTable &t)
{
    if (t.isEditing())
        t.post();
}

bool blank(const QString &s) { return s.trimmed().isEmpty(); }

// The three categories PrepareMod69Units links to a principal unit. Case and outer blanks are
// ignored, so " c/6 " matches, but the rest must be exact: "C/1" and "C/60" do not.
bool isAppurtenanceCategory(const QString &categoria)
{
    const QString c = categoria.trimmed().toUpper();
    return c == QLatin1String("C/2") || c == QLatin1String("C/6") || c == QLatin1String("C/7");
}

} // namespace

// Flags a case does not set keep the false of the struct, so a comodato shows none of the three
// boxes and has no registration page. An act outside the enum takes the sale branch with the
// wording of the proposal.
Mod69ActView Mod69ActViewOf(int act)
{
    Mod69ActView v;
    switch (act) {
    case m69RiduzioneCanone:
        v.stipulaCaption = QStringLiteral("Data di inizio riduzione");
        v.registrationPage = true;
        v.giverTitle = QStringLiteral("Dati del locatore");
        v.takerTitle = QStringLiteral("Dati del conduttore");
        v.giverRole = QStringLiteral("Locatore");
        v.takerRole = QStringLiteral("Conduttore");
        v.othersQuestion = QStringLiteral("Oltre al locatore e al conduttore");
        v.canConcShown = v.usoAbitativoShown = v.conIvaShown = true;
        break;
    case m69Comodato:
        v.stipulaCaption = QStringLiteral("Data di decorrenza comodato");
        v.giverTitle = QStringLiteral("Dati del comodante");
        v.takerTitle = QStringLiteral("Dati del comodatario");
        v.giverRole = QStringLiteral("Comodante");
        v.takerRole = QStringLiteral("Comodatario");
        v.othersQuestion = QStringLiteral("Oltre al comodante e al comodatario");
        break;
    case m69Preliminare:
    case m69Proposta:
    default:
        v.stipulaCaption = act == m69Preliminare ? QStringLiteral("Data di firma del compromesso")
                                                 : QStringLiteral("Data di firma della proposta");
        v.giverTitle = QStringLiteral("Dati del venditore");
        v.takerTitle = QStringLiteral("Dati dell'acquirente");
        v.giverRole = QStringLiteral("Venditore");
        v.takerRole = QStringLiteral("Acquirente");
        v.othersQuestion = QStringLiteral("Oltre al venditore e all'acquirente");
        // the residential-use box stays offered, as the printed form has it for a sale
        v.usoAbitativoShown = true;
        // Hiding the box does not untick it: a tick left from a rent reduction chosen earlier
        // could still be passed on to PrepareMod69Units as canConc.
        v.clearCanConc = true;
        v.resetPage3 = true;
        break;
    }
    // Each case supplies just the opening words; the common ending is added once here. The leading
    // "&" is Qt's mnemonic mark, making the first letter the shortcut key.
    v.othersQuestion =
        QStringLiteral("&") + v.othersQuestion + QStringLiteral(", quanti altri soggetti sono parte dell'atto?");
    return v;
}

// Only the rent reduction has setTipologia false, because its type of act is composed later by
// Mod69RegistrationActType and must not be overwritten with an empty text. The two sale acts
// return an empty codice negozio.
Mod69ActDefaults Mod69ActDefaultsOf(int act)
{
    switch (act) {
    case m69Preliminare:
        return {true, QStringLiteral("PRELIMINARE DI VENDITA"), QString()};
    case m69RiduzioneCanone:
        return {false, QString(), QStringLiteral("7202")};
    case m69Comodato:
        return {true, QStringLiteral("CONTRATTO COMODATO GRATUITO"), QStringLiteral("8001")};
    case m69Proposta:
    default:
        return {true, QStringLiteral("PROPOSTA D'ACQUISTO"), QString()};
    }
}

QString Mod69StipulaMissingMessage(const QString &caption)
{
    return QStringLiteral("La \"") + caption + QStringLiteral("\" deve essere specificata");
}

QString Mod69RegistrationActType(int act, const QString &codUff, int anno, const QString &serie, const QString &numero,
                                 const QString &sottonumero)
{
    // Parts are joined by single blanks even when one is empty, so their order stays fixed. For
    // instance ABC, 2013, 3, 125 and 0 give "ABC 2013 3 125 0", which a rent reduction wraps
    // between its prefix and suffix.
    const QString details = codUff + QLatin1Char(' ') + QString::number(anno) + QLatin1Char(' ') + serie +
                            QLatin1Char(' ') + numero + QLatin1Char(' ') + sottonumero;
    if (act == m69RiduzioneCanone)
        return QStringLiteral("CONTRATTO DI LOCAZIONE - ") + details + QStringLiteral(" - RIDUZIONE CANONE");
    return details;
}

// Index 0 stands for subject 6, so further = 3 switches on subjects 6, 7 and 8. Zero or a negative
// number leaves all pages off, and anything above ten switches on all ten without running past the
// array.
std::array<bool, 10> Mod69ExtraSubjectPages(int further)
{
    std::array<bool, 10> on{};
    for (int i = 0; i < 10; ++i)
        on[size_t(i)] = i < further;
    return on;
}

// A choice outside the enum is treated as no page 3: the wizard ends on the units page and the
// delegation and appurtenance steps are left out.
Mod69Page3Plan Mod69Page3PlanOf(int choice)
{
    switch (choice) {
    case m69SoloDelega:
        return {false, true, false};
    case m69DelegaEQuadriEF:
        return {false, true, true};
    case m69SenzaPagina3:
    default:
        return {true, false, false};
    }
}

QString Mod69DelegateMissing(int page3, const QString &nome, const QString &cognome, const QString &cf)
{
    if (page3 != m69SoloDelega && page3 != m69DelegaEQuadriEF)
        return {};
    // The pairs hold references to the arguments, so no text is copied. Their order decides which
    // field is named when several are empty.
    const std::pair<const QString &, const char *> fields[] = {
        {nome, "Nome"}, {cognome, "Cognome"}, {cf, "Codice Fiscale"}};
    for (const auto &[value, caption] : fields)
        if (value.trimmed().isEmpty())
            return QStringLiteral("Indicare il \"%1\" del delegato: la delega scelta lo richiede.")
                .arg(QLatin1String(caption));
    return {};
}

// The component names are listed rather than computed because their numbers have gaps: page 37 is
// followed by 39, and grid 12 by 14. Rows are in subject order without gaps, so subject n stands
// at index n - 4. The array is built on the first call and shared afterwards, so the returned
// reference stays valid.
const std::array<Mod69SubjectMember, 12> &Mod69SubjectMembers()
{
    static const std::array<Mod69SubjectMember, 12> members{{
        {4, "JvWizardInteriorPage31", "Dati del locatore", "c69_tiposog4", "cxVerticalGrid7", nullptr, "cxButton80",
         "cxButton81", "ac69LoadSog4", "ac69SaveSog4"},
        {5, "JvWizardInteriorPage32", "Dati del conduttore", "c69_tiposog5", "cxVerticalGrid8", nullptr, "cxButton82",
         "cxButton83", "ac69LoadSog5", "ac69SaveSog5"},
        {6, "JvWizardInteriorPage35", "Terzo soggetto", "c69_tiposog6", "cxVerticalGrid9", "cxRuolo3", "cxButton84",
         "cxButton85", "ac69LoadSog6", "ac69SaveSog6"},
        {7, "JvWizardInteriorPage36", "Quarto soggetto", "c69_tiposog7", "cxVerticalGrid10", "cxRuolo4", "cxButton86",
         "cxButton87", "ac69LoadSog7", "ac69SaveSog7"},
        {8, "JvWizardInteriorPage37", "Quinto soggetto", "c69_tiposog8", "cxVerticalGrid11", "cxRuolo5", "cxButton88",
         "cxButton89", "ac69LoadSog8", "ac69SaveSog8"},
        {9, "JvWizardInteriorPage39", "Sesto soggetto", "c69_tiposog9", "cxVerticalGrid12", "cxRuolo6", "cxButton91",
         "cxButton92", "ac69LoadSog9", "ac69SaveSog9"},
        {10, "JvWizardInteriorPage51", "Settimo soggetto", "c69_tiposog10", "cxVerticalGrid14", "cxRuolo7",
         "cxButton102", "cxButton103", "ac69LoadSog10", "ac69SaveSog10"},
        {11, "JvWizardInteriorPage52", "Ottavo soggetto", "c69_tiposog11", "cxVerticalGrid15", "cxRuolo8",
         "cxButton104", "cxButton105", "ac69LoadSog11", "ac69SaveSog11"},
        {12, "JvWizardInteriorPage53", "Nono soggetto", "c69_tiposog12", "cxVerticalGrid16", "cxRuolo9", "cxButton106",
         "cxButton107", "ac69LoadSog12", "ac69SaveSog12"},
        {13, "JvWizardInteriorPage54", "Decimo soggetto", "c69_tiposog13", "cxVerticalGrid17", "cxRuolo10",
         "cxButton108", "cxButton109", "ac69LoadSog13", "ac69SaveSog13"},
        {14, "JvWizardInteriorPage55", "Undicesimo soggetto", "c69_tiposog14", "cxVerticalGrid18", "cxRuolo11",
         "cxButton110", "cxButton111", "ac69LoadSog14", "ac69SaveSog14"},
        {15, "JvWizardInteriorPage56", "Dodicesimo soggetto", "c69_tiposog15", "cxVerticalGrid19", "cxRuolo12",
         "cxButton112", "cxButton113", "ac69LoadSog15", "ac69SaveSog15"},
    }};
    return members;
}

// For n = 6 the list runs from "c69_nome6" to "c69_prov6". The order is that of the stems below,
// so code that pairs rows with values by position depends on it.
QStringList Mod69SubjectRowNames(int n)
{
    QStringList names;
    for (const char *stem : {"nome", "cognome", "sesso", "natoil", "staton", "comunen", "provn", "cf", "indirizzo",
                             "civico", "comune", "prov"})
        names << QStringLiteral("c69_") + QLatin1String(stem) + QString::number(n);
    return names;
}

// Any kind other than 0 is checked as a company, which needs no first name, sex or birth data.
// Missing fields and a wrong code exclude each other, while the length and role checks run
// regardless, so one call can return several messages.
QStringList CheckMod69SubjectValues(const Mod69SubjectValues &v)
{
    QStringList messages;
    const bool person = v.kind == 0;
    // the first empty field in the order of the grid is named, so it can be found
    const std::pair<bool, const char *> fields[] = {
        {person && blank(v.nome), "Nome"},
        {blank(v.cognome), person ? "Cognome" : "Denominazione"},
        {person && VarIsNull(v.sesso), "Sesso"},
        {person && VarIsNull(v.natoil), "Data di nascita"},
        {person && blank(v.comunen), "Comune di nascita"},
        {person && blank(v.provn), "Provincia di nascita"},
        {blank(v.cf), "Codice fiscale"},
        {blank(v.indirizzo), person ? "Indirizzo di residenza" : "Indirizzo sede legale"},
        {blank(v.civico), "Civico"},
        {blank(v.comune), "Comune"},
        {blank(v.prov), "Provincia"}};
    QString empty;
    // The loop keeps the first caption found and ignores later ones, so a page with both Cognome
    // and Civico empty reports Cognome.
    for (const auto &[isEmpty, caption] : fields)
        if (isEmpty && empty.isEmpty())
            empty = QString::fromUtf8(caption);
    if (!empty.isEmpty()) {
        messages << IncompleteFieldsMessage(empty);
    } else {
        // Reached only when no required field is empty, so an empty code is reported as missing
        // and not as invalid. A person needs a valid codice fiscale; a company passes with either
        // that or a valid partita IVA.
        const bool valid = CodiceFiscaleError(v.cf).isEmpty() || (!person && PartitaIVAError(v.cf).isEmpty());
        if (!valid)
            messages << QStringLiteral("Codice fiscale non valido");
    }
    // a text brought in longer than the form keeps (a subject file) is not cut: it is named
    const std::tuple<const QString &, int, const char *> sizes[] = {
        {v.nome, SubjectSize::Nome, "Nome"},
        {v.cognome, SubjectSize::Cognome, person ? "Cognome" : "Denominazione"},
        {v.comunen, SubjectSize::Luogo, "Comune di nascita"},
        {v.indirizzo, SubjectSize::Indirizzo, person ? "Indirizzo di residenza" : "Indirizzo sede legale"},
        {v.civico, SubjectSize::Civico, "Civico"},
        {v.comune, SubjectSize::Luogo, "Comune"}};
    // The tuples hold references, so comparing addresses tells which field an entry stands for,
    // even when two texts are equal. For a company this skips the first name and the birthplace,
    // whose leftover contents do not apply. Lengths are measured after trimming, and a text
    // exactly as long as the limit passes.
    for (const auto &[value, size, caption] : sizes)
        if (value.trimmed().size() > size && (person || (&value != &v.nome && &value != &v.comunen)))
            messages << QStringLiteral("Il campo \"%1\" ha %2 caratteri: il modello ne tiene al più %3.")
                            .arg(QLatin1String(caption))
                            .arg(value.trimmed().size())
                            .arg(size);
    if (v.hasRole && !v.roleChosen)
        messages << QStringLiteral("Specificare il ruolo del soggetto");
    return messages;
}

// Type 1 is written as a company, anything else as a person. The row is posted before the
// delegation part, which reads its values back from it.
void AppendMod69SubjectRow(TdmRep_Mod69 &dm, const TSoggetto &s, int page3, int act)
{
    MemTable &t = *dm.Soggetti;
    t.append();
    t.setValue(QStringLiteral("RagSocCognome"), s.cognome);
    t.setValue(QStringLiteral("CF"), s.cf);
    if (s.tipo == 1) {
        // A company gets a single blank for Nome and Sesso, its name in both RagSocCognome and
        // ragsoc, and no birth fields at all.
        t.setValue(QStringLiteral("Nome"), QStringLiteral(" "));
        t.setValue(QStringLiteral("ragsoc"), s.cognome);
        t.setValue(QStringLiteral("Sesso"), QStringLiteral(" "));
    } else {
        t.setValue(QStringLiteral("Nome"), s.nome);
        // A natoil of 0 means no birth date and is stored as a null value, so it is not turned
        // into a real day.
        t.setValue(QStringLiteral("NascitaData"), s.natoil == 0 ? QVariant() : QVariant(s.natoilDate()));
        const QString stato = s.natoinstato.trimmed();
        // An empty state counts as Italy, and then the birthplace stands alone. Otherwise the
        // state is added: Lione with Francia becomes "Lione - Francia".
        const bool italy = stato.isEmpty() || stato.compare(QLatin1String("italia"), Qt::CaseInsensitive) == 0;
        t.setValue(QStringLiteral("NascitaComune"),
                   italy ? s.natoincomune : s.natoincomune + QStringLiteral(" - ") + s.natoinstato);
        t.setValue(QStringLiteral("NascitaProv"), s.natoinprov);
        // The outer trim removes the joining blank when the surname or the first name is empty.
        t.setValue(QStringLiteral("ragsoc"), (s.cognome.trimmed() + QLatin1Char(' ') + s.nome.trimmed()).trimmed());
        t.setValue(QStringLiteral("Sesso"), s.sesso == 1   ? QStringLiteral("M")
                                            : s.sesso == 0 ? QStringLiteral("F")
                                                           : QStringLiteral(" "));
    }
    t.setValue(QStringLiteral("DomFiscCapComune"), s.comune);
    t.setValue(QStringLiteral("DomFiscProv"), s.prov);
    t.setValue(QStringLiteral("DomFiscIndirizzo"), s.indirizzo);
    t.setValue(QStringLiteral("DomFiscCivico"), s.civico);
    t.setValue(kIsprop, s.IsProprietario);
    t.post();
    // The row is opened a second time because its recId() is read after the first post.
    // ApplyMod69Appurtenances later copies this IdSoggetto into idlocatore, so a landlord row
    // without it could not be tied to its shares.
    t.edit();
    t.setValue(kIdSoggetto, t.recId());
    t.post();

    // In a sale every subject signs the delegation; in the other acts only those flagged
    // IsProprietario do, so the conduttore or comodatario gets no Deleganti row.
    const bool sale = act == m69Proposta || act == m69Preliminare;
    if ((page3 == m69SoloDelega || page3 == m69DelegaEQuadriEF) && (s.IsProprietario || sale)) {
        MemTable &d = *dm.Deleganti;
        d.append();
        // The values come from the current row of Soggetti, which must still be the one just
        // posted: nothing may move that table before this point.
        d.setValue(QStringLiteral("CF"), t.value(QStringLiteral("CF")));
        d.setValue(QStringLiteral("Nome"), t.value(QStringLiteral("Nome")));
        d.setValue(QStringLiteral("Cognome"), t.value(QStringLiteral("RagSocCognome")));
        d.post();
    }
}

void FillMod69Subjects(TdmRep_Mod69 &dm, const std::vector<const TSoggetto *> &subjects, int page3, int act)
{
    // Only Soggetti is emptied here. Deleganti rows are added to what that table already holds, so
    // it has to be emptied beforehand, as emptyDeleganti in the page 3 plan tells the caller. Null
    // pointers in the list are skipped.
    emptyTable(*dm.Soggetti);
    for (const TSoggetto *s : subjects)
        if (s)
            AppendMod69SubjectRow(dm, *s, page3, act);
}

// The pending edit is posted first so that recordCount() is settled. Rows already there keep their
// contents: going from 2 to 4 appends numbers 3 and 4, and going back drops 4 and then 3.
void SyncMod69PropertyRows(MemTable &t, int count)
{
    postIfEditing(t);
    for (int n = t.recordCount() + 1; n <= count; ++n) {
        t.append();
        t.setValue(QStringLiteral("NumOrdImmo"), n);
        t.setValue(QStringLiteral("TU"), QStringLiteral("U"));
        t.setValue(QStringLiteral("IP"), QStringLiteral("I"));
        t.post();
    }
    // The second condition ends the loop on an empty table, even for a negative count.
    while (t.recordCount() > count && t.recordCount() > 0) {
        t.last();
        t.remove();
    }
}

MemTable *CreateMod69PertTable(QObject *owner)
{
    auto *t = new MemTable(owner);
    t->setObjectName(QStringLiteral("dxPert"));
    t->addField(QStringLiteral("descr"), FieldType::String, 200);
    t->addField(QStringLiteral("id"), FieldType::Integer);
    t->addField(kIdPrinc, FieldType::Integer);
    t->open();
    return t;
}

// Rendita and municipality are optional, the cadastral parts are always placed. With neither of
// the first two, A/2, foglio 10, particella 123, an empty second particella and subalterno 4 give
// "A/2 10 123  4", the empty part leaving its blank.
QString Mod69UnitDescription(const QString &categoria, const QVariant &rendita, const QString &municipality,
                             const QString &foglio, const QString &particella1, const QString &particella2,
                             const QString &subalterno)
{
    QString d = categoria + QLatin1Char(' ');
    QString place;
    if (!VarIsNull(rendita))
        place += FormatEuro(VarToCurrSafe(rendita));
    if (!municipality.isEmpty())
        place += QStringLiteral(" - ") + municipality;
    if (!place.isEmpty())
        d += place + QLatin1Char(' '); // so the foglio does not run into the name
    return d + foglio + QLatin1Char(' ') + particella1 + QLatin1Char(' ') + particella2 + QLatin1Char(' ') + subalterno;
}

void PrepareMod69Units(MemTable &imm, MemTable &pert, bool canConc, bool usoAbitativo, bool appurtenancePages,
                       const Mod69MunicipalityName &municipality)
{
    postIfEditing(imm);
    // Both tables keep their controls disabled while the loop moves through the rows. A return
    // added before the end must enable both again.
    imm.disableControls();
    pert.disableControls();
    if (appurtenancePages)
        emptyTable(pert);
    // Id of the last principal unit seen, null until there is one. With Ids 1 to 4 and categories
    // A/2, C/6, A/3, C/2 the proposed idprinc values are null, 1, null, 3. An appurtenance listed
    // before any principal unit therefore starts unlinked.
    QVariant principal;
    auto text = [&imm](const char *field) { return VarToStrSafe(imm.value(QLatin1String(field))); };
    for (int row = 0; row < imm.recordCount(); ++row) {
        imm.moveTo(row);
        imm.edit();
        // Id must be posted before the appurtenance row is built, since that row copies it and
        // ApplyMod69Appurtenances finds the unit by it.
        imm.setValue(kId, imm.recId());
        imm.setValue(QStringLiteral("CanConc"), canConc);
        imm.setValue(QStringLiteral("UsoAbitativo"), usoAbitativo);
        imm.post();
        if (!appurtenancePages)
            continue;
        const QString categoria = text("Categoria");
        const QString code = text("CodComune");
        pert.append();
        // The lookup is skipped for an empty code and also when no function was given, because
        // calling an empty std::function throws.
        pert.setValue(QStringLiteral("descr"),
                      Mod69UnitDescription(categoria, imm.value(QStringLiteral("Rendita")),
                                           code.isEmpty() || !municipality ? QString() : municipality(code),
                                           text("Foglio"), text("Particella1"), text("Particella2"),
                                           text("Subalterno")));
        pert.setValue(QStringLiteral("id"), imm.value(kId));
        if (isAppurtenanceCategory(categoria))
            pert.setValue(kIdPrinc, principal);
        else if (!categoria.trimmed().isEmpty())
            principal = imm.value(kId);
        pert.post();
    }
    pert.enableControls();
    imm.enableControls();
}

// Only one level of links is accepted. If unit 2 belongs to 1 and unit 3 to 2, unit 2 passes and
// the message names 3 and 2. A null idprinc marks a principal unit and is not checked further.
QString CheckMod69Appurtenances(const MemTable &pert)
{
    for (int row = 0; row < pert.recordCount(); ++row) {
        const QVariant principal = pert.value(row, kIdPrinc);
        if (VarIsNull(principal))
            continue;
        const int id = VarToIntSafe(pert.value(row, QStringLiteral("id")));
        const int p = VarToIntSafe(principal);
        // Tested before the search: a unit pointing to itself would otherwise be found with a
        // non-null idprinc and get the less fitting message below.
        if (p == id)
            return QStringLiteral("L'unità immobiliare %1 non può essere pertinenza di se stessa").arg(id);
        const int at = pert.find(QStringLiteral("id"), p);
        if (at >= 0 && !VarIsNull(pert.value(at, kIdPrinc)))
            return QStringLiteral("L'unità immobiliare %1 non può essere pertinenza dell'unità %2, "
                                  "che è a sua volta una pertinenza: scegliere un'unità principale")
                .arg(id)
                .arg(p);
    }
    return QString();
}

// Soggetti must be complete and the units must have their Id before this runs. dxCedolare is
// rebuilt from nothing, so options and shares entered earlier are lost when it runs again.
void ApplyMod69Appurtenances(TdmRep_Mod69 &dm, MemTable &pert)
{
    postIfEditing(pert);
    MemTable &imm = *dm.Immobili;
    MemTable &ced = *dm.dxCedolare;
    MemTable &sog = *dm.Soggetti;
    emptyTable(ced);
    // Collected once before the loop because the number of landlords is the divisor of each share.
    std::vector<QVariant> landlords;
    for (int row = 0; row < sog.recordCount(); ++row)
        if (VarToBoolSafe(sog.value(row, kIsprop)))
            landlords.push_back(sog.value(row, kIdSoggetto));
    for (int row = 0; row < pert.recordCount(); ++row) {
        const QVariant id = pert.value(row, QStringLiteral("id"));
        if (imm.locate(kId, id)) {
            imm.edit();
            // A null idprinc is copied too, which clears a link left from an earlier pass.
            imm.setValue(QStringLiteral("IdPrincipale"), pert.value(row, kIdPrinc));
            imm.post();
        }
        for (const QVariant &landlord : landlords) {
            ced.append();
            ced.setValue(QStringLiteral("idlocatore"), landlord);
            ced.setValue(QStringLiteral("idimmo"), id);
            ced.setValue(QStringLiteral("opzione"), false);
            // Two landlords get 50 each, three get 33.33 recurring. Without landlords the inner
            // loop does not run, so the division by zero is not reached.
            ced.setValue(QStringLiteral("perc"), 100.0 / double(landlords.size()));
            ced.post();
        }
    }
}

void PruneMod69Cedolare(MemTable &ced)
{
    postIfEditing(ced);
    // Walks from the last row to the first, so a removal does not shift the rows still to be
    // visited. A null share and a share of 0 both remove the row.
    for (int row = ced.recordCount() - 1; row >= 0; --row) {
        const QVariant perc = ced.value(row, QStringLiteral("perc"));
        if (VarIsNull(perc) || VarToFloatSafe(perc) == 0) {
            ced.moveTo(row);
            ced.remove();
        }
    }
}

namespace {
// Provv. del Direttore dell'Agenzia delle Entrate 10 gennaio 2014: the RLI from 3/2/2014, the
// Modello 69 accepted for leases until 31/3/2014.
const QDate kLeasesRliOnlySince(2014, 4, 1);
} // namespace

QString Mod69LeaseRliNotice(const QDate &day)
{
    // The limit day itself already gets the notice: 31 March 2014 returns an empty text, 1 April
    // 2014 the question.
    if ((day.isValid() ? day : Clock::today()) < kLeasesRliOnlySince)
        return QString();
    return QStringLiteral("Dal 2014 i contratti di locazione e affitto di immobili, i loro adempimenti successivi e "
                          "l'opzione per la cedolare secca si registrano con il modello RLI, non con il modello 69. "
                          "Il modello 69 resta per la proposta d'acquisto, il preliminare di vendita e il comodato."
                          "\n\nVolete aprire la pagina del modello RLI?");
}
