#include "forms/f24elide/F24ElidePage.h"
#include "core/AnsiText.h"
#include "core/InputError.h"
#include "core/ItalianFormat.h"
#include "core/NumberEdit.h"
#include "core/TextLimit.h"
#include "core/Variants.h"
#include "data/Tdma.h"
#include "docs/Report.h"
#include "docs/TFormRepPreview.h"
#include "forms/common/F24PageParts.h"
#include "forms/common/FormsTestSupport.h"
#include "forms/f24elide/F24ElideGrid.h"
#include "forms/f24elide/TFormEstremi.h"
#include "forms/f24elide/Tdm_f24Erario.h"
#include "platform/GridFooter.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/RadioGroup.h"
#include "platform/VerticalGrid.h"
#include "subjects/SubjectGrids.h"
#include "subjects/TSoggetto.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class F24ElidePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setToday(QDate(2025, 6, 15));
        formstest::installTemplate(QStringLiteral("f24Elide.fr3"));
        page.resize(900, 700);
    }
    void TearDown() override
    {
        Clock::setToday(QDate());
        delete dma;
        dma = nullptr;
        delete FormRepPreview;
        FormRepPreview = nullptr;
    }
    VerticalGridRow *row(const char *name) { return page.cxVerticalGrid21->rowByName(QLatin1String(name)); }
    MemTable &rows() { return *dm.dxF24ERARIO; }
    QModelIndex cell(int r, const char *field)
    {
        return page.cxGrid19->model()->index(r, dm.dsF24ERARIO->columnOf(QLatin1String(field)));
    }
    // Types into a grid cell through its editor, as the user does.
    void typeInto(int r, const char *field, const QString &text)
    {
        page.cxGrid19->setCurrentIndex(cell(r, field));
        page.cxGrid19->edit(cell(r, field));
        QWidget *editor = page.cxGrid19->indexWidget(cell(r, field));
        ASSERT_NE(editor, nullptr) << field;
        // combo and spin editors take the keys themselves and pass them to their line edit
        QLineEdit *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            line = editor->findChild<QLineEdit *>();
        if (line)
            line->selectAll();
        QWidget *keys = editor;
        if (text.isEmpty())
            QTest::keyClick(keys, Qt::Key_Backspace); // emptied
        QTest::keyClicks(keys, text);
        QTest::keyClick(keys, Qt::Key_Return);
        QApplication::processEvents(); // the view commits the editor after the key
    }
    void showPage()
    {
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    Tdm_f24Erario dm;
    F24ElidePage page{&dm};
};

} // namespace

TEST_F(F24ElidePageTest, FromEntryToThePreviewsPreparedPages)
{
    FormRepPreview = new TFormRepPreview;
    showPage();
    // taxpayer: a person whose sex is left empty
    row("cf24e_nome")->setValue("ANNA");
    row("cf24e_cognome")->setValue("ROSSI");
    row("cf24e_natoil")->setValue(QDate(1980, 2, 29));
    row("cf24e_comunen")->setValue("ROMA");
    row("cf24e_provn")->setValue("RM");
    row("cf24e_cf")->setValue("RSSNNA80B69H501H");
    row("cxEditorRow21")->setValue("VIA PO");
    row("cxEditorRow22")->setValue("3");
    row("cxEditorRow23")->setValue("TORINO");
    row("cxEditorRow24")->setValue("TO");
    page.cxTextEdit15->setText("BNCLGU70A01L219Q");
    // payment data
    page.cxTextEdit7->setText("BANCA PROVA");
    page.cxTextEdit9->setText("TO");
    page.cxDateEdit11->setValue(QDate(2025, 6, 16));
    page.cxRadioButton12->setChecked(true);
    page.cxTextAddNum->setText("000012345678");
    // rows
    page.cxPageControl7->setCurrentIndex(2);
    page.cxSpinEdit24->setValue(2);
    page.cxTextEdit5->setText("TJN");
    page.cxTextEdit6->setText("12345678901");
    typeInto(0, "elemento", "tjn14003000567000");
    typeInto(0, "codice", "1500");
    typeInto(0, "importo", "7,5");
    typeInto(1, "codice", "1507");
    page.cxGrid19->setCurrentIndex(cell(1, "importo"));
    page.cxGrid19->edit(cell(1, "importo"));
    QTest::keyClicks(QApplication::focusWidget(), "0,34"); // still in the editor when printing
    EXPECT_EQ(page.cxGrid19Footer->text(dm.dsF24ERARIO->columnOf("importo")), "€ 7,50");

    bool shown = false;
    QTimer::singleShot(0, FormRepPreview, [&] {
        shown = true;
        ASSERT_EQ(FormRepPreview->frxPreview1->report(), dm.frxrep2);
        const PreparedDocument &doc = dm.frxrep2->prepared();
        ASSERT_EQ(doc.pageCount(), 1);
        const PreparedPage &p = doc.page(0);
        for (const char *c : {"1", "2", "3"}) {
            const QString n(c);
            EXPECT_EQ(p.text("memCognome" + n), "ROSSI");
            EXPECT_EQ(p.text("memNome" + n), "ANNA");
            EXPECT_EQ(p.text("memSesso" + n), " "); // not given: no guess
            EXPECT_EQ(p.text("memDataNascita" + n), "29021980");
            EXPECT_EQ(p.text("memLuogoNascita" + n), "ROMA");
            EXPECT_EQ(p.text("memDomicilio" + n), "VIA PO 3");
            EXPECT_EQ(p.text("memDelegatoCF" + n), "BNCLGU70A01L219Q");
            EXPECT_EQ(p.text("memCodice" + n), "63");
            EXPECT_EQ(p.text("memDelega" + n), "BANCA PROVA");
            EXPECT_EQ(p.text("memDataVersamento" + n), "16062025");
            EXPECT_EQ(p.text("memIsAssegnoBancario" + n), "X");
            EXPECT_EQ(p.text("memIsAssegnoCircolare" + n), "");
            EXPECT_EQ(p.text("memADENUM" + n), "000012345678");
            EXPECT_EQ(p.text("memUffErario" + n), "TJN");
            EXPECT_EQ(p.text("memAttoErario" + n), "12345678901");
            EXPECT_EQ(p.text("tipo_1_" + n), "F");
            EXPECT_EQ(p.text("elementi_1_" + n), "TJN14003000567000");
            EXPECT_EQ(p.text("codice_1_" + n), "1500");
            EXPECT_EQ(p.text("anno_1_" + n), "2025");
            EXPECT_EQ(p.text("importo_1_" + n), "750");
            EXPECT_EQ(p.text("codice_2_" + n), "1507");
            EXPECT_EQ(p.text("importo_2_" + n), "034"); // the cell being typed in counts
            EXPECT_EQ(p.text("memTotErario" + n), "784");
            EXPECT_EQ(p.text("memSaldoFinale" + n), "784");
        }
        FormRepPreview->dxBarLargeButton3->click();
    });
    page.cxButton159->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(FormRepPreview->frxPreview1->report(), nullptr);
    ASSERT_TRUE(page.F24ElideTaxpayer());
    EXPECT_TRUE(page.F24ElideTaxpayer()->IsProprietario);
    EXPECT_EQ(page.F24ElideTaxpayer()->cognome, "ROSSI");
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(F24ElidePageTest, RowCountFollowsTheSpinEditAndClearing)
{
    page.cxSpinEdit24->setValue(5);
    ASSERT_EQ(rows().recordCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(rows().value(r, "tipo"), "F");
        EXPECT_EQ(rows().value(r, "anno").toInt(), 2025);
        rows().moveTo(r);
        rows().edit();
        rows().setValue("importo", r + 0.5);
        rows().post();
    }
    page.cxSpinEdit24->setValue(2); // the last three go even though they hold amounts
    ASSERT_EQ(rows().recordCount(), 2);
    EXPECT_EQ(rows().value(1, "importo").toDouble(), 1.5);

    // "Arrotonda all'euro"
    page.cxButton158->click();
    EXPECT_EQ(rows().value(0, "importo").toDouble(), 1.0);
    EXPECT_EQ(rows().value(1, "importo").toDouble(), 2.0);

    // "Cancella": No keeps the rows, Yes leaves as many fresh rows as the spin edit says
    test::messages().answers = {1};
    page.cxButton157->click();
    EXPECT_EQ(rows().value(1, "importo").toDouble(), 2.0);
    test::messages().answers = {0};
    page.cxButton157->click();
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown[1].text, "Siete sicuri di voler cancellare l'elenco?");
    EXPECT_EQ(test::messages().shown[1].kind, mkAttenzione);
    ASSERT_EQ(rows().recordCount(), 2);
    EXPECT_FALSE(rows().value(1, "importo").isValid());
    EXPECT_EQ(rows().value(1, "tipo"), "F");
}

TEST_F(F24ElidePageTest, TypedRowCountCountsOnceItIsComplete)
{
    page.cxSpinEdit24->setValue(15);
    for (int r = 0; r < 15; ++r) {
        rows().moveTo(r);
        rows().edit();
        rows().setValue("elemento", QStringLiteral("R%1").arg(r + 1));
        rows().post();
    }
    // typing "10" over 15 passes through 1 on the way: the rows in between must survive it
    page.cxSpinEdit24->selectAll();
    QTest::keyClicks(page.cxSpinEdit24, "10");
    EXPECT_EQ(rows().recordCount(), 15);
    QTest::keyClick(page.cxSpinEdit24, Qt::Key_Return);
    ASSERT_EQ(rows().recordCount(), 10);
    EXPECT_EQ(rows().value(9, "elemento"), "R10");
    // the arrows still count at once
    QTest::keyClick(page.cxSpinEdit24, Qt::Key_Up);
    ASSERT_EQ(rows().recordCount(), 11);
    EXPECT_EQ(rows().value(9, "elemento"), "R10");
    EXPECT_EQ(rows().value(10, "tipo"), "F");
}

TEST_F(F24ElidePageTest, RowsFileRoundTripAndTheRowCountFollowsTheLoad)
{
    page.cxSpinEdit24->setValue(2);
    rows().moveTo(0);
    rows().edit();
    rows().setValue("elemento", "TJN14003000567000");
    rows().setValue("codice", "1500");
    rows().setValue("importo", 1234.5);
    rows().post();
    rows().moveTo(1);
    rows().edit();
    rows().setValue("anno", QVariant());
    rows().post();

    const QString file = test::programDir() + "righe.f24Elide";
    test::dialogs().fileAnswers = {file};
    page.cxButton164->click();
    EXPECT_EQ(test::dialogs().askedFilters.value(0), "File f24 Elide (*.f24Elide)");
    EXPECT_EQ(test::messages().notices, QStringList{"Gli importi sono stati salvati"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("tipo;elemento;codice;anno;importo\r\n"
                                      "F;TJN14003000567000;1500;2025;1234,50\r\n"
                                      "F;;;;\r\n"));
    f.close();

    page.cxSpinEdit24->setValue(4);
    ASSERT_TRUE(WriteAnsiLines(file, {"tipo;elemento;codice;anno;importo", "F;ELEM1;1501;2024;10,00",
                                      "F;ELEM2;1502;2023;", "F;ELEM3;1503;2022;5,5"}));
    test::dialogs().fileAnswers = {file};
    page.cxButton163->click();
    ASSERT_EQ(rows().recordCount(), 3);       // the file's rows replace all
    EXPECT_EQ(page.cxSpinEdit24->value(), 3); // and the count says so
    EXPECT_EQ(rows().value(2, "elemento"), "ELEM3");
    EXPECT_EQ(rows().value(2, "importo").toDouble(), 5.5);
    EXPECT_FALSE(rows().value(1, "importo").isValid());
    EXPECT_EQ(page.cxGrid19->model()->rowCount(), 3);
    // counted from the loaded rows
    page.cxSpinEdit24->setValue(5);
    EXPECT_EQ(rows().recordCount(), 5);
    page.cxSpinEdit24->setValue(1);
    ASSERT_EQ(rows().recordCount(), 1);
    EXPECT_EQ(rows().value(0, "elemento"), "ELEM1");
}

TEST_F(F24ElidePageTest, ElementComposedFromTheOldRegistration)
{
    page.cxSpinEdit24->setValue(2);
    page.cxPageControl7->setCurrentIndex(2);
    showPage();
    TFormEstremi *const startup = new TFormEstremi(&page);
    FormEstremi = startup;
    TFormEstremi *seen = nullptr;
    QTimer::singleShot(0, &page, [&] {
        seen = FormEstremi;
        ASSERT_NE(seen, nullptr);
        seen->cxTextEdit1->setText(" TJN");
        seen->cxSpinEdit1->setValue(2014);
        seen->cxTextEdit2->setText("3");
        seen->cxTextEdit3->setText("567");
        seen->cxButton1->click();
    });
    // the button drawn in the second row's element cell
    const QRect r = F24ElideDelegate::buttonRect(page.cxGrid19->visualRect(cell(1, "elemento")));
    QTest::mouseClick(page.cxGrid19->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_NE(seen, startup); // a dialog of its own, freed afterwards
    EXPECT_EQ(FormEstremi, nullptr);
    EXPECT_EQ(rows().value(1, "elemento"), "TJN1403000567000");
    EXPECT_EQ(rows().value(0, "elemento"), QVariant());

    // cancelled: the row stays
    QTimer::singleShot(0, &page, [&] { FormEstremi->cxButton2->click(); });
    page.cxGridDBTableView1ElementoPropertiesButtonClick();
    EXPECT_EQ(rows().value(1, "elemento"), "TJN1403000567000");
    delete startup;
}

TEST_F(F24ElidePageTest, GridEditorsOfTheRows)
{
    page.cxSpinEdit24->setValue(1);
    page.cxPageControl7->setCurrentIndex(2);
    showPage();
    EXPECT_TRUE(page.cxGrid19->isColumnHidden(dm.dsF24ERARIO->columnOf("RecId")));
    page.cxGrid19->edit(cell(0, "codice"));
    auto *codes = qobject_cast<QComboBox *>(page.cxGrid19->indexWidget(cell(0, "codice")));
    ASSERT_NE(codes, nullptr);
    ASSERT_EQ(codes->count(), 11); // the lease codes 1500-1510 only
    EXPECT_EQ(codes->itemText(1), "1501");
    EXPECT_EQ(codes->model()->index(1, 1).data().toString(), "Annualità");
    QTest::keyClick(codes, Qt::Key_Return);
    QApplication::processEvents();
    typeInto(0, "codice", "99999"); // a code of one's own, at most four characters
    EXPECT_EQ(rows().value(0, "codice"), "9999");
    for (const char *year : {"1850", "1899", "2101"}) { // out of range: refused, the year stays
        typeInto(0, "anno", year);
        EXPECT_EQ(rows().value(0, "anno"), 2025) << year;
    }
    typeInto(0, "anno", "");
    EXPECT_FALSE(rows().value(0, "anno").isValid());
    typeInto(0, "importo", "1.234,56");
    EXPECT_EQ(rows().value(0, "importo").toDouble(), 1234.56);
    EXPECT_EQ(cell(0, "importo").data().toString(), "€ 1.234,56");
    typeInto(0, "elemento", "ab;c");
    EXPECT_EQ(rows().value(0, "elemento"), "ABC"); // upper case; ';' refused for the file's sake
}

// Each editor takes as many characters as the field it fills keeps, from the field's own
// definition, and the amount column shows the largest amount the form prints whole.
TEST_F(F24ElidePageTest, EditorsTakeWhatTheirFieldsKeep)
{
    const std::pair<int, int> subject[] = {{0, SubjectSize::Nome},      {1, SubjectSize::Cognome},
                                           {4, SubjectSize::Luogo},     {5, SubjectSize::Luogo},
                                           {6, SubjectSize::Provincia}, {7, SubjectSize::CodiceFiscale},
                                           {8, SubjectSize::Indirizzo}, {9, SubjectSize::Civico},
                                           {10, SubjectSize::Luogo},    {11, SubjectSize::Provincia}};
    for (const auto &[r, size] : subject)
        EXPECT_EQ(TextLengthLimit(page.cxVerticalGrid21->row(r)->lineEdit()), size) << r;
    EXPECT_EQ(TextLengthLimit(page.cxTextEdit7), kF24DelegaSize);
    EXPECT_EQ(TextLengthLimit(page.cxTextEdit8), kF24AgenziaSize);

    page.cxSpinEdit24->setValue(1);
    page.cxPageControl7->setCurrentIndex(2);
    showPage();
    const auto size = [&](const char *field) { return rows().field(rows().fieldIndex(field)).size; };
    page.cxGrid19->edit(cell(0, "elemento"));
    EXPECT_EQ(TextLengthLimit(qobject_cast<QLineEdit *>(page.cxGrid19->indexWidget(cell(0, "elemento")))),
              size("elemento"));
    QTest::keyClick(page.cxGrid19->indexWidget(cell(0, "elemento")), Qt::Key_Escape);
    page.cxGrid19->edit(cell(0, "codice"));
    auto *codes = qobject_cast<QComboBox *>(page.cxGrid19->indexWidget(cell(0, "codice")));
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(TextLengthLimit(codes->lineEdit()), size("codice"));

    const int importo = dm.dsF24ERARIO->columnOf("importo");
    EXPECT_GT(page.cxGrid19->columnWidth(importo),
              page.cxGrid19->fontMetrics().horizontalAdvance(FormatEuro(Tdm_f24Erario::kLargestAmount)));
}

TEST_F(F24ElidePageTest, TaxpayerRowsFilledFromTheReferenceData)
{
    dma = new Tdma;
    showPage();
    // birth province of a person born abroad: "EE", even over a value typed before
    row("cf24e_staton")->setValue("Francia");
    row("cf24e_provn")->setValue("RM");
    page.cxVerticalGrid21->setFocusedRow(row("cf24e_provn"));
    EXPECT_EQ(row("cf24e_provn")->value().toString(), "EE");
    // born in Italy: the municipality's province, only into an empty row
    row("cf24e_staton")->setValue("ITALIA");
    row("cf24e_comunen")->setValue(" roma ");
    row("cf24e_provn")->setValue(QVariant());
    page.cxVerticalGrid21->setFocusedRow(row("cf24e_nome"));
    page.cxVerticalGrid21->setFocusedRow(row("cf24e_provn"));
    EXPECT_EQ(row("cf24e_provn")->value().toString(), "RM");
    row("cxEditorRow23")->setValue("torino");
    page.cxVerticalGrid21->setFocusedRow(row("cxEditorRow24"));
    EXPECT_EQ(row("cxEditorRow24")->value().toString(), "TO");

    // codice fiscale: nothing until the birth data are complete, then from the button
    row("cf24e_nome")->setValue("MARIO");
    row("cf24e_cognome")->setValue("ROSSI");
    row("cf24e_natoil")->setValue(QDate(1980, 1, 1));
    row("cf24e_comunen")->setValue("ROMA");
    page.cxVerticalGrid21->setFocusedRow(row("cf24e_cf"));
    EXPECT_TRUE(row("cf24e_cf")->isNull()); // sex missing: no code, no message
    // the button says what is still to be filled
    QTest::mouseClick(row("cf24e_cf")->button(), Qt::LeftButton);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, "Per calcolare il codice fiscale inserire il sesso.");
    row("cf24e_nome")->setValue(QVariant());
    row("cf24e_natoil")->setValue(QVariant());
    QTest::mouseClick(row("cf24e_cf")->button(), Qt::LeftButton);
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown[1].text,
              "Per calcolare il codice fiscale inserire il nome, il sesso e la data di nascita.");
    EXPECT_TRUE(row("cf24e_cf")->isNull());
    test::messages().shown.clear();
    row("cf24e_nome")->setValue("MARIO");
    row("cf24e_natoil")->setValue(QDate(1980, 1, 1));
    row("cf24e_sesso")->setValue(1);
    QTest::mouseClick(row("cf24e_cf")->button(), Qt::LeftButton);
    EXPECT_EQ(row("cf24e_cf")->value().toString(), "RSSMRA80A01H501U");
    EXPECT_EQ(row("cf24e_cf")->lineEdit()->text(), "RSSMRA80A01H501U");
    // an empty code row is computed as it is entered
    row("cf24e_cf")->setValue(QVariant());
    page.cxVerticalGrid21->setFocusedRow(row("cf24e_nome"));
    page.cxVerticalGrid21->setFocusedRow(row("cf24e_cf"));
    EXPECT_EQ(row("cf24e_cf")->value().toString(), "RSSMRA80A01H501U");
    EXPECT_TRUE(test::messages().shown.isEmpty());
    // a place of birth the lists do not know: the code stays as it was and a message says why
    row("cf24e_comunen")->setValue("ROMAX");
    QTest::mouseClick(row("cf24e_cf")->button(), Qt::LeftButton);
    EXPECT_EQ(row("cf24e_cf")->value().toString(), "RSSMRA80A01H501U");
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text,
              QString::fromUtf8("Il codice fiscale non è stato calcolato: il comune di nascita "
                                "\"ROMAX\" non è nell'elenco dei comuni."));
    row("cf24e_staton")->setValue("ATLANTIDE");
    QTest::mouseClick(row("cf24e_cf")->button(), Qt::LeftButton);
    EXPECT_EQ(row("cf24e_cf")->value().toString(), "RSSMRA80A01H501U");
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown[1].text,
              QString::fromUtf8("Il codice fiscale non è stato calcolato: lo stato di nascita "
                                "\"ATLANTIDE\" non è nell'elenco degli stati esteri."));
    test::messages().shown.clear();
    row("cf24e_staton")->setValue("ITALIA");
    row("cf24e_comunen")->setValue("ROMA");
    // a company has no computed code and keeps its birth rows hidden
    page.f24E_tiposog->setItemIndex(1);
    EXPECT_TRUE(row("cf24e_staton")->isHidden());
    EXPECT_FALSE(row("cf24e_cf")->buttonVisible());
    EXPECT_EQ(row("cf24e_cognome")->caption(), "Denominazione");
    row("cf24e_cf")->setValue(QVariant());
    page.cxEditorRow20EditPropertiesButtonClick();
    EXPECT_TRUE(row("cf24e_cf")->isNull());
    EXPECT_TRUE(test::messages().shown.isEmpty());

    // Enter only moves on to the next shown row
    page.cxVerticalGrid21->setFocusedRow(row("cf24e_cognome"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(page.cxVerticalGrid21->focusedRow(), row("cf24e_cf"));

    // "Cancella" empties the grid and goes back to a person
    page.cxButton160->click();
    EXPECT_EQ(page.f24E_tiposog->itemIndex(), 0);
    EXPECT_TRUE(row("cf24e_cognome")->isNull());
    EXPECT_FALSE(row("cf24e_staton")->isHidden());
}

TEST_F(F24ElidePageTest, MissingTemplateIsReportedAndThePageGoesOn)
{
    QFile::remove(test::programDir() + "f24Elide.fr3");
    page.cxSpinEdit24->setValue(3);
    page.cxButton159->click();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, "Errore nel caricamento del modello di stampa del Modello F24");
    EXPECT_FALSE(rows().controlsDisabled());
    EXPECT_EQ(rows().recordCount(), 3);
}

TEST_F(F24ElidePageTest, TakesTheModuleMadeAfterIt)
{
    F24ElidePage late; // made before the module, as the main window is
    EXPECT_EQ(late.dataModule(), nullptr);
    late.cxSpinEdit24->setValue(2); // nothing to fill yet, and no failure
    dm_f24Erario = &dm;
    EXPECT_EQ(late.dataModule(), &dm);
    EXPECT_EQ(late.cxGrid19->model(), dm.dsF24ERARIO);
    late.cxSpinEdit24->setValue(3);
    EXPECT_EQ(rows().recordCount(), 3);
    dm_f24Erario = nullptr;
}

TEST_F(F24ElidePageTest, OneAmountReadsTheSameInCellFooterAndFile)
{
    // Amounts whose binary form lies just below the half cent.
    const struct {
        double stored;
        const char *shown;
        const char *saved;
    } cases[] = {
        {2.675, "€ 2,68", "2,68"}, {0.015, "€ 0,02", "0,02"}, {1.005, "€ 1,01", "1,01"}, {-2.675, "-€ 2,68", "-2,68"}};
    const int amount = dm.dsF24ERARIO->columnOf(QStringLiteral("importo"));
    const QString file = test::programDir() + "importo.f24Elide";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        page.cxSpinEdit24->setValue(1);
        rows().moveTo(0);
        rows().edit();
        rows().setValue("importo", c.stored);
        rows().post();
        EXPECT_EQ(cell(0, "importo").data().toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(dm.dsF24ERARIO->footerText(amount), QString::fromUtf8(c.shown));
        test::dialogs().fileAnswers = {file};
        page.cxButton164->click();
        EXPECT_TRUE(test::readFile(file).endsWith(QByteArray(";") + c.saved + "\r\n"));
    }
}

// The editors feeding boxed fields take no more characters than the form has boxes, and an
// amount too long for its boxes is refused before anything is printed.
TEST_F(F24ElidePageTest, BoxedFieldsTakeNoMoreThanTheirCells)
{
    showPage();
    struct Limit {
        QLineEdit *edit;
        int cells;
    };
    const Limit limits[] = {{page.cxTextEdit9, 2},  {page.cxTextEdit10, 5},  {page.cxTextEdit11, 5},
                            {page.cxTextAddAbi, 5}, {page.cxTextAddCab, 5},  {page.cxTextEdit13, 5},
                            {page.cxTextEdit14, 5}, {page.cxTextEdit15, 16}, {page.cxTextEdit16, 2}};
    for (const Limit &l : limits) {
        l.edit->clear();
        QTest::keyClicks(l.edit, "12345678901234567890");
        EXPECT_EQ(l.edit->text().size(), l.cells) << l.edit->objectName().toStdString();
        l.edit->clear(); // the keys beyond the boxes were refused: the print below reads the amounts
    }
    for (const char *name : {"cf24e_provn", "cxEditorRow24", "cf24e_cf"}) {
        VerticalGridRow *r = row(name);
        ASSERT_NE(r->lineEdit(), nullptr) << name;
        r->lineEdit()->clear();
        QTest::keyClicks(r->lineEdit(), "ROMAROMAROMAROMAROMA");
        EXPECT_EQ(r->lineEdit()->text().size(), QString(name) == "cf24e_cf" ? 16 : 2) << name;
    }
    // no codice fiscale rather than a refused one: the print below reads the amounts
    page.cxTextEdit15->clear();
    page.cxTextEdit16->setText("63");
    row("cf24e_cf")->setValue("");

    page.cxSpinEdit24->setValue(2);
    rows().moveTo(0);
    rows().edit();
    rows().setValue("importo", 9999999999.99); // twelve digits: fits
    rows().post();
    EXPECT_TRUE(dm.AmountTooLongMessage().isEmpty());
    rows().moveTo(1);
    rows().edit();
    rows().setValue("importo", 0.01); // the page's total has thirteen digits
    rows().post();
    EXPECT_EQ(dm.AmountTooLongMessage(), "Il totale del modello 1 non entra nelle 12 caselle del modello F24 Elide.");
    rows().edit();
    rows().setValue("importo", 10000000000.0);
    rows().post();
    EXPECT_EQ(dm.AmountTooLongMessage(), "L'importo della riga 2 non entra nelle 12 caselle del modello F24 Elide.");
    page.cxButton159->click();
    ASSERT_EQ(test::messages().shown.size(), 1) << test::messages().shown.value(0).text.toStdString();
    EXPECT_EQ(test::messages().shown[0].text.toStdString(),
              "L'importo della riga 2 non entra nelle 12 caselle del modello F24 Elide.");
    EXPECT_FALSE(dm.frxrep2->isLoaded()); // nothing was printed
    EXPECT_FALSE(rows().controlsDisabled());
}

// "Stampa" goes on from no field the screen shows as refused: it stops at one, says which
// one and why, shows its tab and puts the focus there; once corrected, the print goes on.
TEST_F(F24ElidePageTest, PrintStopsAtEachRefusedField)
{
    FormRepPreview = new TFormRepPreview;
    showPage();
    int previews = 0;
    QTimer closer; // closes the preview, when one opens
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (FormRepPreview->isVisible()) {
            ++previews;
            FormRepPreview->dxBarLargeButton3->click();
        }
    });
    closer.start(0);
    auto type = [](QLineEdit *line, const QString &text) {
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Tab);
    };
    type(row("cf24e_natoil")->lineEdit(), "29/02/2025");
    type(row("cf24e_cf")->lineEdit(), "ABC 123");
    EXPECT_FALSE(InputErrorOf(row("cf24e_cf")->lineEdit()).isEmpty());
    page.cxPageControl7->setCurrentIndex(2);
    page.cxSpinEdit24->setValue(1);
    typeInto(0, "importo", "-5");
    EXPECT_FALSE(rows().value(0, "importo").isValid()); // refused: nothing written

    const QStringList expected = {
        "Correggere il campo \"Data di nascita\": la data 29/02/2025 non esiste.",
        "Correggere il campo \"Codice fiscale\": la lunghezza del codice fiscale non è corretta.",
        "Correggere il campo \"Importo\" della riga 1: l'importo è inferiore al minimo ammesso di € 0,00."};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        test::messages().shown.clear();
        page.cxButton159->click();
        EXPECT_EQ(previews, 0) << i;
        ASSERT_EQ(test::messages().shown.size(), 1);
        const QString message = test::messages().shown.last().text;
        EXPECT_TRUE(expected.contains(message)) << message.toStdString();
        EXPECT_FALSE(seen.contains(message)) << message.toStdString();
        seen << message;
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_FALSE(InputErrorOf(focus).isEmpty()) << message.toStdString();
        if (message.contains("nascita")) {
            EXPECT_EQ(page.cxPageControl7->currentIndex(), 0);
            row("cf24e_natoil")->setValue(QDate(2024, 2, 29));
        } else if (message.contains("fiscale")) {
            row("cf24e_cf")->setValue("");
        } else {
            EXPECT_EQ(page.cxPageControl7->currentIndex(), 2);
            auto *amount = qobject_cast<QLineEdit *>(focus);
            ASSERT_NE(amount, nullptr);
            amount->selectAll();
            QTest::keyClicks(amount, "5");
            QTest::keyClick(amount, Qt::Key_Return);
            QApplication::processEvents();
        }
    }
    page.cxButton159->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(rows().value(0, "importo").toDouble(), 5.0);
}

// "Provincia di nascita" takes "RM" and refuses "R1" as typed; the print stops on it with the
// one sentence and the focus there.
TEST_F(F24ElidePageTest, BirthProvinceRefusesASiglaNoProvinceHas)
{
    dma = new Tdma;
    FormRepPreview = new TFormRepPreview;
    showPage();
    int previews = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (FormRepPreview->isVisible()) {
            ++previews;
            FormRepPreview->dxBarLargeButton3->click();
        }
    });
    closer.start(0);
    QLineEdit *prov = row("cf24e_provn")->lineEdit();
    auto type = [prov](const QString &text) {
        prov->setFocus();
        prov->selectAll();
        QTest::keyClicks(prov, text);
        QTest::keyClick(prov, Qt::Key_Tab);
    };
    type("R1");
    EXPECT_EQ(prov->text(), "R1"); // kept as typed, marked
    EXPECT_EQ(InputErrorOf(prov), "La sigla «R1» non è una provincia italiana");

    test::messages().shown.clear();
    page.cxButton159->click();
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown.last().text,
              "Correggere il campo \"Provincia di nascita\": la sigla «R1» non è una provincia italiana.");
    EXPECT_EQ(QApplication::focusWidget(), prov);

    type("RM");
    EXPECT_TRUE(InputErrorOf(prov).isEmpty());
    EXPECT_EQ(row("cf24e_provn")->value().toString(), "RM");
    test::messages().shown.clear();
    page.cxButton159->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

// A refused amount in row 1 does not take what is typed in row 2: the amount typed after a
// double click on row 2 lands in row 2, and row 1 keeps its text, marked, until corrected.
TEST_F(F24ElidePageTest, TypingInAnotherRowLandsThereWhileARowIsRefused)
{
    showPage();
    page.cxSpinEdit24->setValue(2);
    QApplication::processEvents();
    QTableView *grid = page.cxGrid19;
    grid->setFocus();
    grid->setCurrentIndex(cell(0, "importo"));
    grid->edit(cell(0, "importo"));
    auto *first = qobject_cast<QLineEdit *>(grid->indexWidget(cell(0, "importo")));
    ASSERT_NE(first, nullptr);
    QTest::keyClicks(first, "12a5");
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(grid->indexWidget(cell(0, "importo")), first); // refused: stays on its cell

    test::doubleClickCell(grid, cell(1, "importo"));
    QWidget *second = grid->indexWidget(cell(1, "importo"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "999.999,99");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rows().value(1, "importo").toDouble(), 999999.99);
    EXPECT_TRUE(VarIsNull(rows().value(0, "importo")));
    auto *kept = qobject_cast<QLineEdit *>(grid->indexWidget(cell(0, "importo")));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text(), "12a5");
    EXPECT_EQ(InputErrorOf(kept), "L'importo contiene caratteri non numerici");
}
