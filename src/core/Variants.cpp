#include "core/Variants.h"
#include "core/ItalianFormat.h"
#include <QDate>
#include <QDateTime>
#include <cmath>

bool VarIsNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

QString VarToStrSafe(const QVariant &v)
{
    if (VarIsNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStrIt(v.toDouble());
    case QMetaType::QDate:
        return FormatDateIt(v.toDate());
    case QMetaType::QDateTime:
        return FormatDateIt(v.toDateTime().date());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    if (v.canConvert<Currency>() && v.typeId() == qMetaTypeId<Currency>())
        return FloatToStrIt(v.value<Currency>().toLongDouble());
    return v.toString();
}

long double VarToExtendedSafe(const QVariant &v)
{
    if (VarIsNull(v))
        return 0;
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().toLongDouble();
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.trimmed().isEmpty())
            throw VariantConversionError("Impossibile convertire il valore \"\" in numero");
        bool ok = false;
        const long double r = StrToFloatIt(s, &ok);
        if (!ok)
            throw VariantConversionError(
                QStringLiteral("Impossibile convertire il valore \"%1\" in numero").arg(s).toStdString());
        return r;
    }
    case QMetaType::QDate:
        return DateToSerial(v.toDate());
    case QMetaType::QDateTime:
        return DateToSerial(v.toDateTime().date());
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw VariantConversionError("Impossibile convertire il valore in numero");
    return d;
}

double VarToFloatSafe(const QVariant &v) { return static_cast<double>(VarToExtendedSafe(v)); }

qint32 VarToIntSafe(const QVariant &v)
{
    if (VarIsNull(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return static_cast<qint32>(v.toLongLong());
    case QMetaType::QString: {
        bool ok = false;
        const int r = v.toString().trimmed().toInt(&ok);
        if (ok)
            return r;
        break;
    }
    default:
        break;
    }
    return static_cast<qint32>(RoundHalfEven(VarToExtendedSafe(v)));
}

Currency VarToCurrSafe(const QVariant &v)
{
    if (VarIsNull(v))
        return {};
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(VarToExtendedSafe(v));
}

bool VarToBoolSafe(const QVariant &v)
{
    if (VarIsNull(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return VarToExtendedSafe(v) != 0;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return VarToExtendedSafe(v) != 0;
}
