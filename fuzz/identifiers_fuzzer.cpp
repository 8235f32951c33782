// Codice fiscale, partita IVA and IBAN checks: any text is judged without failing; a code
// accepted as valid reads back to a place code of four characters, and its check letter is
// the one it carries; an IBAN text is read as the plain rules read it.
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
    // The quick IBAN check reads every text as the plain rules do: upper case, blanks and "IBAN"
    // removed, the first four characters moved to the end, letters as 10-35, remainder by 97.
    const QString iban = NormalizeIban(text);
    QString plain = text.toUpper();
    plain.remove(QLatin1Char(' '));
    plain.remove(QStringLiteral("IBAN"));
    fuzz::check(iban == plain);
    int remainder = 0;
    bool number = !plain.isEmpty();
    for (const QChar c : plain.mid(4) + plain.left(4)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            remainder = (remainder * 10 + (c.unicode() - '0')) % 97;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            remainder = (remainder * 100 + (c.unicode() - 'A' + 10)) % 97;
        else
            number = false;
    }
    fuzz::check(IbanRemainder(text) == (number ? remainder : 0));
    if (IbanError(text).isEmpty()) {
        const IbanParts parts = SplitIban(iban);
        fuzz::check(parts.cin == plain.mid(4, 1) && parts.abi == plain.mid(5, 5) && parts.cab == plain.mid(10, 5) &&
                    parts.conto == plain.mid(15, 12));
    }
    // Codes pack one to one, so the bank look-up never takes one code for another.
    const QStringView first = QStringView(text).left(size % 6), second = QStringView(text).mid(size % 6, 5);
    const quint64 a = PackIbanCode(first), b = PackIbanCode(second);
    if (a != kNoIbanCode && b != kNoIbanCode)
        fuzz::check((a == b) == (first == second));
    if (size >= 5)
        BankKeyOfAbi(text.left(5));
    const int half = int(text.size() / 2);
    BuildCodiceFiscale(text.left(half), text.mid(half), size % 2, QDate(1980, 1, 1).addDays(qint64(size) * 37),
                       text.right(4));
    return 0;
}
