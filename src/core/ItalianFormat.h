#pragma once
#include "core/Currency.h"
#include <QDate>
#include <QString>

// Italian number and date texts, independent of the process locale:
// decimal separator ",", thousands separator ".".

// General float text with up to 15 significant digits ("0,3", "2,5", "1E15", "1,5E-5").
QString FloatToStrIt(long double value);

// FormatFloat-style pattern: sections "pos;neg;zero", '0' and '#' digit placeholders,
// '.' decimal point, ',' thousands separators, quoted literals; rounds half away from zero.
QString FormatFloatIt(const QString &pattern, long double value);
QString FormatCurrIt(const QString &pattern, Currency value);

// "€ 1.234,50" (pattern "€ ",0.00). A floating-point amount is first taken to four
// decimals, as money is kept, and shown from that.
QString FormatEuro(Currency value);
QString FormatEuro(long double value);

// Parses an Italian number text ("1.234,5" or "1234,5"); accepts "." as decimal point
// when the text has no ",". Empty or invalid text, and "nan", "inf" or a value beyond the
// range of the type, give ok = false.
long double StrToFloatIt(const QString &text, bool *ok = nullptr);

// "dd/MM/yyyy"; an invalid date gives "".
QString FormatDateIt(const QDate &date);
// "ddMMyyyy" for printed forms.
QString FormatDateCompact(const QDate &date);
// Parses "dd/MM/yyyy" (also d/M/yyyy).
QDate ParseDateIt(const QString &text);
// "gennaio" .. "dicembre" (1-based); "Gennaio" with capital when asked.
QString ItalianMonthName(int month, bool capital = false);

// Day count since 1899-12-30, as the old runtime stored dates.
double DateToSerial(const QDate &date);
QDate SerialToDate(double serial);
