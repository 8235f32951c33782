/*
 * Drives the Modello 69 wizard through its own widgets and checks the route it takes, the messages
 * it shows and the data that reaches the print. The fixture's helpers fill pages and click the
 * wizard's buttons, so a test works on the state that its earlier clicks produced. A hook on the
 * data module stands in for the print and copies its flags and tables, so that later changes
 * cannot alter what is compared; one test registers the print itself and reads the prepared pages.
 * The day is pinned for the length of a test, and messages collect in a shared list that also
 * takes queued answers to questions. Subjects go by number: 4 and 5 are the two main parties, 6 to
 * 15 the further ones.
 */
#include "forms/mod69/Modello69Page.h"
#include "core/InputError.h"
#include "core/ItalianFormat.h"
#include "core/NumberEdit.h"
#include "core/Variants.h"
#include "core/WaitPopup.h"
#include "data/IdentifierChecks.h"
#include "data/Tdma.h"
#include "docs/Report.h"
#include "forms/common/FormsTestSupport.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/mod69/Modello69Print.h"
#include "forms/mod69/Modello69Request.h"
#include "forms/mod69/Modello69Wizard.h"
#include "forms/rli/RLIWidgets.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/VerticalGrid.h"
#include "platform/WindowRules.h"
#include "platform/Wizard.h"
#include "subjects/SubjectGrids.h"
#include "subjects/TSoggetto.h"
#include "support/PageRules.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

// Expected codes are computed from the same data as the people filled in, so the two agree without
// typed constants. The place is the cadastral code of the birth town, such as H501 for ROMA.
QString code(const char *cognome, const char *nome, bool female, QDate born, const char *place)
{
    return BuildCodiceFiscale(cognome, nome, female, born, place);
}

// What the print was handed: the request values and the tables as they stood.
struct RecordedValues {
    bool CanoneConcordato = false, UsoAbitativo = false, CompilaQuadroC = false, SenzaPagina3 = false,
         SoloDelega = false, ConIva = false;
    double DataStipula = 0, Valore = 0;
    QString TipoAtto, UfficioAgenzia, Richiedente, CodiceNegozio, DelegatoNome, DelegatoCognome, DelegatoCF;
};
// The count tells a refused print from one made with empty values: it stays 0 until the hook has
// run. The lists hold copies, not references to the live tables.
struct Recorded {
    int calls = 0;
    RecordedValues values;
    QList<QVariantMap> soggetti, immobili, deleganti, cedolare;
};

// Reads by row index, not through the table's current record. Null fields get an entry too, since
// the keys come from the table's field names.
QList<QVariantMap> rowsOf(const MemTable &t)
{
    QList<QVariantMap> rows;
    for (int r = 0; r < t.recordCount(); ++r) {
        QVariantMap m;
        for (const QString &f : t.fieldNames())
            m.insert(f, t.value(r, f));
        rows << m;
    }
    return rows;
}

class Modello69PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The RLI offer depends on the day, as does the text that shownTexts leaves out, so the
        // day is fixed to one well after April 2014.
        Clock::setToday(QDate(2025, 6, 15));
        dm.MakeModello69Hook = [this] {
            ++recorded.calls;
            RecordedValues &v = recorded.values;
            v.CanoneConcordato = dm.CanoneConcordato;
            v.DataStipula = dm.DataStipula;
            v.UsoAbitativo = dm.UsoAbitativo;
            v.CompilaQuadroC = dm.CompilaQuadroC;
            v.SenzaPagina3 = dm.SenzaPagina3;
            v.SoloDelega = dm.SoloDelega;
            v.ConIva = dm.ConIva;
            v.TipoAtto = dm.TipoAtto;
            v.UfficioAgenzia = dm.UfficioAgenzia;
            v.Richiedente = dm.Richiedente;
            v.CodiceNegozio = dm.CodiceNegozio;
            v.DelegatoNome = dm.DelegatoNome;
            v.DelegatoCognome = dm.DelegatoCognome;
            v.DelegatoCF = dm.DelegatoCF;
            v.Valore = dm.Valore;
            // Copied at the moment of the call: the tables belong to the data module and can be
            // refilled or cleared by later steps.
            recorded.soggetti = rowsOf(*dm.Soggetti);
            recorded.immobili = rowsOf(*dm.Immobili);
            recorded.deleganti = rowsOf(*dm.Deleganti);
            recorded.cedolare = rowsOf(*dm.dxCedolare);
            return true;
        };
        page.resize(1208, 727);
    }
    void TearDown() override
    {
        // The pinned day must not leak into tests that run afterwards. The same goes for dma,
        // which is no member of the fixture and outlives it: it is deleted and set to null here,
        // and for the tests that never made one the delete does nothing.
        Clock::setToday(QDate());
        delete dma;
        dma = nullptr;
    }

    Wizard *wizard() { return page.JvWizard4; }
    WizardPage *at() { return wizard()->activePage(); }
    // An empty name when no page is active lets a comparison fail with a message instead of
    // crashing on a null pointer.
    QString atName() { return at() ? at()->objectName() : QString(); }
    // Clicking the button runs the page's own checks first. A refused step therefore shows as an
    // unchanged atName() plus a message.
    void next() { wizard()->button(WizardButton::Next)->click(); }
    void back() { wizard()->button(WizardButton::Back)->click(); }
    VerticalGridRow *row(int n, const char *stem)
    {
        // Row names end in the subject's number: row(4, "nome") looks for "c69_nome4" in the grid
        // of subject 4.
        return page.subjectPage(n).grid->rowByName(QStringLiteral("c69_") + QLatin1String(stem) + QString::number(n));
    }
    // The messages shown, but the RLI's offer for a lease act (its own test checks it).
    QStringList shownTexts()
    {
        QStringList texts;
        // Compares with the notice for the pinned day, so just that text is dropped. The shared
        // list still holds it, and tests that read the list directly count the offer as well.
        for (const MessageRequest &r : test::messages().shown)
            if (r.text != Mod69LeaseRliNotice(Clock::today()))
                texts << r.text;
        return texts;
    }
    // Fills a complete person who passes the page's checks, born on 1 January 1980. The place goes
    // into the code alone: the birth town is set to ROMA whatever is passed, so a place other than
    // H501 gives a code that does not match the rows.
    void fillPerson(int n, const char *cognome, const char *nome, bool female, const char *place = "H501")
    {
        const QDate born(1980, 1, 1);
        row(n, "nome")->setValue(nome);
        row(n, "cognome")->setValue(cognome);
        // The row stores 0 for a woman and 1 for a man, the order of the choices and not a yes or
        // no for female.
        row(n, "sesso")->setValue(female ? 0 : 1);
        row(n, "natoil")->setValue(born);
        row(n, "comunen")->setValue("ROMA");
        row(n, "provn")->setValue("RM");
        row(n, "cf")->setValue(code(cognome, nome, female, born, place));
        row(n, "indirizzo")->setValue("VIA PO");
        row(n, "civico")->setValue("3");
        row(n, "comune")->setValue("TORINO");
        row(n, "prov")->setValue("TO");
    }
    // From the first page to page 33, with the subjects filled; roles for the further ones.
    void toGeneralData(int act, int further, const QList<int> &roles = {})
    {
        page.cxAdempimento->setItemIndex(act);
        page.cxStipula->setValue(QDate(2025, 3, 1));
        next();
        // The rent reduction alone goes through the registration details. The year is not set
        // here, so it keeps 2010, which later shows in the type of act as "TNL 2010 3T 1234".
        if (act == 2) {
            EXPECT_EQ(atName(), "JvWizardInteriorPage42");
            page.cxCodUff->setText("TNL");
            page.cxSerieReg->setText("3T");
            page.cxNumreg->setText("1234");
            next();
        }
        EXPECT_EQ(atName(), "JvWizardInteriorPage31");
        fillPerson(4, "ROSSI", "MARIO", false);
        next();
        EXPECT_EQ(atName(), "JvWizardInteriorPage32");
        fillPerson(5, "BIANCHI", "ANNA", true);
        next();
        EXPECT_EQ(atName(), "JvWizardInteriorPage34");
        page.cxComboBox4->setCurrentIndex(further);
        next();
        // With two further subjects this fills 6 as PAOLA, a woman, and 7 as LUCA, a man: even
        // numbers give women, odd ones men. The names differ so that tests can tell who ended up
        // in a table.
        for (int n = 6; n < 6 + further; ++n) {
            EXPECT_EQ(at(), page.subjectPage(n).page);
            fillPerson(n, "VERDI", n % 2 ? "LUCA" : "PAOLA", n % 2 == 0);
            // Roles are taken in order from the list; a subject beyond its end gets 1, the second
            // party (buyer, tenant or borrower). Some role has to be set, since the page refuses
            // to go on without one.
            page.subjectPage(n).roleGroup->setItemIndex(roles.value(n - 6, 1));
            next();
        }
        EXPECT_EQ(atName(), "JvWizardInteriorPage33");
    }
    // Writes to the table directly, past the grid. The row must exist already, which means the
    // units page has been entered or its count raised, and the table's current record moves to it.
    void setUnit(int r, const char *categoria, const char *foglio)
    {
        MemTable &t = *dm.Immobili;
        t.moveTo(r);
        t.edit();
        t.setValue("Categoria", categoria);
        t.setValue("Foglio", foglio);
        t.post();
    }

    // Declared before the page, which holds a pointer to it: members are destroyed in reverse
    // order, so the page goes first while its data module is still alive.
    TdmRep_Mod69 dm;
    Recorded recorded;
    Modello69Page page{&dm};
};

} // namespace

// Twelve runs, four acts by three choices, share one page object. Whatever a run leaves behind is
// carried into the next, so each setting that affects the route is made again at the start of a
// run.
TEST_F(Modello69PageTest, RouteForEveryActAndPageThreeChoice)
{
    for (int act = 0; act < 4; ++act)
        for (int choice = 0; choice < 3; ++choice) {
            SCOPED_TRACE(QStringLiteral("act %1, page 3 %2").arg(act).arg(choice).toStdString());
            wizard()->setActivePage(page.JvWizardInteriorPage41);
            toGeneralData(act, 1);
            // The box for quadro C brings in page 43. It is ticked for the rent reduction and
            // unticked for the rest, so that page is expected in those runs alone.
            page.cxQuadroC->setChecked(act == 2);
            page.cxImageComboBox1->setCurrentIndex(choice);
            next();
            if (act == 2) {
                EXPECT_EQ(atName(), "JvWizardInteriorPage43");
                next();
            }
            ASSERT_EQ(atName(), "JvWizardInteriorPage38");
            // Choice 0 leaves out page 3 of the form, so the units page is the last one and offers
            // Finish in place of Next. The test asks isHidden() because the window is never shown
            // here, and isVisible() would be false for both buttons.
            const bool ends = choice == 0;
            EXPECT_EQ(wizard()->button(WizardButton::Finish)->isHidden(), !ends);
            EXPECT_EQ(wizard()->button(WizardButton::Next)->isHidden(), ends);
            QStringList rest;
            // Walks on until Finish appears. Choice 1 needs one step and choice 2 three; the limit
            // of five keeps a wizard that never offers Finish from looping for ever.
            for (int guard = 0; !ends && guard < 5 && wizard()->button(WizardButton::Finish)->isHidden(); ++guard) {
                next();
                rest << atName();
            }
            if (choice == 1) {
                EXPECT_EQ(rest, QStringList{"JvWizardInteriorPage48"});
            } else if (choice == 2) {
                EXPECT_EQ(rest,
                          (QStringList{"JvWizardInteriorPage44", "JvWizardInteriorPage47", "JvWizardInteriorPage48"}));
            }
            // back through the pages this run passed, down to the first
            QStringList way;
            // Back is disabled on the first page, which ends the loop. The longest run, the rent
            // reduction with choice 2, passes twelve pages and so takes eleven steps back, well
            // below the limit of 30.
            while (wizard()->button(WizardButton::Back)->isEnabled() && way.size() < 30) {
                back();
                way << atName();
            }
            EXPECT_EQ(way.last(), "JvWizardInteriorPage41");
            // The way back must match the way there: page 42 for the rent reduction only, page 35
            // for the single further subject, and not page 36, which this run never opened.
            EXPECT_EQ(way.contains("JvWizardInteriorPage42"), act == 2);
            EXPECT_TRUE(way.contains("JvWizardInteriorPage35"));
            EXPECT_FALSE(way.contains("JvWizardInteriorPage36"));
        }
    EXPECT_EQ(shownTexts(), QStringList());
}

// One page object goes through loan, sale and rent reduction in turn, because the point is what a
// change of act resets, not just what a first choice sets.
TEST_F(Modello69PageTest, ActChoiceSetsCaptionsRolesAndTypeOfAct)
{
    // the stipula date is asked by the act's caption; the page's settings are made anyway
    page.cxAdempimento->setItemIndex(3);
    EXPECT_EQ(page.laStipula->text(), "Data di decorrenza comodato");
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage41");
    EXPECT_EQ(shownTexts(), QStringList{"La \"Data di decorrenza comodato\" deve essere specificata"});
    EXPECT_EQ(page.cxTipologiaAtto->text(), "CONTRATTO COMODATO GRATUITO");
    EXPECT_EQ(page.cxCodiceNegozio->text(), "8001");
    EXPECT_EQ(page.subjectPage(4).page->title(), "Dati del comodante");
    EXPECT_EQ(page.subjectPage(9).roleGroup->itemText(0), "Comodante");
    EXPECT_EQ(page.laAltriSoggetti->text(),
              "&Oltre al comodante e al comodatario, quanti altri soggetti sono parte dell'atto?");
    EXPECT_TRUE(page.cxCanConc->isHidden());
    EXPECT_TRUE(page.cxUsoAbitativo->isHidden());
    EXPECT_TRUE(page.cxConIva->isHidden());

    // a sale, then the lease again: titles, roles and boxes come back
    page.cxCanConc->setChecked(true);
    page.cxAdempimento->setItemIndex(0);
    EXPECT_EQ(page.subjectPage(5).page->title(), "Dati dell'acquirente");
    EXPECT_EQ(page.subjectPage(15).roleGroup->itemText(1), "Acquirente");
    EXPECT_EQ(page.laAltriSoggetti->text(),
              "&Oltre al venditore e all'acquirente, quanti altri soggetti sono parte dell'atto?");
    // Answers are indexes of the choices and are used up in order: 0 accepts and 1 declines.
    test::messages().answers = {1}; // the RLI offered for a lease act: go on here
    page.cxAdempimento->setItemIndex(2);
    EXPECT_EQ(page.laStipula->text(), "Data di inizio riduzione");
    EXPECT_EQ(page.subjectPage(4).page->title(), "Dati del locatore");
    EXPECT_EQ(page.subjectPage(6).roleGroup->itemText(0), "Locatore");
    EXPECT_EQ(page.laAltriSoggetti->text(),
              "&Oltre al locatore e al conduttore, quanti altri soggetti sono parte dell'atto?");
    EXPECT_FALSE(page.cxCanConc->isHidden());
    EXPECT_FALSE(page.cxConIva->isHidden());
    EXPECT_FALSE(page.cxCanConc->isChecked()); // the sale unticked it
    EXPECT_TRUE(page.laFinePro->isHidden());

    // the registration details make the type of act; going back from them empties it
    page.cxStipula->setValue(QDate(2025, 3, 1));
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage42");
    // Typed in small letters on purpose: the page turns the office code into capitals before it
    // builds the type of act from it.
    page.cxCodUff->setText("tnl");
    page.cxAnnoReg->setValue(2012);
    page.cxSerieReg->setText("3T");
    page.cxNumreg->setText("1234");
    next();
    EXPECT_EQ(page.cxCodUff->text(), "TNL");
    // Made from the office, year, series and number just entered. The two spaces before the dash
    // belong to the expected text.
    EXPECT_EQ(page.cxTipologiaAtto->text(), "CONTRATTO DI LOCAZIONE - TNL 2012 3T 1234  - RIDUZIONE CANONE");
    EXPECT_EQ(page.cxCodiceNegozio->text(), "7202");
    // Two steps, from page 31 to 42 and from there to 41. The type of act has to be emptied
    // because the registration details it was built from can still change.
    back();
    back();
    EXPECT_EQ(atName(), "JvWizardInteriorPage41");
    EXPECT_EQ(page.cxTipologiaAtto->text(), "");

    // agreed rent ticks residential use and locks it; choice 2 ticks it too
    page.cxCanConc->setChecked(true);
    EXPECT_TRUE(page.cxUsoAbitativo->isChecked());
    EXPECT_FALSE(page.cxUsoAbitativo->isEnabled());
    // Unticking the agreed rent frees the residential box again but does not untick it, so the
    // test clears it by hand before trying the other way of ticking it.
    page.cxCanConc->setChecked(false);
    EXPECT_TRUE(page.cxUsoAbitativo->isEnabled());
    page.cxUsoAbitativo->setChecked(false);
    page.cxImageComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(page.cxUsoAbitativo->isChecked());
}

TEST_F(Modello69PageTest, FurtherSubjectPagesFollowTheChoice)
{
    page.cxComboBox4->setCurrentIndex(3);
    wizard()->setActivePage(page.JvWizardInteriorPage34);
    WizardMove move;
    // Calls the page's handler directly, with a move object of its own, to test what it enables
    // without clicking through the pages before it.
    page.JvWizardInteriorPage34NextButtonClick(move);
    for (int n = 6; n <= 15; ++n)
        EXPECT_EQ(page.subjectPage(n).page->pageEnabled(), n <= 8) << n;
    EXPECT_EQ(page.subjectPage(9).page->objectName(), "JvWizardInteriorPage39");
}

// The date of the act typed as digits only is a date; a date that does not exist is named as
// such, not as missing.
TEST_F(Modello69PageTest, TypedActDateDigitsOnlyOrRefusedWithTheReason)
{
    page.cxAdempimento->setItemIndex(0);
    page.cxStipula->lineEdit()->setText("31/02/2026");
    page.cxStipula->commit(); // as leaving it for the button does
    next();
    EXPECT_NE(atName(), "JvWizardInteriorPage31");
    // The stipula date is present but wrong, so the message must give the reason for that and not
    // the "deve essere specificata" used for an empty field.
    ASSERT_EQ(shownTexts().size(), 1); // the date named, with what is wrong with it
    EXPECT_EQ(shownTexts().first(),
              "Correggere il campo \"" + page.laStipula->text() + "\": la data 31/02/2026 non esiste.");
    EXPECT_EQ(page.cxStipula->lineEdit()->text(), "31/02/2026");
    // Eight digits are read as day, month and year: 15 03 2026. The date lies after the pinned
    // day, 15 June 2025, and is accepted all the same.
    page.cxStipula->lineEdit()->setText("15032026");
    page.cxStipula->commit();
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage31");
    EXPECT_EQ(page.cxStipula->date(), QDate(2026, 3, 15));
}

TEST_F(Modello69PageTest, SubjectPageChecks)
{
    // No act is chosen, so the page's starting choice is used, and it leads to the first subject
    // without the registration page.
    page.cxStipula->setValue(QDate(2025, 3, 1));
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage31");
    // everything but the civico
    fillPerson(4, "ROSSI", "MARIO", false);
    // An empty text counts as missing just as a null does; the null case is tried further down
    // with the province.
    row(4, "civico")->setValue("");
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage31");
    EXPECT_EQ(shownTexts(), QStringList{"Dovete compilare tutti i campi: il campo \"Civico\" è vuoto."});
    // a person with a partita IVA
    row(4, "civico")->setValue("3");
    // The number itself is valid, so the refusal comes from the kind of subject. Its check digit:
    // the digits in odd places give 1+3+5+7+0 = 16, those in even places doubled, less 9 when
    // above 9, give 4+8+3+0+2 = 17. The sum is 33, and 7 is missing to the next ten.
    row(4, "cf")->setValue("12345670017");
    // The list keeps messages from the start of the test, so it is emptied before a step whose
    // messages are compared as a whole.
    test::messages().shown.clear();
    next();
    EXPECT_EQ(shownTexts(), QStringList{"Codice fiscale non valido"});
    // the same number for a company passes; its hidden person rows keep their values
    page.subjectPage(4).kindGroup->setItemIndex(1);
    EXPECT_TRUE(row(4, "nome")->isHidden());
    EXPECT_EQ(row(4, "cognome")->caption(), "Denominazione");
    test::messages().shown.clear();
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage32");
    EXPECT_EQ(shownTexts(), QStringList());
    page.subjectPage(4).kindGroup->setItemIndex(0);
    EXPECT_FALSE(row(4, "nome")->isHidden());
    EXPECT_EQ(row(4, "nome")->value(), "MARIO");

    // the third subject without a role and with a field missing: two messages in a row
    fillPerson(5, "BIANCHI", "ANNA", true);
    next();
    page.cxComboBox4->setCurrentIndex(1);
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage35");
    fillPerson(6, "VERDI", "LUCA", false);
    row(6, "prov")->setValue(QVariant());
    test::messages().shown.clear();
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage35");
    EXPECT_EQ(shownTexts(), (QStringList{"Dovete compilare tutti i campi: il campo \"Provincia\" è vuoto.",
                                         "Specificare il ruolo del soggetto"}));
    row(6, "prov")->setValue("TO");
    page.subjectPage(6).roleGroup->setItemIndex(0);
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage33");
}

// Needs a window that is shown and active: the keys go to the application's focus widget, and
// there is none while no window of the application is active.
TEST_F(Modello69PageTest, EnterOnTheLastRowOfTheFirstSubjectMovesOn)
{
    page.resize(1208, 727);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.cxStipula->setValue(QDate(2025, 3, 1));
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage31");
    VerticalGrid *grid = page.subjectPage(4).grid;
    // incomplete: the check keeps the page
    grid->setFocusedRow(row(4, "prov"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(atName(), "JvWizardInteriorPage31");
    // None of this subject's rows has been filled, yet a single message comes: the check stops at
    // the first empty row and names it.
    EXPECT_EQ(shownTexts(), QStringList{"Dovete compilare tutti i campi: il campo \"Nome\" è vuoto."});
    // Enter elsewhere only moves to the next row
    fillPerson(4, "ROSSI", "MARIO", false);
    grid->setFocusedRow(row(4, "civico"));
    // Enter moves the wizard from the first grid's last row alone; from civico it goes to comune,
    // the row below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->focusedRow(), row(4, "comune"));
    EXPECT_EQ(atName(), "JvWizardInteriorPage31");
    grid->setFocusedRow(row(4, "prov"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(atName(), "JvWizardInteriorPage32");
    // the other grids: Enter on their last row does not move the wizard
    page.subjectPage(5).grid->setFocusedRow(row(5, "prov"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(atName(), "JvWizardInteriorPage32");
}

// Watches when the grids come into being. They are counted with findChildren, so that the count
// does not go through the page's own accessors.
TEST_F(Modello69PageTest, SubjectEditorsAreMadeWhenTheirPageIsFirstShown)
{
    // the start pays for none of the twelve subject grids
    EXPECT_TRUE(page.findChildren<VerticalGrid *>().isEmpty());
    // in a window with editors around the page, its Tab chain set as the window came up
    QWidget window;
    auto *before = new QLineEdit(&window), *after = new QLineEdit(&window);
    auto *l = new QVBoxLayout(&window);
    l->addWidget(before);
    l->addWidget(&page, 1);
    l->addWidget(after);
    // The page is a fixture member but becomes a child of the local window through the layout. It
    // has to be detached before the window is destroyed, or the window would delete an object it
    // does not own. The guard is declared after the window, so it runs first.
    const auto release = qScopeGuard([this] { page.setParent(nullptr); });
    window.resize(1208, 800);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Done while no subject grid exists yet. Editors made later have to be put into this chain
    // when they appear, which the Tab checks at the end look for.
    ApplyReadingTabOrder(&window);

    page.cxAdempimento->setItemIndex(m69Comodato); // chosen before the pages have their editors
    page.cxStipula->setValue(QDate(2025, 3, 1));
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage31");
    EXPECT_EQ(page.findChildren<VerticalGrid *>().size(), 1);
    fillPerson(4, "ROSSI", "MARIO", false);
    next();
    fillPerson(5, "BIANCHI", "ANNA", true);
    next();
    page.cxComboBox4->setCurrentIndex(1);
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage35");

    // made as the page came up: shown with it, with the act's roles, in the window's Tab chain
    auto *grid = page.findChild<VerticalGrid *>(QStringLiteral("cxVerticalGrid9"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(page.findChildren<VerticalGrid *>().size(), 3);
    Modello69Page::SubjectPage &p = page.subjectPage(6);
    EXPECT_EQ(p.roleGroup->itemText(0), "Comodante");
    EXPECT_EQ(p.roleGroup->itemText(1), "Comodatario");
    EXPECT_TRUE(p.saveButton->isVisible());
    EXPECT_EQ(test::tabOrderProblems(&window).join("\n").toStdString(), "");
    p.saveButton->setFocus();
    // Tab from the last control of the subject page must reach the wizard's own buttons, not skip
    // to the editor below the page.
    QTest::keyClick(p.saveButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), wizard()->button(WizardButton::Start));
}

TEST_F(Modello69PageTest, SubjectRowsFilledFromTheReferenceData)
{
    // Handed to the fixture to release: TearDown deletes it after the test.
    dma = new Tdma;
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    wizard()->setActivePage(page.subjectPage(7).page);
    VerticalGrid *grid = page.subjectPage(7).grid;
    // born abroad: "EE" over a typed province
    row(7, "staton")->setValue("FRANCIA");
    row(7, "provn")->setValue("RM");
    // Entering a row with the focus is what starts its lookup. That is why the later cases first
    // go to another row and then come back: setting the focus on the row it is already on would
    // not enter it.
    grid->setFocusedRow(row(7, "provn"));
    EXPECT_EQ(row(7, "provn")->value(), "EE");
    // born in Italy: a typed province stays, an empty one is looked up
    row(7, "staton")->setValue("ITALIA");
    // Blanks and small letters are there to show that the town is found regardless of them once
    // the province row is empty.
    row(7, "comunen")->setValue(" roma ");
    row(7, "provn")->setValue("XX");
    grid->setFocusedRow(row(7, "nome"));
    grid->setFocusedRow(row(7, "provn"));
    EXPECT_EQ(row(7, "provn")->value(), "XX");
    row(7, "provn")->setValue(QVariant());
    grid->setFocusedRow(row(7, "nome"));
    grid->setFocusedRow(row(7, "provn"));
    EXPECT_EQ(row(7, "provn")->value(), "RM");
    row(7, "comune")->setValue("torino");
    grid->setFocusedRow(row(7, "prov"));
    EXPECT_EQ(row(7, "prov")->value(), "TO");
    // A town that is not in the list leaves the province null and shows no message; the list is
    // checked to be still empty a little further on.
    row(7, "comune")->setValue("NESSUNO");
    row(7, "prov")->setValue(QVariant());
    grid->setFocusedRow(row(7, "nome"));
    grid->setFocusedRow(row(7, "prov"));
    EXPECT_TRUE(row(7, "prov")->isNull());

    // the code from the birth data, on entering the empty row and from the button
    row(7, "nome")->setValue("MARIO");
    row(7, "cognome")->setValue("ROSSI");
    row(7, "natoil")->setValue(QDate(1980, 1, 1));
    row(7, "comunen")->setValue("ROMA");
    grid->setFocusedRow(row(7, "cf"));
    EXPECT_TRUE(row(7, "cf")->isNull()); // no sex: nothing, no message
    row(7, "sesso")->setValue(1);
    grid->setFocusedRow(row(7, "nome"));
    grid->setFocusedRow(row(7, "cf"));
    // RSS are the consonants of ROSSI and MRA come from MARIO, with its vowel A making up the
    // third letter. Then follow 80 for the year, A for January, 01 for the day of a man, H501 for
    // ROMA and the check letter U.
    EXPECT_EQ(row(7, "cf")->value(), "RSSMRA80A01H501U");
    EXPECT_EQ(shownTexts(), QStringList());

    // an unknown birth place leaves the code as it was and says why
    row(7, "comunen")->setValue("ATLANTIDE");
    // The button works on a row that is already filled, unlike entering it. As the calculation
    // fails, the old code has to stay rather than be emptied.
    QTest::mouseClick(row(7, "cf")->button(), Qt::LeftButton);
    EXPECT_EQ(row(7, "cf")->value(), "RSSMRA80A01H501U");
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(
        test::messages().shown.first().text,
        "Il codice fiscale non è stato calcolato: il comune di nascita \"ATLANTIDE\" non è nell'elenco dei comuni.");
    // The town is still ATLANTIDE, but now the state is unknown as well, and the message names the
    // state.
    row(7, "staton")->setValue("NARNIA");
    QTest::mouseClick(row(7, "cf")->button(), Qt::LeftButton);
    EXPECT_EQ(row(7, "cf")->value(), "RSSMRA80A01H501U");
    EXPECT_EQ(test::messages().shown.last().text, "Il codice fiscale non è stato calcolato: lo stato di nascita "
                                                  "\"NARNIA\" non è nell'elenco degli stati esteri.");
}

// Fills something of every sort that Start treats differently: texts, an amount, subjects, a role
// and a unit in the table, so that both the cleared and the kept parts can be seen.
TEST_F(Modello69PageTest, StartAsksAndClearsTheWizard)
{
    toGeneralData(2, 1, {0});
    page.cxRichiedente->setText("X");
    page.cxValore->setValue(QVariant::fromValue(Currency::fromInt(1200)));
    page.cxQuadroC->setChecked(true);
    dm.Immobili->appendRecord({{"Categoria", "A/2"}});
    // "No": nothing changes
    test::messages().answers = {1};
    wizard()->button(WizardButton::Start)->click();
    EXPECT_EQ(atName(), "JvWizardInteriorPage33");
    EXPECT_EQ(page.cxRichiedente->text(), "X");
    EXPECT_EQ(shownTexts(), QStringList{"Volete cancellare tutti i dati inseriti?"});
    // "Yes"
    wizard()->button(WizardButton::Start)->click();
    EXPECT_EQ(atName(), "JvWizardInteriorPage41");
    EXPECT_EQ(page.cxRichiedente->text(), "");
    EXPECT_EQ(page.cxCodUff->text(), "");
    EXPECT_TRUE(page.cxStipula->isNull());
    EXPECT_TRUE(page.cxValore->isNull());
    EXPECT_TRUE(row(4, "cognome")->isNull());
    EXPECT_TRUE(row(4, "staton")->isNull());
    // An index of -1 means no role is chosen, so the subject page will ask for one again.
    EXPECT_EQ(page.subjectPage(6).roleGroup->itemIndex(), -1);
    EXPECT_EQ(page.cxComboBox4->currentIndex(), 0);
    EXPECT_EQ(dm.Immobili->recordCount(), 0);
    // kept: the act, the year, the boxes, the subjects written on page 33
    EXPECT_EQ(page.cxAdempimento->itemIndex(), 2);
    EXPECT_TRUE(page.cxQuadroC->isChecked());
    EXPECT_EQ(page.cxAnnoReg->value(), 2010);
}

// Follows the longest route to the end, with wrong input tried on the way. The refused steps must
// leave the wizard where it is and the print uncalled, so the final values also prove that nothing
// from them was kept.
TEST_F(Modello69PageTest, LeaseWithTwoLandlordsFromFirstPageToThePrint)
{
    toGeneralData(2, 2, {0, 1}); // subject 6 a second landlord, subject 7 a tenant
    EXPECT_EQ(page.cxRichiedente->text(), code("ROSSI", "MARIO", false, QDate(1980, 1, 1), "H501"));
    // a code that cannot exist (no month Z) is refused as it is given, with its reason
    page.cxRichiedente->setText("RSSMRA80Z28H501L");
    EXPECT_TRUE(InputErrorOf(page.cxRichiedente).startsWith("Il mese di nascita del codice fiscale"));
    // Same as the right code for this person but for the last letter, X instead of U, so just the
    // check letter can be at fault.
    page.cxRichiedente->setText("RSSMRA80A01H501X");
    next();
    EXPECT_EQ(shownTexts(), QStringList{"Correggere il campo \"Codice Fiscale del richiedente\": il codice di "
                                        "controllo del codice fiscale non corrisponde."});
    EXPECT_EQ(atName(), "JvWizardInteriorPage33");
    page.cxRichiedente->setText("12345670017");
    page.cxM69uff->setText("MILANO 2");
    page.cxQuadroC->setChecked(true);
    // Also ticks residential use, which is why the print later gets UsoAbitativo as true although
    // the test never ticks that box.
    page.cxCanConc->setChecked(true);
    page.cxImageComboBox1->setCurrentIndex(2);
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage43");
    page.cxValore->setValue(QVariant::fromValue(Currency::fromCents(720050)));
    page.cxConIva->setChecked(true);
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage38");
    // Entering the page provides a first unit; raising the count to 3 adds the other two. The rows
    // can be filled only after that.
    EXPECT_EQ(dm.Immobili->recordCount(), 1);
    page.cxSpinEdit8->setValue(3);
    ASSERT_EQ(dm.Immobili->recordCount(), 3);
    setUnit(0, "A/2", "10");
    setUnit(1, "C/6", "11");
    setUnit(2, "A/3", "12");
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage44");
    EXPECT_EQ(page.DataSource2->rowCount(), 3);
    // Rows count from 0 and units from 1, so row 1 is unit 2, the C/6. It is given unit 1 as its
    // main unit without any input.
    EXPECT_EQ(page.dxPert->value(1, "idprinc"), 1);

    // a unit made an appurtenance of itself would drop out of quadro E: refused
    page.dxPert->moveTo(2);
    page.dxPert->edit();
    // Row 2 is unit 3, so a main unit of 3 points back at the unit itself.
    page.dxPert->setValue("idprinc", 3);
    page.dxPert->post();
    test::messages().shown.clear();
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage44");
    EXPECT_EQ(shownTexts(), QStringList{"L'unità immobiliare 3 non può essere pertinenza di se stessa"});
    page.dxPert->moveTo(2);
    page.dxPert->edit();
    // Null means that the unit belongs to no other one, and with that the page lets the wizard go
    // on.
    page.dxPert->setValue("idprinc", QVariant());
    page.dxPert->post();
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage47");
    // two landlords, three units: six rows of 50
    ASSERT_EQ(page.DataSource3->rowCount(), 6);
    EXPECT_EQ(page.DataSource3->index(0, 0).data().toString(), "ROSSI MARIO");
    // Rows go unit by unit and, within a unit, landlord by landlord: rows 0 and 1 are unit 1 for
    // ROSSI and VERDI, row 2 starts unit 2. Two landlords share a unit equally, 100 / 2 = 50
    // percent.
    EXPECT_EQ(page.DataSource3->index(1, 0).data().toString(), "VERDI PAOLA");
    EXPECT_EQ(page.DataSource3->index(2, 1).data().toString(), "C/6 11   ");
    EXPECT_EQ(page.DataSource3->index(0, 2).data().toString(), "50,00 %");
    MemTable &ced = *dm.dxCedolare;
    ced.moveTo(5);
    ced.edit();
    // Row 5 is the second landlord's share of unit 3. A share of zero is dropped when the page is
    // left, so 6 rows become 5 and the print gets those 5.
    ced.setValue("perc", 0.0);
    ced.post();
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage48");
    EXPECT_EQ(ced.recordCount(), 5);
    page.cxDelNome->setText("LUCA");
    page.cxDelCognome->setText("NERI");
    // Fifteen characters where a person's code has sixteen, so it is the length that is refused.
    page.cxDelCf->setText("NRELCU80A01H501");
    wizard()->button(WizardButton::Finish)->click();
    EXPECT_EQ(shownTexts().last(),
              "Correggere il campo \"Codice Fiscale\": la lunghezza del codice fiscale non è corretta.");
    EXPECT_EQ(recorded.calls, 0);
    page.cxDelCf->setText(code("NERI", "LUCA", false, QDate(1980, 1, 1), "H501"));
    wizard()->button(WizardButton::Finish)->click();
    ASSERT_EQ(recorded.calls, 1);

    const RecordedValues &v = recorded.values;
    EXPECT_TRUE(v.CanoneConcordato);
    // The date travels to the print as a serial number in a double and is turned back into a date
    // for the comparison.
    EXPECT_EQ(SerialToDate(v.DataStipula), QDate(2025, 3, 1));
    EXPECT_TRUE(v.UsoAbitativo);
    EXPECT_TRUE(v.CompilaQuadroC);
    // The page 3 choice reaches the print as two flags: SenzaPagina3 for choice 0, SoloDelega for
    // choice 1. Choice 2, used here, sets neither.
    EXPECT_FALSE(v.SenzaPagina3);
    EXPECT_FALSE(v.SoloDelega);
    EXPECT_TRUE(v.ConIva);
    EXPECT_EQ(v.TipoAtto, "CONTRATTO DI LOCAZIONE - TNL 2010 3T 1234  - RIDUZIONE CANONE");
    EXPECT_EQ(v.UfficioAgenzia, "MILANO 2");
    EXPECT_EQ(v.Richiedente, "12345670017");
    EXPECT_EQ(v.CodiceNegozio, "7202");
    EXPECT_EQ(v.DelegatoNome, "LUCA");
    EXPECT_EQ(v.DelegatoCognome, "NERI");
    EXPECT_EQ(v.DelegatoCF, code("NERI", "LUCA", false, QDate(1980, 1, 1), "H501"));
    // The 720050 cents entered above arrive as 7200.5.
    EXPECT_DOUBLE_EQ(v.Valore, 7200.5);

    ASSERT_EQ(recorded.soggetti.size(), 4);
    EXPECT_EQ(recorded.soggetti[0]["ragsoc"], "ROSSI MARIO");
    // The order is that of the subject pages, 4 to 7. The first party is an owner and the second
    // is not; for 6 and 7 the role decides, 0 making an owner and 1 a tenant.
    EXPECT_EQ(recorded.soggetti[0]["isprop"], true);
    EXPECT_EQ(recorded.soggetti[1]["isprop"], false);
    EXPECT_EQ(recorded.soggetti[2]["isprop"], true);
    EXPECT_EQ(recorded.soggetti[3]["isprop"], false);
    ASSERT_EQ(recorded.deleganti.size(), 2); // the landlords sign the delegation
    EXPECT_EQ(recorded.deleganti[1]["Cognome"], "VERDI");
    ASSERT_EQ(recorded.immobili.size(), 3);
    // The link between units chosen on the appurtenances page is written back to the units before
    // printing.
    EXPECT_EQ(recorded.immobili[1]["IdPrincipale"], 1);
    EXPECT_EQ(recorded.immobili[2]["Id"], 3);
    EXPECT_EQ(recorded.immobili[2]["CanConc"], true);
    EXPECT_EQ(recorded.cedolare.size(), 5);
    // the slots hold the subjects taking part; one dropped on page 34 is released
    EXPECT_EQ(page.Mod69Subject(6)->IsProprietario, true);
    EXPECT_EQ(page.Mod69Subject(7)->cognome, "VERDI");
    EXPECT_EQ(page.Mod69Subject(8), nullptr);
}

TEST_F(Modello69PageTest, SaleWithoutPageThreeEndsOnTheUnits)
{
    toGeneralData(0, 0);
    // left from a lease: hidden boxes count as unticked
    page.cxConIva->setChecked(true);
    page.cxImageComboBox1->setCurrentIndex(0);
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage38");
    setUnit(0, "A/2", "10");
    wizard()->button(WizardButton::Finish)->click();
    ASSERT_EQ(recorded.calls, 1);
    const RecordedValues &v = recorded.values;
    EXPECT_TRUE(v.SenzaPagina3);
    EXPECT_FALSE(v.ConIva);
    EXPECT_FALSE(v.CanoneConcordato);
    EXPECT_EQ(v.TipoAtto, "PROPOSTA D'ACQUISTO");
    EXPECT_EQ(v.CodiceNegozio, "");
    // The applicant was never typed: the field still holds the first subject's code, put there
    // when page 33 came up.
    EXPECT_EQ(v.Richiedente, code("ROSSI", "MARIO", false, QDate(1980, 1, 1), "H501"));
    EXPECT_EQ(recorded.soggetti.size(), 2);
    EXPECT_EQ(recorded.immobili.size(), 1);
    // Without page 3 there is no delegation, so nobody is listed as signing one.
    EXPECT_TRUE(recorded.deleganti.isEmpty());
}

TEST_F(Modello69PageTest, LoanWithDelegationOnlyLendersSign)
{
    // Subject 6 is a second lender and 7 a second borrower, so a list with the wrong people would
    // show in the names.
    toGeneralData(3, 2, {0, 1});
    page.cxImageComboBox1->setCurrentIndex(1);
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage38");
    EXPECT_EQ(page.cxCodiceNegozio->text(), "8001");
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage48");
    // the delegation prints its delegate: each part is asked for before anything is printed
    wizard()->button(WizardButton::Finish)->click();
    EXPECT_EQ(shownTexts().last(), "Indicare il \"Nome\" del delegato: la delega scelta lo richiede.");
    page.cxDelNome->setText("LUCA");
    // Blanks alone count as missing. The three parts are asked for one at a time, in the order
    // name, surname, code.
    page.cxDelCognome->setText("  ");
    wizard()->button(WizardButton::Finish)->click();
    EXPECT_EQ(shownTexts().last(), "Indicare il \"Cognome\" del delegato: la delega scelta lo richiede.");
    page.cxDelCognome->setText("NERI");
    wizard()->button(WizardButton::Finish)->click();
    EXPECT_EQ(shownTexts().last(), "Indicare il \"Codice Fiscale\" del delegato: la delega scelta lo richiede.");
    EXPECT_EQ(recorded.calls, 0);
    EXPECT_EQ(atName(), "JvWizardInteriorPage48");
    page.cxDelCf->setText(code("NERI", "LUCA", false, QDate(1980, 1, 1), "H501"));
    wizard()->button(WizardButton::Finish)->click();
    ASSERT_EQ(recorded.calls, 1);
    EXPECT_TRUE(recorded.values.SoloDelega);
    // Of four subjects the two lenders remain: ROSSI from page 4 and PAOLA VERDI from page 6. The
    // first name matters here, as LUCA VERDI, a borrower, has the same surname.
    ASSERT_EQ(recorded.deleganti.size(), 2);
    EXPECT_EQ(recorded.deleganti[0]["Cognome"], "ROSSI");
    EXPECT_EQ(recorded.deleganti[1]["Cognome"], "VERDI");
    EXPECT_EQ(recorded.deleganti[1]["Nome"], "PAOLA");
}

TEST_F(Modello69PageTest, FromTheFirstPageToThePreparedPagesOfThePrint)
{
    formstest::installTemplate(QStringLiteral("mod69.fr3"));
    // From here on Finish prepares an actual report, so this test reads its pages and not the
    // recorded values.
    RegisterModello69Print(dm);
    QList<int> shownPages;
    QStringList printed;
    // Receives the finished report in place of a display. It captures the local lists by
    // reference, which holds because Finish is clicked while they still exist.
    dm.ShowReportHook = [&](Report &r) {
        shownPages << r.prepared().pageCount();
        const PreparedPage &p1 = r.prepared().page(0);
        printed << p1.text("memTipoAtto1") << p1.text("memRichiedente1") << p1.text("memDataStipula1")
                << p1.text("memB_CF1") << p1.text("memB_RS1") << p1.text("memB_RS2");
        return true;
    };
    toGeneralData(2, 0);
    page.cxImageComboBox1->setCurrentIndex(1);
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage38");
    setUnit(0, "A/2", "10");
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage48");
    page.cxDelNome->setText("LUCA");
    page.cxDelCognome->setText("NERI");
    page.cxDelCf->setText(code("NERI", "LUCA", false, QDate(1980, 1, 1), "H501"));
    wizard()->button(WizardButton::Finish)->click();
    EXPECT_EQ(shownTexts(), QStringList());
    // two copies of one sheet each of pages 1, 2 and 3
    ASSERT_EQ(shownPages, QList<int>{6});
    const QString cf = code("ROSSI", "MARIO", false, QDate(1980, 1, 1), "H501");
    // The date is printed as bare digits, 1 March 2025 as 01032025. The first party's surname goes
    // to the first line and the second party's to the second.
    EXPECT_EQ(printed, (QStringList{"CONTRATTO DI LOCAZIONE - TNL 2010 3T 1234  - RIDUZIONE CANONE", cf, "01032025", cf,
                                    "ROSSI", "BIANCHI"}));
}

// The land-registry step takes a typed cadastral code for its municipality: "H895" is SAN
// GIORGIO DI NOGARO, not a name that starts with "H"; a code of none is refused with a sentence.
TEST_F(Modello69PageTest, TypedCadastralCodePicksThatMunicipality)
{
    dma = new Tdma;
    dma->OpenDatabase();
    dm.Immobili->appendRecord({{"Categoria", "A/2"}});
    auto *model = qobject_cast<MemTableModel *>(page.cxGrid3->model());
    ASSERT_NE(model, nullptr);
    // Found by field name, so the test does not depend on the order of the columns.
    const QModelIndex cell = model->index(0, model->columnOf("CodComune"));
    QAbstractItemDelegate *delegate = page.cxGrid3->itemDelegateForIndex(cell);
    // The second pass builds on the first: the cell then holds H895, so a refused Z998 must leave
    // that town's name showing and its code stored.
    for (const auto &[typed, shown, error] :
         {std::tuple{"H895", "SAN GIORGIO DI NOGARO", ""},
          std::tuple{"Z998", "SAN GIORGIO DI NOGARO", "Nessun comune ha il codice catastale Z998"}}) {
        SCOPED_TRACE(typed);
        // The delegate is driven by hand, without opening the cell in the grid. The pointer owns
        // the editor and deletes it at the end of the pass, before its parent could.
        std::unique_ptr<QWidget> editor(delegate->createEditor(page.cxGrid3->viewport(), {}, cell));
        auto *combo = qobject_cast<QComboBox *>(editor.get());
        ASSERT_NE(combo, nullptr);
        delegate->setEditorData(combo, cell);
        QTest::keyClicks(combo, typed);
        EXPECT_EQ(combo->currentText(), shown);
        EXPECT_EQ(InputErrorOf(combo), error);
        delegate->setModelData(combo, model, cell);
    }
    // The cell stores the code, while the editor shows the name.
    EXPECT_EQ(dm.Immobili->value(0, "CodComune").toString(), "H895");
}

// A rendita of -50 cannot exist: refused as typed, with the limit, and the cell keeps its value.
TEST_F(Modello69PageTest, NegativeRenditaIsRefusedAsTyped)
{
    dm.Immobili->appendRecord({{"Categoria", "A/2"}});
    auto *model = qobject_cast<MemTableModel *>(page.cxGrid3->model());
    const QModelIndex cell = model->index(0, model->columnOf("Rendita"));
    QAbstractItemDelegate *delegate = page.cxGrid3->itemDelegateForIndex(cell);
    std::unique_ptr<QWidget> editor(delegate->createEditor(page.cxGrid3->viewport(), {}, cell));
    auto *amount = qobject_cast<CurrencyEdit *>(editor.get());
    ASSERT_NE(amount, nullptr);
    amount->setText("-50");
    // A false result means that the text was refused. Writing to the model afterwards must then
    // leave the cell null, not set it to 0 or to the limit.
    EXPECT_FALSE(amount->commit());
    EXPECT_EQ(amount->inputError(), QString::fromUtf8("L'importo è inferiore al minimo ammesso di € 0,00"));
    delegate->setModelData(amount, model, cell);
    EXPECT_TRUE(VarIsNull(dm.Immobili->value(0, "Rendita")));
    // The same editor takes a good value after a refused one. No commit is called here, so
    // setModelData has to read the typed text itself.
    amount->setText("50");
    delegate->setModelData(amount, model, cell);
    EXPECT_DOUBLE_EQ(VarToFloatSafe(dm.Immobili->value(0, "Rendita")), 50.0);
}

// Since 2014 leases and the flat-rate tax are registered with the RLI (Provv. 10/1/2014): the
// lease act and the cedolare secca's quadri say so and offer the RLI page; a No goes on here.
TEST_F(Modello69PageTest, ALeaseActOffersTheRliPage)
{
    // Counts the requests to open the RLI page, so an accepted offer can be told from one that was
    // merely shown.
    QSignalSpy rli(&page, &Modello69Page::rliRequested);
    test::messages().answers = {0};
    page.cxAdempimento->setItemIndex(m69RiduzioneCanone);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(QStringLiteral("Dal 2014 i contratti di locazione")));
    EXPECT_EQ(rli.count(), 1);

    test::messages().answers = {1};
    page.cxImageComboBox1->setCurrentIndex(m69DelegaEQuadriEF);
    // The offer came a second time, now from the page 3 choice. It was declined, so the number of
    // requests stays at 1.
    EXPECT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(rli.count(), 1);
    EXPECT_EQ(page.cxAdempimento->itemIndex(), m69RiduzioneCanone); // the choice stays

    // The acts the Modello 69 still serves ask nothing; before April 2014 neither did a lease.
    page.cxAdempimento->setItemIndex(m69Comodato);
    EXPECT_EQ(test::messages().shown.size(), 2);
    // The two days on either side of the limit: nothing on 31 March 2014, the notice from 1 April.
    EXPECT_TRUE(Mod69LeaseRliNotice(QDate(2014, 3, 31)).isEmpty());
    EXPECT_FALSE(Mod69LeaseRliNotice(QDate(2014, 4, 1)).isEmpty());
}

// "20x5" in "Anno della registrazione" stays as typed and is refused; its note takes a line of
// its own, so a click on "Serie di registrazione" lands there and the typing with it. A company
// name longer than its field leaves a note that goes when the focus moves on.
TEST_F(Modello69PageTest, RefusedYearStaysAsTypedAndItsNoteHidesNoField)
{
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    test::messages().answers = {1}; // the RLI offered for a lease act: go on here
    page.cxAdempimento->setItemIndex(2);
    page.cxStipula->setValue(QDate(2025, 3, 1));
    next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage42");

    page.cxAnnoReg->setFocus();
    // Selects the year already there, so that the typing replaces it and does not add to it.
    page.cxAnnoReg->selectAll();
    QTest::keyClicks(page.cxAnnoReg, "20x5");
    QTest::keyClick(page.cxAnnoReg, Qt::Key_Tab);
    // Lets the pending layout work run, so that the note has its place before positions are
    // measured.
    QApplication::processEvents();
    EXPECT_EQ(page.cxAnnoReg->text(), "20x5");
    EXPECT_EQ(InputErrorOf(page.cxAnnoReg), "Il valore deve essere un numero compreso tra 1900 e 2100");
    QWidget *note = InputNoteOf(page.cxAnnoReg);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(test::noteProblems(&page).join("\n").toStdString(), "");
    const QPoint serie = page.cxSerieReg->mapToGlobal(page.cxSerieReg->rect().center());
    // Asks the application which widget lies at the middle of the next field; a note drawn over it
    // would be the answer instead.
    EXPECT_EQ(QApplication::widgetAt(serie), page.cxSerieReg);
    QTest::mouseClick(page.cxSerieReg, Qt::LeftButton, {}, page.cxSerieReg->rect().center());
    // The keys go to whatever has the focus, not to the field by name, so the text shows where the
    // click really landed.
    QTest::keyClicks(QApplication::focusWidget(), "3T");
    EXPECT_EQ(page.cxSerieReg->text(), "3T");
    EXPECT_EQ(page.cxNumreg->text(), "");

    test::messages().shown.clear();
    next();
    EXPECT_EQ(atName(), "JvWizardInteriorPage42");
    EXPECT_EQ(shownTexts(), QStringList{"Correggere il campo \"Anno della registrazione\": il valore deve essere un "
                                        "numero compreso tra 1900 e 2100."});

    // the company name of the first subject: 102 characters typed, 70 taken, a note that goes
    page.cxAnnoReg->setValue(2012);
    page.cxSerieReg->setText("3T");
    page.cxNumreg->setText("1234");
    // Clicks on until the first subject comes up, at most four times, so a step that keeps being
    // refused ends in the failed check below and not in an endless loop.
    for (int i = 0; i < 4 && atName() != "JvWizardInteriorPage31"; ++i)
        next();
    ASSERT_EQ(atName(), "JvWizardInteriorPage31");
    QLineEdit *name = row(4, "cognome")->lineEdit();
    name->setFocus();
    QTest::keyClicks(name, QString(102, QLatin1Char('A')));
    QApplication::processEvents();
    EXPECT_EQ(name->text().size(), 70);
    QWidget *nameNote = InputNoteOf(name);
    ASSERT_NE(nameNote, nullptr);
    EXPECT_TRUE(nameNote->isVisible());
    EXPECT_EQ(test::noteProblems(&page).join("\n").toStdString(), "");
    QTest::keyClick(name, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(nameNote->isVisible());
}
