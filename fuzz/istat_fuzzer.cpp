// The ISTAT index reply: every line read has a month of 1900-2100 and, when given, a finite
// variation within ±100 %; an error stops the reading.
#include "FuzzSupport.h"
#include "calculators/istat/IstatRevaluation.h"
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const QList<IndexLine> lines = ParseIndexFile(fuzz::bytes(data, size), error);
    for (const IndexLine &l : lines) {
        fuzz::check(l.month.isValid() && l.month.day() == 1 && l.month.year() >= 1900 && l.month.year() <= 2100);
        if (l.variation)
            fuzz::check(std::isfinite(*l.variation) && std::fabs(*l.variation) <= 100);
    }
    return 0;
}
