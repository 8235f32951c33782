#include "data/IdentifierChecks.h"

namespace {
const QString kMonthLetters = QStringLiteral("ABCDEHLMPRST");
const QString kOmocodia = QStringLiteral("LMNPQRSTUV");
const QString kConsonants = QStringLiteral("BCDFGHJKLMNPQRSTVWXYZ");
// Values of 0-9 / A-Z in the odd positions of the codice fiscale.
const int kOddValues[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                            20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

QString asciiUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// Letters A-Z of a name; accented letters count as their plain letter, everything else drops.
QString nameLetters(const QString &name)
{
    const QString decomposed = asciiUpper(TrimControls(name).normalized(QString::NormalizationForm_D));
    QString r;
    for (QChar c : decomposed)
        if (isUpper(c))
            r += c;
    return r;
}

// Two characters that must both be digits.
bool twoDigits(const QString &s, int from, int &value)
{
    if (s.size() < from + 2 || !isDigit(s[from]) || !isDigit(s[from + 1]))
        return false;
    value = (s[from].unicode() - '0') * 10 + (s[from + 1].unicode() - '0');
    return true;
}
} // namespace

QString TrimControls(const QString &text)
{
    int b = 0;
    int e = int(text.size());
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

QChar CodiceFiscaleCheckLetter(const QString &text)
{
    int sum = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int v;
        if (isDigit(c))
            v = (i % 2 == 0) ? kOddValues[c.unicode() - '0'] : c.unicode() - '0';
        else if (isUpper(c))
            v = (i % 2 == 0) ? kOddValues[c.unicode() - 'A'] : c.unicode() - 'A';
        else
            v = -1;
        sum += v;
    }
    const int r = ((sum % 26) + 26) % 26;
    return QChar('A' + r);
}

QString CodiceFiscaleError(const QString &cf)
{
    QString s = TrimControls(cf);
    if (s.isEmpty())
        return {};
    if (s.size() != 16)
        return QStringLiteral("La lunghezza del codice fiscale non è corretta");
    s = asciiUpper(s);
    for (QChar c : s)
        if (!isDigit(c) && !isUpper(c))
            return QStringLiteral("Il codice fiscale contiene dei caratteri non validi");
    if (CodiceFiscaleCheckLetter(s.left(15)) != s[15])
        return QStringLiteral("Il codice di controllo del codice fiscale non corrisponde. ");
    return {};
}

QString UndoOmocodia(const QString &cf)
{
    QString s = cf;
    for (int pos : {6, 7, 9, 10, 12, 13, 14}) {
        if (pos >= s.size())
            break;
        const int k = int(kOmocodia.indexOf(s[pos]));
        if (k >= 0)
            s[pos] = QChar('0' + k);
    }
    return s;
}

CodiceFiscaleInfo ReadCodiceFiscale(const QString &cf, const QDate &today)
{
    CodiceFiscaleInfo info;
    const QString s = UndoOmocodia(asciiUpper(TrimControls(cf)));
    info.placeCode = s.mid(11, 4);
    int day = 0;
    if (!twoDigits(s, 9, day))
        return info;
    info.female = day > 40;
    if (info.female)
        day -= 40;
    const int month = s.size() > 8 ? int(kMonthLetters.indexOf(s[8])) + 1 : 0;
    int year = 0;
    if (month < 1 || !twoDigits(s, 6, year))
        return info;
    // Two year digits: the latest century that does not put the birth after today.
    const int century = today.year() - today.year() % 100;
    const QDate recent(century + year, month, day);
    info.birthDate = recent.isValid() && recent <= today ? recent : QDate(century - 100 + year, month, day);
    if (!info.birthDate.isValid())
        info.birthDate = QDate();
    return info;
}

QString BuildCodiceFiscale(const QString &cognome, const QString &nome, bool female, const QDate &birthDate,
                           const QString &placeCode)
{
    if (!birthDate.isValid() || placeCode.isEmpty())
        return {};
    auto split = [](const QString &letters, QString &consonants, QString &vowels) {
        for (QChar c : letters)
            (kConsonants.contains(c) ? consonants : vowels) += c;
    };
    QString cc, cv, nc, nv;
    split(nameLetters(cognome), cc, cv);
    split(nameLetters(nome), nc, nv);
    // Padded to three even for a name without letters, so the code keeps its length.
    const QString surname = (cc + cv + QStringLiteral("XXX")).left(3);
    QString first = nc + nv + QStringLiteral("XXX");
    if (nc.size() >= 4)
        first.remove(1, 1); // 1st, 3rd and 4th consonant
    first = first.left(3);
    const QString code = surname + first + QStringLiteral("%1").arg(birthDate.year() % 100, 2, 10, QLatin1Char('0')) +
                         kMonthLetters[birthDate.month() - 1] +
                         QStringLiteral("%1").arg(birthDate.day() + (female ? 40 : 0), 2, 10, QLatin1Char('0')) +
                         placeCode;
    return code + CodiceFiscaleCheckLetter(code);
}

QString PartitaIVAError(const QString &piva)
{
    const QString s = TrimControls(piva);
    if (s.isEmpty())
        return {};
    if (s.size() != 11)
        return QStringLiteral("La lunghezza della partita IVA non è corretta.");
    for (QChar c : s)
        if (!isDigit(c))
            return QStringLiteral("La partita IVA deve contenere solo cifre.");
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = s[i].unicode() - '0';
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int dd = 2 * d;
            sum += dd > 9 ? dd - 9 : dd;
        }
    }
    const int check = (10 - sum % 10) % 10;
    if (check != s[10].unicode() - '0')
        return QStringLiteral("Il codice di controllo della partita IVA non corrisponde.");
    return {};
}

QString NormalizeIban(const QString &iban)
{
    QString n = iban.toUpper();
    n.remove(QLatin1Char(' '));
    n.remove(QStringLiteral("IBAN"));
    return n;
}

int IbanRemainder(const QString &iban)
{
    const QString n = NormalizeIban(iban);
    if (n.isEmpty())
        return 0;
    QString digits;
    digits.reserve(n.size() * 2);
    for (QChar c : n.mid(4) + n.left(4)) {
        if (isDigit(c))
            digits += c;
        else if (isUpper(c))
            digits += QString::number(c.unicode() - 'A' + 10);
        else
            return 0; // not a number: never valid
    }
    // Nine characters at a time: the remainder so far, then as many further digits.
    qint64 remainder = 0;
    int pos = 0;
    QString chunk;
    while (pos < digits.size()) {
        chunk = pos == 0 ? QString() : QString::number(remainder);
        const int take = 9 - int(chunk.size());
        chunk += digits.mid(pos, take);
        pos += take;
        remainder = chunk.toLongLong() % 97;
    }
    return int(remainder);
}

QString IbanError(const QString &iban)
{
    if (IbanRemainder(iban) == 1)
        return {};
    const QString n = NormalizeIban(iban);
    if (n.startsWith(QLatin1String("IT")) && n.size() != 27)
        return QStringLiteral("I codici IBAN italiani devono avere 27 caratteri");
    return QStringLiteral("Codice IBAN non valido");
}

IbanParts SplitIban(const QString &n) { return {n.mid(4, 1), n.mid(5, 5), n.mid(10, 5), n.mid(15, 12)}; }

QString BankKeyOfAbi(const QString &abi) { return abi.startsWith(QLatin1Char('0')) ? abi.mid(1) : abi; }
