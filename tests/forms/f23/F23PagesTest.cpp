/*
 * Drives the two F23 pages, the step-by-step wizard and the single form, by setting widgets,
 * moving between steps and triggering actions, then compares the fields that reach the print
 * recorder. Questions and file dialogs are answered from lists in test::messages() and
 * test::dialogs(), so an answer has to be set before the step that asks. Messages pile up in the
 * shown list, which tests clear before they count again. The pages work on the reference tables
 * behind the global dma, so it is opened before a page is built and deleted after the page is
 * gone.
 */
#include "core/InputError.h"
#include "core/NumberEdit.h"
#include "core/TextLimit.h"
#include "core/Variants.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "forms/common/F24PageParts.h"
#include "forms/common/OfficeLookupCombo.h"
#include "forms/f23/F23.h"
#include "forms/f23/F23Fill.h"
#include "forms/f23/F23GenericoPage.h"
#include "forms/f23/F23ImmobiliariPage.h"
#include "forms/f23/F23Recorder.h"
#include "forms/rli/RLIWidgets.h"
#include "platform/GridFooter.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/RadioGroup.h"
#include "platform/VerticalGrid.h"
#include "platform/Wizard.h"
#include "subjects/SubjectGrids.h"
#include "subjects/TSoggetto.h"
#include "support/PageRules.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Takes whole euros, while money() below takes cents: euro(67) is € 67,00 and money(750) is €
// 7,50.
Currency euro(int units) { return Currency::fromInt(units); }
// Wrapped in a QVariant because the amount boxes and the table cells take their values in that
// form.
QVariant money(qint64 cents) { return QVariant::fromValue(Currency::fromCents(cents)); }

// Reference data with two offices; the print reads the office chosen on the page.
class F23PagesTest : public ::testing::Test {
protected:
    // The order matters: MILANO 2 is posted last and stays the current row of the office table,
    // and that is the office the wizard's office page proposes by itself. Tests that expect "TKB"
    // without choosing an office depend on it.
    void SetUp() override
    {
        dma = new Tdma;
        dma->OpenDatabase();
        roma = addOffice("TJA", "ROMA 1");
        milano = addOffice("TKB", "MILANO 2");
    }
    void TearDown() override
    {
        // The print data is a global, so it is emptied here to keep one test's form out of the
        // next. The pages are locals of the test bodies and are already destroyed when dma is
        // deleted.
        F23Data = {};
        delete dma;
        dma = nullptr;
    }
    // Returns the id of the posted row, the value the office boxes hold, and not the code that is
    // printed. The new row stays current, which moves the table's cursor for whoever reads it
    // next.
    QVariant addOffice(const QString &code, const QString &name)
    {
        SqlTable *t = dma->tblCodeUffici;
        t->append();
        t->setValue("code", code);
        t->setValue("descrizione", name);
        t->post();
        return t->value("id");
    }
    // Fills the rows whose names end in n: "4" for the first subject's grid, "5" for the second's.
    // The values agree with each other, as the code check requires: in the tax code, 70C05 stands
    // for 5 March 1970, with the day left as it is for a man. The state of birth is left empty,
    // since the subject check does not ask for it.
    static void fillPerson(VerticalGrid *g, const QString &n)
    {
        auto set = [&](const char *stem, const QVariant &v) { g->rowByName(QLatin1String(stem) + n)->setValue(v); };
        set("cxNome", "MARIO");
        set("cxCognome", "ROSSI");
        set("cxSesso", 1);
        set("cxNatoil", QDate(1970, 3, 5));
        set("cxComunen", "ROMA");
        set("cxProvn", "RM");
        set("cxCF", "RSSMRA70C05H501J");
    }
    // Gives the text of each message in the shown list, questions included, oldest first.
    // Saved-file notices are kept in a separate list and do not appear here.
    QStringList errors() const
    {
        QStringList out;
        for (const MessageRequest &m : test::messages().shown)
            out << m.text;
        return out;
    }
    // Ids of the two offices from SetUp, to be set as the value of an office box.
    QVariant roma, milano;
};

// Reads the number from the end of the active page's object name: "JvWizardInteriorPage17" gives
// 17. A name without a number there would give 0, which no test expects.
int activeNumber(const F23ImmobiliariPage &p)
{
    return p.JvWizard2->activePage()->objectName().mid(QStringLiteral("JvWizardInteriorPage").size()).toInt();
}

} // namespace

// Walks the route of a free loan longer than a year, taxed for its first year: pages 13, 14, 15,
// 17, 18, 19, 20, 22, 21 and 30. Page 21 comes after 22 because the route follows the wizard's own
// order and not the numbers.
TEST_F(F23PagesTest, WizardFreeLoanRunPrintsItsFieldsWithThePagesOwnOffice)
{
    F23ImmobiliariPage p;
    p.resize(1000, 650);
    p.show();
    f23test::RecordingPrints rec;

    // next() returns false when the page's check refuses, and the wizard stays where it is.
    EXPECT_FALSE(p.JvWizard2->next()); // no type chosen
    EXPECT_EQ(errors(), QStringList{"Scegliere il tipo di registrazione"});
    p.cxRadioGroup9->setItemIndex(f23FreeLoan);
    // Since 1/9/2020 the F24 carries private deeds: the F23 says so and offers it; "No" goes on
    // (an office's deed may still ask for the F23).
    test::messages().answers = {1};
    // Answers are button indexes, so 1 is the second button, "No". The count of two below is the
    // earlier refusal plus this question.
    ASSERT_TRUE(p.JvWizard2->next());
    ASSERT_EQ(errors().size(), 2);
    EXPECT_TRUE(errors().last().startsWith(QStringLiteral("Dal 1° settembre 2020")));
    test::messages().shown.clear();
    EXPECT_EQ(activeNumber(p), 14);
    // Index 1 is the longer duration, which brings in page 15 with the kind of tax; index 0 would
    // skip that page and preset no code.
    p.cxRadioGroup10->setItemIndex(1);
    ASSERT_TRUE(p.JvWizard2->next());
    p.cxRadioGroup11->setItemIndex(0); // first year
    ASSERT_TRUE(p.JvWizard2->next());
    // The code was preset by the choice on page 15, where first year gives "115T"; nobody typed
    // it.
    EXPECT_EQ(p.cxf23cod->text(), "115T");
    EXPECT_EQ(activeNumber(p), 17);
    EXPECT_EQ(p.JvWizard2->titleLabel()->text().contains("LOCATORE"), true);

    // Page 17: incomplete, then a person whose code Enter on the code row checks.
    EXPECT_FALSE(p.JvWizard2->next());
    // Fills the whole person and then empties one row, so that the refusal that follows can only
    // come from the missing sex.
    fillPerson(p.cxVerticalGrid2, "4");
    p.cxVerticalGrid2->rowByName("cxSesso4")->setValue(QVariant()); // no sex: incomplete
    EXPECT_FALSE(p.JvWizard2->next());
    p.cxVerticalGrid2->rowByName("cxSesso4")->setValue(1);
    VerticalGridRow *cf = p.cxVerticalGrid2->rowByName("cxCF4");
    p.cxVerticalGrid2->setFocusedRow(cf);
    QTest::keyClick(cf->keyWidget(), Qt::Key_Return);
    EXPECT_EQ(activeNumber(p), 18);

    // Page 18: a company whose code is a partita IVA.
    p.cxTipoSog5->setItemIndex(1);
    // Choosing a company hides the first name and turns the place of birth into the registered
    // office; the rows keep their names, so they are still found by "cxComunen5".
    EXPECT_TRUE(p.cxVerticalGrid3->rowByName("cxNome5")->isHidden());
    EXPECT_EQ(p.cxVerticalGrid3->rowByName("cxComunen5")->caption(), "Comune della sede legale");
    auto set5 = [&](const char *name, const QVariant &v) { p.cxVerticalGrid3->rowByName(name)->setValue(v); };
    set5("cxCognome5", "ACME SRL");
    set5("cxComunen5", "MILANO");
    set5("cxProvn5", "MI");
    // The last digit is the check digit. For 0123456789 the digits in odd places add up to 20 and
    // the doubled even ones, less 9 when above 9, to 23; 43 needs a 7 to reach the next ten, but
    // the code ends in 0. In 01234560017 the sums are 12 and 11, and 23 plus the final 7 makes 30.
    set5("cxCF5", "01234567890");
    EXPECT_FALSE(p.JvWizard2->next());
    EXPECT_EQ(errors().last(),
              "Correggere il campo \"Codice fiscale\": il codice di controllo della partita IVA non corrisponde.");
    set5("cxCF5", "01234560017");
    ASSERT_TRUE(p.JvWizard2->next());

    EXPECT_EQ(activeNumber(p), 19);
    EXPECT_FALSE(p.cxCheckBox3->isHidden()); // first year: the 109T option is offered
    // The three amounts of this run are 120,00, 10,00 and 7,50, which make the printed total of €
    // 137,50.
    p.cxf23imp->setValue(money(12000));
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 20);
    p.cxImp964t->setValue(money(1000));
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 22);
    p.cxf23sanzione->setValue(money(750));
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 21);                               // no references for a first year, no variation
    EXPECT_EQ(p.cxUff->value(), dma->tblCodeUffici->value("id")); // the current office
    // Chooses the office that is not current in the table. Together with the cursor move before
    // finish(), this proves that the print looks up the page's choice: reading the current row
    // would give "TKB" instead of "TJA".
    p.cxUff->setValue(roma);
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 30);
    p.cxBanca->setText("BANCA");
    p.cxABI->setText("03069");
    p.cxedConcessionario->setText("CONC");
    dma->tblCodeUffici->last(); // the office list moved elsewhere meanwhile
    ASSERT_TRUE(p.JvWizard2->finish());

    // The print runs once and sends 62 fields, empty boxes included, so a field left out shows up
    // in the count.
    ASSERT_EQ(rec.prints, 1);
    ASSERT_EQ(rec.fields.size(), 62);
    // An empty box is expected as one space, not as an empty string. The date is split into day,
    // month and year without leading zeros. Rows are packed: the 109T option was not ticked, so
    // 964T takes row 2, 671T row 3, and row 4 is blank.
    const QList<QPair<const char *, QString>> expected = {{"f23_cognome4", "ROSSI"},
                                                          {"f23_nome4", "MARIO"},
                                                          {"f23_giornon4", "5"},
                                                          {"f23_mesen4", "3"},
                                                          {"f23_annon4", "1970"},
                                                          {"f23_sesso4", "M"},
                                                          {"f23_cf4", "RSSMRA70C05H501J"},
                                                          {"f23_cognome5", "ACME SRL"},
                                                          {"f23_nome5", " "},
                                                          {"f23_comunen5", "MILANO"},
                                                          {"f23_cf5", "01234560017"},
                                                          {"f23_importototale", QString::fromUtf8("€ 137,50")},
                                                          {"f23_uffreg", "TJA"},
                                                          {"f23_causale", "RP"},
                                                          {"f23_annoreg", " "},
                                                          {"f23_numreg", " "},
                                                          {"f23_banca", "BANCA"},
                                                          {"f23_abi", "03069"},
                                                          {"f23_concessionario", "CONC"},
                                                          {"f23_codice1", "115T"},
                                                          {"f23_importo1", QString::fromUtf8("€ 120,00")},
                                                          {"f23_codice2", "964T"},
                                                          {"f23_codice3", "671T"},
                                                          {"f23_importo3", QString::fromUtf8("€ 7,50")},
                                                          {"f23_codice4", " "},
                                                          {"f23_descrizione1", " "},
                                                          {"f23_subcodice", " "}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(rec.value(name), value) << name;
}

// Uses one page for two runs with a restart between them, so the second run also shows that
// nothing of the first is left behind.
TEST_F(F23PagesTest, WizardPurchaseProposalAndContractChange)
{
    F23ImmobiliariPage p;
    // These two functions stand in for the registration-tax page. The first one's 1 means land,
    // which selects index 1 on page 50 and leads to code "105T"; the second supplies the € 300,00
    // printed in the 109T row.
    p.registrationObjectOfSale = [] { return 1; };
    p.registration109TAmount = [] { return money(30000); };
    f23test::RecordingPrints rec;
    p.cxRadioGroup9->setItemIndex(f23PurchaseProposal);
    test::messages().answers = {1}; // the F24 offered: "No"
    ASSERT_TRUE(p.JvWizard2->next());
    test::messages().shown.clear();
    EXPECT_EQ(activeNumber(p), 17);
    EXPECT_EQ(p.JvWizardInteriorPage17->title(), "Dati del VENDITORE");
    // Both grids are filled before moving on, because the checks of pages 17 and 18 run one after
    // the other in the two next() calls below.
    fillPerson(p.cxVerticalGrid2, "4");
    fillPerson(p.cxVerticalGrid3, "5");
    ASSERT_TRUE(p.JvWizard2->next());
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 50);
    EXPECT_EQ(p.rgF23OggettoVendita->itemIndex(), 1); // from the registration-tax page
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(p.cxf23cod->text(), "105T");
    // For a purchase proposal the 109T row is not optional: the box is ticked for the user and
    // hidden, while its amount stays visible.
    EXPECT_TRUE(p.cxCheckBox3->isChecked());
    EXPECT_TRUE(p.cxCheckBox3->isHidden());
    EXPECT_FALSE(p.cx109T_F23->isHidden()); // kept shown on entering page 19 after page 50
    p.cxf23imp->setValue(money(20000));
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 22);
    // The penalty page accepts empty boxes; they simply give no row on the form.
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 21);
    ASSERT_TRUE(p.JvWizard2->next());
    ASSERT_TRUE(p.JvWizard2->finish());
    EXPECT_EQ(rec.value("f23_codice1"), "105T");
    EXPECT_EQ(rec.value("f23_codice2"), "109T");
    EXPECT_EQ(rec.value("f23_importo2"), QString::fromUtf8("€ 300,00"));
    // The proposal carries no causale, unlike the free loan, which prints "RP".
    EXPECT_EQ(rec.value("f23_causale"), " ");
    EXPECT_EQ(rec.value("f23_uffreg"), "TKB"); // the office page took the current office

    // Restart, confirmed: everything typed goes, the penalty, fees, code and variation too.
    p.cxf23sanzione->setValue(money(100));
    // These boxes are filled from the code although their pages are not the active one, so the
    // restart has to clear values wherever they are and not just on the pages of the last route.
    p.cxImp964t->setValue(money(200));
    p.cxedVar->setText("Variazione contrattuale dal 1/1/2024");
    p.cxAnno->setText("2020");
    test::messages().answers = {0}; // "Sì"
    ASSERT_TRUE(p.JvWizard2->start());
    EXPECT_EQ(activeNumber(p), 13);
    EXPECT_TRUE(p.cxf23sanzione->isNull());
    EXPECT_TRUE(p.cxImp964t->isNull());
    EXPECT_TRUE(p.cxf23imp->isNull());
    EXPECT_TRUE(p.cx109T_F23->isNull());
    EXPECT_EQ(p.cxf23cod->text(), "");
    // The variation text goes back to its opening words, ready for a date, and not to an empty
    // box.
    EXPECT_EQ(p.cxedVar->text(), "Variazione contrattuale dal ");
    EXPECT_EQ(p.cxAnno->text(), "");
    EXPECT_EQ(p.cxRadioGroup9->itemIndex(), -1);
    // This choice returns to index 1, while the registration type above returns to no choice at
    // all.
    EXPECT_EQ(p.cxRadioGroup12->itemIndex(), 1);
    EXPECT_FALSE(p.cxCheckBox3->isChecked());
    EXPECT_TRUE(p.cxVerticalGrid2->rowByName("cxCognome4")->isNull());
    EXPECT_TRUE(p.cxVerticalGrid2->rowByName("cxStaton4")->isNull());

    // A contractual change: code and amount preset, references and variation asked.
    rec.fields.clear();
    // The recorder is emptied first, so that the values checked at the end belong to the second
    // print.
    p.cxRadioGroup9->setItemIndex(f23ContractChange);
    test::messages().answers = {1}; // the F24 offered: "No"
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(p.cxf23cod->text(), "109T");
    // The preset amount is compared as a currency, through the safe conversion, because the box
    // holds a QVariant.
    EXPECT_EQ(VarToCurrSafe(p.cxf23imp->value()), euro(67));
    fillPerson(p.cxVerticalGrid2, "4");
    fillPerson(p.cxVerticalGrid3, "5");
    ASSERT_TRUE(p.JvWizard2->next());
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 19);
    EXPECT_TRUE(p.cx109T_F23->isHidden());
    // Goes from page 19 to 22, as a contract change has no page 20, and the next call goes on to
    // the registration references on page 23.
    ASSERT_TRUE(p.JvWizard2->next());
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 23);
    // Only the year is wrong here, with a letter among its digits, so the message must be the one
    // about the year and the page must stay at 23.
    p.cxAnno->setText("20X3");
    p.cxSerie->setText("3T");
    p.cxNumero->setText("1234");
    EXPECT_FALSE(p.JvWizard2->next());
    EXPECT_EQ(errors().last(), QString::fromUtf8("L'anno della registrazione non è valido"));
    p.cxAnno->setText("2023");
    ASSERT_TRUE(p.JvWizard2->next());
    EXPECT_EQ(activeNumber(p), 24);
    EXPECT_EQ(p.JvWizardInteriorPage24->title(), "Data della variazione");
    p.cxedVar->setText("Variazione contrattuale dal 1/2/2024");
    p.cxUff->setValue(milano);
    ASSERT_TRUE(p.JvWizard2->next());
    ASSERT_TRUE(p.JvWizard2->next());
    ASSERT_TRUE(p.JvWizard2->finish());
    EXPECT_EQ(rec.value("f23_codice1"), "109T");
    EXPECT_EQ(rec.value("f23_importo1"), QString::fromUtf8("€ 67,00"));
    EXPECT_EQ(rec.value("f23_descrizione1"), "Variazione contrattuale dal 1/2/2024");
    EXPECT_EQ(rec.value("f23_annoreg"), "2023");
    // Series and number share one box of the form, joined as "3T / 1234".
    EXPECT_EQ(rec.value("f23_numreg"), "3T / 1234");
    EXPECT_EQ(rec.value("f23_uffreg"), "TKB");
    // With a single row printed, this also proves that the penalty, the fees and the 109T amount
    // set before the restart did not come back.
    EXPECT_EQ(rec.value("f23_codice2"), " ");
}

// Covers what happens around the subject grids: the province filled in when its row is entered,
// and a subject saved from one page and loaded into the other.
TEST_F(F23PagesTest, WizardSubjectFilesAndProvinceLookup)
{
    F23ImmobiliariPage p;
    p.show();
    p.activateWindow();
    // The lookup runs on moves of the focus between rows, so the window has to be active before
    // the test relies on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    p.JvWizard2->setActivePage(p.JvWizardInteriorPage17);
    // The municipality row the lookup would locate is already current: the province still comes.
    ASSERT_TRUE(dma->tblcomuni->locate("comune", "ROMA"));
    VerticalGrid *g = p.cxVerticalGrid2;
    // Typed in lower case on purpose: the municipality is found all the same, and entering the
    // province row fills it in.
    g->rowByName("cxComunen4")->setValue("roma");
    g->setFocusedRow(g->rowByName("cxProvn4"));
    EXPECT_EQ(g->rowByName("cxProvn4")->value().toString(), "RM");
    // A foreign state overrides the municipality, giving "EE" in place of the "RM" already there.
    // The focus goes to another row first, because the province is worked out on entering its row
    // and it is the focused one now.
    g->rowByName("cxStaton4")->setValue("FRANCIA");
    g->setFocusedRow(g->rowByName("cxNome4"));
    g->setFocusedRow(g->rowByName("cxProvn4"));
    EXPECT_EQ(g->rowByName("cxProvn4")->value().toString(), "EE");

    // Save fills the page's slot and writes it; a load replaces the slot and shows the file.
    fillPerson(g, "4");
    const QString file = test::programDir() + "locatore.sog";
    test::dialogs().fileAnswers = {file};
    // The save builds the subject from the grid, so the slot is filled even though nothing was
    // loaded before.
    p.acSaveSog4->trigger();
    ASSERT_TRUE(p.subject4->subject);
    EXPECT_EQ(test::messages().notices, QStringList{QString::fromUtf8("Il soggetto è stato salvato")});
    test::dialogs().fileAnswers = {file};
    // Loads the first subject's file into the second subject's page: the file does not depend on
    // which side it was saved from, and the values land in the rows ending in "5".
    p.acLoadSog5->trigger();
    ASSERT_TRUE(p.subject5->subject);
    EXPECT_EQ(p.cxVerticalGrid3->rowByName("cxCF5")->value().toString(), "RSSMRA70C05H501J");
    EXPECT_EQ(p.cxVerticalGrid3->rowByName("cxNatoil5")->value().toDate(), QDate(1970, 3, 5));
}

// Fills the single form and prints it, then takes its three kinds of part files through save,
// change and load. The values entered at the start are what the later loads are compared with.
TEST_F(F23PagesTest, GenericoPrintsEveryBoxAndItsPartFilesRoundTrip)
{
    F23GenericoPage p;
    p.resize(1000, 650);
    p.show(); // seeds the seven rows
    ASSERT_EQ(p.dxf23->recordCount(), 7);
    EXPECT_EQ(p.cxf23gtiposog4->itemIndex(), -1);
    EXPECT_TRUE(p.cxVerticalGrid4->rowByName("cxf23gnome4")->isHidden()); // no kind: company rows
    // Box 8 starts on its blank entry, a single space, and not on a null value.
    EXPECT_EQ(VarToStrSafe(p.cxF23g8->value()), " ");

    p.cxf23gconcessionario->setText("CONC");
    p.cxf23gdelega->setText("BANCA X");
    p.cxf23riferimento->setText("RIF9");
    p.cxf23gAgenzia->setText("MILANO 3");
    p.cxf23gprov->setText("MI");
    p.cxf23gabi->setText("03069");
    p.cxf23gcab->setText("01600");
    p.cxf23gcc->setText("1000/77");
    // The kind comes first because with no kind chosen the grid shows a company's rows and the
    // first name is hidden.
    p.cxf23gtiposog4->setItemIndex(0);
    auto set4 = [&](const char *name, const QVariant &v) { p.cxVerticalGrid4->rowByName(name)->setValue(v); };
    set4("cxf23gnome4", "ANNA");
    set4("cxf23gcognome4", "BIANCHI");
    set4("cxf23gnatoil4", QDate(2001, 1, 1));
    set4("cxf23gcomunen4", "TORINO");
    // In this code 01A41 is 1 January 2001 for a woman, whose day is raised by 40. The sex row is
    // left empty so that the print shows a blank there and does not work it out from the code.
    set4("cxf23gcf4", "BNCNNA01A41L219S");
    p.cxF23g6->setValue(milano);
    p.cxF23g8->setValue("2");
    p.cxF23g9->setValue("RP");
    p.cxF23gAnno->setText("2024");
    p.cxF23gNumero->setText("55");
    MemTable &rows = *p.dxf23;
    rows.moveTo(0);
    rows.edit();
    rows.setValue("codice", "109T");
    rows.setValue("desc", "Imposta");
    rows.setValue("importo", 200.0);
    rows.setValue("dest", "D1");
    rows.post();
    // Row 2 is skipped on purpose. The single form prints rows where they stand, so 964T comes out
    // in row 3 and row 2 stays blank, whereas the wizard packs its rows.
    rows.moveTo(2);
    rows.edit();
    rows.setValue("codice", "964T");
    rows.setValue("importo", 12.34);
    rows.post();

    f23test::RecordingPrints rec;
    // Puts the table on ROMA 1 while the page has MILANO 2, so only a print that follows the
    // page's choice can give "TKB".
    dma->tblCodeUffici->first(); // elsewhere than the page's choice
    p.acF23Gen->trigger();
    ASSERT_EQ(rec.fields.size(), 62);
    const QList<QPair<const char *, QString>> expected = {{"f23_cognome4", "BIANCHI"},
                                                          {"f23_nome4", "ANNA"},
                                                          {"f23_giornon4", "1"},
                                                          {"f23_mesen4", "1"},
                                                          {"f23_annon4", "2001"},
                                                          {"f23_sesso4", " "}, // no sex chosen: a blank
                                                          {"f23_cf4", "BNCNNA01A41L219S"},
                                                          {"f23_cognome5", " "},
                                                          {"f23_nome5", " "},
                                                          {"f23_importototale", QString::fromUtf8("€ 212,34")},
                                                          {"f23_uffreg", "TKB"},
                                                          {"f23_concessionario", "CONC"},
                                                          {"f23_contenzioso", "2"},
                                                          {"f23_causale", "RP"},
                                                          {"f23_annoreg", "2024"},
                                                          {"f23_numreg", "55"},
                                                          {"f23_banca", "BANCA X"},
                                                          {"f23_cc", "1000/77"},
                                                          {"f23_riferimento", "RIF9"},
                                                          {"f23_abi", "03069"},
                                                          {"f23_cab", "01600"},
                                                          {"f23_agenzia", "MILANO 3"},
                                                          {"f23_agprov", "MI"},
                                                          {"f23_codice1", "109T"},
                                                          {"f23_descrizione1", "Imposta"},
                                                          {"f23_dest1", "D1"},
                                                          {"f23_codice2", " "},
                                                          {"f23_importo2", " "},
                                                          {"f23_codice3", "964T"},
                                                          {"f23_importo3", QString::fromUtf8("€ 12,34")},
                                                          {"f23_codice7", " "}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(rec.value(name), value) << name;

    // "*.conto": only the three account boxes come back.
    const QString conto = test::programDir() + "c.conto";
    test::dialogs().fileAnswers = {conto};
    p.acF23gSaveConto->trigger();
    // Changes two boxes that the file holds and one that it does not. After the load the first two
    // are back, while the agency keeps "ALTRA".
    p.cxf23gabi->clear();
    p.cxf23gcc->setText("X");
    p.cxf23gAgenzia->setText("ALTRA");
    test::dialogs().fileAnswers = {conto};
    p.acF23gLoadConto->trigger();
    EXPECT_EQ(p.cxf23gabi->text(), "03069");
    EXPECT_EQ(p.cxf23gcc->text(), "1000/77");
    EXPECT_EQ(p.cxf23gAgenzia->text(), "ALTRA");

    // "*.f23dv": office, boxes 8 and 9, year and number.
    const QString dv = test::programDir() + "d.f23dv";
    test::dialogs().fileAnswers = {dv};
    p.acF23gSaveDv->trigger();
    // Each of the five values is changed before the load, so whatever is read afterwards comes
    // from the file.
    p.cxF23g6->setValue(roma);
    p.cxF23g8->setValue(" ");
    p.cxF23g9->setValue(" ");
    p.cxF23gAnno->clear();
    p.cxF23gNumero->clear();
    test::dialogs().fileAnswers = {dv};
    p.acF23gLoadDv->trigger();
    // The office comes back as its id, the same value the box had before the save.
    EXPECT_EQ(p.cxF23g6->value(), milano);
    EXPECT_EQ(VarToStrSafe(p.cxF23g8->value()), "2");
    EXPECT_EQ(VarToStrSafe(p.cxF23g9->value()), "RP");
    EXPECT_EQ(p.cxF23gAnno->text(), "2024");
    EXPECT_EQ(p.cxF23gNumero->text(), "55");
    EXPECT_EQ(test::messages().notices,
              QStringList({"I dati di conto sono stati salvati", "I dati di versamento sono stati salvati"}));
    // Notices of a successful save are not counted among the shown messages, so an empty list
    // means that no step above complained or asked anything.
    EXPECT_TRUE(test::messages().shown.isEmpty());

    // "*.f23imp": saved and loaded back through the dialogs; eight rows are refused.
    const QString imps = test::programDir() + "i.f23imp";
    test::dialogs().fileAnswers = {imps};
    p.acF23gSaveImps->trigger();
    // Closing the table drops its rows and seeding adds seven empty ones; without this the codes
    // checked below could be those typed earlier and not those read from the file.
    rows.close();
    p.SeedF23Rows();
    test::dialogs().fileAnswers = {imps};
    p.acF23gLoadImps->trigger();
    EXPECT_EQ(rows.recordCount(), 7);
    EXPECT_EQ(rows.value(2, "codice").toString(), "964T");
    // Footer column 2 is the amounts' total: 200,00 plus 12,34.
    EXPECT_EQ(p.cxGrid2Footer->text(2), QString::fromUtf8("€ 212,34"));
    QByteArray eight = "codice;desc;importo;dest\r\n";
    for (int i = 0; i < 8; ++i)
        eight += "X;;1,00;\r\n";
    // Eight rows are one more than the form has. The load must refuse them before touching the
    // table, so the first row still reads "109T" and not "X".
    test::dialogs().fileAnswers = {test::writeFile("otto.f23imp", eight)};
    p.acF23gLoadImps->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown.first().text.contains("sette"));
    EXPECT_EQ(rows.value(0, "codice").toString(), "109T");
}

// After "Stampa F23" the grid fits its columns again; the footer's total still reads whole
// and the page keeps to the rules at the size it has in the main window.
TEST_F(F23PagesTest, GenericoTotalReadsWholeAfterAPrint)
{
    F23GenericoPage p;
    p.resize(876, 706); // its size in the main window at 1208 x 727
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    p.cxF23g6->setValue(roma);
    f23test::RecordingPrints rec;
    // Writes the amounts into the first rows, prints, then moves the focus away so that the grid
    // fits its columns. Rows beyond the list keep what they had.
    auto printWith = [&](const QList<qint64> &cents) {
        for (int r = 0; r < cents.size(); ++r) {
            p.dxf23->moveTo(r);
            p.dxf23->edit();
            p.dxf23->setValue("codice", "109T");
            // descriptions as long as the form takes: the grid has no room to spare
            p.dxf23->setValue("desc", "IMPOSTA DI REGISTRO, SANZIONI E INTERESSI DOVUTI P");
            p.dxf23->setValue("importo", money(cents[r]));
            p.dxf23->post();
        }
        // The grid must have the focus and a current cell before the print; otherwise there would
        // be no focus to lose afterwards and no new fit to test.
        p.cxGrid2->setFocus();
        p.cxGrid2->setCurrentIndex(p.cxGrid2->model()->index(1, 2));
        p.acF23Gen->trigger();
        p.cxF23gAnno->setFocus(); // the grid fits its columns once the focus has left it
        // The fit is done from the event loop, so the events are run, twice to let work queued in
        // turn finish, before the footer is measured.
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // the total of the example, then one of the same length that the grid's own fit leaves too
    // little room for
    const struct {
        QList<qint64> cents;
        const char *total;
    } cases[] = {{{10000000000, 1368808}, "€ 100.013.688,08"}, {QList<qint64>(7, 9999999999), "€ 699.999.999,93"}};
    for (const auto &c : cases) {
        printWith(c.cents);
        const QString total = p.cxGrid2Footer->text(2);
        EXPECT_EQ(total.toStdString(), c.total);
        // the footer draws its texts 4 pixels from either side of the column
        EXPECT_LE(p.cxGrid2Footer->fontMetrics().horizontalAdvance(total) + 8, p.cxGrid2->columnWidth(2)) << c.total;
        EXPECT_EQ(test::pageRuleProblems(&p), QStringList());
    }
    EXPECT_EQ(rec.prints, 2);
}

// Types into the cells' own editors, since the limits on length and characters belong to them;
// setting values on the table would pass them by.
TEST_F(F23PagesTest, GenericoGridEditorsKeepToTheFormAndTheFileFormat)
{
    F23GenericoPage p;
    p.resize(1000, 650);
    p.show();
    QTableView *v = p.cxGrid2;
    const QModelIndex desc = v->model()->index(0, 1), code = v->model()->index(0, 0);
    v->setCurrentIndex(code);
    v->edit(code);
    // An open editor is found as the widget set at its cell; a null here means that editing did
    // not start.
    auto *line = qobject_cast<QLineEdit *>(v->indexWidget(code));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(TextLengthLimit(line), 5);
    // Of the seven keys, the semicolon is dropped because it separates the columns of the rows
    // file, the letters become capitals, and the x is lost as a sixth character: "ABC12" remains.
    QTest::keyClicks(line, "ab;c12x");
    QTest::keyClick(line, Qt::Key_Return); // commits and goes on to the description
    EXPECT_EQ(p.dxf23->value(0, "codice").toString(), "ABC12");
    EXPECT_EQ(v->currentIndex(), desc);
    auto *descLine = qobject_cast<QLineEdit *>(v->indexWidget(desc));
    ASSERT_NE(descLine, nullptr);
    EXPECT_EQ(TextLengthLimit(descLine), 50);
    // The description drops the semicolon too, but keeps small letters as typed.
    QTest::keyClicks(descLine, "a;b");
    QTest::keyClick(descLine, Qt::Key_Return);
    EXPECT_EQ(p.dxf23->value(0, "desc").toString(), "ab");
}

// An amount the F23 cannot hold or that is no amount stays in its cell with what is wrong,
// whether Enter or a click on another cell ends the typing; the stored amount stays.
TEST_F(F23PagesTest, GenericoAmountsRefusedInTheirCell)
{
    F23GenericoPage p;
    p.resize(1000, 650);
    p.show();
    QTableView *v = p.cxGrid2;
    auto *model = qobject_cast<MemTableModel *>(v->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex amount = model->index(0, model->columnOf("importo")), code = model->index(0, 0);
    // Opens the amount cell, replaces its whole text and returns the editor still open, or null
    // when it did not open. It uses EXPECT because a gtest ASSERT cannot stand in a function that
    // returns a value; callers then assert on the pointer themselves.
    auto typeInto = [&](const char *text) {
        v->setCurrentIndex(amount);
        v->edit(amount);
        auto *e = qobject_cast<NumberEdit *>(v->indexWidget(amount));
        EXPECT_NE(e, nullptr);
        if (e) {
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        return e;
    };
    // Five decimals are refused, not rounded: a rounded 200,01 would be an amount the user did not
    // type.
    NumberEdit *e = typeInto("200,00999");
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_Return);
    // Finding the same widget still at the cell shows that Enter did not close the editor.
    EXPECT_EQ(v->indexWidget(amount), e);
    EXPECT_EQ(e->text(), "200,00999");
    EXPECT_EQ(e->inputError(), "L'importo ammette al massimo due decimali");
    EXPECT_TRUE(VarIsNull(p.dxf23->value(0, "importo")));

    // another cell clicked: the user is there, and the refused cell keeps its text as typed
    const QRect other = v->visualRect(code);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, other.center());
    QApplication::processEvents();
    // Looked up again after the click, as the editor now in the cell need not be the same widget
    // as before; its text and its error must be there either way.
    auto *again = qobject_cast<NumberEdit *>(v->indexWidget(amount));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), "200,00999");
    EXPECT_EQ(again->inputError(), "L'importo ammette al massimo due decimali");
    EXPECT_EQ(v->currentIndex(), code);
    QTest::keyClick(again, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(v->indexWidget(amount), nullptr); // dropped: the kept editor closes

    // Fifteen digits before the comma, against the twelve of the highest amount allowed. This is a
    // different refusal from the decimals, with its own message.
    e = typeInto("999999999999999");
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->inputError(), QString::fromUtf8("L'importo supera il massimo ammesso di € 999.999.999.999,99"));
    EXPECT_TRUE(VarIsNull(p.dxf23->value(0, "importo")));
    // Corrects the text in the refused editor itself: a refusal must not stop a good amount from
    // being accepted later with Enter.
    e->selectAll();
    QTest::keyClicks(e, "200,00");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(p.dxf23->value(0, "importo").toDouble(), 200.0);
}

// The office the user adds from the page ("Modifica codice dell'ufficio") becomes its choice, and
// is the one printed; an F23 without an office is printed only when the user says so.
TEST_F(F23PagesTest, AnOfficeAddedFromThePageIsChosenAndNoneAsksBeforeThePrint)
{
    F23ImmobiliariPage p;
    p.show();
    p.JvWizard2->setActivePage(p.JvWizardInteriorPage21);
    // Entering the office page selects the current office, so the choice is emptied by hand to
    // start from none.
    p.cxUff->setValue(QVariant());
    QVariant pisa;
    // This handler plays the office list: it runs inside the click and adds an office before the
    // click returns, which is when the page has to notice the new one.
    QMetaObject::Connection adding = QObject::connect(&p, &F23ImmobiliariPage::officeListRequested,
                                                      [&] { pisa = addOffice("TQH", "UFFICIO DI PISA"); });
    p.Button1->click();
    ASSERT_TRUE(pisa.isValid());
    EXPECT_EQ(p.cxUff->value(), pisa);
    // The box holds the id, while the answers passed on to the print hold the office's code.
    EXPECT_EQ(p.Answers().officeCode, "TQH");
    // the list closed without adding one: the choice stays
    QObject::disconnect(adding);
    QObject::connect(&p, &F23ImmobiliariPage::officeListRequested, [] {});
    // The table's cursor is still on the new office, so keeping MILANO 2 shows that closing the
    // list does not take over whatever row is current.
    p.cxUff->setValue(milano);
    p.Button1->click();
    EXPECT_EQ(p.cxUff->value(), milano);

    f23test::RecordingPrints rec;
    p.cxUff->setValue(QVariant());
    p.JvWizard2->setActivePage(p.JvWizardInteriorPage30);
    WizardMove move;
    test::messages().answers = {1}; // "No": back to the office
    // The finish handler is called directly, so the question and its outcome are tested without
    // walking through the pages before it.
    p.JvWizard2FinishButtonClick(move);
    EXPECT_EQ(rec.prints, 0);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text,
              "Non è stato scelto l'ufficio dell'Agenzia delle Entrate: il modello F23 verrebbe stampato senza il "
              "codice dell'ufficio (campo 6).\r\nVolete stampare il modello ugualmente?");
    EXPECT_EQ(p.JvWizard2->activePage(), p.JvWizardInteriorPage21);
    // Emptied once more because the return to the office page may have selected the current
    // office, and then no question would be asked.
    p.cxUff->setValue(QVariant());  // still none chosen
    test::messages().answers = {0}; // "Sì"
    p.JvWizard2FinishButtonClick(move);
    EXPECT_EQ(rec.prints, 1);
    EXPECT_EQ(rec.value("f23_uffreg"), " ");
    p.cxUff->setValue(roma);
    p.JvWizard2FinishButtonClick(move);
    EXPECT_EQ(rec.prints, 2);
    EXPECT_EQ(test::messages().shown.size(), 2); // with an office nothing is asked
}

// A fresh installation has no offices: the office page says so once, and how to add one.
TEST(F23PagesNoOffices, TheEmptyOfficeListIsSaidOnce)
{
    // Does without the fixture, whose SetUp would add two offices, so it has to open the database
    // and delete it by itself.
    dma = new Tdma;
    dma->OpenDatabase();
    {
        F23ImmobiliariPage p;
        // Enters the office page, leaves it and comes back; the one message expected below means
        // that the second visit is silent.
        p.JvWizard2->setActivePage(p.JvWizardInteriorPage21);
        p.JvWizard2->setActivePage(p.JvWizardInteriorPage30);
        p.JvWizard2->setActivePage(p.JvWizardInteriorPage21);
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].kind, mkAttenzione);
        EXPECT_EQ(test::messages().shown[0].text,
                  "L'elenco degli uffici dell'Agenzia delle Entrate è vuoto: senza un ufficio il modello F23 viene "
                  "stampato senza il codice dell'ufficio.\r\nPer aggiungere l'ufficio premere \"Modifica codice "
                  "dell'ufficio\".");
    }
    // The generic F23 asks before it prints without an office, and says how to add one:
    // "No" prints nothing and leaves the user at the office, "Sì" prints.
    {
        // The wizard's message is cleared, so the count of two below covers only the questions of
        // this page.
        test::messages().shown.clear();
        f23test::RecordingPrints rec;
        F23GenericoPage g;
        g.show();
        // Two answers in the order they are used: the first print gets "No", the second "Sì".
        test::messages().answers = {1, 0};
        g.acF23GenExecute();
        EXPECT_EQ(rec.prints, 0);
        EXPECT_EQ(g.focusWidget(), g.cxF23g6);
        g.acF23GenExecute();
        EXPECT_EQ(rec.prints, 1);
        ASSERT_EQ(test::messages().shown.size(), 2);
        EXPECT_EQ(test::messages().shown[0].text,
                  "Non è stato scelto l'ufficio dell'Agenzia delle Entrate: il modello F23 verrebbe stampato senza il "
                  "codice dell'ufficio (campo 6).\r\nPer aggiungere l'ufficio premere \"Modifica codice "
                  "dell'ufficio\".\r\nVolete stampare il modello ugualmente?");
        // This order of the buttons is what gives the answers their meaning: 0 is "Sì" and 1 is
        // "No".
        EXPECT_EQ(test::messages().shown[0].buttons, (QStringList{"Sì", "No"}));
    }
    // With an office nothing is said.
    test::messages().shown.clear();
    dma->tblCodeUffici->append();
    dma->tblCodeUffici->setValue("code", "TJA");
    dma->tblCodeUffici->setValue("descrizione", "ROMA 1");
    dma->tblCodeUffici->post();
    {
        // A new page is needed: the earlier one had already given its warning, so its silence
        // would prove nothing.
        F23ImmobiliariPage p;
        p.JvWizard2->setActivePage(p.JvWizardInteriorPage21);
        EXPECT_TRUE(test::messages().shown.isEmpty());
    }
    // The pages above live in their own blocks, so they are destroyed before the database they
    // use.
    delete dma;
    dma = nullptr;
}

// The year and the destination code are checked as they are typed; "Stampa F23" stops at a
// refused one and names it. Esc in a cell with a refused entry puts back the stored value.
TEST_F(F23PagesTest, GenericoRefusedYearAndDestinationStopThePrint)
{
    F23GenericoPage p;
    p.resize(1000, 650);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    f23test::RecordingPrints rec;
    p.cxF23gAnno->setFocus();
    QTest::keyClicks(p.cxF23gAnno, "ABCD");
    p.acF23Gen->trigger(); // by its key: the year is still being typed
    // No field recorded means that the check came before the print began, not halfway through it.
    EXPECT_TRUE(rec.fields.isEmpty());
    ASSERT_FALSE(errors().isEmpty());
    EXPECT_EQ(errors().last(), "Correggere il campo \"Anno\": l'anno deve essere di quattro cifre, da 1900 a 2100.");
    // The refused text is left in place with the focus on it, ready to be corrected.
    EXPECT_TRUE(p.cxF23gAnno->hasFocus());
    EXPECT_EQ(p.cxF23gAnno->text(), "ABCD");
    // A good year is needed before going on, or the next print would stop here again and not reach
    // the destination code.
    p.cxF23gAnno->setText("2024");

    QTableView *v = p.cxGrid2;
    auto *model = qobject_cast<MemTableModel *>(v->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex dest = model->index(0, model->columnOf("dest"));
    p.dxf23->moveTo(0);
    p.dxf23->edit();
    // Gives the cell a stored value, so that the refusal and the Esc below have something to keep
    // and to put back.
    p.dxf23->setValue("dest", "D1");
    p.dxf23->post();
    v->setCurrentIndex(dest);
    v->edit(dest);
    auto *line = qobject_cast<QLineEdit *>(v->indexWidget(dest));
    ASSERT_NE(line, nullptr);
    line->selectAll();
    // Fifteen characters against a limit of five. Unlike the code column, which drops the extra
    // keys, this cell takes the whole text and refuses it on Enter.
    QTest::keyClicks(line, "123456789012345");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(v->indexWidget(dest), line); // kept, with what is wrong
    EXPECT_EQ(InputErrorOf(line), "Il codice destinatario non può superare 5 caratteri");
    EXPECT_EQ(p.dxf23->value(0, "dest").toString(), "D1");
    // Prints while the refused editor is still open: the entry is not in the table, so the check
    // has to look at the open cell as well. Table row 0 is called "riga 1" in the message.
    p.acF23Gen->trigger();
    EXPECT_TRUE(rec.fields.isEmpty());
    EXPECT_EQ(errors().last(),
              "Correggere il campo \"14. Codice Destinatario\" della riga 1: il codice destinatario non può superare "
              "5 caratteri.");
    QTest::keyClick(line, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(v->indexWidget(dest), nullptr);
    EXPECT_EQ(p.dxf23->value(0, "dest").toString(), "D1");
    // The model's own text is checked beside the stored value, because the cell could go on
    // showing the refused entry.
    EXPECT_EQ(dest.data().toString(), "D1");
    p.acF23Gen->trigger();
    EXPECT_FALSE(rec.fields.isEmpty());
}

// "Dati bancari": ABI "12A4" is refused as typed and the print stops at it; a bank and a branch
// that fit the F24 fit the F23 too (the document's cells wrap them).
TEST_F(F23PagesTest, BankCodesAreCheckedAndBankNamesFitAsInTheF24)
{
    F23GenericoPage p;
    p.resize(1000, 650);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    f23test::RecordingPrints rec;
    p.cxF23gAnno->setText("2024");
    // Set from the code and not typed: the check follows the text of the box however it got there.
    p.cxf23gabi->setText("12A4");
    EXPECT_EQ(InputErrorOf(p.cxf23gabi), "Il codice ABI deve essere di cinque cifre");
    p.acF23Gen->trigger();
    EXPECT_TRUE(rec.fields.isEmpty());
    ASSERT_FALSE(errors().isEmpty());
    EXPECT_EQ(errors().last(), "Correggere il campo \"cod. ABI\": il codice ABI deve essere di cinque cifre.");
    // "Salva" of the bank data says so and asks before writing it; Enter answers "No"
    const QString conto = test::programDir() + "rifiutato.conto";
    test::dialogs().fileAnswers = {conto};
    test::messages().answers = {1};
    p.acF23gSaveConto->trigger();
    ASSERT_FALSE(test::messages().shown.isEmpty());
    EXPECT_EQ(test::messages().shown.last().text,
              "Il campo \"cod. ABI\" contiene \"12A4\", che non è accettato: il codice ABI deve essere di cinque "
              "cifre.\r\nSalvare comunque i dati di conto con questo valore?");
    // Index 1 is "No", so pressing Enter without reading does not write the file.
    EXPECT_EQ(test::messages().shown.last().defaultButton, 1);
    EXPECT_FALSE(QFile::exists(conto));
    // Empties the list of file answers so that no later dialog can pick up this path.
    test::dialogs().fileAnswers.clear();
    p.cxf23gabi->setText("03069");
    p.cxf23gcab->setText("1234");
    EXPECT_EQ(InputErrorOf(p.cxf23gcab), "Il codice CAB deve essere di cinque cifre");
    // A valid branch code has to replace "1234" here, as the print further down would stop at a
    // refused one.
    p.cxf23gcab->setText("11101");
    EXPECT_EQ(TextLengthLimit(p.cxf23gdelega), kF24DelegaSize);
    EXPECT_EQ(TextLengthLimit(p.cxf23gAgenzia), kF24AgenziaSize);
    const QString bank = "BANCA POPOLARE DELL'EMILIA ROMAGNA SOCIETA' COOP."; // 49 characters
    p.cxf23gdelega->setText(bank);
    p.acF23Gen->trigger();
    // The name is compared whole, so a cut at any length would fail.
    EXPECT_EQ(rec.value("f23_banca"), bank);
    EXPECT_EQ(rec.value("f23_abi"), "03069");

    // The wizard has its own bank boxes, so the limits and the ABI check are verified there too.
    F23ImmobiliariPage w;
    EXPECT_EQ(TextLengthLimit(w.cxBanca), kF24DelegaSize);
    EXPECT_EQ(TextLengthLimit(w.cxAgenzia), kF24AgenziaSize);
    w.cxABI->setText("12A4");
    EXPECT_EQ(InputErrorOf(w.cxABI), "Il codice ABI deve essere di cinque cifre");
}
