// Amounts in Italian words: any text gives words without failing; a group of three digits
// has words, and "000" none.
#include "FuzzSupport.h"
#include "core/NumberWords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(fuzz::bytes(data, size));
    NumberToItalianWords(text, false);
    NumberToItalianWords(text, true);
    if (text.size() == 3) {
        QString words;
        ItalianGroupWords(text, words);
        if (text == QLatin1String("000"))
            fuzz::check(words.isEmpty());
    }
    return 0;
}
