#include "core/Currency.h"
#include "core/Variants.h"
#include "platform/MemTable.h"
#include <gtest/gtest.h>

// Pages hand money to the in-memory tables as Currency and read it back with the
// Variant conversions; the table holds it as a number kept to four decimals.
TEST(MoneyInTablesTest, CurrencyValuesGoInAndComeBackExactly)
{
    MemTable t;
    t.addField("importo", FieldType::Currency);
    t.addField("perc", FieldType::Float);
    t.open();
    const Currency amounts[] = {Currency::fromRaw(12345678), Currency::fromRaw(-1), Currency::fromRaw(9000000000000000),
                                Currency::fromCents(10)};
    for (const Currency &c : amounts) {
        ASSERT_TRUE(t.appendRecord({{"importo", QVariant::fromValue(c)}, {"perc", QVariant::fromValue(c)}}));
        EXPECT_EQ(VarToCurrSafe(t.value("importo")).raw(), c.raw());
        EXPECT_EQ(t.value("importo").value<Currency>().raw(), c.raw());
    }
    EXPECT_EQ(Currency::fromDouble(t.sum("importo")).raw(), 12345678 - 1 + 9000000000000000 + 1000);
    EXPECT_TRUE(VarToCurrSafe(QVariant()).isZero());
}
