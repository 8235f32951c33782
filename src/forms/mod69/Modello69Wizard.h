#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

class MemTable;
class QObject;
class TSoggetto;
class TdmRep_Mod69;

// The decisions of the Modello 69 wizard and the table steps it runs on the data module,
// without widgets: the page calls them with what its controls hold.

// Kinds of act (cxAdempimento).
enum Mod69Act { m69Proposta = 0, m69Preliminare = 1, m69RiduzioneCanone = 2, m69Comodato = 3 };
// What page 3 of the form carries (cxImageComboBox1).
enum Mod69Page3 { m69SenzaPagina3 = 0, m69SoloDelega = 1, m69DelegaEQuadriEF = 2 };

// How the pages look for an act.
struct Mod69ActView {
    QString stipulaCaption;         // laStipula
    bool registrationPage = false;  // page 42, the details of the lease's registration
    QString giverTitle, takerTitle; // pages 31 and 32
    QString giverRole, takerRole;   // the two items of every role group
    QString othersQuestion;         // the caption of the further subjects' count (page 34)
    bool canConcShown = false;      // cxCanConc
    bool usoAbitativoShown = false; // cxUsoAbitativo
    bool conIvaShown = false;       // cxConIva
    bool clearCanConc = false;      // a sale has no agreed rent: the box is unticked
    bool resetPage3 = false;        // a sale starts from "Non compilare ..."
};
Mod69ActView Mod69ActViewOf(int act);

// What leaving the first page writes for the act: the type of act (unless the act builds it
// on page 42) and the codice negozio.
struct Mod69ActDefaults {
    bool setTipologia = true;
    QString tipologiaAtto;
    QString codiceNegozio;
};
Mod69ActDefaults Mod69ActDefaultsOf(int act);

// Said when a lease act or the flat-rate tax ("cedolare secca") is chosen on a day leases are
// registered with the RLI (from 1/4/2014; an empty day is today); empty before.
QString Mod69LeaseRliNotice(const QDate &day);

// La "<caption>" deve essere specificata
QString Mod69StipulaMissingMessage(const QString &caption);

// The type of act from the registration details of page 42.
QString Mod69RegistrationActType(int act, const QString &codUff, int anno, const QString &serie, const QString &numero,
                                 const QString &sottonumero);

// Which of the ten further subject pages (subjects 6 to 15) take part for the choice of
// page 34 (the number of further subjects, 0 to 10).
std::array<bool, 10> Mod69ExtraSubjectPages(int further);

// What the page-3 choice decides when page 33 is left.
struct Mod69Page3Plan {
    bool finishOnUnits = false;     // the wizard ends on page 38
    bool emptyDeleganti = false;    // the delegation is rebuilt from the subjects
    bool appurtenancePages = false; // pages 44 and 47
};
Mod69Page3Plan Mod69Page3PlanOf(int choice);

// The delegate printed with a delegation: when the page-3 choice holds one, the name, the
// surname and the code must be given. The message names the first field left empty (blanks
// count as empty); empty when nothing is missing.
QString Mod69DelegateMissing(int page3, const QString &nome, const QString &cognome, const QString &cf);

// --- the subject pages ---

// One member of the family of subject pages: the names of its components.
struct Mod69SubjectMember {
    int n;             // subject number, 4 to 15
    const char *page;  // wizard page
    const char *title; // page title as designed
    const char *kindGroup;
    const char *grid;
    const char *roleGroup; // null for subjects 4 and 5
    const char *loadButton, *saveButton;
    const char *loadAction, *saveAction;
};
const std::array<Mod69SubjectMember, 12> &Mod69SubjectMembers();
// The names of the twelve rows of member n: "c69_" + stem + n.
QStringList Mod69SubjectRowNames(int n);

// What the check of a subject page reads.
struct Mod69SubjectValues {
    int kind = 0; // 0 person, 1 company
    QVariant sesso, natoil;
    QString nome, cognome, comunen, provn, cf, indirizzo, civico, comune, prov;
    bool hasRole = false; // subjects 6 to 15
    bool roleChosen = false;
};
// The messages of the page check, in the order they are shown; none: the page passes.
QStringList CheckMod69SubjectValues(const Mod69SubjectValues &v);

// --- the tables ---

// Appends the Soggetti row of one subject and, when page 3 carries the delegation and the
// subject signs it (a landlord or lender, or any party of a sale), its Deleganti row.
void AppendMod69SubjectRow(TdmRep_Mod69 &dm, const TSoggetto &subject, int page3, int act);
// Soggetti rebuilt from the subjects in order (subject 4, 5, then those taking part).
void FillMod69Subjects(TdmRep_Mod69 &dm, const std::vector<const TSoggetto *> &subjects, int page3, int act);

// Appends or drops the last rows of Immobili until it has count rows.
void SyncMod69PropertyRows(MemTable &immobili, int count);

// dxPert: the units as page 44 lists them (descr, id, idprinc).
MemTable *CreateMod69PertTable(QObject *owner);

// Name of the municipality with a cadastral code, "" when unknown.
using Mod69MunicipalityName = std::function<QString(const QString &code)>;

// The description of a unit on pages 44 and 47.
QString Mod69UnitDescription(const QString &categoria, const QVariant &rendita, const QString &municipality,
                             const QString &foglio, const QString &particella1, const QString &particella2,
                             const QString &subalterno);

// Leaving page 38: every unit gets its Id and the lease flags; with appurtenancePages dxPert is
// rebuilt, each cellar, garage or shed proposed as appurtenance of the principal unit before it.
void PrepareMod69Units(MemTable &immobili, MemTable &pert, bool canConc, bool usoAbitativo, bool appurtenancePages,
                       const Mod69MunicipalityName &municipality);

// The choices of page 44 as the print can follow them: "" when every appurtenance belongs to
// a principal unit, else the message naming the first unit that would drop out of quadro E.
QString CheckMod69Appurtenances(const MemTable &pert);

// Leaving page 44: the principal of each unit into Immobili, and one dxCedolare row per
// landlord and unit, the shares split evenly.
void ApplyMod69Appurtenances(TdmRep_Mod69 &dm, MemTable &pert);

// Leaving page 47: rows without a share go.
void PruneMod69Cedolare(MemTable &cedolare);
