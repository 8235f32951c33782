#include "calculators/dates/DateOperations.h"
#include "core/ItalianFormat.h"

namespace {
const QString kMissingStart = QStringLiteral("Specificare la data d'inizio");
const QString kMissingEnd = QStringLiteral("Specificare la data di fine");

// A shift past the editors' range would give a date that cannot be shown or typed back.
DateShiftResult shifted(const QDate &from, qint64 days)
{
    const qint64 room = days >= 0 ? from.daysTo(LatestEditableDate()) : from.daysTo(EarliestEditableDate());
    if ((days >= 0 && days > room) || (days < 0 && days < room))
        return {QStringLiteral("La data risultante è fuori dall'intervallo ammesso (dal %1 al %2)")
                    .arg(FormatDateIt(EarliestEditableDate()), FormatDateIt(LatestEditableDate())),
                {}};
    return {{}, from.addDays(days)};
}
} // namespace

QDate EarliestEditableDate() { return QDate(1, 1, 1); }
QDate LatestEditableDate() { return QDate(9999, 12, 31); }

DayCountResult CountDaysBetween(const QDate &start, const QDate &end)
{
    if (!start.isValid())
        return {kMissingStart, 0};
    if (!end.isValid())
        return {kMissingEnd, 0};
    return {{}, start.daysTo(end) + 1};
}

DateShiftResult AddDaysToDate(const QDate &start, qint64 days)
{
    if (!start.isValid())
        return {kMissingStart, {}};
    return shifted(start, days);
}

DateShiftResult SubtractDaysFromDate(const QDate &end, qint64 days)
{
    if (!end.isValid())
        return {kMissingEnd, {}};
    return shifted(end, -days);
}
