#include "calculators/interest/InterestCalculator.h"
#include "calculators/interest/InterestWalk.h"
#include "core/ItalianFormat.h"

namespace {
// Legal interest between two dates on the given capital; its lines go to the list.
Currency legalInterestBetween(const QDate &start, const QDate &end, Currency capital, QStringList &lines)
{
    const InterestWalk walk = WalkInterest(dxInteressi(), capital, start, end);
    for (const InterestSpan &s : walk.spans)
        lines << InterestLine(s);
    return walk.total;
}

void tableMode(const InterestInput &in, Currency capital, InterestOutcome &out)
{
    const bool ecb = in.mode == InterestMode::Ecb || in.mode == InterestMode::EcbPlusPoints;
    const long double points = in.mode == InterestMode::EcbPlusPoints     ? in.ecbPoints
                               : in.mode == InterestMode::LegalPlusPoints ? in.legalPoints
                                                                          : 0;
    const InterestWalk walk = WalkInterest(ecb ? dxInteressiBCE() : dxInteressi(), capital, in.start, in.end, points);
    for (const InterestSpan &s : walk.spans)
        out.lines << InterestLine(s);
    out.interest = RoundedUpToCents(walk.total);
    out.revalued = CheckedSum(out.interest, capital);
    out.lines << QString() << QStringLiteral("%1 - Totale interessi").arg(FormatEuro(out.interest)) << QString()
              << QStringLiteral("%1 - Capitale rivalutato con gli interessi").arg(FormatEuro(out.revalued));
}

void compoundMode(const InterestInput &in, Currency capital, InterestOutcome &out)
{
    // A period of no months would never move forward.
    const int months = in.compoundMonths > 0 ? in.compoundMonths : 12;
    QDate start = in.start;
    const QDate final = in.end;
    QDate p = start.addMonths(months); // a missing day becomes the month's last day
    Currency total;
    auto period = [&](const QDate &to) {
        const Currency interest = legalInterestBetween(start, to, capital, out.lines);
        total = CheckedSum(total, interest);
        out.lines << QStringLiteral("%1 - Totale interessi al %2").arg(FormatEuro(interest), FormatDateIt(to));
        capital = CheckedSum(capital, interest);
        out.lines << QStringLiteral("%1 - Capitale rivalutato al %2").arg(FormatEuro(capital), FormatDateIt(to));
    };
    while (p < final) {
        period(p);
        out.lines << QString();
        start = p;
        p = start.addMonths(months);
    }
    period(final);
    out.interest = RoundedUpToCents(total);
    out.revalued = capital;
    out.lines << QString() << QString() << QStringLiteral("%1 - Totale interessi").arg(FormatEuro(out.interest))
              << QString() << QStringLiteral("%1 - Capitale rivalutato").arg(FormatEuro(out.revalued));
}

void fixedMode(const InterestInput &in, Currency capital, InterestOutcome &out)
{
    InterestSpan span{in.start, in.end, static_cast<int>(in.start.daysTo(in.end)), in.fixedRate, {}};
    span.amount = PeriodInterest(span.rate, span.days, capital);
    out.lines << InterestLine(span);
    out.interest = RoundedUpToCents(span.amount);
    out.revalued = CheckedSum(out.interest, capital);
}
} // namespace

int CompoundMonthsFor(const QString &item)
{
    if (item == QLatin1String("Trimestre"))
        return 3;
    if (item == QLatin1String("Semestre"))
        return 6;
    if (item == QLatin1String("Anno"))
        return 12;
    return 0;
}

InterestOutcome CalculateInterest(const InterestInput &in)
{
    InterestOutcome out;
    if (!in.start.isValid())
        out.error = QStringLiteral("Specificare la data iniziale");
    else if (!in.end.isValid())
        out.error = QStringLiteral("Specificare la data finale");
    else if (in.end <= in.start)
        out.error = QStringLiteral("La data iniziale deve essere precedente a quella finale");
    else if (!in.capital)
        out.error = QStringLiteral("Specificare il capitale");
    if (!out.error.isEmpty())
        return out;

    try {
        switch (in.mode) {
        case InterestMode::Compound:
            compoundMode(in, *in.capital, out);
            break;
        case InterestMode::Fixed:
            fixedMode(in, *in.capital, out);
            break;
        default:
            tableMode(in, *in.capital, out);
            break;
        }
    } catch (const AmountTooLarge &) {
        out = InterestOutcome{};
        out.error = AmountTooLarge::message();
    }
    return out;
}
