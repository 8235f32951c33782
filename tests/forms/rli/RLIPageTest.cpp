#include "forms/rli/RLIPage.h"
#include "core/Currency.h"
#include "core/InputError.h"
#include "core/NumberEdit.h"
#include "core/TextLimit.h"
#include "core/Variants.h"
#include "forms/common/FormsTestSupport.h"
#include "forms/rli/RLIWidgets.h"
#include "forms/rli/Tdm_RLI.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/VerticalGrid.h"
#include "subjects/TSoggetto.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <gtest/gtest.h>

namespace {

class RLIPageTest : public ::testing::Test {
protected:
    void SetUp() override { page.resize(930, 690); }
    MemTable &locatori() { return *dm.dxDatiLocatore; }
    MemTable &conduttori() { return *dm.dxDatiConduttore; }
    bool quadroEShown() { return page.cxPageControl6->isTabVisible(page.cxPageControl6->indexOf(page.QuadroE)); }
    QString subjectFile(const QString &name, int tipo, double natoil)
    {
        TSoggetto s;
        s.tipo = tipo;
        s.nome = "LUCA";
        s.cognome = "VERDI";
        s.cf = "VRDLCU80A01H501G";
        s.sesso = 1;
        s.natoil = natoil;
        s.natoincomune = "ROMA";
        s.natoinprov = "RM";
        const QString file = test::programDir() + name;
        EXPECT_TRUE(s.SaveToFile(file));
        return file;
    }
    QStringList shownTexts()
    {
        QStringList t;
        for (const MessageRequest &m : test::messages().shown)
            t << m.text;
        return t;
    }
    Tdm_RLI dm;
    RLIPage page{&dm};
};

} // namespace

TEST_F(RLIPageTest, StartsAsDesigned)
{
    EXPECT_EQ(page.cxPageControl6->count(), 7);
    EXPECT_EQ(page.cxPageControl6->tabText(0), "Quadro A - Dati Generali");
    EXPECT_EQ(page.cxPageControl6->tabText(5), "Quadro D - Dichiarazione dei Locatori");
    EXPECT_FALSE(quadroEShown());
    EXPECT_EQ(page.dxNavBar3->count(), 6);
    EXPECT_EQ(page.dxNavBar3->currentIndex(), 1); // "Sezione III Richiedente"
    EXPECT_EQ(page.registrazione2->value().toString(), "L1");
    EXPECT_EQ(page.casiparticolari->value().toInt(), 0);
    EXPECT_FALSE(page.cbiTipogaranzia->value().isValid());
    EXPECT_EQ(page.Registrazione5->value(), 1);
    EXPECT_EQ(page.Adempimento1->value().toInt(), 1);
    EXPECT_EQ(page.Adempimento4->value(), 2014);
    EXPECT_EQ(page.Adempimento8->value(), 2013);
    EXPECT_EQ(page.richiedente3->value().toInt(), 2);
    EXPECT_EQ(page.Rappresentante4->value().toInt(), 1);
    EXPECT_FALSE(page.impegno2->value().isValid());
    EXPECT_EQ(page.Rappresentante4->count(), 11);
    EXPECT_TRUE(page.Rappresentante4->itemText(1).contains("eredita` giacente"));
    EXPECT_TRUE(page.Rappresentante4->itemText(7).startsWith("11 - Soggetto esercente l’attivita` tutoria"));
    EXPECT_TRUE(page.Delega->rowByName("Delegad")->isHidden());
    EXPECT_TRUE(page.Impegno->rowByName("Impegno3g")->isHidden());
    // the commitment group is titled above its kind selector
    auto *title = page.dxNavBar3->widget(4)->findChild<QLabel *>("laImpegnoTelematica");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Impegno telematica");
    EXPECT_TRUE(title->font().bold());
    for (QSpinBox *s : {page.cxSpinEdit19, page.cxSpinEdit20, page.cxSpinEdit21, page.cxSpinEdit22, page.cxSpinEdit23})
        EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(page.cxSpinEdit22->maximum(), 100);
    EXPECT_EQ(page.cxSpinEdit23->maximum(), 64);
    page.ShowInitialSection();
    EXPECT_FALSE(page.TabSheetSezione1->isHidden());
    EXPECT_TRUE(page.TabSheetSezione2->isHidden());
}

TEST_F(RLIPageTest, KindsOfFulfilmentEnableTheirControlsAndKeepTheRegistration)
{
    page.Adempimento7->setText("TJA");
    page.Adempimento8->setValue(2019);
    page.Adempimento9->setText("3T");
    page.Adempimento12->setText("ID1");
    page.RadioGroup1->setItemIndex(1);
    EXPECT_TRUE(page.TabSheetSezione1->isHidden());
    EXPECT_FALSE(page.TabSheetSezione2->isHidden());
    // kind 1 applied by the section switch
    EXPECT_FALSE(page.Adempimento5->isEnabled());
    EXPECT_TRUE(page.Adempimento4->isEnabled());
    EXPECT_FALSE(page.tipologiaproroga->isEnabled());
    EXPECT_FALSE(page.StipulaRineg->isEnabled());

    page.Adempimento1->setValue(2);
    EXPECT_TRUE(page.Adempimento5->isEnabled());
    EXPECT_TRUE(page.tipologiaproroga->isEnabled());
    EXPECT_TRUE(page.latipologiaproroga->isEnabled());
    EXPECT_FALSE(page.Adempimento4->isEnabled());
    EXPECT_FALSE(page.cxLabel197->isEnabled());
    EXPECT_EQ(page.cxLabel198->text(), "Data di fine proroga");
    EXPECT_EQ(page.cxLabel201->text(), "Corrispettivo cessione"); // kept from kind 1
    page.Adempimento5->setDate(QDate(2026, 3, 31));
    page.tipologiaproroga->setValue(2);
    page.CedolareSecca->setValue(1);

    page.Adempimento1->setValue(3);
    EXPECT_EQ(page.Adempimento5->date(), QDate(2026, 3, 31)); // kept
    EXPECT_EQ(page.cxLabel198->text(), "Data di cessione");
    EXPECT_FALSE(page.tipologiaproroga->value().isValid()); // emptied
    EXPECT_TRUE(page.Adempimento6->isEnabled());
    page.Adempimento6->setValue(QVariant::fromValue(Currency::fromDouble(900)));

    for (int k : {4, 7, 5}) {
        page.CedolareSecca->setValue(2);
        page.Adempimento1->setValue(k);
        EXPECT_EQ(page.CedolareSecca->value().toInt(), 0) << k;
        EXPECT_FALSE(page.CedolareSecca->isEnabled()) << k;
        EXPECT_FALSE(page.laCedolareSecca->isEnabled()) << k;
    }
    EXPECT_TRUE(page.Adempimento5->isNull()); // "Conguaglio d'imposta" empties the date
    EXPECT_EQ(page.cxLabel198->text(), "Data");
    for (int k : {1, 2, 3, 6, 8}) {
        page.Adempimento1->setValue(k);
        EXPECT_TRUE(page.CedolareSecca->isEnabled()) << k;
        EXPECT_EQ(page.CedolareSecca->value().toInt(), 0) << k;
    }
    EXPECT_TRUE(page.InizioRineg->isEnabled()); // 8
    EXPECT_EQ(page.cxLabel201->text(), "Canone rinegoziato");

    // the amount typed under "Cessione" stays in its control under "Subentro" but is not carried
    page.Adempimento1->setValue(6);
    EXPECT_FALSE(page.Adempimento6->isNull());
    EXPECT_FALSE(page.Adempimento6->isEnabled());
    EXPECT_FALSE(page.FulfilmentValues().corrispettivo.isValid());
    page.Adempimento1->setValue(3);
    EXPECT_EQ(VarToCurrSafe(page.FulfilmentValues().corrispettivo), Currency::fromDouble(900));

    EXPECT_EQ(page.Adempimento7->text(), "TJA");
    EXPECT_EQ(page.Adempimento8->value(), 2019);
    EXPECT_EQ(page.Adempimento9->text(), "3T");
    EXPECT_EQ(page.Adempimento12->text(), "ID1");

    page.RadioGroup1->setItemIndex(0); // back to Sezione I: the later-fulfilment values stay
    EXPECT_FALSE(page.TabSheetSezione1->isHidden());
    EXPECT_TRUE(page.TabSheetSezione2->isHidden());
    EXPECT_EQ(page.Adempimento1->value().toInt(), 3);
    EXPECT_EQ(page.Adempimento7->text(), "TJA");
}

TEST_F(RLIPageTest, QuadroEFollowsTheParticularCasesAndKeepsItsAmounts)
{
    page.casiparticolari->setValue(1);
    EXPECT_TRUE(quadroEShown());
    page.a[3]->setValue(QVariant::fromValue(Currency::fromDouble(500)));
    page.casiparticolari->setValue(2);
    EXPECT_FALSE(quadroEShown());
    EXPECT_FALSE(page.a[3]->isNull());
    page.casiparticolari->setValue(3);
    EXPECT_TRUE(quadroEShown());
    page.cxButton93->click();
    for (int n = 2; n <= 9; ++n)
        EXPECT_TRUE(page.a[size_t(n)]->isNull()) << n;
}

TEST_F(RLIPageTest, DigitFieldsSwallowOtherKeys)
{
    page.show();
    for (QLineEdit *e : {page.Registrazione16, page.Registrazione17, page.Registrazione18}) {
        e->setFocus();
        QTest::keyClicks(e, "1a2-b3");
        EXPECT_EQ(e->text(), "123") << e->objectName().toStdString();
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), "12");
    }
    QTest::keyClicks(page.Generali2, "x45");
    EXPECT_EQ(page.Generali2->text(), "4"); // one digit at most
}

TEST_F(RLIPageTest, TypedCountSyncsOnlyWhenCommittedAndRowsAddedAreCounted)
{
    page.show();
    QLineEdit *line = page.cxSpinEdit19->findChild<QLineEdit *>();
    page.cxSpinEdit19->setFocus();
    line->selectAll();
    QTest::keyClicks(page.cxSpinEdit19, "12");
    EXPECT_EQ(locatori().recordCount(), 0); // nothing while "12" is being typed
    QTest::keyClick(page.cxSpinEdit19, Qt::Key_Return);
    EXPECT_EQ(locatori().recordCount(), 12);
    // a row added in a grid is counted at once, so another count's change keeps it
    conduttori().appendRecord({});
    EXPECT_EQ(page.cxSpinEdit20->value(), 1);
    page.cxSpinEdit21->setValue(2);
    EXPECT_EQ(conduttori().recordCount(), 1);
    EXPECT_EQ(dm.dxDatiImmobili->recordCount(), 2);
}

TEST_F(RLIPageTest, ClearAsksThenRefillsDefaultRows)
{
    page.cxSpinEdit20->setValue(3);
    conduttori().moveTo(1);
    conduttori().edit();
    conduttori().setValue("Cognome", "ROSSI");
    conduttori().setValue("tipologia", 1);
    conduttori().post();
    test::messages().answers = {1}; // No
    page.cxButton139->click();
    EXPECT_EQ(conduttori().value(1, "Cognome").toString(), "ROSSI");
    test::messages().answers = {0}; // Yes
    page.cxButton139->click();
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown.last().text, "Siete sicuri di voler cancellare l'elenco?");
    ASSERT_EQ(conduttori().recordCount(), 3);
    EXPECT_FALSE(conduttori().value(1, "Cognome").isValid());
    EXPECT_EQ(conduttori().value(1, "tipologia").toInt(), 3);
    EXPECT_EQ(page.cxSpinEdit20->value(), 3);
}

TEST_F(RLIPageTest, LoadedSubjectStaysWhateverTheCountWas)
{
    page.cxSpinEdit19->setValue(2);
    locatori().appendRecord({{"Cognome", "DAL NAVIGATORE"}}); // a navigator insert is counted
    EXPECT_EQ(page.cxSpinEdit19->value(), 3);
    test::dialogs().fileAnswers = {subjectFile("verdi.sog", 0, 0)};
    page.acLoadRLIlocatore->trigger();
    ASSERT_EQ(locatori().recordCount(), 4);
    EXPECT_EQ(page.cxSpinEdit19->value(), 4);
    EXPECT_EQ(locatori().value(2, "Cognome").toString(), "DAL NAVIGATORE");
    EXPECT_EQ(locatori().value(3, "Cognome").toString(), "VERDI");
    EXPECT_EQ(locatori().value(3, "Sesso").toString(), "M");
    EXPECT_FALSE(locatori().value(3, "DataNascita").isValid()); // no 30/12/1899
    EXPECT_EQ(page.cxGrid14DBTableView1->model()->index(3, 8).data().toString(), "");

    test::dialogs().fileAnswers = {QString()}; // cancelled
    page.acLoadRLIconduttore->trigger();
    EXPECT_EQ(conduttori().recordCount(), 0);

    // a full list refuses the load with a message
    page.cxSpinEdit20->setValue(64);
    test::dialogs().fileAnswers = {subjectFile("pieno.sog", 0, 0)};
    page.acLoadRLIconduttore->trigger();
    EXPECT_EQ(conduttori().recordCount(), 64);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown.first().text.contains("al massimo 64 righe"));
}

TEST_F(RLIPageTest, LandlordSavesOnlyWithOneSelectedRowAndComesBackAsAPerson)
{
    const QString target = test::programDir() + "salvato.sog";
    test::dialogs().fileAnswers = {target};
    page.acSaveRLIlocatore->trigger(); // no row at all
    EXPECT_EQ(shownTexts(), QStringList{"Per salvare dovete selezionare un locatore."});
    EXPECT_FALSE(QFile::exists(target));

    test::dialogs().fileAnswers = {subjectFile("ditta.sog", 1, 0)};
    page.acLoadRLIlocatore->trigger(); // a company: surname and code only
    page.cxSpinEdit19->setValue(2);
    page.cxGrid14DBTableView1->selectAll();
    page.acSaveRLIconduttore->trigger(); // tenants: nothing selected there
    page.acSaveRLIlocatore->trigger();   // two rows selected
    EXPECT_EQ(shownTexts().mid(1), (QStringList{"Per salvare dovete selezionare un conduttore.",
                                                "Per salvare dovete selezionare un locatore."}));
    EXPECT_FALSE(QFile::exists(target));

    page.cxGrid14DBTableView1->clearSelection();
    page.cxGrid14DBTableView1->selectRow(0);
    test::dialogs().fileAnswers = {target};
    page.acSaveRLIlocatore->trigger();
    EXPECT_EQ(test::messages().notices, QStringList{"Il soggetto è stato salvato"});
    auto back = TSoggetto::CreateFromFile(target);
    EXPECT_EQ(back->tipo, 0); // kept as written: a company comes back as a person
    EXPECT_EQ(back->cognome, "VERDI");
    EXPECT_EQ(back->sesso, TSoggetto::kNoSex); // no sex stays none, never "M"
    EXPECT_EQ(back->natoil, 0);
}

// A codice fiscale "ABC 123" typed in quadro B stays on screen only: "Salva" and "Numera i quadri
// B/C e riempi il quadro D" stop at it as the print does, naming the cell; "A2B" in "Numero
// Locatore" is refused with a sentence, not read as 2.
TEST_F(RLIPageTest, RefusedCellsStopSaveAndFill)
{
    page.show();
    page.cxPageControl6->setCurrentWidget(page.cxTabSheet33);
    page.cxSpinEdit19->setValue(1);
    RLIGridView *view = page.cxGrid14DBTableView1;
    auto type = [&](const char *field, const char *typed) -> QWidget * {
        auto *model = qobject_cast<MemTableModel *>(view->model());
        const QModelIndex cell = model->index(0, model->columnOf(QLatin1String(field)));
        view->setFocus();
        view->setCurrentIndex(cell);
        view->edit(cell);
        QWidget *editor = view->indexWidget(cell);
        if (!editor)
            return nullptr;
        QTest::keyClicks(editor, QLatin1String(typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        return view->indexWidget(cell);
    };
    QWidget *number = type("NID", "A2B");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit *>(number)->text(), "A2B");
    EXPECT_EQ(InputErrorOf(number), "Il numero deve contenere solo cifre");
    EXPECT_TRUE(VarIsNull(locatori().value(0, "NID")));
    QTest::keyClick(number, Qt::Key_Escape);

    QWidget *code = type("CF", "ABC 123");
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(InputErrorOf(code).isEmpty());
    const QString target = test::programDir() + "rifiutato.sog";
    view->selectRow(0); // the row to save, chosen whole: the refused code still stops it
    test::dialogs().fileAnswers = {target};
    test::messages().shown.clear();
    page.acSaveRLIlocatore->trigger();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(test::messages().notices.isEmpty());
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith("Correggere il campo \"Codice Fiscale\""))
        << test::messages().shown[0].text.toStdString();

    test::messages().shown.clear();
    page.cxButton94->click();
    EXPECT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(dm.dxDichiarazioneLocatori->recordCount(), 0); // nothing copied from the row

    // corrected, the row saves what was typed
    auto *model = qobject_cast<MemTableModel *>(view->model());
    auto *line = qobject_cast<QLineEdit *>(view->indexWidget(model->index(0, model->columnOf("CF"))));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "ABC 123");
    line->setText("RSSMRA85T10A562S");
    test::dialogs().fileAnswers = {target};
    page.acSaveRLIlocatore->trigger();
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_EQ(TSoggetto::CreateFromFile(target)->cf, "RSSMRA85T10A562S");
    EXPECT_EQ(TSoggetto::CreateFromFile(target)->sesso, TSoggetto::kNoSex);
}

TEST_F(RLIPageTest, FillsSetTheCountAndRefuseBeyondTheMaximum)
{
    page.cxSpinEdit19->setValue(3);
    page.cxSpinEdit21->setValue(2);
    page.cxButton94->click(); // numbers landlords, tenants, properties, then both fills
    EXPECT_EQ(locatori().value(2, "NID").toInt(), 3);
    EXPECT_EQ(dm.dxLocazioni->recordCount(), 6);
    EXPECT_EQ(page.cxSpinEdit22->value(), 6);
    EXPECT_EQ(dm.dxDichiarazioneLocatori->recordCount(), 3);
    EXPECT_EQ(page.cxSpinEdit23->value(), 3);
    page.cxSpinEdit21->setValue(3); // a later sync keeps the filled rows
    EXPECT_EQ(dm.dxLocazioni->recordCount(), 6);

    page.cxSpinEdit19->setValue(40);
    page.cxButton168->click(); // 6 + 3 x 40 rows would pass 100
    EXPECT_EQ(dm.dxLocazioni->recordCount(), 6);
    EXPECT_EQ(page.cxSpinEdit22->value(), 6);
    page.cxButton169->click(); // 3 + 40 fit in 64
    EXPECT_EQ(page.cxSpinEdit23->value(), 43);
    page.cxButton169->click(); // 43 + 40 do not
    EXPECT_EQ(dm.dxDichiarazioneLocatori->recordCount(), 43);
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_TRUE(test::messages().shown.at(0).text.contains("al massimo 100 righe"));
    EXPECT_TRUE(test::messages().shown.at(1).text.contains("al massimo 64 righe"));
}

TEST_F(RLIPageTest, TableFilesSetTheCountAndABadFileChangesNothing)
{
    page.cxSpinEdit21->setValue(7);
    page.cxButton167->click();
    const QString file = test::programDir() + "sette.immobiliRLI";
    test::dialogs().fileAnswers = {file};
    page.acSaveRLIimmobili->trigger();
    EXPECT_EQ(test::messages().notices, QStringList{"Gli importi sono stati salvati"});
    page.cxSpinEdit21->setValue(2);
    test::dialogs().fileAnswers = {file};
    page.acLoadRLIimmobili->trigger();
    EXPECT_EQ(dm.dxDatiImmobili->recordCount(), 7);
    EXPECT_EQ(page.cxSpinEdit21->value(), 7);
    EXPECT_EQ(dm.dxDatiImmobili->value(6, "NImmobile").toInt(), 7);

    test::dialogs().fileAnswers = {QString()};
    page.acLoadRLIimmobili->trigger(); // cancelled
    EXPECT_EQ(dm.dxDatiImmobili->recordCount(), 7);

    const QString bad = test::writeFile("rotto.immobiliRLI", "NImmobile;Accatastamento\r\n1;True\r\nuno;False\r\n");
    test::dialogs().fileAnswers = {bad};
    page.acLoadRLIimmobili->trigger();
    EXPECT_EQ(dm.dxDatiImmobili->recordCount(), 7);
    EXPECT_EQ(page.cxSpinEdit21->value(), 7);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown.first().text.startsWith("Errore nel caricamento del file " + bad));

    // an untouched empty list saves its header
    const QString empty = test::programDir() + "vuoto.dichiarazioneRLI";
    test::dialogs().fileAnswers = {empty};
    page.acSaveRLIdichiarazione->trigger();
    EXPECT_EQ(test::readFile(empty), "CF;Firma;id;mark\r\n");
}

TEST_F(RLIPageTest, GridTextCellsRefuseTheSeparatorAndLineBreaks)
{
    page.show();
    page.cxPageControl6->setCurrentWidget(page.cxTabSheet38);
    page.cxSpinEdit23->setValue(1);
    RLIGridView *view = page.cxGridDBTableView10;
    const QModelIndex firma = view->model()->index(0, 1);
    view->setCurrentIndex(firma);
    view->edit(firma);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(firma));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "A;B");
    editor->insert("\nC");
    EXPECT_EQ(editor->text(), "AB");
    EXPECT_EQ(TextLengthLimit(editor), kRLIFirmaSize); // the field's own size
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dm.dxDichiarazioneLocatori->value(0, "Firma").toString(), "AB");

    // Enter commits and goes on to the next cell
    page.cxPageControl6->setCurrentWidget(page.cxTabSheet33);
    page.cxSpinEdit19->setValue(1);
    RLIGridView *owners = page.cxGrid14DBTableView1;
    const QModelIndex nid = owners->model()->index(0, 0);
    owners->setCurrentIndex(nid);
    owners->edit(nid);
    auto *number = qobject_cast<QLineEdit *>(owners->indexWidget(nid));
    ASSERT_NE(number, nullptr);
    QTest::keyClicks(number, "7");
    QTest::keyClick(number, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(locatori().value(0, "NID").toInt(), 7);
    EXPECT_EQ(owners->currentIndex().column(), 1);
}

// A sex other than M or F and a share above 100 stay in their cells as typed, marked with the
// reason, and the stored value stays until the entry is corrected.
TEST_F(RLIPageTest, GridCellsRefuseASexOtherThanMOrFAndAShareBeyondTheLimits)
{
    page.show();
    auto refused = [](RLIGridView *view, const char *field, const char *typed) {
        auto *model = qobject_cast<MemTableModel *>(view->model());
        const QModelIndex cell = model->index(0, model->columnOf(QLatin1String(field)));
        view->setFocus();
        view->setCurrentIndex(cell);
        view->edit(cell);
        QWidget *editor = view->indexWidget(cell);
        if (!editor)
            return QString("no editor");
        QWidget *typing = editor->focusProxy() ? editor->focusProxy() : editor;
        if (auto *line = qobject_cast<QLineEdit *>(typing))
            line->selectAll();
        QTest::keyClicks(editor, QLatin1String(typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        // a refused entry keeps its editor open, marked; Esc then leaves the stored value
        const QString error = view->indexWidget(cell) == editor ? InputErrorOf(editor) : QString();
        if (view->indexWidget(cell))
            QTest::keyClick(view->indexWidget(cell), Qt::Key_Escape);
        return error;
    };
    page.cxPageControl6->setCurrentWidget(page.cxTabSheet33);
    page.cxSpinEdit19->setValue(1);
    EXPECT_EQ(refused(page.cxGrid14DBTableView1, "Sesso", "X"), "Il sesso si indica con M o F");
    EXPECT_TRUE(VarIsNull(locatori().value(0, "Sesso")) || locatori().value(0, "Sesso").toString().isEmpty());
    EXPECT_EQ(refused(page.cxGrid14DBTableView1, "Sesso", "F"), "");
    EXPECT_EQ(locatori().value(0, "Sesso").toString(), "F");

    page.cxPageControl6->setCurrentWidget(page.cxTabSheet37);
    page.cxSpinEdit22->setValue(1);
    const QVariant share = dm.dxLocazioni->value(0, "Possesso");
    EXPECT_EQ(refused(page.cxGridDBTableView9, "Possesso", "150"), "Il valore deve essere compreso tra 0 e 100");
    EXPECT_EQ(dm.dxLocazioni->value(0, "Possesso"), share);
    EXPECT_EQ(refused(page.cxGridDBTableView9, "Possesso", "50"), "");
    EXPECT_EQ(dm.dxLocazioni->value(0, "Possesso").toDouble(), 50.0);
}
