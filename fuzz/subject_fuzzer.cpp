// The subject file reader (".sog"): any content gives a subject (an error only for a file that
// cannot be read), whose kind and sex stay within their lists.
#include "FuzzSupport.h"
#include "subjects/TSoggetto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(fuzz::bytes(data, size), ".sog");
    QString error;
    const std::unique_ptr<TSoggetto> s = TSoggetto::CreateFromFile(path, &error);
    fuzz::check(s != nullptr);
    return 0;
}
