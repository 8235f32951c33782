// Windows-1252 text: any bytes decode, and the decoded text encodes back to the same bytes
// (the five bytes the code page leaves undefined included).
#include "FuzzSupport.h"
#include "core/AnsiText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString text = DecodeCp1252(in);
    fuzz::check(text.size() == in.size());
    fuzz::check(EncodeCp1252(text) == in);
    // Any text encodes; what the code page lacks becomes one byte each.
    const QString wide = QString::fromUtf8(in);
    fuzz::check(EncodeCp1252(wide).size() <= wide.size());
    return 0;
}
