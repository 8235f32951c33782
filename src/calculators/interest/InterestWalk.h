#pragma once
#include "calculators/interest/RateTables.h"
#include "core/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <stdexcept>

// How the interest of one rate period is formed and summed. Every policy divides by
// 365 days, leap years included; the differences are in the order of the operations
// and in where the four-decimal currency rounding (half to even) happens, which moves
// the last decimal.
enum class InterestRounding {
    // rate × days ÷ 365 × capital held as currency, then ÷ 100 held as currency again;
    // the total is the sum of these amounts (interest and ravvedimento calculators).
    TwoStepPeriods,
    // rate × days ÷ 365 × capital ÷ 100 held as currency; the total is their sum.
    OneStepPeriods,
    // rate × (days ÷ 365) × capital ÷ 100 added to the running total, which is held
    // as currency after each addition.
    RunningTotal,
};

// One rate period touched by a walk: the days from `from` to `to` at `rate` percent.
struct InterestSpan {
    QDate from;
    QDate to;
    int days = 0;
    long double rate = 0; // the rate applied: the table's rate plus any added points
    Currency amount;      // the interest this span adds to the total
};

struct InterestWalk {
    QList<InterestSpan> spans; // newest period first
    Currency total;
};

// An amount beyond what Currency holds (about 922 thousand billion euros): without the
// check it would wrap round into a wrong figure, even a negative one.
class AmountTooLarge : public std::overflow_error {
public:
    AmountTooLarge();
    // The message the calculators show for it (also its what()).
    static QString message();
};

// Checked money steps of the calculators: each throws AmountTooLarge instead of wrapping.
Currency CheckedCurrency(long double value); // rounds half to even to four decimals
Currency CheckedSum(Currency a, Currency b);
// RoundUpToCents of a currency amount, as a currency amount.
Currency RoundedUpToCents(Currency amount);

// Interest of one span on its own (a fixed rate, no table).
Currency PeriodInterest(long double rate, int days, Currency capital,
                        InterestRounding rounding = InterestRounding::TwoStepPeriods);

// Walks the table from its newest period back over the span [start, end]: each period
// touched gives one span at its rate plus addedPoints. A rate applies from its inizio
// up to the next newer inizio; a period starting on `end` is not used, and the part of
// the span before the oldest period earns nothing. An empty span (end not after start)
// gives no spans and a total of 0. Throws AmountTooLarge when a figure does not fit.
InterestWalk WalkInterest(const RateTable &table, Currency capital, const QDate &start, const QDate &end,
                          long double addedPoints = 0, InterestRounding rounding = InterestRounding::TwoStepPeriods);

// The calculation line of one span: "€ 12,34 da 01/01/2023 al 31/12/2023 (364 gg) al 5% annuo".
QString InterestLine(const InterestSpan &span);
