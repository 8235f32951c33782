#pragma once
#include <QDate>
#include <QString>

// The dates the date editors can show: years 1 to 9999.
QDate EarliestEditableDate();
QDate LatestEditableDate();

struct DayCountResult {
    QString error; // empty when the count was made
    qint64 days = 0;
};

// Days from start to end with both end days counted (the same day gives 1,
// an end before the start gives zero or less). Missing dates give the message.
DayCountResult CountDaysBetween(const QDate &start, const QDate &end);

struct DateShiftResult {
    QString error;
    QDate date;
};

// start + days; a missing start gives "Specificare la data d'inizio".
DateShiftResult AddDaysToDate(const QDate &start, qint64 days);
// end - days; a missing end gives "Specificare la data di fine".
DateShiftResult SubtractDaysFromDate(const QDate &end, qint64 days);
