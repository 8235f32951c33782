// Italian number and date texts and format patterns: parsing never gives a value that is not
// a finite number, a date is valid or none, and any pattern formats any number.
#include "FuzzSupport.h"
#include "calculators/desk/DeskCalculator.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include "core/Variants.h"
#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    bool ok = false;
    const long double v = StrToFloatIt(text, &ok);
    fuzz::check(std::isfinite(v) && (ok || v == 0));
    if (const std::optional<double> d = ParseDisplayNumber(text))
        fuzz::check(std::isfinite(*d));
    try {
        fuzz::check(std::isfinite(VarToFloatSafe(QVariant(text))));
    } catch (const VariantConversionError &) {
    }
    const QDate date = ParseDateIt(text);
    fuzz::check(!date.isValid() || ParseDateIt(FormatDateIt(date)) == date);

    // The text as a pattern, applied to a value taken from the input's first bytes.
    double x = 1234.5;
    if (size >= sizeof(double))
        std::memcpy(&x, data, sizeof(double));
    if (text.size() <= 64) {
        FormatFloatIt(text, x);
        FormatFloatIt(text, -0.005);
        FormatCurrIt(text, Currency::fromRaw(std::int64_t(size) * 123456789));
    }
    FloatToStrIt(x);
    FormatEuro(static_cast<long double>(x));
    return 0;
}
