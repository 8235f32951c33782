#pragma once
#include "core/Currency.h"
#include <QDate>
#include <QStringList>
#include <optional>

// The interest to compute, in the order of the tab's choices.
enum class InterestMode {
    Legal,           // legal rates, simple interest
    Compound,        // legal rates compounded every period of compoundMonths
    LegalPlusPoints, // legal rates + legalPoints
    Fixed,           // fixedRate over the whole span
    Ecb,             // ECB late-payment rates
    EcbPlusPoints,   // ECB late-payment rates + ecbPoints
};

struct InterestInput {
    InterestMode mode = InterestMode::Legal;
    QDate start; // invalid: the editor is empty
    QDate end;
    std::optional<Currency> capital;
    int compoundMonths = 12; // 3, 6 or 12
    long double legalPoints = 3;
    long double fixedRate = 6;
    long double ecbPoints = 8;
};

struct InterestOutcome {
    QString error;     // the first failed check, or a figure too large; when set nothing else is
    QStringList lines; // the calculation list
    Currency interest; // accrued interest, rounded up to the cent
    Currency revalued; // capital with the interest
};

// Months of a compounding period for the list's item text ("Trimestre", "Semestre",
// "Anno"); 0 for anything else.
int CompoundMonthsFor(const QString &item);

InterestOutcome CalculateInterest(const InterestInput &input);
