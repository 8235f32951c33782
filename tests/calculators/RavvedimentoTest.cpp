#include "calculators/ravvedimento/Ravvedimento.h"
#include "core/ItalianFormat.h"
#include <gtest/gtest.h>

namespace {
const QString E = QStringLiteral("€ ");
const QDate kDeed(2024, 3, 1);
const QString kOldRegime =
    QString::fromUtf8("Sanzioni per violazioni fino al 31 agosto 2024 (prima del D.Lgs. 87/2024)");
const QString kNewRegime = QString::fromUtf8("Sanzioni per violazioni dal 1° settembre 2024 (D.Lgs. 87/2024)");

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
              (QStringList{
                  "SANZIONE:", "", E + QString::fromUtf8("60,00 = 6% dell'imposta entro il 30° giorno (min. 20 euro)"),
                  kOldRegime, "", "", "INTERESSI:", "", E + "0,07 da 30/03/2024 al 31/03/2024 (1 gg) al 2,5% annuo", "",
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
    EXPECT_EQ(out.lines.mid(6),
              (QStringList{"INTERESSI:", "", E + "2,12 da 01/01/2024 al 01/02/2024 (31 gg) al 2,5% annuo",
                           E + "0,27 da 30/12/2023 al 01/01/2024 (2 gg) al 5% annuo", "", E + "2,40 - Totale interessi",
                           "", "", E + "1.135,70 - TOTALE DA PAGARE"}));
    EXPECT_EQ(out.interest, Currency::fromCents(240));

    // Stamp duty: interest from the deed date.
    out = CalculateStampDutyRavvedimento({QDate(2023, 12, 15), QDate(2024, 1, 10), Currency::fromInt(1000)});
    EXPECT_EQ(
        out.lines,
        (QStringList{"SANZIONI:", "", E + QString::fromUtf8("100,00 = 10% dell'imposta entro il 30° giorno"),
                     kOldRegime, "", "", "INTERESSI:", "", E + "0,62 da 01/01/2024 al 10/01/2024 (9 gg) al 2,5% annuo",
                     E + "2,33 da 15/12/2023 al 01/01/2024 (17 gg) al 5% annuo", "", E + "2,95 - Totale interessi", "",
                     "", E + "1.102,95 - TOTALE DA PAGARE"}));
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

// The penalties of a violation from 1 September 2024 (D.Lgs. 87/2024); an earlier one keeps
// the scales above. A late registration (scale A) is placed by its deed's date, a late
// payment (scale B) by its due date (the date + 29). Tax 1000 euro; days late counted
// from the term's last day. Figures by hand:
// - scale A before: 6 % (min. 20 euro) to d 60, 13,33 % to 120, 15 % to 395, 17,14 % to 760;
// - scale A after (art. 69 DPR 131/1986: 45 % within 30 days late, else 120 %; art. 13
//   c. 1 D.Lgs. 472/1997: 1/10 within 90 days, 1/8 within a year, 1/7 beyond): 4,5 %,
//   12 %, 15 %, 120/7 = 17,142857 % (171,428571 up: 171,43);
// - scale B before: 0,1 % a day to d 44, 1,5 %, 1,67 %, 3,75 %, 4,29 %;
// - scale B after (art. 13 D.Lgs. 471/1997: 25 %, 12,5 % within 90 days, a fifteenth of
//   it a day within 15; reductions 1/10 within 30 days, 1/9 within 90, 1/8 within a year,
//   1/7 beyond): 10 days 12,5 × 10/15 / 10 = 0,8333 % (8,3333 up: 8,34); 1,25 %;
//   12,5/9 = 1,3889 % (13,8889 up: 13,89); 25/8 = 3,125 %; 25/7 = 3,5714 % (35,7143 up: 35,72).
TEST(RavvedimentoTest, RegimeByDeedOrDueDate)
{
    using K = RegistrationKind;
    const QDate deedBefore(2024, 8, 31), deedAfter(2024, 9, 2);
    const QDate dueBefore(2024, 8, 31), dueAfter(2024, 9, 2);
    struct Case {
        K kind;
        QDate date; // deed for scale A, due date for scale B
        int late;
        std::int64_t cents;
        const char *line;
    } const cases[] = {
        {K::Locazione, deedBefore, 10, 6000, "6% dell'imposta entro il 30° giorno (min. 20 euro)"},
        {K::Locazione, deedBefore, 25, 6000, "6% dell'imposta entro il 30° giorno (min. 20 euro)"},
        {K::Locazione, deedBefore, 60, 13330, "13,33% dell'imposta entro il 90° giorno"},
        {K::Locazione, deedBefore, 200, 15000, "15% dell'imposta entro l'anno"},
        {K::Locazione, deedBefore, 500, 17140, "17,14% dell'imposta entro due anni"},
        {K::Locazione, deedAfter, 10, 4500,
         "4,5% dell'imposta (1/10 della sanzione del 45%) entro 30 giorni di ritardo"},
        {K::Locazione, deedAfter, 25, 4500,
         "4,5% dell'imposta (1/10 della sanzione del 45%) entro 30 giorni di ritardo"},
        {K::Locazione, deedAfter, 60, 12000,
         "12% dell'imposta (1/10 della sanzione del 120%) entro 90 giorni di ritardo"},
        {K::Locazione, deedAfter, 200, 15000, "15% dell'imposta (1/8 della sanzione del 120%) entro un anno"},
        {K::Locazione, deedAfter, 500, 17143, "17,14% dell'imposta (1/7 della sanzione del 120%) oltre un anno"},
        {K::Annualita, dueBefore, 10, 1000, "1% dell'imposta entro il 14° giorno (0,1% x giorno)"},
        {K::Annualita, dueBefore, 25, 1500, "1,5% dell'imposta entro il 30° giorno"},
        {K::Annualita, dueBefore, 60, 1670, "1,67% dell'imposta entro il 90° giorno"},
        {K::Annualita, dueBefore, 200, 3750, "3,75% dell'imposta entro l'anno"},
        {K::Annualita, dueBefore, 500, 4290, "4,29% dell'imposta entro i due anni"},
        {K::Annualita, dueAfter, 10, 834, "0,8333% dell'imposta entro il 14° giorno (1/10 di 1/15 del 12,5% x giorno)"},
        {K::Annualita, dueAfter, 25, 1250, "1,25% dell'imposta (1/10 della sanzione del 12,5%) entro il 30° giorno"},
        {K::Annualita, dueAfter, 60, 1389, "1,3889% dell'imposta (1/9 della sanzione del 12,5%) entro il 90° giorno"},
        {K::Annualita, dueAfter, 200, 3125, "3,125% dell'imposta (1/8 della sanzione del 25%) entro un anno"},
        {K::Annualita, dueAfter, 500, 3572, "3,5714% dell'imposta (1/7 della sanzione del 25%) oltre un anno"},
    };
    for (const Case &c : cases) {
        const bool scaleA = c.kind == K::Locazione;
        RegistrationRavvedimentoInput in;
        in.kind = c.kind;
        in.dateLabel = SetupForKind(c.kind).dateLabel;
        in.deed = scaleA ? c.date : c.date.addDays(-29);
        in.payment = in.deed.addDays(29 + c.late);
        in.tax = Currency::fromInt(1000);
        const RavvedimentoOutcome out = CalculateRegistrationRavvedimento(in);
        const std::string what = c.date.toString(Qt::ISODate).toStdString() + " +" + std::to_string(c.late);
        ASSERT_GE(out.lines.size(), 4) << what;
        EXPECT_EQ(out.penalty, Currency::fromCents(c.cents)) << what;
        EXPECT_EQ(out.lines[2], penaltyLine(c.cents * 100, c.line)) << what;
        const bool after = c.date >= QDate(2024, 9, 1);
        EXPECT_EQ(out.lines[3], after ? kNewRegime : kOldRegime) << what;
        if (after && scaleA) {
            EXPECT_EQ(out.lines[4], QString::fromUtf8("Sanzione sull'imposta indicata: con il pagamento annuale si "
                                                      "indica l'imposta della prima annualità (Ris. 56/E/2025)"));
        }
    }

    // 500 days late, interest across 31/12/2024 and 31/12/2025 (2,5 %, 2 %, 1,6 %):
    // deed 02/09/2024, term end 01/10/2024, paid 13/02/2026: 2.5 × 92 / 365 × 1000 =
    // 630.1370, / 100 = 6.3014; 20.0000; 1.6 × 43 / 365 × 1000 = 188.4932, / 100 =
    // 1.8849; 28.1863 up: 28.19.
    RegistrationRavvedimentoInput in{K::Locazione, "Data di stipula del contratto", deedAfter, QDate(2026, 2, 13),
                                     Currency::fromInt(1000)};
    RavvedimentoOutcome out = CalculateRegistrationRavvedimento(in);
    EXPECT_EQ(out.interest, Currency::fromCents(2819));
    EXPECT_EQ(out.lines.mid(9, 3), (QStringList{E + "1,88 da 01/01/2026 al 13/02/2026 (43 gg) al 1,6% annuo",
                                                E + "20,00 da 01/01/2025 al 01/01/2026 (365 gg) al 2% annuo",
                                                E + "6,30 da 01/10/2024 al 01/01/2025 (92 gg) al 2,5% annuo"}));
    EXPECT_EQ(out.lines.last(), E + "1.199,62 - TOTALE DA PAGARE");
    // deed 31/08/2024, term end 29/09/2024, paid 11/02/2026: 2.5 × 94 / 365 × 1000 =
    // 643.8356, / 100 = 6.4384; 20.0000; 1.6 × 41 / 365 × 1000 = 179.7260, / 100 =
    // 1.7973; 28.2357 up: 28.24.
    in.deed = deedBefore;
    in.payment = QDate(2026, 2, 11);
    out = CalculateRegistrationRavvedimento(in);
    EXPECT_EQ(out.interest, Currency::fromCents(2824));
    EXPECT_EQ(out.lines.last(), E + "1.199,64 - TOTALE DA PAGARE");
}

// Within one year: up to the same day of the next year after the due date.
TEST(RavvedimentoTest, ReformedOneYearBoundary)
{
    RegistrationRavvedimentoInput in{RegistrationKind::Locazione, "Data di stipula del contratto", QDate(2024, 9, 2),
                                     QDate(2025, 10, 1), Currency::fromInt(1000)};
    EXPECT_EQ(CalculateRegistrationRavvedimento(in).penalty, Currency::fromInt(150));
    in.payment = QDate(2025, 10, 2);
    EXPECT_EQ(CalculateRegistrationRavvedimento(in).penalty, Currency::fromCents(17143));
}

// Deeds from 13 June 2025: the registration penalty is at least 150 euro within 30 days
// late and 250 euro beyond (art. 69 DPR 131/1986 as amended by D.Lgs. 81/2025), reduced by
// the ravvedimento; a lease without tax (cedolare secca) pays the same fixed amounts.
TEST(RavvedimentoTest, RegistrationMinimumsFromJune2025)
{
    struct Case {
        QDate deed;
        int late;
        int taxEuro;
        std::int64_t cents;
        const char *line;
    } const cases[] = {
        {QDate(2025, 7, 1), 10, 100, 1500, "1/10 della sanzione minima di 150 euro (D.Lgs. 81/2025)"},
        {QDate(2025, 7, 1), 60, 100, 2500, "1/10 della sanzione minima di 250 euro (D.Lgs. 81/2025)"},
        {QDate(2025, 7, 1), 200, 0, 3125, "1/8 della sanzione minima di 250 euro (D.Lgs. 81/2025)"},
        {QDate(2025, 7, 1), 500, 0, 3572, "1/7 della sanzione minima di 250 euro (D.Lgs. 81/2025)"},
        // above the minimum: 12 % of 3000 is 360, more than 250 / 10
        {QDate(2025, 7, 1), 60, 3000, 36000,
         "12% dell'imposta (1/10 della sanzione del 120%) entro 90 giorni di ritardo"},
        // the day before: no minimum
        {QDate(2025, 6, 12), 10, 100, 450,
         "4,5% dell'imposta (1/10 della sanzione del 45%) entro 30 giorni di ritardo"},
    };
    for (const Case &c : cases) {
        RegistrationRavvedimentoInput in{RegistrationKind::Locazione, "Data di stipula del contratto", c.deed,
                                         c.deed.addDays(29 + c.late), Currency::fromInt(c.taxEuro)};
        const RavvedimentoOutcome out = CalculateRegistrationRavvedimento(in);
        ASSERT_GE(out.lines.size(), 5) << c.late;
        EXPECT_EQ(out.penalty, Currency::fromCents(c.cents)) << c.late;
        EXPECT_EQ(out.lines[2], penaltyLine(c.cents * 100, c.line)) << c.late;
        if (c.taxEuro == 0) {
            EXPECT_EQ(out.lines[4], QString::fromUtf8("Imposta non dovuta (cedolare secca): sanzione fissa di 150 euro "
                                                      "entro 30 giorni di ritardo, 250 euro oltre (D.Lgs. 81/2025)"));
        }
    }
}

// Stamp duty (art. 25 DPR 642/1972, 100 %): placed by the deed's date. From 1 September
// 2024 the reductions of art. 13 D.Lgs. 472/1997 as amended: 10 days 100 × 10/15 / 10 =
// 6,6667 % (66,67); beyond a year 1/7 = 14,2857 % (142,86), no 1/6 band any more.
TEST(RavvedimentoTest, StampDutyRegimeByDeedDate)
{
    struct Case {
        QDate deed;
        int days;
        std::int64_t cents;
        const char *line;
    } const cases[] = {
        {QDate(2024, 8, 31), 10, 6600, "6,6% dell'imposta entro il 14° giorno (0,66% x giorno)"},
        {QDate(2024, 8, 31), 500, 14280, "14,28% dell'imposta entro i due anni"},
        {QDate(2024, 8, 31), 800, 16660, "16,66% dell'imposta oltre i due anni (senza notifica d'accertamento)"},
        {QDate(2024, 9, 2), 10, 6667, "6,6667% dell'imposta entro il 14° giorno (1/10 di 1/15 del 100% x giorno)"},
        {QDate(2024, 9, 2), 60, 11112, "11,11% dell'imposta (1/9 della sanzione del 100%) entro il 90° giorno"},
        {QDate(2024, 9, 2), 200, 12500, "12,5% dell'imposta (1/8 della sanzione del 100%) entro un anno"},
        {QDate(2024, 9, 2), 800, 14286, "14,29% dell'imposta (1/7 della sanzione del 100%) oltre un anno"},
    };
    for (const Case &c : cases) {
        const RavvedimentoOutcome out =
            CalculateStampDutyRavvedimento({c.deed, c.deed.addDays(c.days), Currency::fromInt(1000)});
        ASSERT_GE(out.lines.size(), 4) << c.days;
        EXPECT_EQ(out.penalty, Currency::fromCents(c.cents)) << c.days;
        EXPECT_EQ(out.lines[2], penaltyLine(c.cents * 100, c.line)) << c.days;
        EXPECT_EQ(out.lines[3], c.deed.year() == 2024 && c.deed.month() == 8 ? kOldRegime : kNewRegime);
    }
}
