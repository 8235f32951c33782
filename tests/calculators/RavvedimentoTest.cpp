#include "calculators/ravvedimento/Ravvedimento.h"
#include "core/ItalianFormat.h"
#include <gtest/gtest.h>

namespace {
const QString E = QStringLiteral("€ ");
const QDate kDeed(2024, 3, 1);

RavvedimentoOutcome registration(RegistrationKind kind, int days, Currency tax)
{
    RegistrationRavvedimentoInput in;
    in.kind = kind;
    in.dateLabel = SetupForKind(kind).dateLabel;
    in.deed = kDeed;
    in.payment = kDeed.addDays(days);
    in.tax = tax;
    return CalculateRegistrationRavvedimento(in);
}

RavvedimentoOutcome stampDuty(int days, Currency tax)
{
    return CalculateStampDutyRavvedimento({kDeed, kDeed.addDays(days), tax});
}

QString penaltyLine(std::int64_t penaltyRaw, const char *text)
{
    return FormatEuro(Currency::fromRaw(penaltyRaw)) + " = " + QString::fromUtf8(text);
}

struct BandCase {
    RegistrationKind kind;
    int days;
    std::int64_t taxRaw;
    std::int64_t penaltyRaw;
    const char *line;
};
} // namespace

TEST(RavvedimentoTest, KindSetups)
{
    struct Case {
        RegistrationKind kind;
        const char *label;
        std::int64_t tax; // -1: unchanged
    } cases[] = {
        {RegistrationKind::Comodato, "Data di stipula del contratto o decorrenza se antecendete", 200},
        {RegistrationKind::Locazione, "Data di stipula del contratto", -1},
        {RegistrationKind::Annualita, "Data della cadenza annuale da registrare", -1},
        {RegistrationKind::Proroga, "Data della decorrenza della proroga", -1},
        {RegistrationKind::Risoluzione, "Data della risoluzione del contratto", 67},
        {RegistrationKind::Proposta, "Data della firma della proposta o compromesso", -1},
        {RegistrationKind::Cessione, "Data del subentro", 67},
    };
    for (const Case &c : cases) {
        const RegistrationKindSetup s = SetupForKind(c.kind);
        EXPECT_EQ(s.dateLabel, QString::fromUtf8(c.label));
        if (c.tax < 0)
            EXPECT_FALSE(s.defaultTax.has_value()) << c.label;
        else
            EXPECT_EQ(s.defaultTax, Currency::fromInt(c.tax)) << c.label;
    }
}

TEST(RavvedimentoTest, RegistrationWholeListAndGraceTerm)
{
    // Deed + 29 is the term's last day: nothing due, no amounts.
    RavvedimentoOutcome out = registration(RegistrationKind::Locazione, 29, Currency::fromInt(1000));
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(out.lines, QStringList{QString::fromUtf8(
                             "Niente da pagare perché la registrazione è entro i 30 giorni stabiliti dalla legge")});
    EXPECT_FALSE(out.penalty.has_value());
    EXPECT_FALSE(out.interest.has_value());

    out = registration(RegistrationKind::Locazione, 30, Currency::fromInt(1000));
    EXPECT_EQ(out.lines,
              (QStringList{"SANZIONE:", "",
                           E + QString::fromUtf8("60,00 = 6% dell'imposta entro il 30° giorno (min. 20 euro)"), "", "",
                           "INTERESSI:", "", E + "0,07 da 30/03/2024 al 31/03/2024 (1 gg) al 2,5% annuo", "",
                           E + "0,07 - Totale interessi", "", "", E + "1.060,07 - TOTALE DA PAGARE"}));
    EXPECT_EQ(out.penalty, Currency::fromInt(60));
    EXPECT_EQ(out.interest, Currency::fromCents(7));
}

TEST(RavvedimentoTest, RegistrationBandEdges)
{
    using K = RegistrationKind;
    const BandCase cases[] = {
        // Scale A.
        {K::Locazione, 60, 10000000, 600000, "6% dell'imposta entro il 30° giorno (min. 20 euro)"},
        {K::Locazione, 61, 10000000, 1333000, "13,33% dell'imposta entro il 90° giorno"},
        {K::Locazione, 120, 10000000, 1333000, "13,33% dell'imposta entro il 90° giorno"},
        {K::Locazione, 121, 10000000, 1500000, "15% dell'imposta entro l'anno"},
        {K::Locazione, 395, 10000000, 1500000, "15% dell'imposta entro l'anno"},
        {K::Locazione, 396, 10000000, 1714000, "17,14% dell'imposta entro due anni"},
        {K::Locazione, 760, 10000000, 1714000, "17,14% dell'imposta entro due anni"},
        {K::Locazione, 761, 10000000, 2000000, "20% dell'imposta oltre i due anni"},
        // The minimum of 20 euro in the first band only.
        {K::Locazione, 45, 1000000, 200000, "6% dell'imposta entro il 30° giorno (min. 20 euro)"},
        {K::Locazione, 61, 1000000, 133300, "13,33% dell'imposta entro il 90° giorno"},
        // Free loan and proposal count 10 days more.
        {K::Comodato, 50, 10000000, 600000, "6% dell'imposta entro il 30° giorno (min. 20 euro)"},
        {K::Comodato, 51, 10000000, 1333000, "13,33% dell'imposta entro il 90° giorno"},
        {K::Proposta, 51, 10000000, 1333000, "13,33% dell'imposta entro il 90° giorno"},
        {K::Proposta, 386, 10000000, 1714000, "17,14% dell'imposta entro due anni"},
        // Scale B, no minimum; the per-day percentage in the general text.
        {K::Annualita, 30, 10000000, 10000, "0,1% dell'imposta entro il 14° giorno (0,1% x giorno)"},
        {K::Proroga, 32, 100000, 300, "0,3% dell'imposta entro il 14° giorno (0,1% x giorno)"},
        {K::Risoluzione, 44, 10000000, 150000, "1,5% dell'imposta entro il 14° giorno (0,1% x giorno)"},
        {K::Cessione, 45, 10000000, 150000, "1,5% dell'imposta entro il 30° giorno"},
        {K::Cessione, 60, 10000000, 150000, "1,5% dell'imposta entro il 30° giorno"},
        {K::Cessione, 61, 10000000, 167000, "1,67% dell'imposta entro il 90° giorno"},
        {K::Annualita, 120, 10000000, 167000, "1,67% dell'imposta entro il 90° giorno"},
        {K::Annualita, 121, 10000000, 375000, "3,75% dell'imposta entro l'anno"},
        {K::Annualita, 395, 10000000, 375000, "3,75% dell'imposta entro l'anno"},
        {K::Annualita, 396, 10000000, 429000, "4,29% dell'imposta entro i due anni"},
        {K::Annualita, 760, 10000000, 429000, "4,29% dell'imposta entro i due anni"},
        {K::Annualita, 761, 10000000, 500000, "5% dell'imposta oltre i due anni (senza notifica d'accertamento)"},
        // Rounded up to the cent: 400.0067 × 1.5 % = 6.0001005.
        {K::Proroga, 50, 4000067, 60100, "1,5% dell'imposta entro il 30° giorno"},
        {K::Proroga, 50, 1, 100, "1,5% dell'imposta entro il 30° giorno"},
    };
    for (const BandCase &c : cases) {
        const RavvedimentoOutcome out = registration(c.kind, c.days, Currency::fromRaw(c.taxRaw));
        ASSERT_GE(out.lines.size(), 3) << c.days;
        EXPECT_EQ(out.penalty, Currency::fromRaw(c.penaltyRaw)) << c.days << " " << c.line;
        EXPECT_EQ(out.lines[2], penaltyLine(c.penaltyRaw, c.line)) << c.days;
    }
}

TEST(RavvedimentoTest, StampDutyBandEdges)
{
    struct Case {
        int days;
        std::int64_t penaltyRaw;
        const char *line;
    } cases[] = {
        {1, 66000, "0,66% dell'imposta entro il 14° giorno (0,66% x giorno)"},
        {3, 198000, "1,98% dell'imposta entro il 14° giorno (0,66% x giorno)"},
        {14, 924000, "9,24% dell'imposta entro il 14° giorno (0,66% x giorno)"},
        {15, 1000000, "10% dell'imposta entro il 30° giorno"},
        {30, 1000000, "10% dell'imposta entro il 30° giorno"},
        {31, 1111000, "11,11% dell'imposta entro il 90° giorno"},
        {90, 1111000, "11,11% dell'imposta entro il 90° giorno"},
        {91, 1250000, "12,5% dell'imposta entro l'anno"},
        {365, 1250000, "12,5% dell'imposta entro l'anno"},
        {366, 1428000, "14,28% dell'imposta entro i due anni"},
        {730, 1428000, "14,28% dell'imposta entro i due anni"},
        {731, 1666000, "16,66% dell'imposta oltre i due anni (senza notifica d'accertamento)"},
    };
    for (const Case &c : cases) {
        const RavvedimentoOutcome out = stampDuty(c.days, Currency::fromInt(1000));
        ASSERT_GE(out.lines.size(), 3) << c.days;
        EXPECT_EQ(out.lines[0], "SANZIONI:");
        EXPECT_EQ(out.penalty, Currency::fromRaw(c.penaltyRaw)) << c.days;
        EXPECT_EQ(out.lines[2], penaltyLine(c.penaltyRaw, c.line)) << c.days;
    }
    // No minimum: 0.66 % of 16 euro is 0.1056, rounded up to the cent.
    EXPECT_EQ(stampDuty(1, Currency::fromInt(16)).penalty, Currency::fromCents(11));
}

TEST(RavvedimentoTest, InterestAcrossARateChangeNewestFirst)
{
    // Registration: deed 2023-12-01, term end 2023-12-30, d = 62.
    RegistrationRavvedimentoInput in{RegistrationKind::Locazione, "Data di stipula del contratto", QDate(2023, 12, 1),
                                     QDate(2024, 2, 1), Currency::fromInt(1000)};
    RavvedimentoOutcome out = CalculateRegistrationRavvedimento(in);
    EXPECT_EQ(out.lines.mid(5),
              (QStringList{"INTERESSI:", "", E + "2,12 da 01/01/2024 al 01/02/2024 (31 gg) al 2,5% annuo",
                           E + "0,27 da 30/12/2023 al 01/01/2024 (2 gg) al 5% annuo", "", E + "2,40 - Totale interessi",
                           "", "", E + "1.135,70 - TOTALE DA PAGARE"}));
    EXPECT_EQ(out.interest, Currency::fromCents(240));

    // Stamp duty: interest from the deed date.
    out = CalculateStampDutyRavvedimento({QDate(2023, 12, 15), QDate(2024, 1, 10), Currency::fromInt(1000)});
    EXPECT_EQ(out.lines,
              (QStringList{"SANZIONI:", "", E + QString::fromUtf8("100,00 = 10% dell'imposta entro il 30° giorno"), "",
                           "", "INTERESSI:", "", E + "0,62 da 01/01/2024 al 10/01/2024 (9 gg) al 2,5% annuo",
                           E + "2,33 da 15/12/2023 al 01/01/2024 (17 gg) al 5% annuo", "",
                           E + "2,95 - Totale interessi", "", "", E + "1.102,95 - TOTALE DA PAGARE"}));
    EXPECT_EQ(out.penalty, Currency::fromInt(100));
    EXPECT_EQ(out.interest, Currency::fromCents(295));
}

TEST(RavvedimentoTest, StampDutyNothingDue)
{
    for (int days : {0, -5}) {
        const RavvedimentoOutcome out = stampDuty(days, Currency::fromInt(16));
        EXPECT_TRUE(out.error.isEmpty());
        EXPECT_EQ(out.lines, QStringList{QString::fromUtf8(
                                 "Niente da pagare: la timbratura non è successiva alla data di stipula")});
        EXPECT_FALSE(out.penalty.has_value());
        EXPECT_FALSE(out.interest.has_value());
    }
}

TEST(RavvedimentoTest, ValidationOrder)
{
    const QString label = QString::fromUtf8("Data di stipula del contratto o decorrenza se è antecente");
    const QDate d1(2024, 3, 1), d2(2024, 6, 1);
    const std::optional<Currency> none, tax = Currency::fromInt(100);
    struct RegCase {
        QDate deed, payment;
        std::optional<Currency> tax;
        QString error;
    } reg[] = {
        {QDate(), QDate(), none,
         QString::fromUtf8("Specificare la data di stipula del contratto o decorrenza se è antecente")},
        {d1, QDate(), none, "Specificare la data prevista di registrazione"},
        {d1, d1, none,
         QString::fromUtf8("La data di stipula del contratto o decorrenza se è antecente deve essere precedente a "
                           "quella prevista per la registrazione")},
        {d2, d1, tax,
         QString::fromUtf8("La data di stipula del contratto o decorrenza se è antecente deve essere precedente a "
                           "quella prevista per la registrazione")},
        {d1, d2, none, "Specificare l'importo dell'imposta di registro dovuta"},
    };
    for (const RegCase &c : reg) {
        const RavvedimentoOutcome out =
            CalculateRegistrationRavvedimento({RegistrationKind::Locazione, label, c.deed, c.payment, c.tax});
        EXPECT_EQ(out.error, c.error);
        EXPECT_TRUE(out.lines.isEmpty());
    }
    struct StampCase {
        QDate deed, stamping;
        std::optional<Currency> tax;
        const char *error;
    } stamp[] = {
        {QDate(), QDate(), none, "Specificare la data di stipula"},
        {QDate(), d1, tax, "Specificare la data di stipula"},
        {d1, QDate(), none, "Specificare la data di timbratura della marca da bollo"},
        {d2, d1, none, "Specificare l'importo dell'imposta di bollo"}, // the order of the dates is no error
    };
    for (const StampCase &c : stamp) {
        const RavvedimentoOutcome out = CalculateStampDutyRavvedimento({c.deed, c.stamping, c.tax});
        EXPECT_EQ(out.error, QString::fromUtf8(c.error));
        EXPECT_TRUE(out.lines.isEmpty());
    }
}

TEST(RavvedimentoTest, FiguresBeyondCurrencyGiveAMessageNotAWrappedAmount)
{
    const Currency tax = Currency::fromInt(90000000000000LL);
    const QString tooLarge = QStringLiteral("Importo troppo grande per il calcolo");
    const RavvedimentoOutcome reg = CalculateRegistrationRavvedimento(
        {RegistrationKind::Locazione, "Data di stipula del contratto", QDate(1950, 1, 1), QDate(2024, 1, 1), tax});
    const RavvedimentoOutcome stamp = CalculateStampDutyRavvedimento({QDate(1950, 1, 1), QDate(2024, 1, 1), tax});
    for (const RavvedimentoOutcome &out : {reg, stamp}) {
        EXPECT_EQ(out.error, tooLarge);
        EXPECT_TRUE(out.lines.isEmpty());
        EXPECT_FALSE(out.penalty.has_value());
        EXPECT_FALSE(out.interest.has_value());
    }
}
