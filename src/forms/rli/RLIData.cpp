/*
 * Converts editor values into the numbers, money and dates of the RLI print, checks tax codes and
 * derives the flat-rate declaration from the lease rows. Missing values become 0 or a null date,
 * whereas text that is not a whole number throws.
 */
#include "forms/rli/RLIData.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "platform/MemTable.h"

int RLITextToInt(const QString &text)
{
    const QString t = TrimControls(text);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Base 10 is fixed, so "010" is 10. A number too large for int also fails here and throws.
    const int v = t.toInt(&ok, 10);
    if (!ok)
        throw RLIConversionError("'" + t.toStdString() + "' non è un numero intero");
    return v;
}

double RLIFloatOrZero(const QVariant &value)
{
    if (VarIsNull(value))
        return 0;
    return VarToFloatSafe(value);
}

Currency RLIAmount(const QVariant &value)
{
    // an amount that is money already keeps its four decimals exactly
    if (!VarIsNull(value) && value.canConvert<Currency>() && value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    // Currency is built from ten-thousandths, with ties going to the even one: 0.03125 becomes
    // 312.5, then 312, that is 0.0312.
    return Currency::fromRaw(RoundHalfEven(static_cast<long double>(RLIFloatOrZero(value)) * 10000.0L));
}

QDate RLIDate(const QVariant &value)
{
    if (VarIsNull(value))
        return {};
    const QDate d = value.toDate();
    return d.isValid() ? d : QDate();
}

QString CheckFiscalCode(const QString &code)
{
    QString c = code;
    c.remove(QLatin1Char(' '));
    c.remove(QLatin1Char('.'));
    c = TrimControls(c);
    // Must come before at(0), which needs a character.
    if (c.isEmpty())
        return {};
    if (c.at(0) >= QLatin1Char('0') && c.at(0) <= QLatin1Char('9'))
        return PartitaIVAError(c);
    return CodiceFiscaleError(c);
}

void AddScalettaRow(MemTable &scaletta, const QVariant &amount, int year)
{
    // No value adds no row, but an amount of 0 does.
    if (VarIsNull(amount))
        return;
    scaletta.appendRecord(
        {{QStringLiteral("anno"), year - 1}, {QStringLiteral("importo"), RLIAmount(amount).toDouble()}});
}

RLIFlatRate RLIExpectedFlatRate(bool someWith, bool someWithout)
{
    // Tested first so that an empty table, with both flags false, gives 3, 1.
    if (!someWith)
        return {3, 1};
    if (someWithout)
        return {2, 3};
    return {1, 2};
}

RLIFlatRate RLIExpectedFlatRate(MemTable &leases)
{
    bool with = false, without = false;
    const int field = leases.fieldIndex(QStringLiteral("Cedolare"));
    for (int r = 0; r < leases.recordCount(); ++r) {
        if (VarToBoolSafe(leases.value(r, field)))
            with = true;
        else
            without = true;
    }
    return RLIExpectedFlatRate(with, without);
}
