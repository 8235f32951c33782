#pragma once
#include "core/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Revaluation of a rent by a share of the ISTAT variation of a month.

// New rent C + C × P × V / 10000, kept to four decimals and then rounded up to the cent.
Currency RevalueRent(Currency rent, int percent, double variation);

// Whole years between today and the first day of the month (365.25 days a year); the
// cumulative mode applies from one year on.
bool IsCumulativeMonth(const QDate &month, const QDate &today);

struct IstatStep {
    QDate month;
    double variation = 0;
    Currency before, after;
};

// Year after year from the month, while the index of the same month of the year exists.
// variationOf answers the variation of a month, or nothing when it is missing.
QList<IstatStep> RevalueCumulative(Currency rent, int percent, const QDate &month,
                                   const std::function<std::optional<double>(const QDate &)> &variationOf);

// Line of the cumulative table: "€ 1.009,00 = € 1.000,00 + (75% di 1,20%) - gennaio - 2020".
QString CumulativeLine(const IstatStep &step, int percent);

// One month of the index file: year;month;-;-;variation.
struct IndexLine {
    QDate month;
    std::optional<double> variation; // none when the line has no fifth field
};

// Reads the index file: one month a line, ";"-separated, CR LF or LF; the first empty line
// ends it. Blanks around a line and the variation are ignored; the variation takes "," or ".".
// Values are checked (year 1900-2100, month 1-12, variation within ±100 %): a line that fails
// stops the reading, and error says which line and why.
QList<IndexLine> ParseIndexFile(const QByteArray &text, QString &error);
