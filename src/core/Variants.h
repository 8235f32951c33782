#pragma once
#include "core/Currency.h"
#include <QVariant>
#include <stdexcept>

// Null (a QVariant without a value) gives '', 0 or false; any other value gets the
// usual conversion. A text that is no number throws VariantConversionError.
class VariantConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool VarIsNull(const QVariant &v);
QString VarToStrSafe(const QVariant &v);
double VarToFloatSafe(const QVariant &v);
long double VarToExtendedSafe(const QVariant &v);
qint32 VarToIntSafe(const QVariant &v);
Currency VarToCurrSafe(const QVariant &v);
bool VarToBoolSafe(const QVariant &v);
