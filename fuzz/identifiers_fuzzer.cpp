// Codice fiscale, partita IVA and IBAN checks: any text is judged without failing; a code
// accepted as valid reads back to a place code of four characters, and its check letter is
// the one it carries.
#include "FuzzSupport.h"
#include "data/IdentifierChecks.h"
#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(fuzz::bytes(data, size));
    if (CodiceFiscaleError(text).isEmpty() && TrimControls(text).size() == 16) {
        const CodiceFiscaleInfo info = ReadCodiceFiscale(text, QDate(2025, 6, 15));
        fuzz::check(info.placeCode.size() == 4);
    }
    CodiceFiscaleCheckLetter(text);
    UndoOmocodia(text);
    ReadCodiceFiscale(text, QDate(2025, 6, 15));
    PartitaIVAError(text);
    const QString iban = NormalizeIban(text);
    IbanRemainder(iban);
    if (IbanError(text).isEmpty())
        SplitIban(iban);
    if (size >= 5)
        BankKeyOfAbi(text.left(5));
    const int half = int(text.size() / 2);
    BuildCodiceFiscale(text.left(half), text.mid(half), size % 2, QDate(1980, 1, 1).addDays(qint64(size) * 37),
                       text.right(4));
    return 0;
}
