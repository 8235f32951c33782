#include "forms/rli/RLIQuadroA.h"
#include <QDate>
#include <gtest/gtest.h>

namespace {
struct LayoutCase {
    int kind;
    bool date, amount, proroga, subentro, annualita, cedolare, rineg;
    const char *dateCaption;
    const char *amountCaption; // "" kept
};
} // namespace

TEST(RLIQuadroATest, EveryKindOfFulfilmentEnablesItsControls)
{
    const LayoutCase cases[] = {
        {1, false, false, false, false, true, true, false, "Data di fine proroga", "Corrispettivo cessione"},
        {2, true, false, true, false, false, true, false, "Data di fine proroga", ""},
        {3, true, true, false, false, false, true, false, "Data di cessione", "Corrispettivo cessione"},
        {4, true, true, false, false, false, false, false, "Data di risoluzione", "Corrispettivo risoluzione"},
        {5, false, false, false, false, false, false, false, "Data", "Corrispettivo cessione"},
        {6, true, false, false, true, false, true, false, "Data di subentro", "Corrispettivo cessione"},
        {7, true, true, false, false, false, false, false, "Data di risoluzione", "Corrispettivo risoluzione"},
        {8, true, true, false, false, false, true, true, "Data di fine canone rinegoziato", "Canone rinegoziato"},
    };
    for (const LayoutCase &c : cases) {
        const auto l = RLIFulfilmentLayoutFor(c.kind);
        ASSERT_TRUE(l.has_value()) << c.kind;
        EXPECT_EQ(l->dateOn, c.date) << c.kind;
        EXPECT_EQ(l->amountOn, c.amount) << c.kind;
        EXPECT_EQ(l->prorogaOn, c.proroga) << c.kind;
        EXPECT_EQ(l->subentroOn, c.subentro) << c.kind;
        EXPECT_EQ(l->annualitaOn, c.annualita) << c.kind;
        EXPECT_EQ(l->cedolareOn, c.cedolare) << c.kind;
        EXPECT_EQ(l->rinegOn, c.rineg) << c.kind;
        EXPECT_EQ(l->dateCaption, QString::fromUtf8(c.dateCaption)) << c.kind;
        EXPECT_EQ(l->amountCaption, QString::fromUtf8(c.amountCaption)) << c.kind;
    }
    for (int k : {0, 9, -1})
        EXPECT_FALSE(RLIFulfilmentLayoutFor(k).has_value()) << k;
}

TEST(RLIQuadroATest, DisabledFieldsAreNotCarriedIntoThePrint)
{
    RLIFulfilmentValues typed;
    typed.tipologiaProroga = 2;
    typed.tipologiaSubentro = 4;
    typed.cedolareSecca = 1;
    typed.tardiva = "3";
    typed.cdc = true;
    typed.annualita = 2014;
    typed.inizioRineg = QDate(2024, 1, 1);
    typed.dataAdempimento = QDate(2024, 5, 1);
    typed.corrispettivo = 1500.0;
    typed.codiceUfficio = "TJA";
    typed.anno = 2013;
    typed.serie = "3T";
    typed.numero = "123456";
    typed.sottonumero = "001";
    typed.codiceIdentificativo = "ABC";
    typed.stipulaRineg = QDate(2023, 12, 1);

    typed.kind = 2; // extension: an amount and renegotiation dates typed under other kinds stay out
    RLIFulfilmentValues v = RLICarriedFulfilment(typed);
    EXPECT_FALSE(v.corrispettivo.isValid());
    EXPECT_FALSE(v.inizioRineg.isValid());
    EXPECT_FALSE(v.stipulaRineg.isValid());
    EXPECT_FALSE(v.annualita.isValid());
    EXPECT_FALSE(v.tipologiaSubentro.isValid());
    EXPECT_EQ(v.tipologiaProroga.toInt(), 2);
    EXPECT_EQ(v.dataAdempimento.toDate(), QDate(2024, 5, 1));
    EXPECT_EQ(v.cedolareSecca.toInt(), 1);
    // the registration being updated and the late year always travel
    EXPECT_EQ(v.codiceUfficio, "TJA");
    EXPECT_EQ(v.anno.toInt(), 2013);
    EXPECT_EQ(v.serie, "3T");
    EXPECT_EQ(v.numero, "123456");
    EXPECT_EQ(v.sottonumero, "001");
    EXPECT_EQ(v.codiceIdentificativo, "ABC");
    EXPECT_EQ(v.tardiva, "3");
    EXPECT_TRUE(v.cdc);

    typed.kind = 8;
    v = RLICarriedFulfilment(typed);
    EXPECT_EQ(v.corrispettivo.toDouble(), 1500.0);
    EXPECT_EQ(v.inizioRineg.toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(v.stipulaRineg.toDate(), QDate(2023, 12, 1));
    EXPECT_FALSE(v.tipologiaProroga.isValid());

    typed.kind = 5;
    v = RLICarriedFulfilment(typed);
    EXPECT_EQ(v.cedolareSecca.toInt(), 0);
    EXPECT_FALSE(v.dataAdempimento.isValid());

    typed.kind = 1;
    v = RLICarriedFulfilment(typed);
    EXPECT_EQ(v.annualita.toInt(), 2014);
    EXPECT_FALSE(v.corrispettivo.isValid());
}

TEST(RLIQuadroATest, QuadroETabFollowsTheParticularCases)
{
    EXPECT_FALSE(RLIQuadroEShown(QVariant()));
    EXPECT_FALSE(RLIQuadroEShown(0));
    EXPECT_TRUE(RLIQuadroEShown(1));
    EXPECT_FALSE(RLIQuadroEShown(2));
    EXPECT_TRUE(RLIQuadroEShown(3));
}
