#include "calculators/sale/SaleTaxes.h"
#include <gtest/gtest.h>

namespace {
Currency eur(const char *text) { return Currency::fromDouble(std::stold(text)); }

SaleTaxInput priceBase(int seller, int property, const char *price)
{
    SaleTaxInput in;
    in.seller = seller;
    in.property = property;
    in.base = sbPrice;
    in.amount = eur(price);
    return in;
}

using Rows = QList<SaleTaxRow>;
Rows rows(std::initializer_list<std::pair<const char *, const char *>> list)
{
    Rows r;
    for (const auto &[d, v] : list)
        r.append({QString::fromUtf8(d), eur(v)});
    return r;
}

std::string show(const Rows &r)
{
    std::string s;
    for (const SaleTaxRow &row : r)
        s += row.desc.toStdString() + "=" + std::to_string(row.imp.toDouble()) + "; ";
    return s;
}
} // namespace

TEST(SaleTaxes, RowsForEverySellerAndProperty)
{
    const Rows privateMain =
        rows({{"Imposta di registro", "2000"}, {"Imposta ipotecaria", "50"}, {"Imposta catastale", "50"}});
    const Rows privateOther =
        rows({{"Imposta di registro", "9000"}, {"Imposta ipotecaria", "50"}, {"Imposta catastale", "50"}});
    auto builder = [](const char *vatText, const char *vat) {
        return rows({{"Imposta di registro", "200"},
                     {"Imposta ipotecaria", "50"},
                     {"Imposta catastale", "50"},
                     {vatText, vat},
                     {"Imposta di bollo", "230"},
                     {"Tassa ipotecaria", "35"},
                     {"Tributo voltura", "55"}});
    };
    const Rows companyLuxury = rows({{"Imposta di registro", "200"},
                                     {"Imposta ipotecaria", "200"},
                                     {"Imposta catastale", "200"},
                                     {"IVA al 22%", "22000"}});
    struct Case {
        int seller, property;
        Rows expected;
    } cases[] = {
        {0, 0, privateMain},
        {0, 1, privateOther},
        {0, 2, privateOther},
        {0, 3, privateOther},
        {1, 0, builder("IVA al 4%", "4000")},
        {1, 1, builder("IVA al 10%", "10000")},
        {1, 2, builder("IVA al 22%", "22000")},
        {1, 3, builder("IVA al 22%", "22000")},
        {2, 0, privateMain},
        {2, 1, privateOther},
        {2, 2, companyLuxury},
        {2, 3, companyLuxury},
        {3, 0, privateMain},
        {3, 1, privateOther},
        {3, 2, companyLuxury},
        {3, 3, companyLuxury},
    };
    for (const Case &c : cases) {
        const SaleTaxResult r = ComputeSaleTaxes(priceBase(c.seller, c.property, "100000"));
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.rows, c.expected) << "seller " << c.seller << " property " << c.property << ": " << show(r.rows);
    }
}

TEST(SaleTaxes, RegistrationMinimumOnlyForPrivateSellers)
{
    struct Case {
        int seller, property;
        const char *base, *registration;
    } cases[] = {
        {0, 0, "10000", "1000"},                                                               // 2 % is 200
        {0, 3, "10000", "1000"},                                                               // 9 % is 900
        {0, 0, "50000", "1000"},                                                               // exactly the minimum
        {0, 0, "50000.5", "1000.01"}, {0, 1, "11111.12", "1000.0008"}, {2, 0, "10000", "200"}, // companies: no minimum
        {3, 1, "10000", "900"},
    };
    for (const Case &c : cases) {
        const SaleTaxResult r = ComputeSaleTaxes(priceBase(c.seller, c.property, c.base));
        ASSERT_FALSE(r.rows.isEmpty());
        EXPECT_EQ(r.rows[0].imp, eur(c.registration)) << c.seller << " " << c.base;
    }
}

TEST(SaleTaxes, TaxableBaseByKind)
{
    // Rendita: (rendita + 5 %) × the multiplier of the property and category.
    struct Case {
        int property, category;
        const char *amount, *base;
    } rendita[] = {
        {0, 0, "500", "57750"},       {0, 5, "500", "57750"}, // main home: 110 whatever the category
        {1, 4, "500", "63000"},       {2, 6, "500", "63000"}, // other homes: 120
        {3, 0, "500", "63000"},       {3, 3, "500", "63000"}, // A, C: 120
        {3, 1, "500", "31500"},       {3, 5, "500", "31500"}, // A/10, D: 60
        {3, 4, "500", "21420"},       {3, 6, "500", "21420"}, // C/1, E: 40.8
        {3, 2, "500", "73500"},                               // B: 140
        {3, 4, "123.45", "5288.598"},
    };
    for (const Case &c : rendita) {
        SaleTaxInput in{0, c.property, sbRendita, c.category, eur(c.amount), 0, {}};
        EXPECT_EQ(ComputeSaleTaxes(in).base, eur(c.base)) << c.property << " " << c.category;
    }
    // Cadastral value and price are taken as they are, the category does not matter.
    EXPECT_EQ(ComputeSaleTaxes({0, 3, sbCadastralValue, -1, eur("80000.55"), 0, {}}).base, eur("80000.55"));
    EXPECT_EQ(ComputeSaleTaxes({2, 3, sbPrice, 4, eur("80000.55"), 0, {}}).base, eur("80000.55"));
}

TEST(SaleTaxes, WorkedExamples)
{
    // Private seller, main home on a rendita of 500, category A.
    SaleTaxResult r = ComputeSaleTaxes({0, 0, sbRendita, 0, eur("500"), 0, {}});
    EXPECT_EQ(r.rows,
              rows({{"Imposta di registro", "1155"}, {"Imposta ipotecaria", "50"}, {"Imposta catastale", "50"}}));
    // Rendita 300: 2 % of 34650 is 693, under the minimum.
    r = ComputeSaleTaxes({0, 0, sbRendita, 0, eur("300"), 0, {}});
    EXPECT_EQ(r.base, eur("34650"));
    EXPECT_EQ(r.rows[0].imp, eur("1000"));
    // Builder within five years, main home at 200000: seven rows, 8620 in all.
    r = ComputeSaleTaxes(priceBase(1, 0, "200000"));
    Currency total;
    for (const SaleTaxRow &row : r.rows)
        total += row.imp;
    EXPECT_EQ(r.rows.size(), 7);
    EXPECT_EQ(r.rows[3], (SaleTaxRow{"IVA al 4%", eur("8000")}));
    EXPECT_EQ(total, eur("8620"));
}

TEST(SaleTaxes, Brokerage)
{
    // On a price base the fee is worked out on the price itself.
    SaleTaxInput in = priceBase(3, 2, "200000");
    in.brokerage = 3;
    SaleTaxResult r = ComputeSaleTaxes(in);
    EXPECT_TRUE(r.error.isEmpty());
    ASSERT_EQ(r.rows.size(), 6);
    EXPECT_EQ(r.rows.mid(4), rows({{"Imponibile mediazione", "6000"}, {"IVA su mediazione", "1320"}}));

    // Other bases need the sale price; without it the tax rows stay and the fee is missing.
    in = {0, 0, sbRendita, 0, eur("500"), 3, {}};
    r = ComputeSaleTaxes(in);
    EXPECT_EQ(r.error, "Per calcolare la mediazione dovete indicare il prezzo di vendita dopo la mediazione");
    EXPECT_EQ(r.rows.size(), 3);
    in.salePrice = eur("150000");
    r = ComputeSaleTaxes(in);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.rows.mid(3), rows({{"Imponibile mediazione", "4500"}, {"IVA su mediazione", "990"}}));
    in.base = sbCadastralValue;
    in.amount = eur("90000");
    EXPECT_EQ(ComputeSaleTaxes(in).rows[3].imp, eur("4500"));

    // No brokerage: no fee rows, and no price needed.
    in.brokerage = 0;
    in.salePrice = {};
    r = ComputeSaleTaxes(in);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.rows.size(), 3);

    // Four-decimal amounts: 2 % of 1234.5678 is 24.691356 -> 24.6914, whose VAT 5.432108 -> 5.4321.
    in = priceBase(2, 0, "1234.5678");
    in.brokerage = 2;
    r = ComputeSaleTaxes(in);
    EXPECT_EQ(r.rows.mid(3), rows({{"Imponibile mediazione", "24.6914"}, {"IVA su mediazione", "5.4321"}}));
}

TEST(SaleTaxes, ValidationInOrder)
{
    struct Case {
        SaleTaxInput in;
        const char *error;
    } cases[] = {
        {{-1, -1, -1, -1, {}, 0, {}}, "La tipologia del venditore deve essere selezionata"},
        {{0, -1, -1, -1, {}, 0, {}}, "La tipologia d'immobile deve essere selezionata"},
        {{0, 0, -1, -1, eur("1"), 0, {}}, "La base del calcolo deve essere selezionata"},
        {{0, 0, sbCadastralValue, -1, {}, 0, {}}, "Il valore catastale deve essere indicato"},
        {{0, 0, sbPrice, -1, {}, 0, {}}, "Il prezzo/valore immobile deve essere indicato"},
        {{0, 0, sbRendita, -1, {}, 0, {}}, "La rendita catastale non rivalutata dell'immobile deve essere indicata"},
        {{0, 0, sbRendita, -1, eur("500"), 0, {}}, "La categoria catastale deve essere indicata"},
        {{0, 0, sbRendita, 7, eur("500"), 3, {}}, "La categoria catastale deve essere indicata"},
    };
    for (const Case &c : cases) {
        const SaleTaxResult r = ComputeSaleTaxes(c.in);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.rows.isEmpty()) << c.error;
    }
}
