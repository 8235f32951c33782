#pragma once
#include "core/Currency.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The decisions of the "F23 immobiliari" wizard, kept apart from its widgets: which pages
// Next and Back stop on, the titles and notes that follow the answers, the tax code and
// amount preset by an answer, and the checks of the pages.

// Registration types of the first page (cxRadioGroup9).
enum F23RegistrationType { f23FreeLoan = 0, f23PurchaseProposal = 1, f23ContractChange = 2 };

// Pages of the wizard by the number of their name (JvWizardInteriorPage<n>), in wizard order.
QList<int> F23ImmPageOrder();

// What the rules set on the wizard. The pages 13, 17, 18, 19, 22, 21 and 30 are always
// enabled; the others follow the answers. A preset is written into its editor when set.
struct F23ImmLayout {
    bool page14 = true, page15 = true, page16 = true, page20 = true, page23 = true, page24 = true;
    bool page50 = false; // "Oggetto della vendita": disabled until a purchase proposal
    QString title17 = QStringLiteral("Dati del LOCATORE");
    QString title18 = QStringLiteral("Dati del CONDUTTORE");
    QString title24 = QStringLiteral("Variazione contrattuale");
    QString label46 = QStringLiteral("Scrivere di seguito il tipo di variazione contrattuale e da quale data. "
                                     "Esempio: uscita conduttore dal 1/1/2016.");
    bool checkBox3Shown = true;     // " Importo aggiuntivo codice 109T per imposta su garanzia"
    bool row109TShown = false;      // the "109T" label and amount
    std::optional<QString> code;    // preset of "Codice F23"
    std::optional<Currency> amount; // preset of "Importo"

    bool pageEnabled(int page) const;
};

// The pages Next walks through for the layout, in order.
QList<int> F23ImmEnabledPages(const F23ImmLayout &layout);

// Registration type t (-1: no choice). setDefaults: the answer was given on the first page
// (a hand-off from the registration-tax wizard brings its own code and amount).
void ApplyF23RegistrationType(F23ImmLayout &layout, int t, bool setDefaults);
// Duration (0: one year or less, 1: several years), from the duration page.
void ApplyF23Duration(F23ImmLayout &layout, int duration);
// Tax kind k of the tax-type page under duration d (-1: no choice).
void ApplyF23TaxType(F23ImmLayout &layout, int k, int d, bool setDefaults);
// "Oggetto della vendita": code "104T" (buildings) or "105T" (land); the "109T" row shown.
void ApplyF23ObjectOfSale(F23ImmLayout &layout, bool land);

// One subject grid's values as the checks and the print read them.
struct F23SubjectValues {
    int kind = 0; // 0 person; any other index (also -1, no choice) a company
    QVariant nome, cognome, sesso, natoil, staton, comune, prov, cf;
};

// The messages that stop the pages ("" lets the wizard go on).
QString CheckF23Subject(const F23SubjectValues &s);               // pages 17 and 18
QString CheckF23Tax(const QString &code, const QVariant &amount); // page 19
QString CheckF23RegistrationReferences(const QString &year, const QString &series,
                                       const QString &number); // page 23
