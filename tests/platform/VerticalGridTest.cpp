#include "platform/VerticalGrid.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A window with a grid of every row kind and a button after it, shown and active so that
// focus moves for real.
struct GridWindow {
    QWidget window;
    VerticalGrid *grid = new VerticalGrid(&window);
    QPushButton *after = nullptr;
    QStringListModel states{QStringList{"FRANCIA", "GERMANIA", "ITALIA"}};
    int sourceCalls = 0;
    VerticalGridRow *nome, *cat, *sesso, *data, *stato, *cf, *last;

    GridWindow()
    {
        grid->setObjectName("grid");
        nome = grid->addTextRow("nome", "Nome");
        cat = grid->addCategory("cat", "Nascita");
        sesso = grid->addFixedLookupRow("sesso", "Sesso", {{0, "Femminile"}, {1, "Maschile"}});
        data = grid->addDateRow("data", "Data di nascita");
        stato = grid->addLookupRow("stato", "Stato di nascita", [this] {
            ++sourceCalls;
            return VerticalGridRow::LookupList{&states, 0};
        });
        cf = grid->addTextRow("cf", "Codice fiscale", true, true);
        last = grid->addTextRow("ultimo", "Ultimo");
        after = new QPushButton("dopo", &window);
        auto *l = new QVBoxLayout(&window);
        l->addWidget(grid);
        l->addWidget(after);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
};
} // namespace

TEST(VerticalGrid, RowsByIndexNameCaptionAndHiddenFlag)
{
    GridWindow w;
    EXPECT_EQ(w.grid->rowCount(), 7);
    EXPECT_EQ(w.grid->row(2), w.sesso);
    EXPECT_EQ(w.grid->row(7), nullptr);
    EXPECT_EQ(w.grid->row(-1), nullptr);
    EXPECT_EQ(w.grid->findChild<VerticalGridRow *>("cf"), w.cf);
    EXPECT_EQ(w.grid->rowByName("data")->index(), 3);
    EXPECT_FALSE(w.cat->isEditorRow());
    EXPECT_EQ(w.cat->editor(), nullptr);
    w.nome->setCaption("Denominazione");
    EXPECT_EQ(w.grid->findChild<QLabel *>("nomeCaption")->text(), "Denominazione");
    w.data->setHidden(true);
    EXPECT_TRUE(w.data->isHidden());
    EXPECT_TRUE(w.data->editor()->isHidden());
    EXPECT_TRUE(w.data->captionLabel()->isHidden());
    w.data->setHidden(false);
    EXPECT_FALSE(w.data->editor()->isHidden());
}

TEST(VerticalGrid, NullIsKeptApartFromEmptyTextAndEditsArePendingUntilCommitted)
{
    GridWindow w;
    EXPECT_TRUE(w.nome->isNull());
    w.grid->setFocusedRow(w.nome);
    ASSERT_EQ(w.focused(), w.nome->keyWidget());
    w.grid->setFocusedRow(w.last); // entering and leaving without typing keeps null
    EXPECT_TRUE(w.nome->isNull());

    QTest::keyClicks(w.nome->lineEdit(), "Mario");
    EXPECT_TRUE(w.nome->isEditing());
    EXPECT_TRUE(w.nome->isNull()); // not yet committed
    w.grid->postEditValue();
    EXPECT_EQ(w.nome->value(), QVariant(QString("Mario")));
    EXPECT_FALSE(w.nome->isEditing());

    w.nome->lineEdit()->selectAll();
    QTest::keyClick(w.nome->lineEdit(), Qt::Key_Backspace);
    w.grid->postEditValue();
    EXPECT_FALSE(w.nome->isNull()); // an emptied text is "" ...
    EXPECT_EQ(w.nome->value().toString(), "");
    w.nome->setValue(QVariant()); // ... while null is no value
    EXPECT_TRUE(w.nome->isNull());

    // Setting a value from code drops a pending edit and shows the value at once.
    QTest::keyClicks(w.nome->lineEdit(), "abc");
    w.nome->setValue("Anna");
    EXPECT_FALSE(w.nome->isEditing());
    EXPECT_EQ(w.nome->lineEdit()->text(), "Anna");
    w.grid->postEditValue();
    EXPECT_EQ(w.nome->value().toString(), "Anna");
}

TEST(VerticalGrid, LeavingARowCommitsItsEdit)
{
    GridWindow w;
    int changes = 0;
    QObject::connect(w.grid, &VerticalGrid::rowValueChanged, [&](VerticalGridRow *r) { changes += r == w.cf; });
    w.grid->setFocusedRow(w.cf);
    QTest::keyClicks(w.cf->lineEdit(), "rssmra");
    EXPECT_EQ(w.cf->lineEdit()->text(), "RSSMRA"); // upper-case editor
    w.after->setFocus();
    EXPECT_EQ(w.cf->value().toString(), "RSSMRA");
    EXPECT_EQ(changes, 1);
    w.cf->setValue("abc"); // a value from code is shown in capitals too
    EXPECT_EQ(w.cf->displayText(), "ABC");
}

TEST(VerticalGrid, EditorKinds)
{
    GridWindow w;
    EXPECT_EQ(w.sourceCalls, 0);
    // Fixed lookup: the value is the key.
    EXPECT_EQ(w.sesso->comboBox()->currentIndex(), -1);
    w.sesso->setValue(1);
    EXPECT_EQ(w.sesso->comboBox()->currentText(), "Maschile");
    EXPECT_EQ(w.sesso->displayText(), "Maschile");
    w.sesso->comboBox()->setCurrentIndex(0);
    emit w.sesso->comboBox()->activated(0);
    EXPECT_EQ(w.sesso->value().toInt(), 0);
    w.sesso->setValue(QVariant());
    EXPECT_EQ(w.sesso->comboBox()->currentIndex(), -1);

    // Date: QDate values, "dd/MM/yyyy" texts, typed text committed, a date that does not exist
    // kept as typed with the reason while the row keeps its value.
    w.data->setValue("05/03/1980");
    EXPECT_EQ(w.data->value(), QVariant(QDate(1980, 3, 5)));
    w.data->setValue("nonsense");
    EXPECT_TRUE(w.data->isNull());
    w.grid->setFocusedRow(w.data);
    QTest::keyClicks(w.data->lineEdit(), "31/01/1980");
    QTest::keyClick(w.data->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.data->value(), QVariant(QDate(1980, 1, 31)));
    EXPECT_EQ(w.grid->focusedRow(), w.stato);
    EXPECT_EQ(w.sourceCalls, 1); // the lookup row asked for its list on entering it
    w.grid->setFocusedRow(w.data);
    w.data->lineEdit()->selectAll();
    QTest::keyClicks(w.data->lineEdit(), "32/13/1980");
    w.grid->postEditValue();
    EXPECT_EQ(w.data->value(), QVariant(QDate(1980, 1, 31)));
    EXPECT_EQ(w.data->lineEdit()->text(), "32/13/1980");
    EXPECT_EQ(w.data->lineEdit()->toolTip(), "La data 32/13/1980 non esiste");

    // Lookup: free text is allowed; the loaded list does not replace the text.
    w.stato->setValue("ITALIA");
    w.grid->setFocusedRow(w.stato);
    EXPECT_EQ(w.stato->comboBox()->count(), 3);
    EXPECT_EQ(w.stato->lineEdit()->text(), "ITALIA");
    w.stato->lineEdit()->selectAll();
    QTest::keyClicks(w.stato->lineEdit(), "San Marino");
    QTest::keyClick(w.stato->keyWidget(), Qt::Key_Return);
    EXPECT_EQ(w.stato->value().toString(), "San Marino");
    EXPECT_EQ(w.stato->comboBox()->count(), 3); // free text is not added to the list
    w.grid->setFocusedRow(w.stato);
    EXPECT_EQ(w.sourceCalls, 1);
    w.stato->comboBox()->setCurrentIndex(1);
    emit w.stato->comboBox()->activated(1);
    EXPECT_EQ(w.stato->value().toString(), "GERMANIA");
}

TEST(VerticalGrid, LookupTextStaysWhenTheSharedListChanges)
{
    GridWindow w;
    w.stato->setValue("ITALIA");
    w.grid->setFocusedRow(w.stato);
    ASSERT_EQ(w.stato->comboBox()->count(), 3);
    auto shown = [&] { return w.stato->lineEdit()->text(); };

    // Reset: the combo would select and show the first state.
    w.states.setStringList({"AUSTRIA", "FRANCIA", "GERMANIA", "ITALIA"});
    EXPECT_EQ(shown(), "ITALIA");
    // A picked state that is renamed or removed in the list stays the row's value and text.
    w.stato->comboBox()->setCurrentIndex(2);
    emit w.stato->comboBox()->activated(2);
    ASSERT_EQ(w.stato->value().toString(), "GERMANIA");
    w.states.setData(w.states.index(2), "GERMANIA FEDERALE");
    EXPECT_EQ(shown(), "GERMANIA");
    w.states.removeRows(2, 1);
    EXPECT_EQ(shown(), "GERMANIA");
    EXPECT_EQ(w.stato->value().toString(), "GERMANIA");
    // A text being typed survives too, and is what gets committed.
    w.stato->lineEdit()->selectAll();
    QTest::keyClicks(w.stato->lineEdit(), "SVIZZERA");
    w.states.setStringList({"BELGIO"});
    EXPECT_EQ(shown(), "SVIZZERA");
    w.grid->postEditValue();
    EXPECT_EQ(w.stato->value().toString(), "SVIZZERA");
}

TEST(VerticalGrid, EnterAndTabMoveToTheNextShownRow)
{
    GridWindow w;
    w.data->setHidden(true);
    w.grid->setFocusedRow(w.nome);
    QTest::keyClicks(w.nome->lineEdit(), "Mario");
    QTest::keyClick(w.nome->keyWidget(), Qt::Key_Return);
    EXPECT_EQ(w.nome->value().toString(), "Mario"); // committed on Enter
    EXPECT_EQ(w.focused(), w.sesso->keyWidget());   // category skipped
    EXPECT_EQ(w.grid->focusedRow(), w.sesso);
    QTest::keyClick(w.sesso->keyWidget(), Qt::Key_Tab);
    EXPECT_EQ(w.grid->focusedRow(), w.stato); // hidden row skipped
    QTest::keyClick(w.focused(), Qt::Key_Backtab);
    EXPECT_EQ(w.grid->focusedRow(), w.sesso);
    w.grid->setFocusedRow(w.last);
    QTest::keyClick(w.last->keyWidget(), Qt::Key_Return); // Enter on the last row stays
    EXPECT_EQ(w.focused(), w.last->keyWidget());
    QTest::keyClick(w.last->keyWidget(), Qt::Key_Tab); // Tab leaves the grid
    EXPECT_EQ(w.focused(), w.after);
}

// A code the page computes as its empty row is entered (a click on it) is a proposal: what
// the user types replaces it, whole; a key that moves the cursor first keeps it for editing.
TEST(VerticalGrid, TypingReplacesTheTextTheEditingHookProposes)
{
    GridWindow w;
    w.cf->setEditingHook([](VerticalGridRow *r) {
        if (r->displayText().isEmpty())
            r->setValue("RSSMRA80B28H501O");
    });
    QTest::mouseClick(w.cf->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(w.cf->lineEdit()->text(), "RSSMRA80B28H501O");
    QTest::keyPress(w.focused(), Qt::Key_Shift); // a capital letter comes with Shift pressed first
    QTest::keyClicks(w.focused(), "ABC 123");
    EXPECT_EQ(w.cf->lineEdit()->text(), "ABC 123");
    QTest::keyClick(w.focused(), Qt::Key_Tab);
    EXPECT_EQ(w.cf->value().toString(), "ABC 123");

    w.cf->setValue(QVariant());
    QTest::mouseClick(w.nome->lineEdit(), Qt::LeftButton);
    QTest::mouseClick(w.cf->lineEdit(), Qt::LeftButton);
    QTest::keyClick(w.focused(), Qt::Key_End);
    QTest::keyClick(w.focused(), Qt::Key_Backspace);
    QTest::keyClicks(w.focused(), "X");
    EXPECT_EQ(w.cf->lineEdit()->text(), "RSSMRA80B28H501X");
}

TEST(VerticalGrid, KeyHandlerEditingHookAndEllipsisButton)
{
    GridWindow w;
    QStringList seen;
    w.grid->setKeyDownHandler([&](VerticalGridRow *r, QKeyEvent *e) {
        seen << r->objectName();
        return r == w.cf && e->key() == Qt::Key_Return; // the page takes Enter on this row
    });
    int hooks = 0;
    w.cf->setEditingHook([&](VerticalGridRow *r) {
        ++hooks;
        if (r->displayText().isEmpty())
            r->setValue("CALCOLATO");
    });
    w.grid->setFocusedRow(w.cf);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(w.cf->lineEdit()->text(), "CALCOLATO"); // shown in the editor at once
    QTest::keyClick(w.cf->keyWidget(), Qt::Key_Return);
    EXPECT_EQ(w.focused(), w.cf->keyWidget()); // handled: no move
    QTest::keyClick(w.cf->keyWidget(), Qt::Key_Tab);
    EXPECT_EQ(w.focused(), w.last->keyWidget());
    EXPECT_EQ(seen, (QStringList{"cf", "cf"}));
    w.grid->setFocusedRow(w.cf);
    EXPECT_EQ(hooks, 2);

    int clicks = 0;
    QObject::connect(w.cf, &VerticalGridRow::buttonClicked, [&](VerticalGridRow *r) {
        ++clicks;
        EXPECT_EQ(r->value().toString(), "CALCOLATOX"); // the typed text is committed first
    });
    QTest::keyClicks(w.cf->lineEdit(), "x");
    ASSERT_TRUE(w.cf->hasButton());
    QTest::mouseClick(w.cf->button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    w.cf->setButtonVisible(false);
    EXPECT_TRUE(w.cf->button()->isHidden());
    EXPECT_FALSE(w.cf->buttonVisible());
    EXPECT_FALSE(w.nome->hasButton());
}
