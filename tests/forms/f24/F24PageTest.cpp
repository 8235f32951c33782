#include "forms/f24/F24Page.h"
#include "core/InputError.h"
#include "core/NumberEdit.h"
#include "core/Variants.h"
#include "data/Tdma.h"
#include "docs/Report.h"
#include "forms/common/FormsTestSupport.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/f24/F24InstalmentDialog.h"
#include "forms/f24/F24Sections.h"
#include "forms/f24elide/F24ElideGrid.h"
#include "platform/GridFooter.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/VerticalGrid.h"
#include "support/TestSupport.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class F24PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setToday(QDate(2031, 6, 15));
        formstest::installTemplate(QStringLiteral("f24.fr3"));
        dm.ShowReportHook = [this](Report &r) {
            printed = r.prepared().pageCount() / 3; // forms: a copy a page
            return true;
        };
        page.resize(1100, 650);
    }
    void TearDown() override
    {
        Clock::setToday(QDate());
        delete dma;
        dma = nullptr;
    }
    VerticalGridRow *row(const char *name) { return page.cxVerticalGrid20->rowByName(QLatin1String(name)); }
    // Answers the "Rata d'acconto" question when it comes: the choice's button, then "Ok"
    // (an empty name: "&Annulla").
    void answerInstalment(const char *choice)
    {
        asked = 0;
        QTimer::singleShot(0, [this, choice] {
            auto *d = qobject_cast<F24InstalmentDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ++asked;
            EXPECT_EQ(d->objectName(), "JSDialog3");
            EXPECT_EQ(d->windowTitle(), "Rata d'acconto");
            EXPECT_TRUE(d->rbUnica->isChecked()); // the single advance of two by default
            if (!*choice) {
                d->btnAnnulla->click();
                return;
            }
            d->findChild<QRadioButton *>(QLatin1String(choice))->setChecked(true);
            d->btnOk->click();
        });
    }
    int asked = 0;

    TdmRep_Mod69 dm;
    F24Page page{&dm};
    int printed = 0;
};

} // namespace

TEST_F(F24PageTest, PageHasTheSevenTabsInOrderAndFitsTheWindow)
{
    const QStringList tabs = {"Dati contribuente",
                              "Sezione IMU e altri tributi locali",
                              "Dati del versamento",
                              "Sezione Erario",
                              "Sezione INPS",
                              "Sezione Regioni",
                              "Sezione altri enti Previdenziali e Assicurativi"};
    ASSERT_EQ(page.cxPageControl5->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(page.cxPageControl5->tabText(i), tabs[i]);
    EXPECT_EQ(page.cxPageControl5->widget(1), page.cxTabSheet26);
    EXPECT_EQ(page.cxPageControl5->widget(6), page.cxTabSheet31);
    EXPECT_LE(page.minimumSizeHint().width(), 1208);
    for (QSpinBox *s : {page.cxSpinEdit13, page.cxSpinEdit14, page.cxSpinEdit15, page.cxSpinEdit16, page.cxSpinEdit17,
                        page.cxSpinEdit18})
        EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(page.cxSpinEdit14->maximum(), 18);
    EXPECT_EQ(page.cxSpinEdit18->maximum(), 6);
}

// The amounts of every section read as the printed form does: "Importo debito", then "Importo
// credito" (columns in that order, so Tab takes the debit first).
TEST_F(F24PageTest, EverySectionTakesTheDebitBeforeTheCredit)
{
    for (const F24Section s :
         {F24Section::Erario, F24Section::Inps, F24Section::Regioni, F24Section::Enti, F24Section::Ass}) {
        SCOPED_TRACE(int(s));
        auto *model = qobject_cast<MemTableModel *>(page.grid(s)->model());
        ASSERT_NE(model, nullptr);
        const int debit = model->columnOf(QStringLiteral("debito"));
        const int credit = model->columnOf(QStringLiteral("credito"));
        EXPECT_EQ(model->headerData(debit, Qt::Horizontal).toString(), "Importo debito");
        EXPECT_EQ(model->headerData(credit, Qt::Horizontal).toString(), "Importo credito");
        EXPECT_EQ(credit, debit + 1);
    }
}

TEST_F(F24PageTest, RowCountsFollowTheEditorsWithEachSectionsDefaults)
{
    page.cxSpinEdit13->setValue(3);
    ASSERT_EQ(dm.dxF24IMU->recordCount(), 3);
    EXPECT_EQ(dm.dxF24IMU->value(2, "anno").toInt(), 2031); // the year of today
    EXPECT_EQ(dm.dxF24IMU->value(2, "rav"), QVariant(false));
    page.cxSpinEdit14->setValue(2);
    EXPECT_EQ(dm.dxF24ERARIO->value(1, "anno").toInt(), 2031);
    page.cxSpinEdit15->setValue(1);
    EXPECT_EQ(dm.dxF24INPS->value(0, "periodoDaM").toInt(), 6);
    page.cxSpinEdit17->setValue(2);
    page.cxSpinEdit18->setValue(1);
    EXPECT_EQ(dm.dxF24ENTI->recordCount(), 2);
    EXPECT_EQ(dm.dxF24ASS->value(0, "periodoA").toInt(), 2031);

    // lowering deletes from the end, rows with data too
    dm.dxF24IMU->moveTo(2);
    dm.dxF24IMU->edit();
    dm.dxF24IMU->setValue("cc", "H501");
    dm.dxF24IMU->post();
    page.cxSpinEdit13->setValue(1);
    EXPECT_EQ(dm.dxF24IMU->recordCount(), 1);

    // rows a hand-off brings beyond the editor's limit stay, and the count says how many
    for (int i = 0; i < 19; ++i)
        dm.dxF24ERARIO->appendRecord({{"tributo", "1001"}});
    EXPECT_EQ(page.cxSpinEdit14->value(), 21);
    EXPECT_EQ(page.cxSpinEdit14->maximum(), 21);
    EXPECT_EQ(dm.dxF24ERARIO->recordCount(), 21);
    page.cxSpinEdit14->setValue(20);
    EXPECT_EQ(dm.dxF24ERARIO->recordCount(), 20);

    // a reset of a table: the count says no rows, and changing tab keeps it so
    ClearF24Section(*dm.dxF24INPS);
    EXPECT_EQ(page.cxSpinEdit15->value(), 0);
    page.cxPageControl5->setCurrentIndex(4);
    EXPECT_EQ(dm.dxF24INPS->recordCount(), 0);
}

// Rav, Immob. variaz., Acc and Saldo are check boxes: set by a click anywhere in the cell or
// by Space, stored as true, and printed as a mark.
TEST_F(F24PageTest, ImuFlagsAreCheckBoxesStoredAndPrinted)
{
    page.show();
    page.cxPageControl5->setCurrentIndex(1);
    page.cxSpinEdit13->setValue(1);
    F24ElideGridView *grid = page.grid(F24Section::Imu);
    auto *model = qobject_cast<MemTableModel *>(grid->model());
    ASSERT_NE(model, nullptr);
    auto cell = [&](const char *field) { return model->index(0, model->columnOf(QLatin1String(field))); };
    for (const char *field : {"rav", "var", "acc", "sal"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(cell(field).data(Qt::DisplayRole), QVariant()); // no "True"/"False"
        EXPECT_EQ(cell(field).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_TRUE(cell(field).flags() & Qt::ItemIsUserCheckable);
    }
    // a click anywhere in the cell, here near its right edge
    auto click = [&](const char *field) {
        const QRect r = grid->visualRect(cell(field));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 3, r.center().y()));
    };
    click("rav");
    EXPECT_EQ(dm.dxF24IMU->value(0, "rav"), QVariant(true));
    click("acc");
    EXPECT_EQ(dm.dxF24IMU->value(0, "acc"), QVariant(true));
    // Space acts on the cell clicked last: cleared, then set again
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(dm.dxF24IMU->value(0, "acc"), QVariant(false));
    QTest::keyClick(grid, Qt::Key_Space);
    // Space on the current cell chosen by keyboard
    grid->setCurrentIndex(cell("sal"));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(dm.dxF24IMU->value(0, "acc"), QVariant(true));
    EXPECT_EQ(dm.dxF24IMU->value(0, "sal"), QVariant(true));
    EXPECT_EQ(dm.dxF24IMU->value(0, "rav"), QVariant(true));
    EXPECT_EQ(dm.dxF24IMU->value(0, "var"), QVariant(false));
    EXPECT_EQ(grid->indexWidget(cell("var")), nullptr); // no text editor opened
    EXPECT_EQ(cell("acc").data(Qt::CheckStateRole).toInt(), Qt::Checked);

    page.cxButton116->click();
    ASSERT_EQ(printed, 1);
    for (int copy = 1; copy <= 3; ++copy) { // a copy a page
        const PreparedPage &p = dm.frxMod69->prepared().page(copy - 1);
        EXPECT_EQ(p.text(QStringLiteral("memRav_1_%1").arg(copy)), "X");
        EXPECT_EQ(p.text(QStringLiteral("memAcc_1_%1").arg(copy)), "X");
        EXPECT_EQ(p.text(QStringLiteral("memSal_1_%1").arg(copy)), "X");
        EXPECT_EQ(p.text(QStringLiteral("memVar_1_%1").arg(copy)), "");
    }
}

// An amount typed in a section cell that the form cannot hold, or that is no amount, is refused
// in the cell: the editor stays open with the text and says why, the stored amount stays.
TEST_F(F24PageTest, RefusedAmountsStayInTheirCell)
{
    page.show();
    page.cxPageControl5->setCurrentIndex(3);
    page.cxSpinEdit14->setValue(1);
    F24ElideGridView *grid = page.grid(F24Section::Erario);
    auto *model = qobject_cast<MemTableModel *>(grid->model());
    const QModelIndex debito = model->index(0, model->columnOf(QStringLiteral("debito")));
    struct Case {
        const char *typed;
        const char *error;
    };
    const Case cases[] = {
        {"100000000", "L'importo supera il massimo ammesso di € 99.999.999,99"},
        {"200,00999", "L'importo ammette al massimo due decimali"},
        {"12a5", "L'importo contiene caratteri non numerici"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        grid->setFocus();
        grid->setCurrentIndex(debito);
        grid->edit(debito);
        auto *editor = qobject_cast<NumberEdit *>(grid->indexWidget(debito));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(grid->indexWidget(debito), editor); // still open on its cell
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(editor->inputError(), QString::fromUtf8(c.error));
        EXPECT_TRUE(VarIsNull(dm.dxF24ERARIO->value(0, "debito")));
        QTest::keyClick(editor, Qt::Key_Escape); // Esc drops the text, the amount stays empty
        EXPECT_EQ(grid->indexWidget(debito), nullptr);
    }
    // a valid amount goes through
    grid->setCurrentIndex(debito);
    grid->edit(debito);
    auto *editor = qobject_cast<NumberEdit *>(grid->indexWidget(debito));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "99999999,99");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(dm.dxF24ERARIO->value(0, "debito").toDouble(), 99999999.99);
}

// A year or a month the form cannot take stays in its cell as typed, says the limits, and the
// stored value stays until the entry is corrected or Esc drops it.
TEST_F(F24PageTest, RefusedYearsStayInTheirCell)
{
    page.show();
    page.cxPageControl5->setCurrentIndex(3);
    page.cxSpinEdit14->setValue(1);
    F24ElideGridView *grid = page.grid(F24Section::Erario);
    auto *model = qobject_cast<MemTableModel *>(grid->model());
    const QModelIndex anno = model->index(0, model->columnOf(QStringLiteral("anno")));
    const QVariant stored = dm.dxF24ERARIO->value(0, "anno");
    auto open = [&] {
        grid->setFocus();
        grid->setCurrentIndex(anno);
        grid->edit(anno);
        return qobject_cast<YearSpinBox *>(grid->indexWidget(anno));
    };
    for (const char *typed : {"1850", "3000", "1899"}) {
        SCOPED_TRACE(typed);
        YearSpinBox *editor = open();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(grid->indexWidget(anno), editor); // still open on its cell
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_EQ(InputErrorOf(editor), "Il valore deve essere compreso tra 1900 e 2100");
        EXPECT_EQ(dm.dxF24ERARIO->value(0, "anno"), stored);
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(grid->indexWidget(anno), nullptr);
        EXPECT_EQ(dm.dxF24ERARIO->value(0, "anno"), stored);
    }
    // a year within the limits goes through, and an emptied cell is empty
    YearSpinBox *editor = open();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "2019");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(dm.dxF24ERARIO->value(0, "anno").toInt(), 2019);
    editor = open();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(VarIsNull(dm.dxF24ERARIO->value(0, "anno")));
}

TEST_F(F24PageTest, SectionClearAsksAndRoundGoesToTheEuroBySectionRule)
{
    page.cxSpinEdit14->setValue(2);
    dm.dxF24ERARIO->moveTo(0);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("debito", 10.51);
    dm.dxF24ERARIO->setValue("credito", 10.49);
    dm.dxF24ERARIO->post();

    page.cxButton124->click();
    EXPECT_EQ(dm.dxF24ERARIO->value(0, "debito").toDouble(), 11.0);
    EXPECT_EQ(dm.dxF24ERARIO->value(0, "credito").toDouble(), 10.0);
    EXPECT_TRUE(VarIsNull(dm.dxF24ERARIO->value(1, "debito"))); // empty stays empty
    EXPECT_TRUE(test::messages().shown.isEmpty());              // rounding asks nothing

    test::messages().answers = {1}; // No
    page.cxButton123->click();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, "Siete sicuri di voler cancellare l'elenco?");
    EXPECT_EQ(dm.dxF24ERARIO->value(0, "debito").toDouble(), 11.0);
    test::messages().answers = {0}; // Yes
    page.cxButton123->click();
    ASSERT_EQ(dm.dxF24ERARIO->recordCount(), 2); // as many fresh rows as the count says
    EXPECT_TRUE(VarIsNull(dm.dxF24ERARIO->value(0, "debito")));
    EXPECT_EQ(dm.dxF24ERARIO->value(0, "anno").toInt(), 2031);

    // IMU rounds the amount owed only
    page.cxSpinEdit13->setValue(1);
    dm.dxF24IMU->moveTo(0);
    dm.dxF24IMU->edit();
    dm.dxF24IMU->setValue("imp", 500.4);
    dm.dxF24IMU->setValue("debito", 1.5);
    dm.dxF24IMU->post();
    page.cxButton122->click();
    EXPECT_EQ(dm.dxF24IMU->value(0, "imp").toDouble(), 500.0);
    EXPECT_EQ(dm.dxF24IMU->value(0, "debito").toDouble(), 1.5);
}

TEST_F(F24PageTest, PaymentClearAndDigitOnlyFields)
{
    page.cxDelega->setText("BANCA");
    page.cxIBANF24->setText("IT60X0542811101000000123456");
    page.cxVersamentoF24->setValue(QDate(2031, 6, 16));
    page.rbAssegnoCircolare->setChecked(true);
    page.cxNumAssegno->setText("123");
    test::messages().answers = {1};
    page.cxButton118->click();
    EXPECT_EQ(page.cxDelega->text(), "BANCA");
    test::messages().answers = {0};
    page.cxButton118->click();
    EXPECT_EQ(test::messages().shown.last().text, "Siete sicuri di voler cancellare tutti i dati di versamento?");
    EXPECT_EQ(page.cxDelega->text(), "");
    EXPECT_EQ(page.cxIBANF24->text(), "");
    EXPECT_EQ(page.cxNumAssegno->text(), "");
    EXPECT_TRUE(VarIsNull(page.cxVersamentoF24->value()));
    EXPECT_FALSE(page.rbAssegnoBancario->isChecked());
    EXPECT_FALSE(page.rbAssegnoCircolare->isChecked());

    // "3T123456789": nothing typed is dropped; the code is refused with a sentence
    QTest::keyClicks(page.cxTextEdit3, "3T123456789");
    EXPECT_EQ(page.cxTextEdit3->text(), "3T123456789");
    EXPECT_FALSE(EntryCheckOf(page.cxTextEdit3)->commit());
    EXPECT_EQ(InputErrorOf(page.cxTextEdit3), "Il codice atto deve contenere solo cifre");
    test::messages().shown.clear();
    EXPECT_TRUE(StopAtRefusedEntry(&page)); // the print stops there
    EXPECT_EQ(test::messages().shown.last().text,
              "Correggere il campo \"Codice atto\": il codice atto deve contenere solo cifre.");
    page.cxTextEdit3->clear();
    QTest::keyClicks(page.cxTextEdit3, "123456789012");
    EXPECT_EQ(page.cxTextEdit3->text(), "12345678901"); // at most 11: the twelfth is refused with a note
    EXPECT_TRUE(EntryCheckOf(page.cxTextEdit3)->commit());
    QTest::keyClicks(page.cxTextEdit4, "x001");
    EXPECT_EQ(page.cxTextEdit4->text(), "x001");
    EXPECT_FALSE(EntryCheckOf(page.cxTextEdit4)->commit());
    EXPECT_EQ(InputErrorOf(page.cxTextEdit4), "Il codice ente deve contenere solo cifre");
    page.cxTextEdit4->setText("0012");
    // ABI and CAB: five digits
    for (QLineEdit *e : {page.cxABIF24, page.cxCABF24, page.cxABIAssegno, page.cxCABAssegno}) {
        e->setText("12A4");
        EXPECT_FALSE(InputErrorOf(e).isEmpty()) << e->objectName().toStdString();
        e->setText("03069");
        EXPECT_TRUE(InputErrorOf(e).isEmpty()) << e->objectName().toStdString();
    }
    page.cxABIF24->setText("1234");
    EXPECT_EQ(InputErrorOf(page.cxABIF24), "Il codice ABI deve essere di cinque cifre");
    page.cxABIF24->clear();
    QTest::keyClicks(page.cxCoCf, "rssmra80a01h501uZZ");
    EXPECT_EQ(page.cxCoCf->text(), "RSSMRA80A01H501U");
}

TEST_F(F24PageTest, PrintWritesTheValuesAndKeepsTheModello69Tables)
{
    ASSERT_TRUE(dm.Soggetti->appendRecord({{"RagSocCognome", "VERDI"}, {"isprop", true}}));
    ASSERT_TRUE(dm.Immobili->appendRecord({{"Id", 1}}));
    row("f24_nome")->setValue("ANNA");
    row("f24_cognome")->setValue("ROSSI");
    row("f24_natoil")->setValue(QDate(1980, 2, 29));
    row("f24_comunen")->setValue("ROMA");
    row("f24_prov")->setValue("RM");
    row("f24_cf")->setValue("RSSNNA80B69H501H");
    row("cxEditorRow9")->setValue("VIA PO");
    row("cxEditorRow10")->setValue("3");
    page.cxCoCf->setText("BNCLGU70A01L219Q");
    page.cxCoCod->setText("02");
    page.cxTextEdit2->setText("TJN");
    page.cxTextEdit4->setText("0001");
    page.rbAssegnoBancario->setChecked(true);
    page.cxSpinEdit13->setValue(5);
    dm.dxF24IMU->moveTo(0);
    dm.dxF24IMU->edit();
    dm.dxF24IMU->setValue("ct", "3912");
    dm.dxF24IMU->setValue("acc", true);
    dm.dxF24IMU->setValue("imp", 100.0);
    dm.dxF24IMU->post();

    page.cxButton116->click(); // an advance of 2024: no question, one advance of two
    EXPECT_EQ(printed, 2);     // five IMU rows: two forms
    EXPECT_EQ(dm.Soggetti->recordCount(), 1);
    EXPECT_EQ(dm.Immobili->recordCount(), 1);
    EXPECT_EQ(dm.dxF24IMU->recordCount(), 5);
    EXPECT_EQ(dm.Sesso, " "); // no sex given
    EXPECT_EQ(dm.Domicilio, "VIA PO 3");
    EXPECT_EQ(dm.DelegatoCF, "BNCLGU70A01L219Q");
    EXPECT_EQ(dm.Codice, "02");
    EXPECT_EQ(dm.RateazioneAcconto, "0101");
    EXPECT_TRUE(dm.IsAssegnoBancario);
    const PreparedPage &p = dm.frxMod69->prepared().page(0);
    EXPECT_EQ(dm.frxMod69->prepared().page(1).text("memrat_1_2"), "0101"); // a copy a page
    EXPECT_EQ(dm.frxMod69->prepared().page(2).text("memNome3"), "ANNA");
    EXPECT_EQ(p.text("memEnteASS1"), ""); // no insurance rows
    EXPECT_EQ(p.text("memSaldoFinale1"), "10000");
}

// "Rata d'acconto" is asked once a print only for the advance of 2012, the one year of three
// instalments (art. 13 c. 12-bis DL 201/2011): a row with "Acc", the code 3912 and the year
// 2012; 200 prints "0102", 201 "0202", 202 "0101"; "Annulla" stops the print. Since then the
// advance is one of two (L. 160/2019, art. 1 c. 762): "0101", without asking.
TEST_F(F24PageTest, AdvanceInstalmentQuestion)
{
    page.cxSpinEdit13->setValue(2);
    for (int r = 0; r < 2; ++r) {
        dm.dxF24IMU->moveTo(r);
        dm.dxF24IMU->edit();
        dm.dxF24IMU->setValue("ct", r == 0 ? " 3912" : "3912");
        dm.dxF24IMU->setValue("acc", true);
        dm.dxF24IMU->setValue("anno", 2026);
        dm.dxF24IMU->setValue("imp", 100.0);
        dm.dxF24IMU->post();
    }
    printed = 0;
    page.cxButton116->click();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(dm.frxMod69->prepared().page(0).text("memrat_1_1"), "0101");
    EXPECT_EQ(dm.frxMod69->prepared().page(0).text("memrat_2_1"), "0101");

    dm.dxF24IMU->moveTo(0);
    dm.dxF24IMU->edit();
    dm.dxF24IMU->setValue("anno", 2012);
    dm.dxF24IMU->post();
    struct Case {
        const char *choice, *code;
    } const cases[] = {{"rb200", "0102"}, {"rb201", "0202"}, {"rb202", "0101"}};
    for (const Case &c : cases) {
        printed = 0;
        answerInstalment(c.choice);
        page.cxButton116->click();
        EXPECT_EQ(asked, 1) << c.choice;
        EXPECT_EQ(printed, 1) << c.choice;
        EXPECT_EQ(dm.RateazioneAcconto, c.code);
        EXPECT_EQ(dm.frxMod69->prepared().page(0).text("memrat_1_1"), c.code);
        EXPECT_EQ(dm.frxMod69->prepared().page(0).text("memrat_2_1"), "0101"); // the row of 2026
    }

    printed = 0;
    answerInstalment("");
    page.cxButton116->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(printed, 0); // stopped

    // "Acc" not ticked: printed without asking
    for (int r = 0; r < 2; ++r) {
        dm.dxF24IMU->moveTo(r);
        dm.dxF24IMU->edit();
        dm.dxF24IMU->setValue("acc", false);
        dm.dxF24IMU->post();
    }
    printed = 0;
    page.cxButton116->click();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(dm.RateazioneAcconto, "0101");
}

TEST_F(F24PageTest, TaxpayerClearEmptiesTheGridAndTheCoObligedParty)
{
    page.f24_tiposog->setItemIndex(1);
    row("f24_cognome")->setValue("ACME SRL");
    page.cxCoCf->setText("X");
    page.cxCoCod->setText("02");
    page.cxButton121->click();
    EXPECT_EQ(page.f24_tiposog->itemIndex(), 0);
    EXPECT_TRUE(row("f24_cognome")->isNull());
    EXPECT_EQ(page.cxCoCf->text(), "");
    EXPECT_EQ(page.cxCoCod->text(), "");
}

// What is typed in a section's cell editor reaches its field with the field's type: digit
// codes kept in number fields as numbers (empty as no code), texts in capitals, years and
// amounts as numbers.
TEST_F(F24PageTest, SectionEditorsWriteTheirFieldsType)
{
    page.cxSpinEdit15->setValue(1);
    F24ElideGridView *grid = page.grid(F24Section::Inps);
    auto *model = qobject_cast<MemTableModel *>(grid->model());
    ASSERT_NE(model, nullptr);
    struct Case {
        const char *field;
        QString typed;
        QVariant stored;
    };
    const Case cases[] = {
        {"sede", QStringLiteral("0123"), QVariant(123)},
        {"sede", QString(), QVariant()},
        {"matricula", QStringLiteral("ab12"), QVariant(QStringLiteral("AB12"))},
        {"periodoDa", QStringLiteral("2029"), QVariant(2029)},
        {"debito", QStringLiteral("12,50"), QVariant(12.5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field + (": " + c.typed.toStdString()));
        const QModelIndex cell = model->index(0, model->columnOf(QLatin1String(c.field)));
        QAbstractItemDelegate *delegate = grid->itemDelegateForIndex(cell);
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), QStyleOptionViewItem(), cell));
        ASSERT_NE(editor, nullptr);
        delegate->setEditorData(editor.get(), cell);
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor.get()))
            spin->findChild<QLineEdit *>()->setText(c.typed);
        else
            qobject_cast<QLineEdit *>(editor.get())->setText(c.typed);
        delegate->setModelData(editor.get(), model, cell);
        const QVariant stored = dm.dxF24INPS->value(0, c.field);
        if (VarIsNull(c.stored))
            EXPECT_TRUE(VarIsNull(stored));
        else
            EXPECT_EQ(stored.toString(), c.stored.toString());
    }
}

// A cadastral code typed in the IMU grid picks that municipality ("H501" is ROMA, never a name
// that starts with "H"); a code that matches none is refused with a sentence and the cell keeps
// its value. The region code shows as the form prints it.
TEST_F(F24PageTest, TypedCadastralCodePicksThatMunicipalityAndRegionShowsAsPrinted)
{
    dma = new Tdma;
    dma->OpenDatabase();
    page.cxSpinEdit13->setValue(1);
    F24ElideGridView *grid = page.grid(F24Section::Imu);
    for (int i = 0; i < page.cxPageControl5->count(); ++i)
        if (page.cxPageControl5->widget(i)->isAncestorOf(grid))
            page.cxPageControl5->setCurrentIndex(i);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto *model = qobject_cast<MemTableModel *>(grid->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex cc = model->index(0, model->columnOf("cc"));
    auto typeCode = [&](const char *code) {
        grid->setCurrentIndex(cc);
        grid->edit(cc);
        auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(cc));
        if (combo)
            QTest::keyClicks(combo, code);
        return combo;
    };
    QComboBox *combo = typeCode("H501");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "ROMA");
    EXPECT_EQ(InputErrorOf(combo), "");
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dm.dxF24IMU->value(0, "cc").toString(), "H501");
    EXPECT_EQ(cc.data().toString(), "ROMA (H501)");

    combo = typeCode("Z999");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "ROMA"); // as it was: never another municipality
    EXPECT_EQ(InputErrorOf(combo), "Nessun comune ha il codice catastale Z999");
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dm.dxF24IMU->value(0, "cc").toString(), "H501");

    page.cxSpinEdit16->setValue(1);
    dm.dxF24REGIONI->moveTo(0);
    dm.dxF24REGIONI->edit();
    dm.dxF24REGIONI->setValue("codRegione", 8);
    dm.dxF24REGIONI->post();
    auto *regions = qobject_cast<MemTableModel *>(page.grid(F24Section::Regioni)->model());
    ASSERT_NE(regions, nullptr);
    EXPECT_EQ(regions->index(0, regions->columnOf("codRegione")).data().toString(), "08");
}

// An F24 with credits set off cannot be paid on paper (art. 11 c. 2 D.L. 66/2014; since 1/7/2024
// only the agency's online services, L. 213/2023 art. 1 c. 95): the print says so, then prints.
TEST_F(F24PageTest, CreditsSetOffAreToldAtPrint)
{
    page.cxSpinEdit14->setValue(2);
    dm.dxF24ERARIO->moveTo(0);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("tributo", "1550");
    dm.dxF24ERARIO->setValue("debito", 250.0);
    dm.dxF24ERARIO->post();
    page.cxButton116->click();
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(test::messages().shown.isEmpty()); // no credit: nothing to say

    dm.dxF24ERARIO->moveTo(1);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("tributo", "6099");
    dm.dxF24ERARIO->setValue("credito", 100.0);
    dm.dxF24ERARIO->post();
    printed = 0;
    page.cxButton116->click();
    EXPECT_EQ(printed, 1);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].kind, mkAttenzione);
    EXPECT_TRUE(test::messages().shown[0].text.contains(QStringLiteral("esclusivamente con i servizi telematici")));

    // A total the form's boxes cannot hold is refused first, naming its section and the
    // largest amount the boxes hold; nothing is said about paying and nothing is printed.
    dm.dxF24ERARIO->moveTo(0);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("debito", 99999999.99);
    dm.dxF24ERARIO->post();
    dm.dxF24ERARIO->moveTo(1);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("debito", 13688.08);
    dm.dxF24ERARIO->post();
    test::messages().shown.clear();
    printed = 0;
    page.cxButton116->click();
    EXPECT_EQ(printed, 0);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].kind, mkErrore);
    EXPECT_EQ(test::messages().shown[0].text.toStdString(),
              "L'importo € 100.013.688,07 (totale a debito della sezione Erario) non entra nelle caselle del modello "
              "F24, che contengono al massimo € 99.999.999,99: la stampa è stata annullata.");
    dm.dxF24ERARIO->moveTo(0);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("debito", 250.0);
    dm.dxF24ERARIO->post();
    dm.dxF24ERARIO->moveTo(1);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("debito", QVariant());
    dm.dxF24ERARIO->post();

    // An IMU offset counts too; the rule follows the payment day.
    EXPECT_TRUE(CreditsSetOffNotice(QDate(2014, 9, 30)).isEmpty());
    EXPECT_TRUE(CreditsSetOffNotice(QDate(2024, 6, 30)).contains(QStringLiteral("home banking")));
    EXPECT_FALSE(CreditsSetOffNotice(QDate(2024, 7, 1)).contains(QStringLiteral("anche con l'home banking")));
    dm.dxF24ERARIO->moveTo(1);
    dm.dxF24ERARIO->edit();
    dm.dxF24ERARIO->setValue("credito", QVariant());
    dm.dxF24ERARIO->post();
    EXPECT_FALSE(HasCreditsSetOff(dm));
    page.cxSpinEdit13->setValue(1);
    dm.dxF24IMU->moveTo(0);
    dm.dxF24IMU->edit();
    dm.dxF24IMU->setValue("debito", 20.0);
    dm.dxF24IMU->post();
    EXPECT_TRUE(HasCreditsSetOff(dm));
}

// With a refused year in the grid, what is typed lands in the cell the user opens: the year
// keeps "1850" in its cell, marked, with its note under the grid, while the tax code and the
// amount of the same row are typed and taken; the print stops at the year and names its row.
TEST_F(F24PageTest, TypingGoesToTheCellOpenedWhileAnotherCellIsRefused)
{
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.cxPageControl5->setCurrentIndex(1);
    page.cxSpinEdit13->setValue(2);
    F24ElideGridView *grid = page.grid(F24Section::Imu);
    auto *model = qobject_cast<MemTableModel *>(grid->model());
    auto cell = [&](int row, const char *field) { return model->index(row, model->columnOf(QLatin1String(field))); };
    grid->setFocus();
    grid->setCurrentIndex(cell(0, "anno"));
    grid->edit(cell(0, "anno"));
    auto *year = qobject_cast<QAbstractSpinBox *>(grid->indexWidget(cell(0, "anno")));
    ASSERT_NE(year, nullptr);
    year->selectAll();
    QTest::keyClicks(year, "1850");
    QTest::keyClick(year, Qt::Key_Tab);
    const QVariant stored = dm.dxF24IMU->value(0, "anno");

    test::doubleClickCell(grid, cell(0, "ct"));
    QTest::keyClicks(QApplication::focusWidget(), "3918");
    test::doubleClickCell(grid, cell(0, "imp"));
    QTest::keyClicks(QApplication::focusWidget(), "100,00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dm.dxF24IMU->value(0, "ct").toString(), "3918");
    EXPECT_EQ(dm.dxF24IMU->value(0, "imp").toDouble(), 100.0);

    auto *kept = qobject_cast<QAbstractSpinBox *>(grid->indexWidget(cell(0, "anno")));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text(), "1850");
    EXPECT_EQ(dm.dxF24IMU->value(0, "anno"), stored);
    EXPECT_EQ(InputNoteText(kept),
              "Correggere il campo \"Anno\" della riga 1: il valore deve essere compreso tra 1900 e 2100.");
    QWidget *note = InputNoteOf(kept);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_GE(note->mapTo(&page, QPoint(0, 0)).y(), grid->mapTo(&page, QPoint(0, 0)).y() + grid->height());

    test::messages().shown.clear();
    page.cxButton116->click();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text,
              "Correggere il campo \"Anno\" della riga 1: il valore deve essere compreso tra 1900 e 2100.");
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(kept->hasFocus());

    // corrected, the year is taken and its cell closes with its note
    // as the window system gives the keys: to the widget that has the focus
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "2024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dm.dxF24IMU->value(0, "anno").toInt(), 2024);
    EXPECT_EQ(grid->indexWidget(cell(0, "anno")), nullptr);
}
