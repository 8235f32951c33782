#include "core/NumberWords.h"
#include "core/ItalianFormat.h"

namespace {
const char *const kUnits[10] = {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"};
const char *const kTeens[9] = {"undici", "dodici",      "tredici",  "quattordici", "quindici",
                               "sedici", "diciassette", "diciotto", "diciannove"};
const char *const kTens[10] = {"",          "dieci",    "venti",    "trenta",  "quaranta",
                               "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};

int digitAt(const QString &s, int i) { return i < s.size() && s.at(i).isDigit() ? s.at(i).digitValue() : 0; }
} // namespace

void ItalianGroupWords(const QString &group, QString &words)
{
    words.clear();
    const int h = digitAt(group, 0), t = digitAt(group, 1), u = digitAt(group, 2);
    const int tu = t * 10 + u;
    if (h == 1)
        words += QStringLiteral("cento");
    else if (h >= 2)
        words += QLatin1String(kUnits[h]) + QStringLiteral("cento");
    if (tu >= 11 && tu <= 19) {
        words += QLatin1String(kTeens[tu - 11]);
        return;
    }
    if (t != 0) {
        words += QLatin1String(kTens[t]);
        if (u == 1 || u == 8)
            words.chop(1);
    }
    if (u != 0)
        words += QLatin1String(kUnits[u]);
}

void NumberToItalianWords(const QString &amountText, bool decimalsInWords, QString &words)
{
    words.clear();
    const int sep = amountText.indexOf(QLatin1Char(','));
    QString i = sep < 0 ? amountText : amountText.left(sep);
    QString d = sep < 0 ? QString() : amountText.mid(sep + 1);
    if (decimalsInWords)
        while (d.size() < 3)
            d.prepend(QLatin1Char('0'));
    while (i.size() > 12 && i.startsWith(QLatin1Char('0')))
        i.remove(0, 1);
    if (i.size() > 12)
        return; // beyond the miliardi: no words rather than wrong ones
    while (i.size() < 12)
        i.prepend(QLatin1Char('0'));
    const QString groups[4] = {i.left(3), i.mid(3, 3), i.mid(6, 3), i.mid(9, 3)};
    static const char *const one[3] = {"unmiliardo", "unmilione", "mille"};
    static const char *const many[3] = {"miliardi", "milioni", "mila"};
    QString w;
    for (int g = 0; g < 3; ++g) {
        ItalianGroupWords(groups[g], w);
        if (!w.isEmpty())
            words += w == QLatin1String("uno") ? QString::fromLatin1(one[g]) : w + QLatin1String(many[g]);
    }
    ItalianGroupWords(groups[3], w);
    words += w;
    if (words.isEmpty())
        words = QStringLiteral("zero");
    if (!d.isEmpty()) {
        words += QLatin1Char('/');
        if (decimalsInWords) {
            ItalianGroupWords(d.left(3), w);
            words += w;
        } else {
            words += d;
        }
    }
}

QString NumberToItalianWords(const QString &amountText, bool decimalsInWords)
{
    QString w;
    NumberToItalianWords(amountText, decimalsInWords, w);
    return w;
}

bool HasItalianWords(Currency amount) { return amount >= Currency() && amount <= Currency::fromCents(99999999999999); }

QString AmountInItalianWords(Currency amount)
{
    if (!HasItalianWords(amount))
        return {};
    return NumberToItalianWords(FormatCurrIt(QStringLiteral("0.00"), amount), false);
}
