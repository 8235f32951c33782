#pragma once
#include "core/Currency.h"
#include <QString>

// Amount in Italian words for printed forms: "milleduecentotrentaquattro/56".
// AmountText holds digits and at most one decimal separator (","). The words reach the
// miliardi: an integer part of more than twelve digits has no words here and gives "".
void NumberToItalianWords(const QString &amountText, bool decimalsInWords, QString &words);
QString NumberToItalianWords(const QString &amountText, bool decimalsInWords);
// The words of an amount as the forms print it, the cents as digits ("duecento/00"); "" for an
// amount that has no words (below zero or above 999.999.999.999,99).
QString AmountInItalianWords(Currency amount);
bool HasItalianWords(Currency amount);

// Words of a three-digit group (0 to 999); "" for 000.
void ItalianGroupWords(const QString &group, QString &words);
