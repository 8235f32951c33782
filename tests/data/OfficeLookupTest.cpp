#include "data/OfficeLookup.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "support/TestSupportCore.h"
#include <gtest/gtest.h>

namespace {
class OfficeLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm.OpenDatabase();
        add("TJA", "ROMA 1");
        add("TKB", "MILANO 2");
    }
    QVariant add(const QString &code, const QString &name)
    {
        SqlTable *t = dm.tblCodeUffici;
        t->append();
        t->setValue("code", code);
        t->setValue("descrizione", name);
        t->post();
        return t->value("id");
    }
    Tdma dm;
};
} // namespace

TEST_F(OfficeLookupTest, FindsTheOfficeByKeyWhereverTheCurrentRecordIs)
{
    SqlTable &t = *dm.tblCodeUffici;
    const QVariant roma = t.value(0, "id");
    t.last(); // the office list moved elsewhere since the choice
    const auto e = FindOfficeById(t, roma);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->code, "TJA");
    EXPECT_EQ(e->description, "ROMA 1");
    EXPECT_EQ(e->desc, "ROMA 1 - TJA");
    EXPECT_EQ(OfficeCodeOrBlank(t, roma), "TJA");
    EXPECT_EQ(t.currentRow(), 1); // reading does not move

    ASSERT_TRUE(LocateOfficeById(t, roma));
    EXPECT_EQ(t.currentRow(), 0);
}

TEST_F(OfficeLookupTest, NoChoiceOrAGoneOfficeGivesABlankCode)
{
    SqlTable &t = *dm.tblCodeUffici;
    const QVariant milano = t.value(1, "id");
    for (const QVariant &id : {QVariant(), QVariant(QStringLiteral("abc")), QVariant(99999)}) {
        EXPECT_FALSE(FindOfficeById(t, id).has_value());
        EXPECT_EQ(OfficeCodeOrBlank(t, id), " ");
        EXPECT_FALSE(LocateOfficeById(t, id));
    }
    t.setCurrentRow(1);
    t.remove();
    EXPECT_EQ(OfficeCodeOrBlank(t, milano), " ");
    t.close();
    EXPECT_EQ(OfficeCodeOrBlank(t, t.isActive() ? milano : QVariant(1)), " "); // closed table
}
