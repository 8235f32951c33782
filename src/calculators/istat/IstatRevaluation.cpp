#include "calculators/istat/IstatRevaluation.h"
#include "core/ItalianFormat.h"
#include "core/Rounding.h"
#include <QStringList>
#include <cmath>

Currency RevalueRent(Currency rent, int percent, double variation)
{
    const long double c = rent.toLongDouble();
    const Currency a = Currency::fromDouble(c + c * percent * static_cast<long double>(variation) / 10000.0L);
    return Currency::fromDouble(RoundUpToCents(a.toLongDouble()));
}

bool IsCumulativeMonth(const QDate &month, const QDate &today)
{
    if (!month.isValid() || !today.isValid())
        return false;
    const QDate first(month.year(), month.month(), 1);
    const long double days = std::fabs(static_cast<long double>(first.daysTo(today)));
    return std::floor(days / 365.25L) >= 1;
}

QList<IstatStep> RevalueCumulative(Currency rent, int percent, const QDate &month,
                                   const std::function<std::optional<double>(const QDate &)> &variationOf)
{
    QList<IstatStep> steps;
    Currency current = rent;
    QDate m(month.year(), month.month(), 1);
    // The same month year after year; a missing one ends the table.
    for (std::optional<double> v = variationOf(m); v.has_value(); m = m.addYears(1), v = variationOf(m)) {
        IstatStep s;
        s.month = m;
        s.variation = *v;
        s.before = current;
        s.after = RevalueRent(current, percent, *v);
        current = s.after;
        steps.append(s);
        if (steps.size() > 200)
            break;
    }
    return steps;
}

QString CumulativeLine(const IstatStep &step, int percent)
{
    return QStringLiteral("%1 = %2 + (%3% di %4%) - %5 - %6")
        .arg(FormatEuro(step.after), FormatEuro(step.before), QString::number(percent),
             FormatFloatIt(QStringLiteral("0.00"), step.variation), ItalianMonthName(step.month.month()),
             QString::number(step.month.year()));
}

QList<IndexLine> ParseIndexFile(const QByteArray &text, QString &error)
{
    error.clear();
    QList<IndexLine> out;
    QString all = QString::fromUtf8(text);
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString l = lines.at(i).trimmed();
        if (l.isEmpty())
            break;
        const QStringList f = l.split(QLatin1Char(';'));
        const QString where = QStringLiteral("Riga %1 (\"%2\"): ").arg(i + 1).arg(l.left(60));
        bool okYear = false, okMonth = false;
        const int year = f.value(0).trimmed().toInt(&okYear);
        const int month = f.value(1).trimmed().toInt(&okMonth);
        if (!okYear || !okMonth) {
            error = where + QStringLiteral("anno o mese non numerico");
            break;
        }
        if (year < 1900 || year > 2100 || month < 1 || month > 12) {
            error = where + QStringLiteral("anno o mese fuori dall'intervallo ammesso");
            break;
        }
        IndexLine line;
        line.month = QDate(year, month, 1);
        const QString t = f.value(4).trimmed();
        if (!t.isEmpty()) {
            QString n = t;
            n.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double v = n.toDouble(&ok);
            // "nan" and "inf" read as doubles but are no variation.
            if (!ok || n.count(QLatin1Char('.')) > 1 || !std::isfinite(v)) {
                error = where + QStringLiteral("variazione non valida");
                break;
            }
            if (std::fabs(v) > 100) {
                error = where + QStringLiteral("variazione fuori dall'intervallo ammesso");
                break;
            }
            line.variation = v;
        }
        out.append(line);
    }
    return out;
}
