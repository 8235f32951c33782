#pragma once
#include <QString>

// Amount in Italian words for printed forms: "milleduecentotrentaquattro/56".
// AmountText holds digits and at most one decimal separator (",").
void NumberToItalianWords(const QString &amountText, bool decimalsInWords, QString &words);
QString NumberToItalianWords(const QString &amountText, bool decimalsInWords);
// Words of a three-digit group (0 to 999); "" for 000.
void ItalianGroupWords(const QString &group, QString &words);
