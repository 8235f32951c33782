#include "core/ItalianFormat.h"
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Decimal digits of a value: digits without leading zeros, and the position of the
// decimal point (number of integer digits; may be <= 0).
struct Decimal {
    bool negative = false;
    QString digits; // empty means zero
    int point = 0;
};

Decimal toDecimal(long double value, int significant)
{
    Decimal d;
    if (value == 0.0L)
        return d;
    d.negative = value < 0;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, std::fabs(value));
    QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(QLatin1Char('e'));
    const QString mant = s.left(e);
    const int exp = s.mid(e + 1).toInt();
    for (QChar c : mant)
        if (c.isDigit())
            d.digits.append(c);
    d.point = exp + 1;
    while (d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.negative = false;
    return d;
}

Decimal currencyDecimal(Currency value)
{
    Decimal d;
    std::int64_t raw = value.raw();
    if (raw == 0)
        return d;
    d.negative = raw < 0;
    unsigned long long a = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    QString s = QString::number(a);
    d.digits = s;
    d.point = int(s.size()) - 4;
    while (d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    // strip leading zeros (when |value| < 1)
    while (d.digits.startsWith(QLatin1Char('0'))) {
        d.digits.remove(0, 1);
        d.point -= 1;
    }
    return d;
}

// Rounds d to the given number of decimals, half away from zero.
void roundDecimals(Decimal &d, int decimals)
{
    if (d.digits.isEmpty())
        return;
    const int keep = d.point + decimals; // digits to keep
    if (keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits.clear();
        d.negative = false;
        return;
    }
    const bool up = d.digits.at(keep).digitValue() >= 5;
    QString kept = d.digits.left(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0) {
            int v = kept.at(i).digitValue();
            if (v == 9) {
                kept[i] = QLatin1Char('0');
                --i;
            } else {
                kept[i] = QChar('0' + v + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            d.point += 1;
        }
    }
    while (kept.endsWith(QLatin1Char('0')))
        kept.chop(1);
    while (kept.startsWith(QLatin1Char('0'))) {
        kept.remove(0, 1);
        d.point -= 1;
    }
    d.digits = kept;
    if (d.digits.isEmpty())
        d.negative = false;
}

QString groupThousands(const QString &intPart)
{
    QString out;
    const int n = int(intPart.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(QLatin1Char('.'));
        out.append(intPart.at(i));
    }
    return out;
}

struct Section {
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool thousands = false;
    bool hasDigits = false;
};

Section parseSection(const QString &p)
{
    Section s;
    bool seenDigit = false, seenPoint = false;
    QString pendingLiteral;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int j = p.indexOf(c, i + 1);
            const QString lit = p.mid(i + 1, (j < 0 ? p.size() : j) - i - 1);
            (seenDigit ? s.suffix : s.prefix).append(lit);
            i = j < 0 ? p.size() : j;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenDigit = true;
            s.hasDigits = true;
            if (!s.suffix.isEmpty()) // a literal between placeholders: keep it out of the way
                s.suffix.clear();
            if (seenPoint) {
                ++s.maxDec;
                if (c == QLatin1Char('0'))
                    s.minDec = s.maxDec;
            } else if (c == QLatin1Char('0')) {
                ++s.minInt;
            } else if (s.minInt > 0) {
                ++s.minInt;
            }
            continue;
        }
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c == QLatin1Char(',')) {
            s.thousands = true;
            continue;
        }
        (seenDigit ? s.suffix : s.prefix).append(c);
    }
    return s;
}

// Splits "pos;neg;zero" at the ";" that stand outside quoted literals.
QStringList splitSections(const QString &pattern)
{
    QStringList out{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out.append(QString());
            continue;
        }
        out.last().append(c);
    }
    return out;
}

QString formatDecimal(const QString &pattern, Decimal d)
{
    const QStringList sections = splitSections(pattern);
    Section sec = parseSection(sections.value(0));
    const bool negative = d.negative;
    roundDecimals(d, sec.maxDec);
    bool useMinus = d.negative;
    if (d.digits.isEmpty() && sections.size() >= 3 && !sections.at(2).isEmpty()) {
        sec = parseSection(sections.at(2));
        useMinus = false;
    } else if (negative && !d.digits.isEmpty() && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        sec = parseSection(sections.at(1));
        roundDecimals(d, sec.maxDec);
        useMinus = false;
    }
    if (!sec.hasDigits)
        return sec.prefix + sec.suffix;
    QString intPart, decPart;
    if (d.point > 0) {
        intPart = d.digits.left(d.point);
        while (intPart.size() < d.point)
            intPart.append(QLatin1Char('0'));
        decPart = d.digits.mid(d.point);
    } else {
        decPart = QString(-d.point, QLatin1Char('0')) + d.digits;
    }
    while (intPart.size() < sec.minInt)
        intPart.prepend(QLatin1Char('0'));
    while (decPart.size() < sec.minDec)
        decPart.append(QLatin1Char('0'));
    if (decPart.size() > sec.maxDec)
        decPart.truncate(sec.maxDec);
    if (sec.thousands)
        intPart = groupThousands(intPart);
    QString out = sec.prefix + intPart;
    if (!decPart.isEmpty())
        out += QLatin1Char(',') + decPart;
    out += sec.suffix;
    if (useMinus)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString FloatToStrIt(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    Decimal d = toDecimal(value, 15);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString out;
    if (d.point > 15 || d.point < -3) {
        out = d.digits.left(1);
        if (d.digits.size() > 1)
            out += QLatin1Char(',') + d.digits.mid(1);
        out += QLatin1Char('E') + QString::number(d.point - 1);
    } else if (d.point <= 0) {
        out = QStringLiteral("0,") + QString(-d.point, QLatin1Char('0')) + d.digits;
    } else {
        QString intPart = d.digits.left(d.point);
        while (intPart.size() < d.point)
            intPart.append(QLatin1Char('0'));
        out = intPart;
        if (d.digits.size() > d.point)
            out += QLatin1Char(',') + d.digits.mid(d.point);
    }
    if (d.negative)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString FormatFloatIt(const QString &pattern, long double value)
{
    if (!std::isfinite(value))
        return FloatToStrIt(value);
    return formatDecimal(pattern, toDecimal(value, 18));
}

QString FormatCurrIt(const QString &pattern, Currency value) { return formatDecimal(pattern, currencyDecimal(value)); }

QString FormatEuro(Currency value) { return FormatCurrIt(QStringLiteral("\"€ \",0.00"), value); }

QString FormatEuro(long double value)
{
    // An amount is shown from its four-decimal value, so that 200,005 and 9000,045 round
    // alike whatever their binary form; beyond that range there are no cents left to round.
    if (std::isfinite(value) && std::fabs(value) < 922337203685477.0L)
        return FormatEuro(Currency::fromDouble(value));
    return FormatFloatIt(QStringLiteral("\"€ \",0.00"), value);
}

long double StrToFloatIt(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(QStringLiteral("€"));
    t = t.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool good = false;
    long double v = 0;
    if (!t.isEmpty()) {
        const QByteArray b = t.toLatin1();
        const char *first = b.constData();
        const char *last = first + b.size();
        if (*first == '+')
            ++first;
        auto [ptr, ec] = std::from_chars(first, last, v);
        // "nan", "inf" and "infinity" read as doubles but are no numbers to a user; nor is a
        // value that no double holds (it would turn into infinity on the way).
        good = ec == std::errc() && ptr == last && std::isfinite(v) &&
               std::fabs(v) <= static_cast<long double>(std::numeric_limits<double>::max());
    }
    if (ok)
        *ok = good;
    return good ? v : 0;
}

QString FormatDateIt(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormatDateCompact(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QDate ParseDateIt(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool a = false, b = false, c = false;
    const int d = parts[0].toInt(&a), m = parts[1].toInt(&b), y = parts[2].toInt(&c);
    if (!a || !b || !c)
        return {};
    return QDate(y, m, d);
}

QString ItalianMonthName(int month, bool capital)
{
    static const char *names[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                  "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    if (month < 1 || month > 12)
        return {};
    QString n = QString::fromLatin1(names[month - 1]);
    if (capital)
        n[0] = n[0].toUpper();
    return n;
}

double DateToSerial(const QDate &date) { return static_cast<double>(QDate(1899, 12, 30).daysTo(date)); }

QDate SerialToDate(double serial) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial))); }
