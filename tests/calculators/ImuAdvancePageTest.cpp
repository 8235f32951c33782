#include "calculators/imu/ImuAdvancePage.h"
#include "calculators/imu/ComuniLookup.h"
#include "calculators/imu/TFormAddAcconto.h"
#include "core/NumberEdit.h"
#include "core/Settings.h"
#include "core/Variants.h"
#include "data/SqlTable.h"
#include "data/SqlTableModel.h"
#include "data/TFormComuni.h"
#include "data/Tdma.h"
#include "platform/GridFooter.h"
#include "platform/GridNavigator.h"
#include "platform/LinkLabel.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
Currency C(const char *euro) { return Currency::fromRaw(std::llround(std::stold(euro) * 10000)); }

Currency money(const CurrencyEdit *e) { return e->value().value<Currency>(); }

void chooseKind(ImuAdvancePage &p, int kind)
{
    p.cxImageComboBox2->setCurrentIndex(p.cxImageComboBox2->findData(kind));
}

// Acts on the add dialog once its modal loop runs; the action must close it.
void onAddDialog(std::function<void(TFormAddAcconto &)> act)
{
    QTimer::singleShot(0, [act] {
        ASSERT_NE(FormAddAcconto, nullptr);
        act(*FormAddAcconto);
    });
}

// A page that has calculated kind 1, main home, rendita 1000.
struct CalculatedPage {
    ImuAdvancePage p;
    CalculatedPage()
    {
        p.cxRenditaIMU->setNumber(1000);
        p.cxButton97->click();
    }
};
} // namespace

TEST(ImuAdvancePageTest, ARefusedOrChangedInputTakesTheResultsAway)
{
    CalculatedPage c;
    ImuAdvancePage &p = c.p;
    ASSERT_FALSE(p.cxTotaleIMU->isNull());
    ASSERT_FALSE(p.dxlAddAcconto->isHidden());
    p.cxRenditaIMU->setText(QStringLiteral("1.000,x"));
    p.cxRenditaIMU->commit();
    p.cxButton97->click();
    EXPECT_TRUE(test::messages().shown.last().text.endsWith(QStringLiteral("contiene caratteri non numerici.")))
        << test::messages().shown.last().text.toStdString();
    EXPECT_TRUE(p.cxTotaleIMU->isNull() && p.cxSaldo->isNull());
    EXPECT_TRUE(p.dxlAddAcconto->isHidden());

    p.cxRenditaIMU->setNumber(1000);
    p.cxButton97->click();
    ASSERT_FALSE(p.cxTotaleIMU->isNull());
    p.cxRenditaIMU->setNumber(2000);
    EXPECT_TRUE(p.cxTotaleIMU->isNull() && p.dxlAddAcconto->isHidden());
}

TEST(ImuAdvancePageTest, KindAndHomeChoiceShowTheirRows)
{
    ImuAdvancePage p;
    EXPECT_TRUE(p.dxlAddAcconto->isHidden());
    EXPECT_TRUE(p.dxlImuGrid->isHidden());
    EXPECT_TRUE(p.dxlImuButtons->isHidden());
    EXPECT_TRUE(p.dxlAliquota->isHidden());
    EXPECT_FALSE(p.dxlRadiobuttons->isHidden());
    EXPECT_TRUE(p.cxRadioButton10->font().bold());
    EXPECT_TRUE(p.dxlNumeroFigli->isHidden()); // no children's deduction since 2014
    EXPECT_EQ(p.cxRate->maximum(), 2);
    EXPECT_TRUE(p.dxlComprops->isHidden());

    p.cxPerc->setNumber(50);
    EXPECT_FALSE(p.dxlComprops->isHidden());

    p.cxRadioButton11->click();
    EXPECT_TRUE(p.cxRadioButton11->font().bold());
    EXPECT_FALSE(p.cxRadioButton10->font().bold());
    EXPECT_TRUE(p.dxlComprops->isHidden());
    EXPECT_TRUE(p.dxlRate->isHidden());
    EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 8.6); // L. 160/2019, art. 1 c. 754

    chooseKind(p, 13);
    EXPECT_EQ(p.cxRadioButton10->text(), QStringLiteral("Pertinenza dell'abitazione principale"));
    EXPECT_EQ(p.cxRadioButton11->text(), QString::fromUtf8("NON è pertinenza dell'abitazione principale"));

    chooseKind(p, 8);
    EXPECT_TRUE(p.dxlRadiobuttons->isHidden());
    EXPECT_EQ(p.dxlRenditaCaption->text(), QStringLiteral("Rendita dominicale"));
    EXPECT_TRUE(p.dxlImmoStorico->isHidden());

    chooseKind(p, 10);
    EXPECT_TRUE(p.dxlRendita->isHidden());
    EXPECT_FALSE(p.dxlValoreMercato->isHidden());

    chooseKind(p, 11);
    EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 1);
    EXPECT_EQ(p.dxlRenditaCaption->text(), QStringLiteral("Rendita catastale"));
}

// Appurtenances set no co-owners; a main home chosen after them keeps 0, which counts as the
// owner alone living there: the whole 200 euro (L. 160/2019, art. 1 c. 749).
TEST(ImuAdvancePageTest, NoCoOwnersLeavesTheWholeDeduction)
{
    ImuAdvancePage p;
    p.cxPerc->setNumber(50);
    chooseKind(p, 13);
    chooseKind(p, 1);
    ASSERT_FALSE(p.dxlComprops->isHidden());
    EXPECT_EQ(p.cxComprops->value(), 0);
    p.cxRenditaIMU->setNumber(1000);
    p.cxButton97->click();
    EXPECT_EQ(money(p.cxDetrazioneIMU), C("200"));
    p.cxComprops->setValue(2);
    p.cxButton97->click();
    EXPECT_EQ(money(p.cxDetrazioneIMU), C("100"));
}

TEST(ImuAdvancePageTest, CalculationFillsTheResults)
{
    ImuAdvancePage p;
    p.cxButton97->click();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("La rendita deve essere inserita"));
    EXPECT_TRUE(test::messages().shown[0].plain);
    EXPECT_TRUE(p.dxlAddAcconto->isHidden());

    p.cxRenditaIMU->setNumber(1000);
    p.cxButton97->click();
    EXPECT_FALSE(p.dxlAddAcconto->isHidden());
    EXPECT_FALSE(p.dxlImuGrid->isHidden());
    EXPECT_FALSE(p.dxlImuButtons->isHidden());
    EXPECT_EQ(p.base(), C("168000"));
    EXPECT_EQ(money(p.cxTotaleIMU), C("840"));
    EXPECT_EQ(money(p.cxDetrazioneIMU), C("200"));
    EXPECT_EQ(money(p.cxStato), Currency());
    EXPECT_EQ(money(p.cxComune), C("320"));
    EXPECT_EQ(money(p.cxSaldo), C("320"));

    // Not the main home: no deduction at all (an empty field, not 0).
    p.cxRadioButton11->click();
    p.cxButton97->click();
    EXPECT_TRUE(p.cxDetrazioneIMU->isNull());
    EXPECT_EQ(money(p.cxSaldo), C("722.4")); // half of 168000 × 8,6 / 1000

    // Building land reads the market value, which must be there.
    chooseKind(p, 10);
    p.cxButton97->click();
    EXPECT_EQ(test::messages().shown.last().text, QStringLiteral("Il valore di mercato deve essere inserito"));
    p.cxValoreDiMercato->setNumber(100000);
    p.cxButton97->click();
    EXPECT_EQ(money(p.cxSaldo), C("430"));
}

TEST(ImuAdvancePageTest, AnyInputChangeHidesTheAddGroup)
{
    CalculatedPage c;
    ImuAdvancePage &p = c.p;
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"rendita", [&] { p.cxRenditaIMU->setNumber(1200); }},
        {"perc", [&] { p.cxPerc->setNumber(50); }},
        {"months", [&] { p.cxMesi->setValue(7); }},
        {"rate", [&] { p.cxDelibera->setNumber(6); }},
        {"historic", [&] { p.cbImmoStorico->setChecked(true); }},
        {"home", [&] { p.cxRadioButton11->click(); }},
        {"kind", [&] { chooseKind(p, 2); }},
    };
    for (const auto &[what, change] : changes) {
        p.cxButton97->click();
        ASSERT_FALSE(p.dxlAddAcconto->isHidden()) << what;
        change();
        EXPECT_TRUE(p.dxlAddAcconto->isHidden()) << what;
        EXPECT_FALSE(p.dxlImuGrid->isHidden()) << what; // the list stays
    }
}

TEST(ImuAdvancePageTest, AddingRowsThroughTheDialog)
{
    Clock::setToday(QDate(2024, 7, 6));
    CalculatedPage c;
    ImuAdvancePage &p = c.p;
    p.cxButton97->click();

    // No municipality: the warning's "No" keeps the dialog open; "Annulla" adds nothing.
    test::messages().answers = {1};
    onAddDialog([](TFormAddAcconto &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Aggiungi acconto IMU ad elenco"));
        EXPECT_EQ(d.edScadenza->date(), QDate(2024, 6, 16));
        EXPECT_EQ(d.edPagamento->date(), QDate(2024, 7, 6));
        EXPECT_EQ(d.Amount, C("320"));
        d.cxButton2->click();
        EXPECT_TRUE(d.isVisible());
        d.cxButton1->click();
    });
    p.cxButton98->click();
    EXPECT_EQ(p.dxmIMU->recordCount(), 0);
    EXPECT_EQ(FormAddAcconto, nullptr);
    EXPECT_TRUE(
        test::messages().shown.last().text.startsWith(QStringLiteral("Non avete specificato un comune catastale.")));

    // "Sì" adds the row without a municipality; the penalty of 19 days late goes with it (16/06/2024
    // is a Sunday: the payment was due on Monday 17/06).
    test::messages().answers = {0};
    onAddDialog([](TFormAddAcconto &d) {
        d.cxTextEdit1->setEditText(QStringLiteral("Villa"));
        d.cxButton3->click();
        EXPECT_EQ(money(d.edSanzioni), C("4.8"));     // 1,5 % of 320
        EXPECT_EQ(money(d.edInteressi), C("0.4164")); // 2,5 % for 19 days
        d.cxButton2->click();
    });
    p.cxButton98->click();
    ASSERT_EQ(p.dxmIMU->recordCount(), 1);
    const MemTable &t = *p.dxmIMU;
    EXPECT_EQ(t.value(0, "nome").toString(), QStringLiteral("Villa"));
    EXPECT_EQ(t.value(0, "ct").toString(), QStringLiteral("3912"));
    EXPECT_EQ(t.value(0, "cc").toString(), QString());
    EXPECT_EQ(t.value(0, "nr").toInt(), 2);
    EXPECT_EQ(t.value(0, "mesi").toInt(), 12);
    EXPECT_DOUBLE_EQ(t.value(0, "perc").toDouble(), 100);
    EXPECT_DOUBLE_EQ(t.value(0, "aliquota").toDouble(), 5);
    EXPECT_DOUBLE_EQ(t.value(0, "baseimu").toDouble(), 168000);
    EXPECT_DOUBLE_EQ(t.value(0, "totale").toDouble(), 840);
    EXPECT_DOUBLE_EQ(t.value(0, "detrazione").toDouble(), 200);
    EXPECT_DOUBLE_EQ(t.value(0, "stato").toDouble(), 0);
    EXPECT_DOUBLE_EQ(t.value(0, "comune").toDouble(), 320);
    EXPECT_DOUBLE_EQ(t.value(0, "saldo").toDouble(), 320);
    EXPECT_DOUBLE_EQ(t.value(0, "sanzioni").toDouble(), 4.8);
    EXPECT_DOUBLE_EQ(t.value(0, "interessi").toDouble(), 0.4164);
    EXPECT_EQ(t.value(0, "scadenza").toDate(), QDate(2024, 6, 16)); // its year goes on the F24
    // "Acc. Totale" is the sum of the two parts the F24 takes: no figure typed there can be lost
    // on the way; the penalty and the interest can be corrected, never below zero
    const MemTableModel &list = *p.dxmIMUModel;
    EXPECT_FALSE(list.flags(list.index(0, list.columnOf("saldo"))) & Qt::ItemIsEditable);
    const QModelIndex penalty = list.index(0, list.columnOf("sanzioni"));
    EXPECT_TRUE(list.flags(penalty) & Qt::ItemIsEditable);
    std::unique_ptr<QWidget> editor(
        p.cxGrid7DBTableView1->itemDelegate()->createEditor(p.cxGrid7DBTableView1->viewport(), {}, penalty));
    auto *amount = qobject_cast<CurrencyEdit *>(editor.get());
    ASSERT_NE(amount, nullptr);
    amount->setText("-5");
    EXPECT_FALSE(amount->commit());

    // An office with a result corrected by hand: the row takes the shown values, the
    // hidden instalment count gives 2.
    chooseKind(p, 2);
    p.cxButton97->click();
    p.cxComune->setNumber(300);
    onAddDialog([](TFormAddAcconto &d) {
        d.cxTextEdit1->setEditText(QStringLiteral("Ufficio"));
        d.cxButton1->click();
    });
    p.cxButton98->click();
    test::messages().answers = {0};
    onAddDialog([](TFormAddAcconto &d) { d.cxButton2->click(); });
    p.cxButton98->click();
    ASSERT_EQ(p.dxmIMU->recordCount(), 2);
    EXPECT_EQ(t.value(1, "ct").toString(), QStringLiteral("3918"));
    EXPECT_EQ(t.value(1, "nr").toInt(), 2);
    EXPECT_DOUBLE_EQ(t.value(1, "comune").toDouble(), 300);
    EXPECT_FALSE(t.value(1, "sanzioni").isValid());

    // Footer: the count under the name and euro sums under the amounts.
    const MemTableModel &m = *p.dxmIMUModel;
    EXPECT_EQ(p.cxGrid7Footer->text(m.columnOf("nome")), QStringLiteral("2"));
    EXPECT_EQ(p.cxGrid7Footer->text(m.columnOf("comune")), QString::fromUtf8("€ 620,00"));
    EXPECT_EQ(p.cxGrid7Footer->text(m.columnOf("baseimu")), QString::fromUtf8("€ 252.000,00"));
    EXPECT_EQ(p.cxGrid7Footer->text(m.columnOf("sanzioni")), QString());
    Clock::setToday(QDate());
}

TEST(ImuAdvancePageTest, MunicipalityFromTheReferenceData)
{
    CalculatedPage c; // made before the reference data, as the main window is
    ImuAdvancePage &p = c.p;
    Tdma reference;
    dma = &reference;
    struct Restore {
        ~Restore() { dma = nullptr; }
    } restore;
    ASSERT_EQ(reference.dsComuni->rowCount(), 0); // not read yet

    onAddDialog([&](TFormAddAcconto &d) {
        EXPECT_GT(reference.dsComuni->rowCount(), 7000); // read for the dialog
        // Only municipalities that exist today: the suppressed BELLAGIO (A744) is not offered.
        int current = 0;
        for (int r = 0; r < reference.tblcomuni->recordCount(); ++r)
            current += VarIsNull(reference.tblcomuni->value(r, "al"));
        EXPECT_EQ(d.cxLookupComboBox1->count(), current);
        EXPECT_LT(current, reference.dsComuni->rowCount());
        EXPECT_EQ(d.comune(), QString());
        d.cxLookupComboBox1->setCurrentIndex(d.cxLookupComboBox1->findText("BELLAGIO"));
        EXPECT_EQ(d.comune(), QStringLiteral("M335"));
        d.setComune("A744"); // a code that no longer exists is not chosen
        EXPECT_EQ(d.cxLookupComboBox1->currentIndex(), -1);
        d.cxLookupComboBox1->setCurrentIndex(d.cxLookupComboBox1->findText("ROMA"));
        EXPECT_EQ(d.comune(), QStringLiteral("H501"));
        // "Modifica o aggiungi comune catastale" opens the municipality list over the dialog.
        bool listShown = false;
        QTimer::singleShot(0, [&] {
            listShown = FormComuni && FormComuni->isVisible() && FormComuni->parentWidget() == &d;
            if (FormComuni)
                FormComuni->reject();
        });
        QTest::mouseClick(d.cxLabel1, Qt::LeftButton);
        EXPECT_TRUE(listShown);
        EXPECT_EQ(d.comune(), QStringLiteral("H501"));
        d.cxTextEdit1->setEditText(QStringLiteral("Casa al mare"));
        d.cxButton2->click(); // no question with a municipality
    });
    p.cxButton98->click();
    EXPECT_TRUE(test::messages().shown.isEmpty());
    ASSERT_EQ(p.dxmIMU->recordCount(), 1);
    EXPECT_EQ(p.dxmIMU->value(0, "cc").toString(), QStringLiteral("H501"));
    EXPECT_EQ(p.rememberedComune(), QStringLiteral("H501"));
    const QModelIndex cc = p.dxmIMUModel->index(0, p.dxmIMUModel->columnOf("cc"));
    EXPECT_EQ(cc.data().toString(), QStringLiteral("ROMA")); // the grid shows the name

    // The cell's editor lists the municipalities and stores the code of the one picked.
    QAbstractItemDelegate *editor = p.cxGrid7DBTableView1->itemDelegateForColumn(cc.column());
    std::unique_ptr<QWidget> box(editor->createEditor(p.cxGrid7DBTableView1->viewport(), {}, cc));
    auto *combo = qobject_cast<QComboBox *>(box.get());
    ASSERT_NE(combo, nullptr);
    editor->setEditorData(combo, cc);
    EXPECT_EQ(combo->currentText(), QStringLiteral("ROMA"));
    combo->setCurrentIndex(combo->findText("MILANO"));
    editor->setModelData(combo, p.dxmIMUModel, cc);
    EXPECT_EQ(p.dxmIMU->value(0, "cc").toString(), QStringLiteral("F205"));

    // The next dialog proposes the code chosen last.
    onAddDialog([](TFormAddAcconto &d) {
        EXPECT_EQ(d.comune(), QStringLiteral("H501"));
        EXPECT_EQ(d.cxLookupComboBox1->currentText(), QStringLiteral("ROMA"));
        d.cxButton1->click();
    });
    p.cxButton98->click();
}

// "H501" typed in the open list highlights ROMA; Tab takes it and closes the list, so the click on
// "Calcola sanzioni e interessi" that follows reaches the button and picks no other town.
TEST(ImuAdvancePageTest, TabInTheOpenListTakesTheHighlightedMunicipality)
{
    CalculatedPage c;
    Tdma reference;
    dma = &reference;
    struct Restore {
        ~Restore() { dma = nullptr; }
    } restore;
    onAddDialog([&](TFormAddAcconto &d) {
        d.show();
        // a name typed stays as typed: "Casa" then Tab is not completed to "Casa al mare"
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.cxTextEdit1->setFocus();
        QTest::keyClicks(d.cxTextEdit1->lineEdit(), "Casa");
        QTest::keyClick(d.cxTextEdit1->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(d.nome(), QStringLiteral("Casa"));
        QComboBox *box = d.cxLookupComboBox1;
        box->setFocus();
        box->showPopup();
        QAbstractItemView *list = box->view();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClicks(list, "H501");
        EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("ROMA"));
        EXPECT_EQ(d.comune(), QString()); // highlighted, not yet taken
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(d.comune(), QStringLiteral("H501"));
        QApplication::processEvents(); // the Tab goes on from the box
        EXPECT_NE(QApplication::focusWidget(), box);
        d.edScadenza->setDate(QDate(2024, 6, 17));
        d.edPagamento->setDate(QDate(2024, 6, 20));
        QTest::mouseClick(d.cxButton3, Qt::LeftButton);
        EXPECT_EQ(d.comune(), QStringLiteral("H501"));
        d.cxButton1->click();
    });
    c.p.cxButton98->click();
}

// Each kind starts from its rate in law: a rate typed for one calculation is not the next
// one's. "Ricorda per questo tipo" keeps it for that kind alone, also for the next run; the
// law's rate saved again removes the user's default.
TEST(ImuAdvancePageTest, DeliberatedRateIsKeptOnlyWhenAsked)
{
    OpenSettings(QStringLiteral("\\ORVEL\\PLUVEX\\IMU"))->setValue(QStringLiteral("AliquotaOrdinaria"), 10.6);
    {
        ImuAdvancePage p;
        chooseKind(p, 5);
        EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 8.6); // the old automatic default is not read
        p.cxRenditaIMU->setNumber(1000);
        p.cxDelibera->setNumber(10.6);
        p.cxButton97->click();
        EXPECT_EQ(money(p.cxTotaleIMU), C("723.45")); // 68250 × 10,6 / 1000
        chooseKind(p, 10);
        EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 8.6); // building land: c. 754
        chooseKind(p, 5);
        EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 8.6);

        p.cxDelibera->setNumber(10.6);
        p.btnRicordaAliquota->click();
        EXPECT_EQ(test::messages().shown.last().text,
                  QString::fromUtf8("L'aliquota di 10,6 per mille sarà proposta per questo tipo di immobile."));
        chooseKind(p, 3);
        EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 8.6);
        chooseKind(p, 5);
        EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 10.6);
    }
    {
        ImuAdvancePage p;
        chooseKind(p, 5);
        EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 10.6);
        chooseKind(p, 8); // farm land: 7,6 per mille (c. 752)
        EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 7.6);
        chooseKind(p, 5);
        p.cxDelibera->setNumber(8.6);
        p.btnRicordaAliquota->click();
        EXPECT_EQ(test::messages().shown.last().text,
                  QString::fromUtf8("Per questo tipo di immobile sarà proposta l'aliquota di legge (8,6 per mille)."));
    }
    ImuAdvancePage p;
    chooseKind(p, 5);
    EXPECT_DOUBLE_EQ(double(p.cxDelibera->number()), 8.6);
    OpenSettings(QStringLiteral("\\ORVEL\\PLUVEX\\IMU"))->remove(QStringLiteral("AliquotaOrdinaria"));
}

TEST(ImuAdvancePageTest, LatePaymentInTheDialog)
{
    ComuniLookup comuni;
    TFormAddAcconto d(&comuni, nullptr);
    d.Amount = C("336");
    d.edScadenza->clear();
    d.cxButton3->click();
    EXPECT_EQ(test::messages().shown.last().text,
              QStringLiteral("La data di scadenza per il pagamento deve essere indicata"));
    d.edScadenza->setDate(QDate(2024, 6, 17));
    d.cxButton3->click();
    EXPECT_EQ(test::messages().shown.last().text, QStringLiteral("La data in cui pagate deve essere indicata"));

    d.edPagamento->setDate(QDate(2024, 6, 27));
    d.cxButton3->click();
    EXPECT_EQ(money(d.edSanzioni), C("3.36")); // 10 days: 1 %
    EXPECT_EQ(d.lbRegime->text(),
              QString::fromUtf8("Sanzione: 1% dell'imposta (1/10 di 10/15 della sanzione del 15%), entro 14 giorni di "
                                "ritardo.\nSanzioni per violazioni fino al 31 agosto 2024 (prima del D.Lgs. 87/2024); "
                                "riduzione: art. 13 c. 1 lett. a) D.Lgs. 472/1997."));
    // due from 1 September 2024: 1000 × 12,5 % × 10/15 / 10 of 336 = 2,80
    d.edScadenza->setDate(QDate(2026, 6, 16));
    d.edPagamento->setDate(QDate(2026, 6, 26));
    d.cxButton3->click();
    EXPECT_EQ(money(d.edSanzioni), C("2.8"));
    EXPECT_TRUE(d.lbRegime->text().contains(QString::fromUtf8("dal 1° settembre 2024 (D.Lgs. 87/2024)")));
    // New dates take the figures of the old ones away until the next calculation.
    d.edScadenza->setDate(QDate(2024, 6, 17));
    d.edPagamento->setDate(QDate(2024, 6, 27));
    EXPECT_TRUE(d.edSanzioni->isNull() && d.edInteressi->isNull() && d.lbRegime->text().isEmpty());
    d.cxButton3->click();
    EXPECT_FALSE(money(d.edInteressi).isZero());

    // A payment date that does not exist: refused with its reason, no figures left behind.
    d.edPagamento->lineEdit()->setText(QStringLiteral("31022025"));
    d.edPagamento->commit();
    d.cxButton3->click();
    EXPECT_TRUE(test::messages().shown.last().text.endsWith(QStringLiteral("data 31/02/2025 non esiste.")))
        << test::messages().shown.last().text.toStdString();
    EXPECT_TRUE(d.edSanzioni->isNull() && d.edInteressi->isNull());
    d.edPagamento->setDate(QDate(2024, 6, 27));

    // The explanation of a late payment beyond the declaration deadline, shown whole: the
    // dialog makes room for every line of it (1/7 of 25 % of 336 = 12,00).
    d.show();
    QApplication::processEvents();
    const int before = d.height();
    d.edScadenza->setDate(QDate(2025, 12, 16));
    d.edPagamento->setDate(QDate(2026, 10, 12));
    d.cxButton3->click();
    QApplication::processEvents();
    EXPECT_EQ(money(d.edSanzioni), C("12"));
    EXPECT_TRUE(d.lbRegime->text().contains(QStringLiteral("oltre il termine della dichiarazione IMU")));
    EXPECT_GT(d.height(), before);
    EXPECT_GE(d.lbRegime->height(), d.lbRegime->heightForWidth(d.lbRegime->width()));
    EXPECT_LE(d.lbRegime->geometry().bottom(), d.cxButton2->geometry().top());
    d.edScadenza->setDate(QDate(2024, 6, 17));

    // Paying on the due date owes nothing: the earlier figures do not stay.
    d.edPagamento->setDate(QDate(2024, 6, 17));
    d.cxButton3->click();
    EXPECT_TRUE(money(d.edSanzioni).isZero());
    EXPECT_TRUE(money(d.edInteressi).isZero());
}

TEST(ImuAdvancePageTest, ClearingTheListAsksFirst)
{
    CalculatedPage c;
    ImuAdvancePage &p = c.p;
    ImuListRow row;
    row.nome = QStringLiteral("Box");
    ASSERT_TRUE(AppendImuListRow(*p.dxmIMU, row));
    ASSERT_TRUE(AppendImuListRow(*p.dxmIMU, row));

    test::messages().answers = {1};
    p.cxButton100->click();
    EXPECT_EQ(test::messages().shown.last().text, QStringLiteral("Siete sicuri di voler cancellare l'elenco?"));
    EXPECT_EQ(p.dxmIMU->recordCount(), 2);

    // The navigator deletes one row after its own question.
    test::messages().answers = {0};
    p.cxGrid7Navigator->run(GridNavigator::Delete);
    EXPECT_EQ(p.dxmIMU->recordCount(), 1);

    test::messages().answers = {0};
    p.cxButton100->click();
    EXPECT_TRUE(p.dxmIMU->isActive());
    EXPECT_EQ(p.dxmIMU->recordCount(), 0);
    EXPECT_EQ(p.cxGrid7DBTableView1->model()->rowCount(), 0);
}

TEST(ImuAdvancePageTest, PrintAndExcelExportOfTheList)
{
    CalculatedPage c;
    ImuAdvancePage &p = c.p;
    ImuListRow row;
    row.nome = QStringLiteral("Capannone via Roma");
    row.ct = QStringLiteral("3930/3925");
    row.baseimu = C("68250");
    row.aliquota = 10.6;
    row.totale = C("723.45");
    row.stato = C("259.35");
    row.comune = C("102.38");
    row.saldo = C("361.73");
    row.sanzioni = C("5.43");
    row.scadenza = QDate(2025, 6, 16);
    ASSERT_TRUE(AppendImuListRow(*p.dxmIMU, row));
    row.nome = QStringLiteral("Ufficio");
    row.ct = QStringLiteral("3918");
    row.stato = C("0");
    row.comune = C("319.2");
    row.saldo = C("319.2");
    ASSERT_TRUE(AppendImuListRow(*p.dxmIMU, row));

    // Cancelling the title prints nothing.
    test::dialogs().textAnswers = {QString()};
    p.cxButton99->click();
    EXPECT_TRUE(test::previews().jobs.isEmpty());

    test::dialogs().textAnswers = {QStringLiteral("Mario Rossi")};
    p.cxButton99->click();
    EXPECT_EQ(test::dialogs().askedCaptions.last(), QStringLiteral("ORVEL Calcolatrice"));
    ASSERT_EQ(test::previews().jobs.size(), 1);
    const PrintJob &job = test::previews().jobs.first();
    EXPECT_EQ(job.layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(job.layout.orientation(), QPageLayout::Landscape);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("imu.pdf");
    ASSERT_TRUE(WritePrintJobPdf(job, pdf));
    const QString text = test::pdfPageTexts(pdf).join('\n');
    EXPECT_FALSE(text.contains("2019")) << text.toStdString();
    // the title names the year of the rows' due dates
    for (const char *expected : {"Acconto IMU 2025 - Mario Rossi", "Capannone via Roma", "3930/3925", "Acc. - Comune",
                                 "€ 102,38", "€ 421,58", "€ 136.500,00", "1 / 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Shrunk to the page's width, never cut.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();

    const QString xlsx = test::programDir() + "imu.xlsx";
    test::dialogs().fileAnswers = {xlsx};
    p.cxButton101->click();
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *expected :
         {"unità immobiliare", "Capannone via Roma", "3930/3925", "Acc. Totale", "<v>102.38</v>", "€ 680,93"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(expected))) << expected;

    // A file that cannot be written: the message, and the list as it was.
    test::dialogs().fileAnswers = {test::programDir() + "manca/imu.xlsx"};
    p.cxButton101->click();
    EXPECT_TRUE(
        test::messages().shown.last().text.startsWith(QStringLiteral("Errore nella generazione del file Excel")));
    EXPECT_EQ(p.dxmIMU->recordCount(), 2);
}

TEST(ImuAdvancePageTest, MinistryPageLink)
{
    ImuAdvancePage p;
    p.dxLayoutControl1Item13CaptionClick();
    ASSERT_EQ(test::launches().urls.size(), 1);
    EXPECT_EQ(test::launches().urls[0].toString(),
              QStringLiteral("https://www.finanze.gov.it/finanze2/dipartimentopolitichefiscali/fiscalitalocale/"
                             "IUC_newDF/sceltaregione.htm"));

    OpenSettings(QStringLiteral("\\ORVEL\\PLUVEX\\Web"))->setValue("MinisteroFinanze", "mef.example.org");
    p.dxLayoutControl1Item13CaptionClick();
    EXPECT_EQ(test::launches().urls.last().host(), QStringLiteral("mef.example.org"));
    EXPECT_EQ(test::launches().urls.last().scheme(), QStringLiteral("https"));

    // A host setting that would change the address is refused.
    OpenSettings(QStringLiteral("\\ORVEL\\PLUVEX\\Web"))->setValue("MinisteroFinanze", "evil.example/x?y");
    p.dxLayoutControl1Item13CaptionClick();
    EXPECT_EQ(test::launches().urls.size(), 2);
    EXPECT_TRUE(test::messages().shown.last().text.contains(QStringLiteral("non è valido")));
}

TEST(ImuAdvancePageTest, ShowTimeWording)
{
    ImuAdvancePage p;
    EXPECT_EQ(p.ApplyShowWording(), QStringLiteral("Acconto IMU"));
    EXPECT_EQ(p.cxButton97->text(), QStringLiteral("Calcola acconto"));
    EXPECT_EQ(p.dxLayoutControl1Item15Caption->text(), QStringLiteral("Acconto totale"));
    const MemTableModel &m = *p.dxmIMUModel;
    EXPECT_EQ(m.headerData(m.columnOf("stato"), Qt::Horizontal).toString(), QStringLiteral("Acc. - Stato"));

    p.dxlAliquota->setHidden(false);
    EXPECT_EQ(p.ApplyShowWording(), QStringLiteral("Saldo IMU"));
    EXPECT_EQ(p.cxButton97->text(), QStringLiteral("Calcola saldo"));
    EXPECT_EQ(p.dxlAccontoCaption->text(), QStringLiteral("Saldo - Stato"));
    EXPECT_EQ(p.dxLayoutControl1Item14Caption->text(), QStringLiteral("Saldo - Comune"));
    EXPECT_EQ(m.headerData(m.columnOf("saldo"), Qt::Horizontal).toString(), QStringLiteral("Sal. Totale"));
}
