#pragma once
#include "core/Currency.h"
#include <QDate>
#include <QStringList>
#include <optional>

// Late payment of one's own accord (ravvedimento) of the registration tax and of the
// stamp duty: the penalty by the delay's band and the legal interest for the delay.

// Kind of registration, in the order of the tab's buttons.
enum class RegistrationKind {
    Locazione,   // cbReg: lease
    Comodato,    // cxRadioButton5: free loan
    Proposta,    // cbProposta: purchase proposal or preliminary contract
    Annualita,   // cbYearReg: following year
    Proroga,     // cbProroga: extension
    Risoluzione, // cbRisol: early termination
    Cessione,    // cbSubentro: transfer
};

// What choosing a kind sets: the deed date's label and, for some kinds, a default tax.
struct RegistrationKindSetup {
    QString dateLabel;
    std::optional<Currency> defaultTax;
};
RegistrationKindSetup SetupForKind(RegistrationKind kind);

struct RegistrationRavvedimentoInput {
    RegistrationKind kind = RegistrationKind::Locazione;
    QString dateLabel; // the deed date's label as shown; the messages quote it
    QDate deed;        // invalid: the editor is empty
    QDate payment;
    std::optional<Currency> tax;
};

struct StampDutyRavvedimentoInput {
    QDate deed;
    QDate stamping;
    std::optional<Currency> tax;
};

struct RavvedimentoOutcome {
    QString error;                   // the first failed check, or a figure too large; when set nothing else is
    QStringList lines;               // the calculation list
    std::optional<Currency> penalty; // empty when nothing is due
    std::optional<Currency> interest;
};

// Registration tax: 30 days of grace counting the deed date; penalty scale A for a lease,
// a free loan and a purchase proposal (the last two 10 days later), scale B otherwise;
// interest from the end of the grace term to the payment. A deed (scale A) or a due date
// (scale B) from 1 September 2024 takes the penalties of D.Lgs. 87/2024; the list names
// the penalties applied.
RavvedimentoOutcome CalculateRegistrationRavvedimento(const RegistrationRavvedimentoInput &input);

// Stamp duty: any stamping after the deed date is late; interest from the deed date. The
// deed's date decides the penalties, as for the registration tax.
RavvedimentoOutcome CalculateStampDutyRavvedimento(const StampDutyRavvedimentoInput &input);
