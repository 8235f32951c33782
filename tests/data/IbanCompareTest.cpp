// The quick IBAN check against the plain one it replaced, on random and altered texts: the same
// remainder, message, parts, bank, branch and current records for every text.
// PLUVEX_IBAN_CASES sets how many texts (default 100,000), PLUVEX_IBAN_SEED the seed.
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "support/TestSupportCore.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace {
// The check as first written: whole-text upper case and removals, digits as text taken nine at
// a time, searches through the tables' own locate.
namespace plain {
QString normalize(const QString &iban)
{
    QString n = iban.toUpper();
    n.remove(QLatin1Char(' '));
    n.remove(QStringLiteral("IBAN"));
    return n;
}

int remainder(const QString &iban)
{
    const QString n = normalize(iban);
    if (n.isEmpty())
        return 0;
    QString digits;
    for (QChar c : n.mid(4) + n.left(4)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            digits += QString::number(c.unicode() - 'A' + 10);
        else
            return 0;
    }
    qint64 r = 0;
    int pos = 0;
    while (pos < digits.size()) {
        QString chunk = pos == 0 ? QString() : QString::number(r);
        const int take = 9 - int(chunk.size());
        chunk += digits.mid(pos, take);
        pos += take;
        r = chunk.toLongLong() % 97;
    }
    return int(r);
}

QString error(const QString &iban)
{
    const QString n = normalize(iban);
    if (n.startsWith(QLatin1String("IT")) && n.size() != 27)
        return QStringLiteral("I codici IBAN italiani devono avere 27 caratteri");
    if (remainder(iban) == 1)
        return {};
    return QStringLiteral("Codice IBAN non valido");
}

struct Result {
    QString abi, cab, conto, cin, bank, branch, error;
    int bankRow = -2, branchRow = -2;
    bool operator==(const Result &) const = default;
};

void checkIban(Tdma &dm, const QString &iban, Result &out)
{
    out.error = error(iban);
    if (!out.error.isEmpty())
        return;
    const QString n = normalize(iban);
    out.cin = n.mid(4, 1);
    out.abi = n.mid(5, 5);
    out.cab = n.mid(10, 5);
    out.conto = n.mid(15, 12);
    if (!n.startsWith(QLatin1String("IT")))
        return;
    dm.OpenDatabase();
    const QString key = out.abi.startsWith(QLatin1Char('0')) ? out.abi.mid(1) : out.abi;
    if (!dm.tblBanche->locate(QStringLiteral("abi"), key))
        return;
    out.bank = VarToStrSafe(dm.tblBanche->value(QStringLiteral("nome")));
    if (dm.tblAgenzie->locate(QStringLiteral("abi"), out.abi, QStringLiteral("cab"), out.cab))
        out.branch = QStringLiteral("%1 %2 %3 (%4)")
                         .arg(VarToStrSafe(dm.tblAgenzie->value(QStringLiteral("indirizzo"))),
                              VarToStrSafe(dm.tblAgenzie->value(QStringLiteral("cap"))),
                              VarToStrSafe(dm.tblAgenzie->value(QStringLiteral("citta"))),
                              VarToStrSafe(dm.tblAgenzie->value(QStringLiteral("pr"))));
}
} // namespace plain

QString describe(const plain::Result &r)
{
    return QStringList({r.error, r.cin, r.abi, r.cab, r.conto, r.bank, r.branch, QString::number(r.bankRow),
                        QString::number(r.branchRow)})
        .join(QStringLiteral(" | "));
}

// Random texts: valid IBAN of the tables' codes and others, then written or spoiled the way
// people and programs do.
class Texts {
public:
    explicit Texts(quint64 seed) : m_rng(seed) {}

    QString next()
    {
        const int kind = pick(100);
        if (kind < 8)
            return junk(pick(72));
        QString iban = kind < 20 ? validForeign() : kind < 30 ? validItalian(1 + pick(40)) : validItalian(27);
        const int spoil = pick(100);
        if (spoil < 30)
            return iban;
        if (spoil < 40)
            return grouped(iban);
        if (spoil < 48)
            return mixedCase(iban);
        if (spoil < 54)
            return iban.insert(pick(int(iban.size()) + 1),
                               oneOf({"IBAN", "iban", "IBAN ", "ıban", "IBANIBAN", "IIBANBAN"}));
        if (spoil < 58)
            return iban + QString(pick(3) == 0 ? 60 : 1 + pick(4), QLatin1Char(' '));
        if (spoil < 62)
            return (pick(2) ? QStringLiteral("IT") : QString()) + iban.left(pick(int(iban.size()) + 1));
        const int pos = pick(int(iban.size()));
        switch (pick(5)) {
        case 0:
            iban[pos] = strangeChar();
            break;
        case 1:
            iban.remove(pos, 1);
            break;
        case 2:
            iban.insert(pos, strangeChar());
            break;
        case 3:
            if (pos + 1 < iban.size())
                std::swap(iban[pos], iban[pos + 1]);
            break;
        default:
            iban[pos] = kAlphabet[pick(36)];
            break;
        }
        return iban;
    }

    static const char *const kBankKeys[];
    static const char *const kCabs[];
    static const char *const kBranches[][2];

private:
    static constexpr const char *kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    int pick(int n) { return n <= 0 ? 0 : int(m_rng() % quint64(n)); }
    QString oneOf(std::initializer_list<const char *> texts)
    {
        return QString::fromUtf8(texts.begin()[pick(int(texts.size()))]);
    }
    QString chars(int n, int alphabet = 10)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QLatin1Char(kAlphabet[pick(alphabet)]);
        return s;
    }
    QChar strangeChar()
    {
        const char16_t strange[] = {u'/', u'\t',  u'-',   u'.',  u'\0', 0x7f, 0xa0,   0xe9,   0x131,
                                    0xdf, 0xfb00, 0xd800, 0x1c4, u'b',  u'i', 0x212a, 0x3000, u'\n'};
        return QChar(strange[pick(int(std::size(strange)))]);
    }
    QString withCheck(const QString &country, const QString &bban)
    {
        const int r = plain::remainder(country + QStringLiteral("00") + bban);
        return country + QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0')) + bban;
    }
    QString validItalian(int length)
    {
        const int letters = pick(10) == 0 ? 36 : 10; // now and then codes with letters
        QString abi = pick(4) ? QString::fromLatin1(kBankKeys[pick(9)]) : chars(5, letters);
        if (abi.size() == 4 || (abi.size() < 5 && pick(2)))
            abi.prepend(QLatin1Char('0'));
        QString cab = pick(2) ? QString::fromLatin1(kCabs[pick(6)]) : chars(5, letters);
        if (pick(3) == 0) { // a branch of the table
            const int b = pick(6);
            abi = QString::fromLatin1(kBranches[b][0]);
            cab = QString::fromLatin1(kBranches[b][1]);
        }
        QString bban = QLatin1Char(kAlphabet[10 + pick(26)]) + abi + cab + chars(12, pick(5) ? 10 : 36);
        bban = bban.left(std::max(0, length - 4));
        return withCheck(QStringLiteral("IT"), bban);
    }
    QString validForeign()
    {
        const QString country = QString(QLatin1Char(kAlphabet[10 + pick(26)])) + QLatin1Char(kAlphabet[10 + pick(26)]);
        return withCheck(country == QLatin1String("IT") ? QStringLiteral("DE") : country, chars(pick(31), 36));
    }
    QString junk(int n)
    {
        static constexpr char kJunk[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabciInt/";
        QString s;
        for (int i = 0; i < n; ++i)
            s += pick(8) ? QChar(QLatin1Char(kJunk[pick(int(sizeof kJunk) - 1)])) : strangeChar();
        return s;
    }
    QString grouped(const QString &iban)
    {
        QString s = pick(3) == 0 ? QStringLiteral(" ") : QString();
        for (int i = 0; i < iban.size(); i += 4)
            s += iban.mid(i, 4) + QLatin1Char(' ');
        return s;
    }
    QString mixedCase(const QString &iban)
    {
        QString s = iban;
        for (QChar &c : s)
            if (pick(2))
                c = c.toLower();
        return s;
    }

    std::mt19937_64 m_rng;
};
const char *const Texts::kBankKeys[] = {"5428", "1234", "3069", "30692", "", "ABCD", "0", "12", "7601"};
const char *const Texts::kCabs[] = {"11101", "01600", "0160A", "03200", "ZZ9ZZ", "00000"};
const char *const Texts::kBranches[][2] = {{"05428", "11101"}, {"01234", "01600"}, {"03069", "03200"},
                                           {"30692", "0160A"}, {"0ABCD", "ZZ9ZZ"}, {"07601", "00000"}};

class IbanCompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm.OpenDatabase();
        // Keys with and without the leading 0, repeated, empty, in letters, lower case, Null.
        const char *banks[][2] = {{"5428", "PRIMA"},   {"5428", "SECONDA"},    {"05428", "CON LO ZERO"},
                                  {"1234", "BANCA X"}, {"3069", "INTESA"},     {"30692", "CINQUE CIFRE"},
                                  {"", "VUOTA"},       {"ABCD", "LETTERE"},    {"abcd", "MINUSCOLE"},
                                  {"12", "CORTA"},     {nullptr, "SENZA ABI"}, {"7601", nullptr}};
        for (const auto &b : banks)
            add(dm.tblBanche, {{"abi", b[0]}, {"nome", b[1]}});
        const char *branches[][6] = {
            {"05428", "11101", "VIA ROMA 1", "24100", "BERGAMO", "BG"},
            {"05428", "11101", "VIA DOPPIA", "24100", "BERGAMO", "BG"},
            {"01234", "01600", "VIA C", "20121", "MILANO", "MI"},
            {"01234", "0160a", "VIA MINUSCOLA", nullptr, nullptr, nullptr},
            {"01234", "01600 ", "VIA BLANK", "1", "2", "3"},
            {"03069", "03200", "PIAZZA", nullptr, "ROMA", "RM"},
            {"30692", "0160A", "CON LETTERA", "00100", "ROMA", "RM"},
            {"0ABCD", "ZZ9ZZ", "LETTERE", "1", "X", "Y"},
            {"012", "", "CORTA", "", "", ""},
            {"07601", nullptr, "SENZA CAB", "", "", ""},
            {"07601", "00000", nullptr, nullptr, nullptr, nullptr},
        };
        for (const auto &a : branches)
            add(dm.tblAgenzie,
                {{"abi", a[0]}, {"cab", a[1]}, {"indirizzo", a[2]}, {"cap", a[3]}, {"citta", a[4]}, {"pr", a[5]}});
    }
    void add(SqlTable *t, const QList<QPair<QString, const char *>> &values)
    {
        t->append();
        for (const auto &v : values)
            if (v.second)
                t->setValue(v.first, QString::fromUtf8(v.second));
        t->post();
    }
    Tdma dm;
};
} // namespace

TEST_F(IbanCompareTest, QuickCheckAnswersAsThePlainOne)
{
    const qint64 cases = qEnvironmentVariableIsSet("PLUVEX_IBAN_CASES")
                             ? qEnvironmentVariable("PLUVEX_IBAN_CASES").toLongLong()
                             : 100000;
    const quint64 seed =
        qEnvironmentVariableIsSet("PLUVEX_IBAN_SEED") ? qEnvironmentVariable("PLUVEX_IBAN_SEED").toULongLong() : 35;
    Texts texts(seed);
    std::mt19937_64 rng(seed ^ 0x5eed);
    qint64 valid = 0, banks = 0, branches = 0, failures = 0;
    for (qint64 i = 0; i < cases && failures < 10; ++i) {
        // Now and then the tables change, so the look-up must follow them.
        if (i % 5000 == 4999) {
            const int row = int(rng() % quint64(dm.tblBanche->recordCount()));
            dm.tblBanche->setCurrentRow(row);
            if (rng() % 2) {
                dm.tblBanche->setValue(QStringLiteral("nome"), QStringLiteral("NOME %1").arg(i));
                dm.tblBanche->post();
            } else {
                add(dm.tblBanche, {{"abi", Texts::kBankKeys[rng() % 9]}, {"nome", "AGGIUNTA"}});
            }
        }
        const QString text = texts.next();
        const int bankAt = int(rng() % quint64(dm.tblBanche->recordCount()));
        const int branchAt = int(rng() % quint64(dm.tblAgenzie->recordCount()));

        plain::Result quick;
        dm.tblBanche->setCurrentRow(bankAt);
        dm.tblAgenzie->setCurrentRow(branchAt);
        dm.CheckIBAN(text, quick.abi, quick.cab, quick.conto, quick.cin, quick.bank, quick.branch, quick.error);
        quick.bankRow = dm.tblBanche->currentRow();
        quick.branchRow = dm.tblAgenzie->currentRow();

        plain::Result expected;
        dm.tblBanche->setCurrentRow(bankAt);
        dm.tblAgenzie->setCurrentRow(branchAt);
        plain::checkIban(dm, text, expected);
        expected.bankRow = dm.tblBanche->currentRow();
        expected.branchRow = dm.tblAgenzie->currentRow();

        const bool same = quick == expected && IbanRemainder(text) == plain::remainder(text) &&
                          IbanError(text) == plain::error(text) && NormalizeIban(text) == plain::normalize(text);
        if (!same) {
            ++failures;
            ADD_FAILURE() << "text \"" << text.toStdString() << "\" case " << i
                          << "\n quick: " << describe(quick).toStdString() << " rem " << IbanRemainder(text)
                          << "\n plain: " << describe(expected).toStdString() << " rem " << plain::remainder(text);
        }
        valid += expected.error.isEmpty();
        banks += !expected.bank.isEmpty();
        branches += !expected.branch.isEmpty();
    }
    // The texts reach every path: valid and not, with and without a bank and a branch.
    EXPECT_GT(valid, cases / 4);
    EXPECT_GT(banks, cases / 20);
    EXPECT_GT(branches, cases / 50);
    std::printf("%lld texts: %lld valid, %lld with bank, %lld with branch\n", qlonglong(cases), qlonglong(valid),
                qlonglong(banks), qlonglong(branches));
}
