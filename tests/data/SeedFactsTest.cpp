/*
 * Opens the database through Tdma and tests the seeded municipality rows from three sides: listed
 * codes against name and province, the province of each row still in force, and the place code
 * that ends up in a computed codice fiscale. The first two tests read dm.tblcomuni directly by row
 * and field name. The last one goes through ComputeCodiceFiscale instead, so it also depends on
 * the way from a place name to its code.
 */
#include "core/Services.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "support/TestSupport.h"
#include <QSet>
#include <gtest/gtest.h>

// The shipped municipality seed against facts known from ISTAT's current list: a code gives
// the municipality's current name and province, across the regions and over the places
// whose first historical name or an abolished province the seed once carried.
namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own dm, opened anew
// in SetUp.
class SeedFacts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date is fixed before the database is opened, so anything that asks Clock for today
        // while opening gets the same day on every run.
        Clock::setToday(QDate(2025, 6, 15));
        dm.OpenDatabase();
    }
    Tdma dm;
};

} // namespace

TEST_F(SeedFacts, CodesGiveTheCurrentNameAndProvince)
{
    struct Fact {
        const char *code, *name, *prov;
    };
    const Fact facts[] = {
        // once under an old name or a province of 1927-45
        {"B733", "CARAVINO", "TO"},
        {"D801", "VILLA DI BRIANO", "CE"},
        {"C556", "CERVIGNANO DEL FRIULI", "UD"},
        {"G596", "PIEDIMONTE MATESE", "CE"},
        {"L379", "TRENTOLA DUCENTA", "CE"},
        {"C868", "COLLERETTO GIACOSA", "TO"},
        {"B963", "CASERTA", "CE"},
        {"A512", "AVERSA", "CE"},
        {"E379", "IVREA", "TO"},
        {"L257", "TORRE DE' BUSI", "BG"},
        // abolished Sardinian provinces
        {"G015", "OLBIA", "SS"},
        {"E441", "LANUSEI", "NU"},
        // changes after ISTAT's list, which the seed keeps
        {"F478", "MONTECOPIOLO", "RN"},
        {"B418", "CALLIANO MONFERRATO", "AT"},
        {"M335", "BELLAGIO", "CO"},
        // the regional capitals
        {"A326", "AOSTA", "AO"},
        {"L219", "TORINO", "TO"},
        {"D969", "GENOVA", "GE"},
        {"F205", "MILANO", "MI"},
        {"L378", "TRENTO", "TN"},
        {"A952", "BOLZANO", "BZ"},
        {"L736", "VENEZIA", "VE"},
        {"L424", "TRIESTE", "TS"},
        {"A944", "BOLOGNA", "BO"},
        {"D612", "FIRENZE", "FI"},
        {"G478", "PERUGIA", "PG"},
        {"A271", "ANCONA", "AN"},
        {"H501", "ROMA", "RM"},
        {"A345", "L'AQUILA", "AQ"},
        {"B519", "CAMPOBASSO", "CB"},
        {"F839", "NAPOLI", "NA"},
        {"A662", "BARI", "BA"},
        {"G942", "POTENZA", "PZ"},
        {"D086", "COSENZA", "CS"},
        {"G273", "PALERMO", "PA"},
        {"C351", "CATANIA", "CT"},
        {"B354", "CAGLIARI", "CA"},
        {"I452", "SASSARI", "SS"},
        {"F979", "NUORO", "NU"},
    };
    SqlTable *t = dm.tblcomuni;
    for (const Fact &f : facts) {
        // findRows returns the matches as a list, so a code seeded twice shows up as size 2, where
        // a search for the first match would hide it.
        const QList<int> rows = t->findRows("cf", QString::fromLatin1(f.code));
        // ASSERT leaves the test at the first code without exactly one row. This keeps rows[0]
        // below from reading an empty list, but the facts after that code are then not checked.
        ASSERT_EQ(rows.size(), 1) << f.code;
        EXPECT_EQ(t->value(rows[0], "comune").toString(), QString::fromUtf8(f.name)) << f.code;
        EXPECT_EQ(t->value(rows[0], "prov").toString(), QLatin1String(f.prov)) << f.code;
        // A Null "al" marks a municipality still in force. A row with the right name and province
        // still fails here if it carries an end value.
        EXPECT_TRUE(t->value(rows[0], "al").isNull()) << f.code << " is a current municipality";
    }
}

TEST_F(SeedFacts, EveryCurrentMunicipalityHasAProvinceIstatUses)
{
    // The province abbreviations of ISTAT's list of Italian municipalities.
    const QSet<QString> istat = {
        "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR", "BS", "BT",
        "BZ", "CA", "CB", "CE", "CH", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EN", "FC", "FE", "FG", "FI", "FM",
        "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE", "LI", "LO", "LT", "LU", "MB", "MC", "ME", "MI", "MN",
        "MO", "MS", "MT", "NA", "NO", "NU", "OR", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR", "PT", "PU",
        "PV", "PZ", "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SU", "SV",
        "TA", "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV"};
    SqlTable *t = dm.tblcomuni;
    int current = 0;
    QStringList wrong;
    for (int r = 0; r < t->recordCount(); ++r) {
        // Both Null and empty text count as "still in force" here, which is looser than the Null
        // asked for in the test above.
        if (!t->value(r, "al").isNull() && !t->value(r, "al").toString().isEmpty())
            continue;
        ++current;
        // The match is exact, so an empty or lower-case province is reported as wrong too.
        if (!istat.contains(t->value(r, "prov").toString()))
            wrong << t->value(r, "cf").toString() + " " + t->value(r, "comune").toString() + " " +
                         t->value(r, "prov").toString();
    }
    // Without this floor the test would pass on an empty table, or on one where each row has
    // ended, since the loop would then find nothing wrong.
    EXPECT_GT(current, 7800);
    // The message gives the full number of wrong rows but spells out only the first twenty.
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << ": " << wrong.mid(0, 20).join(", ").toStdString();
}

TEST_F(SeedFacts, ACodiceFiscaleForSomeoneBornUnderTheCurrentName)
{
    QString cf;
    dm.ComputeCodiceFiscale("Rossi", "Mario", false, QDate(1985, 12, 10), "Caravino", "", cf, "");
    // In the 16 characters, surname and name take positions 0 to 5, birth date and sex 6 to 10,
    // the place 11 to 14 and the check character 15. mid(11, 4) therefore cuts out just the place
    // code.
    EXPECT_EQ(cf.mid(11, 4), "B733");
    // cf is reused, so this call must replace the earlier result: a leftover B733 would fail the
    // next check. The place is given in mixed case, while the seed holds names in capitals.
    dm.ComputeCodiceFiscale("Rossi", "Mario", false, QDate(1985, 12, 10), "Cervignano del Friuli", "", cf, "");
    EXPECT_EQ(cf.mid(11, 4), "C556");
}
