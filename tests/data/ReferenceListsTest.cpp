#include "core/Services.h"
#include "core/Settings.h"
#include "core/Variants.h"
#include "core/WaitWindow.h"
#include "data/GridColumn.h"
#include "data/ReferenceGridModel.h"
#include "data/ReferenceGridNavigator.h"
#include "data/ReferenceGridView.h"
#include "data/ReferenceListSearch.h"
#include "data/SqlDatabase.h"
#include "data/SqlTable.h"
#include "data/TFormCodeUffici.h"
#include "data/TFormComuni.h"
#include "data/TFormNuovoUfficio.h"
#include "data/Tdma.h"
#include "platform/PrintPreview.h"
#include "platform/RefusedEntries.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
class ReferenceLists : public ::testing::Test {
protected:
    void SetUp() override { dma = &dm; }
    void TearDown() override { dma = nullptr; }

    // What the database file holds, read past the shared tables.
    QStringList stored(const QString &sql)
    {
        QSqlQuery q(dm.ADOConnection1->connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }
    static QStringList shownTexts(const ReferenceGridModel *m, int column)
    {
        QStringList texts;
        for (int r = m->hasNewItemRow() ? 1 : 0; r < m->rowCount(); ++r)
            texts << VarToStrSafe(m->index(r, column).data());
        return texts;
    }
    void addOffice(const QString &code, const QString &name)
    {
        dm.OpenDatabase();
        dm.tblCodeUffici->append();
        dm.tblCodeUffici->setValue("code", code);
        dm.tblCodeUffici->setValue("descrizione", name);
        dm.tblCodeUffici->post();
    }
    Tdma dm;
};
} // namespace

TEST(ListSearchRule, TrimmedCaseInsensitiveAnywhere)
{
    struct Case {
        const char *search, *text;
        bool shown;
    };
    const Case cases[] = {
        {"rom", "ROMA", true},
        {"rom", "GROMO", true},
        {"Rom", "CASALROMANO", true},
        {"  rom  ", "ROMA", true},
        {"rom", "MILANO", false},
        {"   ", "MILANO", true},
        {"", "", true},
        {"città", "CITTÀ DI CASTELLO", true},
        {"ro ma", "ROMA", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListSearch(c.search).matches(c.text), c.shown) << c.search << " / " << c.text;
    EXPECT_TRUE(ListSearch("tk1").matchesAny({"UFFICIO DI ROMA", "TK1"}));
    EXPECT_FALSE(ListSearch("tk2").matchesAny({"UFFICIO DI ROMA", "TK1"}));
}

TEST_F(ReferenceLists, MunicipalitySearchRunsWhenTypingPauses)
{
    TFormComuni f;
    f.show();
    const ReferenceGridModel *m = f.gridModel();
    const int all = dm.tblcomuni->recordCount();
    ASSERT_GT(all, 9000);
    EXPECT_EQ(m->recordRowCount(), all);
    EXPECT_EQ(WaitPopup(), nullptr);
    const QStringList names = shownTexts(m, 0);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }));

    // Each keystroke restarts the 750 ms wait. No event is handled between the keystrokes, so the
    // wait cannot run out before the second one however slow the machine: its restart shows in the
    // time left.
    QTest::keyClicks(f.cxBarEditItem1, "r");
    ASSERT_TRUE(f.Timer1->isActive());
    QThread::msleep(500);
    const int left = f.Timer1->remainingTime(); // at most 250 ms
    QTest::keyClicks(f.cxBarEditItem1, "om");
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_GT(f.Timer1->remainingTime(), left);
    EXPECT_EQ(m->recordRowCount(), all);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m->recordRowCount() < all; }, 30000));
    // Every municipality holding ROM anywhere, whatever the case, and no other.
    for (int t = 0; t < all; ++t) {
        const QString name = VarToStrSafe(dm.tblcomuni->value(t, "comune"));
        ASSERT_EQ(m->gridRow(t) >= 0, name.toUpper().contains("ROM")) << name.toStdString();
    }
    EXPECT_TRUE(shownTexts(m, 0).contains("ROMA"));
    EXPECT_TRUE(shownTexts(m, 0).contains("GROMO"));

    f.cxBarEditItem1->setText("   ");
    QTest::keyClick(f.cxBarEditItem1, Qt::Key_Return); // Enter does not wait
    EXPECT_EQ(m->recordRowCount(), all);
    f.cxBarEditItem1->setText("nessun posto chiamato cosi");
    f.Timer1Timer();
    EXPECT_EQ(m->recordRowCount(), 0);
    EXPECT_EQ(f.cxGrid1DBBandedTableView1->emptyText(), "<nessun comune trovato>");
}

TEST_F(ReferenceLists, NewItemRowAddsAMunicipalityWhenTheRowIsLeft)
{
    TFormComuni f;
    f.show();
    ReferenceGridModel *m = f.gridModel();
    const int count = m->recordRowCount();
    EXPECT_TRUE(m->isNewItemRow(0));
    EXPECT_EQ(m->tableRow(0), -1);

    ASSERT_TRUE(m->setData(m->index(0, 0), "BORGO NUOVO"));
    ASSERT_TRUE(m->setData(m->index(0, 1), "pi"));
    ASSERT_TRUE(m->setData(m->index(0, 3), "z9z9"));
    // Still in the new-item row, not yet written.
    EXPECT_EQ(m->index(0, 1).data().toString(), "PI"); // upper-case column
    EXPECT_EQ(m->recordRowCount(), count);
    EXPECT_TRUE(stored("SELECT comune FROM comuni WHERE comune = 'BORGO NUOVO'").isEmpty());

    // Leaving the row writes it; it takes its sorted place and the new-item row empties.
    f.cxGrid1DBBandedTableView1->setCurrentIndex(m->index(0, 0));
    f.cxGrid1DBBandedTableView1->setCurrentIndex(m->index(5, 0));
    EXPECT_EQ(stored("SELECT prov || cf FROM comuni WHERE comune = 'BORGO NUOVO'"), QStringList{"PIZ9Z9"});
    EXPECT_EQ(m->recordRowCount(), count + 1);
    EXPECT_EQ(m->tableRow(0), -1);
    const int row = m->gridRow(dm.tblcomuni->findRows("comune", "BORGO NUOVO").value(0));
    ASSERT_GT(row, 1);
    EXPECT_LE(QString::compare(m->index(row - 1, 0).data().toString(), "BORGO NUOVO", Qt::CaseInsensitive), 0);
    EXPECT_GE(QString::compare(m->index(row + 1, 0).data().toString(), "BORGO NUOVO", Qt::CaseInsensitive), 0);
}

TEST_F(ReferenceLists, EnterMovesThroughTheNewItemRowAndWritesItAtTheEnd)
{
    TFormComuni f;
    f.show();
    ReferenceGridModel *m = f.gridModel();
    ReferenceGridView *v = f.cxGrid1DBBandedTableView1;
    auto editor = [v] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return v->viewport()->findChild<QLineEdit *>();
    };
    v->setCurrentIndex(m->index(0, 0));
    v->edit(m->index(0, 0));
    QTest::keyClicks(editor(), "Borgo Alto");
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(v->currentIndex(), m->index(0, 1)); // next cell, its editor open at once
    QTest::keyClicks(editor(), "lu");
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), "551"); // an incomplete postal code is not taken
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(beepCount(), 1);
    EXPECT_EQ(v->currentIndex(), m->index(0, 3));
    QTest::keyClicks(editor(), "z9z8");
    QTest::keyClick(editor(), Qt::Key_Return); // the end of the row writes it
    EXPECT_EQ(
        stored("SELECT comune || '|' || prov || '|' || IFNULL(cap, '') || '|' || cf FROM comuni WHERE cf = 'Z9Z8'"),
        QStringList{"BORGO ALTO|LU||Z9Z8"});
    // Found by the codice fiscale computation, which searches upper-case names.
    QString cf;
    dm.ComputeCodiceFiscale("Rossi", "Mario", false, QDate(1985, 12, 10), "Borgo Alto", "", cf);
    EXPECT_EQ(cf.mid(11, 4), "Z9Z8");
    EXPECT_EQ(v->currentIndex(), m->index(0, 0)); // ready for the next one
    EXPECT_EQ(m->tableRow(0), -1);
}

TEST_F(ReferenceLists, InPlaceEditIsWrittenOnLeavingAndEscDropsIt)
{
    TFormComuni f;
    f.show();
    ReferenceGridModel *m = f.gridModel();
    ReferenceGridView *v = f.cxGrid1DBBandedTableView1;
    const int romaTable = dm.tblcomuni->findRows("cf", "H501").value(0);
    const int roma = m->gridRow(romaTable);
    ASSERT_GT(roma, 0);

    v->setCurrentIndex(m->index(roma, 2));
    ASSERT_TRUE(m->setData(m->index(roma, 2), "00118"));
    EXPECT_TRUE(f.cxGrid1DBBandedTableView1Navigator->button(ReferenceGridNavigator::Post)->isEnabled());
    EXPECT_TRUE(stored("SELECT cap FROM comuni WHERE cf = 'H501'").value(0).isEmpty());
    QTest::keyClick(v, Qt::Key_Escape); // drops the row's change
    EXPECT_EQ(m->index(roma, 2).data().toString(), "");
    EXPECT_FALSE(m->hasPendingChange());

    ASSERT_TRUE(m->setData(m->index(roma, 2), "00118"));
    v->setCurrentIndex(m->index(roma + 1, 2));
    EXPECT_EQ(stored("SELECT cap FROM comuni WHERE cf = 'H501'"), QStringList{"00118"});

    // A renamed municipality moves to its sorted place once written.
    v->setCurrentIndex(m->index(roma, 0));
    ASSERT_TRUE(m->setData(m->index(roma, 0), "ZZZ ROMA"));
    f.cxGrid1DBBandedTableView1Navigator->button(ReferenceGridNavigator::Post)->click();
    EXPECT_EQ(m->gridRow(romaTable), m->rowCount() - 1);
    EXPECT_EQ(v->currentIndex().row(), m->rowCount() - 1); // the cursor stays on it
}

TEST_F(ReferenceLists, TextStillInTheOpenEditorIsWrittenByPostAndByClosing)
{
    auto typeInto = [](ReferenceGridView *v, const QModelIndex &cell, const char *text) {
        v->setCurrentIndex(cell);
        v->edit(cell);
        auto *e = qobject_cast<QLineEdit *>(v->indexWidget(cell));
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, text);
    };
    {
        TFormComuni f;
        f.show();
        ReferenceGridModel *m = f.gridModel();
        ReferenceGridView *v = f.cxGrid1DBBandedTableView1;
        QToolButton *post = f.cxGrid1DBBandedTableView1Navigator->button(ReferenceGridNavigator::Post);
        // The new-item row: Post is offered while typing and writes the row once.
        typeInto(v, m->index(0, 0), "borgo tipo");
        EXPECT_TRUE(post->isEnabled());
        post->click();
        EXPECT_EQ(stored("SELECT COUNT(*) FROM comuni WHERE comune = 'BORGO TIPO'"), QStringList{"1"});
        EXPECT_EQ(m->tableRow(0), -1);
        v->setCurrentIndex(m->index(3, 0));
        EXPECT_EQ(stored("SELECT COUNT(*) FROM comuni WHERE comune = 'BORGO TIPO'"), QStringList{"1"});

        // An existing row: the window closes with the postal code still in its editor.
        typeInto(v, m->index(m->gridRow(dm.tblcomuni->findRows("cf", "H501").value(0)), 2), "00118");
        f.close();
    }
    EXPECT_EQ(stored("SELECT cap FROM comuni WHERE cf = 'H501'"), QStringList{"00118"});

    // Offices: "Aggiungi ufficio" while an address is typed keeps it on its own office.
    addOffice("TK1", "UFFICIO DI ROMA 1");
    TFormCodeUffici u;
    u.show();
    typeInto(u.cxGrid1DBTableView1, u.gridModel()->index(0, 2), "via dei mille 1");
    u.execNuovoUfficio = [](TFormNuovoUfficio &d) {
        d.cxDBTextEdit1->setText("UFFICIO DI ROMA 2");
        d.cxDBTextEdit2->setText("TK2");
        d.cxButton2Click();
        return d.result();
    };
    u.dxBarLargeButton2->click();
    EXPECT_EQ(stored("SELECT code || '|' || IFNULL(indirizzo, '') FROM codeuffici ORDER BY code"),
              (QStringList{"TK1|via dei mille 1", "TK2|"}));
    typeInto(u.cxGrid1DBTableView1, u.gridModel()->index(1, 4), "ROMA");
    u.close();
    EXPECT_EQ(stored("SELECT citta FROM codeuffici WHERE code = 'TK2'"), QStringList{"ROMA"});
}

TEST_F(ReferenceLists, DeleteAsksTheItalianConfirmation)
{
    TFormComuni f;
    f.show();
    ReferenceGridModel *m = f.gridModel();
    ReferenceGridView *v = f.cxGrid1DBBandedTableView1;
    const int count = m->recordRowCount();
    v->setCurrentIndex(m->index(1, 0));
    const QString first = m->index(1, 0).data().toString();

    test::messages().answers = {1}; // "No"
    f.cxGrid1DBBandedTableView1Navigator->button(ReferenceGridNavigator::Delete)->click();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].title, "Attenzione!!");
    EXPECT_EQ(test::messages().shown[0].text, "Siete sicuri di voler cancellare la riga selezionata?");
    EXPECT_EQ(m->recordRowCount(), count);

    // Two rows selected: the plural question, then both go.
    v->selectionModel()->select(m->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString second = m->index(2, 0).data().toString();
    test::messages().answers = {0};
    QTest::keyClick(v, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(test::messages().shown.last().text, "Siete sicuri di voler cancellare le righe selezionate?");
    EXPECT_EQ(m->recordRowCount(), count - 2);
    EXPECT_EQ(stored(QString("SELECT COUNT(*) FROM comuni WHERE comune IN ('%1', '%2')").arg(first, second)),
              QStringList{"0"});
}

TEST_F(ReferenceLists, ClosingWritesTheRowBeingInserted)
{
    auto *f = new TFormComuni;
    f->setAttribute(Qt::WA_DeleteOnClose);
    FormComuni = f;
    f->show();
    ReferenceGridModel *m = f->gridModel();
    ASSERT_TRUE(m->setData(m->index(0, 0), "ULTIMO COMUNE"));
    ASSERT_EQ(dm.tblcomuni->state(), SqlTable::Insert);
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FormComuni, nullptr); // freed itself
    EXPECT_EQ(dm.tblcomuni->state(), SqlTable::Browse);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM comuni WHERE comune = 'ULTIMO COMUNE'"), QStringList{"1"});
}

TEST_F(ReferenceLists, MunicipalityWindowAndColumnsComeBackAtTheNextOpening)
{
    {
        TFormComuni f;
        f.show();
        f.resize(910, 640);
        f.cxGrid1DBBandedTableView1cap->setVisible(false);
        f.cxGrid1DBBandedTableView1comune->setWidth(333);
        f.cxGrid1DBBandedTableView1->horizontalHeader()->resizeSection(3, 123);
        f.cxGrid1DBBandedTableView1Band1->hide();
        f.close();
    }
    {
        TFormComuni f;
        EXPECT_EQ(f.width(), 910);
        EXPECT_EQ(f.height(), 640);
        EXPECT_FALSE(f.cxGrid1DBBandedTableView1cap->isVisible());
        EXPECT_TRUE(f.cxGrid1DBBandedTableView1->isColumnHidden(2));
        EXPECT_EQ(f.cxGrid1DBBandedTableView1->columnWidth(0), 333);
        EXPECT_EQ(f.cxGrid1DBBandedTableView1->columnWidth(3), 123);
        EXPECT_TRUE(f.cxGrid1DBBandedTableView1Band1->isHidden());
        EXPECT_EQ(f.cxGrid1DBBandedTableView1->bands(), "Anagrafica:0");
        // The hidden column keeps its width for when it is shown again.
        f.cxGrid1DBBandedTableView1cap->setVisible(true);
        EXPECT_EQ(f.cxGrid1DBBandedTableView1->columnWidth(2), 70);
        f.show();
        f.setWindowState(Qt::WindowMaximized);
        f.close();
    }
    TFormComuni f;
    EXPECT_EQ(f.storedWindowState(), 2);
    EXPECT_EQ(f.storedWidth(), 910); // the normal size, not the maximised one
    EXPECT_TRUE(f.cxGrid1DBBandedTableView1Band1->isHidden());
    // A damaged value is ignored: the column keeps its design width.
    OpenSettings("\\ORVEL\\PLUVEX\\Comuni")->setValue("cxGrid1DBBandedTableView1comune/Width", "tanto");
    TFormComuni g;
    EXPECT_EQ(g.cxGrid1DBBandedTableView1->columnWidth(0), 280);
    EXPECT_EQ(g.cxGrid1DBBandedTableView1->columnWidth(3), 123);
}

TEST_F(ReferenceLists, OfficeSearchFindsNameOrCode)
{
    addOffice("TK1", "UFFICIO DI ROMA 1");
    addOffice("TJ5", "UFFICIO DI MILANO");
    addOffice("RM2", "DIREZIONE PROVINCIALE");
    TFormCodeUffici f;
    const ReferenceGridModel *m = f.gridModel();
    EXPECT_EQ(shownTexts(m, 1), (QStringList{"DIREZIONE PROVINCIALE", "UFFICIO DI MILANO", "UFFICIO DI ROMA 1"}));
    const QPair<const char *, QStringList> cases[] = {
        {"roma", {"UFFICIO DI ROMA 1"}},
        {"tk1", {"UFFICIO DI ROMA 1"}},                                             // in the code only
        {"m", {"DIREZIONE PROVINCIALE", "UFFICIO DI MILANO", "UFFICIO DI ROMA 1"}}, // RM2, MILANO, ROMA
        {"' OR 1=1 --", {}},                                                        // text, never SQL
        {" ", {"DIREZIONE PROVINCIALE", "UFFICIO DI MILANO", "UFFICIO DI ROMA 1"}},
    };
    for (const auto &c : cases) {
        f.cxBarEditItem1->setText(c.first);
        f.Timer1Timer();
        EXPECT_EQ(shownTexts(m, 1), c.second) << c.first;
    }
    EXPECT_EQ(f.cxBarEditItem1->placeholderText(), "Digitare il testo da cercare e premere INVIO");
}

TEST_F(ReferenceLists, AddOfficeChecksNameAndCode)
{
    dm.OpenDatabase();
    TFormCodeUffici f;
    struct Case {
        const char *name, *code, *message;
    };
    const Case cases[] = {
        {"", "", "La descrizione non può essere vuota"},
        {"", "TK1", "La descrizione non può essere vuota"},
        {"UFFICIO DI ROMA", "", "Il codice non può essere vuoto"},
    };
    for (const Case &c : cases) {
        test::messages().shown.clear();
        int runs = 0;
        f.execNuovoUfficio = [&](TFormNuovoUfficio &d) {
            ++runs;
            EXPECT_EQ(d.windowTitle(), "Nuovo ufficio");
            EXPECT_EQ(dm.tblCodeUffici->state(), SqlTable::Insert); // the grid shows the new row last
            EXPECT_EQ(f.gridModel()->tableRow(f.gridModel()->rowCount() - 1), dm.tblCodeUffici->currentRow());
            d.cxDBTextEdit1->setText(c.name);
            d.cxDBTextEdit2->setText(c.code);
            d.cxButton2Click();
            EXPECT_EQ(d.result(), QDialog::Rejected) << c.message; // stays open
            d.reject();                                            // then the user gives up
            return d.result();
        };
        f.dxBarLargeButton2Click();
        EXPECT_EQ(runs, 1);
        ASSERT_EQ(test::messages().shown.size(), 1) << c.message;
        EXPECT_EQ(test::messages().shown[0].text, c.message);
        EXPECT_FALSE(test::messages().shown[0].taskDialog); // a plain message box
        // Cancelled: no new row, neither in the table nor in the file.
        EXPECT_EQ(dm.tblCodeUffici->recordCount(), 0);
        EXPECT_EQ(f.gridModel()->rowCount(), 0);
        EXPECT_EQ(stored("SELECT COUNT(*) FROM codeuffici"), QStringList{"0"});
    }

    // Typed in lower case, stored in upper case.
    f.execNuovoUfficio = [&](TFormNuovoUfficio &d) {
        QTest::keyClicks(d.cxDBTextEdit1, "ufficio di roma 1");
        // a pasted name longer than the 25 characters kept is refused whole, never cut
        QApplication::clipboard()->setText("ufficio di roma 1 centro storico");
        d.cxDBTextEdit1->selectAll();
        d.cxDBTextEdit1->paste();
        EXPECT_EQ(d.cxDBTextEdit1->text(), "UFFICIO DI ROMA 1");
        QTest::keyClicks(d.cxDBTextEdit2, "tk1xyz"); // five characters at most
        d.cxButton2Click();
        return d.result();
    };
    f.dxBarLargeButton2Click();
    EXPECT_EQ(stored("SELECT descrizione || '|' || code FROM codeuffici"), QStringList{"UFFICIO DI ROMA 1|TK1XY"});
    EXPECT_EQ(shownTexts(f.gridModel(), 0), QStringList{"TK1XY"});
    EXPECT_EQ(dm.tblCodeUffici->value("desc").toString(), "UFFICIO DI ROMA 1 - TK1XY");
}

TEST_F(ReferenceLists, DuplicateOfficeCodeIsReportedAndTheDialogComesBack)
{
    addOffice("TK1", "UFFICIO DI ROMA 1");
    TFormCodeUffici f;
    int runs = 0;
    f.execNuovoUfficio = [&](TFormNuovoUfficio &d) {
        if (++runs == 1) {
            d.cxDBTextEdit1->setText("UFFICIO DOPPIO");
            d.cxDBTextEdit2->setText("TK1");
            d.cxButton2Click();
            return d.result();
        }
        EXPECT_EQ(d.cxDBTextEdit2->text(), "TK1"); // what was typed is still there
        d.cxDBTextEdit2->setText("TK2");
        d.setResult(QDialog::Rejected);
        d.cxButton2Click();
        return d.result();
    };
    f.dxBarLargeButton2Click();
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.contains("già presente"))
        << test::messages().shown[0].text.toStdString();
    EXPECT_EQ(stored("SELECT code FROM codeuffici ORDER BY code"), (QStringList{"TK1", "TK2"}));
    EXPECT_EQ(dm.tblCodeUffici->state(), SqlTable::Browse);
}

TEST_F(ReferenceLists, ClosingTheOfficeListNeverLeavesAnEditInProgress)
{
    addOffice("TK1", "UFFICIO DI ROMA 1");
    addOffice("TK2", "UFFICIO DI ROMA 2");
    {
        TFormCodeUffici f;
        f.show();
        ReferenceGridModel *m = f.gridModel();
        ASSERT_TRUE(m->setData(m->index(0, 2), "VIA DEI MILLE 1"));
        ASSERT_EQ(dm.tblCodeUffici->state(), SqlTable::Edit);
        f.close();
        EXPECT_TRUE(f.isHidden());
        EXPECT_EQ(dm.tblCodeUffici->state(), SqlTable::Browse);
        EXPECT_EQ(stored("SELECT indirizzo FROM codeuffici WHERE code = 'TK1'"), QStringList{"VIA DEI MILLE 1"});
    }
    // A change the database refuses keeps the window open on it, with the reason.
    TFormCodeUffici f;
    f.show();
    ReferenceGridModel *m = f.gridModel();
    ASSERT_TRUE(m->setData(m->index(1, 0), "TK1"));
    f.close();
    EXPECT_FALSE(f.isHidden());
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.contains("già presente"));
    EXPECT_EQ(dm.tblCodeUffici->state(), SqlTable::Edit);
    QTest::keyClick(f.cxGrid1DBTableView1, Qt::Key_Escape); // drops it
    f.close();
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(stored("SELECT code FROM codeuffici ORDER BY code"), (QStringList{"TK1", "TK2"}));
}

TEST_F(ReferenceLists, PrintsTheRowsAndColumnsTheListShows)
{
    TFormComuni f;
    f.show();
    f.cxBarEditItem1->setText("rom");
    f.Timer1Timer();
    f.cxGrid1DBBandedTableView1cap->setVisible(false);
    EXPECT_EQ(f.dxBarLargeButton2->text(), "Stampa l'elenco");
    f.dxBarLargeButton2->click();
    ASSERT_EQ(test::previews().jobs.size(), 1);
    const PrintJob job = test::previews().jobs[0];
    EXPECT_EQ(job.title, "Comuni");
    EXPECT_EQ(job.layout.pageSize().id(), QPageSize::A4);
    EXPECT_FALSE(f.cxGrid1DBBandedTableView1->isRowHidden(0)); // the new-item row is back
    const QString pdf = test::programDir() + "comuni.pdf";
    ASSERT_TRUE(WritePrintJobPdf(job, pdf));
    const QString text = test::pdfPageTexts(pdf).join('\n');
    for (const char *shown : {"Comune", "Codice comune catastale", "ROMA", "GROMO", "H501"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    for (const char *left : {"MILANO", "CAP", "Fare doppio click"})
        EXPECT_FALSE(text.contains(left)) << left;

    addOffice("TK1", "UFFICIO DI ROMA 1");
    TFormCodeUffici u;
    u.dxBarLargeButton1Menu->trigger(); // the application menu prints as the button does
    ASSERT_EQ(test::previews().jobs.size(), 2);
    EXPECT_EQ(test::previews().jobs[1].title, "Uffici dell'Agenzia delle Entrate");
    EXPECT_EQ(test::previews().jobs[1].layout.pageSize().id(), QPageSize::Letter);
    const QString pdf2 = test::programDir() + "uffici.pdf";
    ASSERT_TRUE(WritePrintJobPdf(test::previews().jobs[1], pdf2));
    EXPECT_TRUE(test::pdfPageTexts(pdf2).join('\n').contains("UFFICIO DI ROMA 1"));
}

// The CAP editor takes exactly five digits: letters never enter, a short code is refused.
TEST_F(ReferenceLists, CapEditorTakesExactlyFiveDigits)
{
    TFormComuni f;
    f.show();
    ReferenceGridModel *m = f.gridModel();
    ReferenceGridView *v = f.cxGrid1DBBandedTableView1;
    const int roma = m->gridRow(dm.tblcomuni->findRows("cf", "H501").value(0));
    ASSERT_GT(roma, 0);
    const QModelIndex cap = m->index(roma, 2);
    v->setCurrentIndex(cap);
    v->edit(cap);
    auto *editor = v->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, "0a01b1899");
    EXPECT_EQ(editor->text(), "00118"); // letters skipped, the sixth digit refused
    editor->clear();
    QTest::keyClicks(editor, "123");
    const int beeps = beepCount();
    v->itemDelegate()->setModelData(editor, m, cap);
    EXPECT_EQ(beepCount(), beeps + 1);
    EXPECT_EQ(cap.data().toString(), ""); // a short code is not written
}

// Every province field takes a sigla the municipality data knows, of today or of an earlier
// province its municipalities belonged to (files saved then still load clean), and "EE" only
// where a birth place abroad is meant.
TEST_F(ReferenceLists, ProvinceFieldsTakeTheSiglaOfAKnownProvince)
{
    const QString notAProvince = QStringLiteral("La sigla «%1» non è una provincia italiana");
    const QString abroadOnly = QStringLiteral("La sigla «EE» vale solo per un luogo di nascita all'estero: qui va la "
                                              "sigla di una provincia italiana");
    struct Case {
        const char *text;
        ProvinceField field;
        QString error;
    };
    const QList<Case> cases = {
        {"", ProvinceField::Italian, {}},
        {"  ", ProvinceField::BirthPlace, {}},
        {"RM", ProvinceField::Italian, {}},
        {"rm", ProvinceField::BirthPlace, {}},
        {" MI ", ProvinceField::Italian, {}},
        {"SU", ProvinceField::Italian, {}},    // Sud Sardegna, 2016
        {"BT", ProvinceField::Italian, {}},    // Barletta-Andria-Trani, 2004
        {"FO", ProvinceField::BirthPlace, {}}, // Forlì before it became FC: an old file's sigla
        {"PS", ProvinceField::Italian, {}},    // Pesaro e Urbino before PU
        {"CI", ProvinceField::Italian, {}},    // Carbonia-Iglesias, 2005-2016
        {"ot", ProvinceField::BirthPlace, {}}, // Olbia-Tempio, 2005-2016
        {"EE", ProvinceField::BirthPlace, {}},
        {"ee", ProvinceField::BirthPlace, {}},
        {"EE", ProvinceField::Italian, abroadOnly},
        {"R1", ProvinceField::BirthPlace, notAProvince.arg("R1")},
        {"R1", ProvinceField::Italian, notAProvince.arg("R1")},
        {"XX", ProvinceField::Italian, notAProvince.arg("XX")},
        {"R", ProvinceField::Italian, notAProvince.arg("R")},
        {"12", ProvinceField::BirthPlace, notAProvince.arg("12")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProvinceEntryError(QString::fromUtf8(c.text), c.field), c.error) << c.text;

    // one sentence at the stop before an action
    EXPECT_EQ(RefusedEntryMessage(QStringLiteral("Provincia di nascita"), notAProvince.arg("R1")),
              "Correggere il campo \"Provincia di nascita\": la sigla «R1» non è una provincia italiana.");
}
