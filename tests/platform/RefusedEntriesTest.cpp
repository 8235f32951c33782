#include "platform/RefusedEntries.h"
#include "core/InputError.h"
#include "core/NumberEdit.h"
#include "platform/GridDelegate.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include "platform/NullableDateEdit.h"
#include "platform/SpinEdit.h"
#include "platform/VerticalGrid.h"
#include "platform/WindowRules.h"
#include "platform/Wizard.h"
#include "support/PageRules.h"
#include "support/TestSupport.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

QString lastMessage() { return test::messages().shown.isEmpty() ? QString() : test::messages().shown.last().text; }

const QWidget *noteOf(const QWidget *editor) { return InputNoteOf(editor); }

void typeAndLeave(QWidget *editor, const QString &text, QWidget *next)
{
    editor->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    else
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    next->setFocus();
}

} // namespace

// A wizard's "Avanti" reads the page: a field still refused stops it, names the field and says
// why, and the field gets the focus with its note under it.
TEST(RefusedEntriesTest, NextAndFinishStopAtTheFirstRefusedField)
{
    Wizard w;
    auto *first = w.addPage(new WizardPage("Uno"));
    auto *form = new QFormLayout(first);
    auto *amount = new CurrencyEdit;
    auto *date = new NullableDateEdit;
    form->addRow("Importo:", amount);
    form->addRow("&Data di nascita", date);
    auto *second = w.addPage(new WizardPage("Due"));
    auto *tax = new CurrencyEdit(second);
    auto *taxCaption = new QLabel("Imposta annuale", second);
    taxCaption->setBuddy(tax);
    auto *l = new QVBoxLayout(second);
    l->addWidget(taxCaption);
    l->addWidget(tax);
    bool handlerRan = false;
    first->onNext = [&](WizardMove &) { handlerRan = true; };
    w.resize(500, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    typeAndLeave(date->lineEdit(), "29/02/2025", amount);
    QTest::keyClicks(amount, "-5x"); // still being typed when "Avanti" is pressed by its key
    EXPECT_FALSE(w.next());
    EXPECT_FALSE(handlerRan);
    EXPECT_EQ(w.activePage(), first);
    EXPECT_EQ(lastMessage(), "Correggere il campo \"Importo\": l'importo contiene caratteri non numerici.");
    EXPECT_TRUE(amount->hasFocus());
    ASSERT_NE(noteOf(amount), nullptr);
    EXPECT_TRUE(noteOf(amount)->isVisible());

    amount->setText("5");
    EXPECT_FALSE(w.next());
    EXPECT_EQ(lastMessage(), "Correggere il campo \"Data di nascita\": la data 29/02/2025 non esiste.");
    EXPECT_TRUE(date->lineEdit()->hasFocus());

    date->setDate(QDate(2024, 2, 29));
    EXPECT_TRUE(w.next());
    EXPECT_TRUE(handlerRan);

    // the finish reads every page of the run: a refused field on an earlier page is shown there
    typeAndLeave(tax, "1.2.3", w.button(WizardButton::Finish));
    amount->setText("abc");
    amount->commit();
    test::messages().shown.clear();
    EXPECT_FALSE(w.finish());
    EXPECT_EQ(w.activePage(), first);
    EXPECT_TRUE(lastMessage().startsWith("Correggere il campo \"Importo\""));
    amount->setNumber(5);
    EXPECT_TRUE(w.next());
    EXPECT_FALSE(w.finish());
    EXPECT_EQ(w.activePage(), second);
    EXPECT_TRUE(lastMessage().startsWith("Correggere il campo \"Imposta annuale\""));
    tax->setNumber(1.23);
    EXPECT_TRUE(w.finish());
}

// A refused field on a tab not shown, or in a vertical grid, is found, named and shown; a field
// hidden by its page (a row of another kind of subject) or disabled does not count.
TEST(RefusedEntriesTest, FindsNamesAndShowsTheField)
{
    QWidget page;
    auto *l = new QVBoxLayout(&page);
    auto *tabs = new QTabWidget;
    auto *grid = new VerticalGrid;
    VerticalGridRow *cf = grid->addTextRow("cf", "Codice fiscale", true);
    VerticalGridRow *hidden = grid->addTextRow("nome", "Nome");
    tabs->addTab(grid, "Dati contribuente");
    auto *payment = new QWidget;
    auto *pl = new QVBoxLayout(payment);
    auto *caption = new QLabel("Anno");
    auto *year = new QLineEdit;
    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(year);
    pl->addLayout(row);
    auto *off = new QLineEdit;
    pl->addWidget(off);
    tabs->addTab(payment, "Dati del versamento");
    l->addWidget(tabs);
    auto *print = new QPushButton("Stampa");
    l->addWidget(print);
    page.resize(600, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    EXPECT_FALSE(StopAtRefusedEntry(&page));
    SetEntryCheck(year, [](const QString &t) {
        return t == "ABCD" ? QString("L'anno deve essere di quattro cifre") : QString();
    });
    SetEntryCheck(off, [](const QString &t) { return t.isEmpty() ? QString() : QString("No"); });
    off->setText("x"); // set from code: judged at once
    EXPECT_EQ(InputErrorOf(off), "No");
    off->setEnabled(false);
    hidden->setHidden(true);
    MarkInputError(hidden->lineEdit(), "Non conta");
    year->setText("ABCD");
    EXPECT_EQ(FieldCaptionOf(year), ""); // a label beside it is no caption: the page declares it
    DeclareInput(year, "Anno");
    EXPECT_EQ(FieldCaptionOf(year), "Anno");
    EXPECT_EQ(FieldCaptionOf(cf->lineEdit()), "Codice fiscale");
    EXPECT_EQ(FirstRefusedEntry(&page), year);

    EXPECT_TRUE(StopAtRefusedEntry(&page));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(year->hasFocus());
    EXPECT_EQ(lastMessage(), "Correggere il campo \"Anno\": l'anno deve essere di quattro cifre.");

    SetEntryCheck(cf->lineEdit(), [](const QString &t) {
        return t == "ABC 123" ? QString("Il codice fiscale non è valido") : QString();
    });
    cf->lineEdit()->setFocus();
    QTest::keyClicks(cf->lineEdit(), "ABC 123"); // typed, not yet left
    year->setText("2024");
    EXPECT_EQ(InputErrorOf(year), ""); // a valid text takes the mark away at once
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(StopAtRefusedEntry(&page));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(lastMessage(), "Correggere il campo \"Codice fiscale\": il codice fiscale non è valido.");
    // the note stays while the user goes on elsewhere, until the entry is corrected
    QTest::keyClick(year, Qt::Key_A);
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_NE(noteOf(cf->lineEdit()), nullptr);
    EXPECT_TRUE(noteOf(cf->lineEdit())->isVisible());
    cf->setValue("RSSMRA80A01H501U");
    EXPECT_FALSE(noteOf(cf->lineEdit())->isVisible());
    EXPECT_FALSE(StopAtRefusedEntry(&page));
}

// The first refused field is the first the user reads, even inside a scroll area that takes the
// focus and whose fields were made in another order than they are laid out.
TEST(RefusedEntriesTest, TheFirstRefusedFieldIsTheFirstInReadingOrder)
{
    QWidget page;
    auto *l = new QVBoxLayout(&page);
    auto *area = new QScrollArea;
    area->setFocusPolicy(Qt::StrongFocus);
    area->setWidgetResizable(true);
    auto *body = new QWidget;
    auto *lower = new QLineEdit(body); // made first, laid out last
    auto *upper = new QLineEdit(body);
    auto *bl = new QVBoxLayout(body);
    bl->addWidget(upper);
    bl->addWidget(lower);
    area->setWidget(body);
    l->addWidget(area);
    page.resize(400, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    MarkInputError(lower, "Sotto");
    MarkInputError(upper, "Sopra");
    EXPECT_EQ(FirstRefusedEntry(&page), upper);
}

// The note of a refused field takes a line of its own under the field in each kind of layout
// (a form, a grid, a row in a box, a vertical grid): no other field is covered, the fields
// below move down to make room and come back when the entry is corrected, and the note
// scrolls with its page.
TEST(RefusedEntriesTest, NotesTakeALineOfTheirOwnUnderTheirField)
{
    QWidget window;
    auto *outer = new QVBoxLayout(&window);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    auto *canone = new CurrencyEdit;
    auto *spese = new QLineEdit;
    form->addRow("Canone aggiornato", canone);
    form->addRow("Spese condominiali forfettarie", spese);
    v->addLayout(form);
    auto *grid = new QGridLayout;
    auto *anno = new SpinEdit;
    anno->setRange(1900, 2100);
    auto *serie = new QLineEdit, *numero = new QLineEdit;
    grid->addWidget(new QLabel("Anno della registrazione"), 0, 0);
    grid->addWidget(anno, 0, 1);
    grid->addWidget(new QLabel("Serie di registrazione"), 1, 0);
    grid->addWidget(serie, 1, 1);
    grid->addWidget(numero, 1, 2);
    v->addLayout(grid);
    auto *row = new QHBoxLayout;
    auto *nascita = new NullableDateEdit;
    row->addWidget(new QLabel("Data di nascita"));
    row->addWidget(nascita);
    v->addLayout(row);
    auto *stato = new QLineEdit("ITALIA");
    v->addWidget(stato);
    auto *subject = new VerticalGrid;
    VerticalGridRow *prov = subject->addTextRow("prov", "Provincia di nascita", true);
    VerticalGridRow *cf = subject->addTextRow("cf", "Codice fiscale", true);
    subject->setMinimumHeight(140);
    v->addWidget(subject);
    auto *tall = new QWidget;
    tall->setMinimumHeight(500); // the page scrolls
    v->addWidget(tall);
    area->setWidget(page);
    window.resize(520, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    SetEntryCheck(prov->lineEdit(), [](const QString &t) {
        return t.size() == 2 || t.isEmpty() ? QString() : QString("La sigla della provincia è di due lettere");
    });
    // what the user does: a wrong text typed, then Tab to the next field
    struct Case {
        QWidget *typed;
        const char *text;
        QWidget *next;
    };
    const Case cases[] = {{canone, "1.2.3", spese},
                          {anno, "20x5", serie},
                          {nascita->lineEdit(), "31/02/1980", stato},
                          {prov->lineEdit(), "TOR", cf->lineEdit()}};
    auto typeAndTab = [](QWidget *w, const QString &text) {
        w->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->clear();
        else
            static_cast<QAbstractSpinBox *>(w)->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QPoint nextWas = c.next->mapTo(page, QPoint(0, 0));
        typeAndTab(c.typed, QString::fromLatin1(c.text));
        QWidget *marked = c.typed;
        ASSERT_FALSE(InputErrorOf(marked).isEmpty());
        EXPECT_TRUE(c.next->hasFocus());
        const QWidget *note = noteOf(marked);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(test::noteProblems(&window).join("\n").toStdString(), "");
        const QPoint nextAt = c.next->mapTo(page, QPoint(0, 0));
        EXPECT_GT(nextAt.y(), nextWas.y()); // moved down to make room
        EXPECT_EQ(QApplication::widgetAt(c.next->mapToGlobal(c.next->rect().center())), c.next);

        // the note moves with the page when it scrolls
        const QPoint gap = note->mapTo(&window, QPoint(0, 0)) - c.typed->mapTo(&window, QPoint(0, 0));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + 40);
        QApplication::processEvents();
        EXPECT_EQ(note->mapTo(&window, QPoint(0, 0)) - c.typed->mapTo(&window, QPoint(0, 0)), gap);
        area->verticalScrollBar()->setValue(0);

        // corrected by typing: the note goes at once, with its room
        const QString valid = c.typed == anno               ? "2005"
                              : c.typed == prov->lineEdit() ? "TO"
                              : c.typed == canone           ? "12"
                                                            : "28/02/1980";
        typeAndTab(c.typed, valid);
        EXPECT_TRUE(InputErrorOf(marked).isEmpty());
        EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(c.next->mapTo(page, QPoint(0, 0)), nextWas);
    }
    EXPECT_EQ(anno->value(), 2005);
    EXPECT_EQ(test::refusalNoteProblems(&window).join("\n").toStdString(), "");
}

// Fields captioned from above and set side by side (account number, ABI, CAB): a note of one
// goes under the whole row, so the others stay where the user sees them, captions over fields.
TEST(RefusedEntriesTest, ANoteInARowOfCaptionedFieldsGoesUnderTheRow)
{
    QWidget window;
    auto *v = new QVBoxLayout(&window);
    auto captioned = [&window](const char *caption, QLineEdit *edit) {
        auto *box = new QWidget(&window);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QString::fromLatin1(caption)));
        l->addWidget(edit);
        return box;
    };
    auto *conto = new QLineEdit, *abi = new QLineEdit, *cab = new QLineEdit, *agenzia = new QLineEdit,
         *prov = new QLineEdit, *below = new QLineEdit;
    abi->setMaximumWidth(80);
    prov->setMaximumWidth(60);
    auto *grid = new QGridLayout; // captions over fields in the cells of a grid, too
    grid->addWidget(captioned("AGENZIA / UFFICIO", agenzia), 0, 0);
    grid->addWidget(captioned("PROV", prov), 0, 1);
    v->addLayout(grid);
    auto *row = new QHBoxLayout;
    row->addWidget(captioned("n.", conto));
    row->addWidget(captioned("cod. ABI", abi));
    row->addWidget(captioned("CAB", cab));
    row->addStretch(1);
    v->addLayout(row);
    v->addWidget(below);
    v->addStretch();
    window.resize(600, 400);
    window.show();
    QApplication::processEvents();

    for (QLineEdit *refused : {abi, prov}) {
        SCOPED_TRACE(refused == abi ? "ABI" : "PROV");
        // the refused field's row and what stands above it keep their places
        const QList<QWidget *> itsRow =
            refused == abi ? QList<QWidget *>{conto, abi, cab} : QList<QWidget *>{agenzia, prov};
        const QList<QWidget *> staying = itsRow + QList<QWidget *>{agenzia, prov};
        QList<QPoint> was;
        for (QWidget *w : staying)
            was << w->mapTo(&window, QPoint(0, 0));
        const int belowWas = below->mapTo(&window, QPoint(0, 0)).y();
        MarkInputError(refused, QStringLiteral("Il codice deve essere di cinque cifre e non di quattro"));
        QApplication::processEvents();
        QWidget *note = InputNoteOf(refused);
        ASSERT_TRUE(note && note->isVisible());
        for (int i = 0; i < staying.size(); ++i)
            EXPECT_EQ(staying.at(i)->mapTo(&window, QPoint(0, 0)), was.at(i))
                << staying.at(i)->parentWidget()->findChild<QLabel *>()->text().toStdString();
        const int noteTop = note->mapTo(&window, QPoint(0, 0)).y();
        for (QWidget *w : itsRow) {
            EXPECT_GE(noteTop, w->mapTo(&window, QPoint(0, w->height())).y());
        }
        EXPECT_GT(below->mapTo(&window, QPoint(0, 0)).y(), belowWas);
        EXPECT_EQ(test::noteProblems(&window).join("\n").toStdString(), "");
        ClearInputError(refused);
        QApplication::processEvents();
        EXPECT_EQ(below->mapTo(&window, QPoint(0, 0)).y(), belowWas);
    }
}

// A note that is shown and gets a shorter sentence gives back the lines it no longer needs.
TEST(RefusedEntriesTest, NoteFitsItsHeightToANewSentence)
{
    QWidget window;
    auto *l = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *below = new QLineEdit;
    l->addWidget(edit);
    l->addWidget(below);
    l->addStretch();
    window.resize(320, 400);
    window.show();
    QApplication::processEvents();
    MarkInputError(edit, QStringLiteral("Una frase lunga che non entra in una riga sola: va a capo una volta, due "
                                        "volte e forse anche tre sotto il campo"));
    QApplication::processEvents();
    QWidget *note = InputNoteOf(edit);
    ASSERT_TRUE(note && note->isVisible());
    const int tall = note->height();
    MarkInputError(edit, QStringLiteral("Breve"));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_LT(note->height(), tall * 2 / 3);
    EXPECT_EQ(test::noteProblems(&window).join("\n").toStdString(), "");
    EXPECT_LE(below->mapTo(&window, QPoint(0, 0)).y(), note->mapTo(&window, QPoint(0, note->height())).y() + 12);
}

// A spin box keeps what was typed: "150" in a box of 0 to 100 stays "150 %", marked with the
// limits, and the value stays as it was; arrows and values from code still work.
TEST(RefusedEntriesTest, SpinEditKeepsTypedTextAndSaysTheLimits)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *spin = new SpinEdit;
    spin->setRange(0, 100);
    spin->setSuffix(" %");
    spin->setValue(75);
    auto *next = new QLineEdit;
    l->addWidget(spin);
    l->addWidget(next);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, "150");
    next->setFocus();
    EXPECT_EQ(spin->text(), "150 %");
    EXPECT_EQ(spin->value(), 75);
    EXPECT_EQ(InputErrorOf(spin), "Il valore deve essere compreso tra 0 e 100");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(spin->text(), "150 %");
    w.hide(); // another tab: the text stays
    w.show();
    EXPECT_EQ(spin->text(), "150 %");
    EXPECT_TRUE(StopAtRefusedEntry(&w));
    EXPECT_EQ(lastMessage(), "Correggere il valore non accettato: il valore deve essere compreso tra 0 e 100.");

    spin->setValue(80);
    EXPECT_EQ(spin->text(), "80 %");
    EXPECT_EQ(InputErrorOf(spin), "");

    DoubleSpinEdit share;
    share.setRange(0, 100);
    share.setDecimals(2);
    auto *typed = share.findChild<QLineEdit *>();
    typed->setText("250");
    typed->setModified(true); // as typed by the user
    EXPECT_FALSE(share.commit());
    EXPECT_EQ(InputErrorOf(&share), "Il valore deve essere compreso tra 0 e 100");
}

// The wheel over a drop-down or spin box without the focus scrolls the page and changes
// nothing; with the focus it changes the value as usual.
TEST(RefusedEntriesTest, WheelOverAnUnfocusedDropDownScrollsThePage)
{
    InstallWindowRules();
    QScrollArea area;
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    auto *combo = new QComboBox;
    combo->addItems({"ACERNO", "ACERRA", "ROMA"});
    combo->setCurrentIndex(2);
    auto *spin = new SpinEdit;
    spin->setRange(0, 10);
    spin->setValue(5);
    l->addWidget(combo);
    l->addWidget(spin);
    l->addSpacing(2000);
    area.setWidget(body);
    area.resize(300, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);

    auto wheel = [](QWidget *target) {
        const QPointF at(5, 5);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    wheel(combo);
    wheel(spin);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_GT(area.verticalScrollBar()->value(), 0);

    area.verticalScrollBar()->setValue(0);
    spin->setFocus();
    wheel(spin);
    EXPECT_EQ(spin->value(), 4);
}

// A refused cell keeps its typed text and keeps stopping the actions, whatever the user selects
// next: a whole row (from code or by a click on its header), every cell, or nothing.
TEST(RefusedEntriesTest, ARefusedGridCellOutlivesAnySelection)
{
    MemTable table;
    table.addField("nome", FieldType::String, 50);
    table.addField("saldo", FieldType::Currency);
    table.open();
    table.appendRecord({{"nome", "Casa"}, {"saldo", 336.0}});
    table.appendRecord({{"nome", "Box"}, {"saldo", 12.0}});
    MemTableModel model(&table);
    QTableView view;
    view.setItemDelegate(new GridDelegate(&view));
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.resize(700, 200);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QModelIndex cell = model.index(0, model.columnOf("saldo"));
    const std::pair<const char *, std::function<void()>> selections[] = {
        {"selectRow(0)", [&] { view.selectRow(0); }},
        {"selectRow(1)", [&] { view.selectRow(1); }},
        {"row header click",
         [&] {
             QHeaderView *rows = view.verticalHeader();
             QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                               QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + 3));
         }},
        {"selectAll", [&] { view.selectAll(); }},
        {"clearSelection", [&] { view.clearSelection(); }},
    };
    for (const auto &[name, select] : selections) {
        SCOPED_TRACE(name);
        for (const bool settle : {false, true}) {
            view.setFocus();
            view.setCurrentIndex(cell);
            view.edit(cell);
            auto *editor = qobject_cast<NumberEdit *>(view.indexWidget(cell));
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, "abc");
            QTest::keyClick(editor, Qt::Key_Tab);
            select();
            if (settle)
                QApplication::processEvents(); // as the window system would before the next click
            test::messages().shown.clear();
            EXPECT_TRUE(StopAtRefusedEntry(&view)) << "settled: " << settle;
            ASSERT_EQ(test::messages().shown.size(), 1);
            auto *kept = qobject_cast<NumberEdit *>(view.indexWidget(cell));
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->text(), "abc");
            EXPECT_EQ(table.value(0, "saldo").toDouble(), 336.0);
            QTest::keyClick(kept, Qt::Key_Escape); // dropped: the next case starts clean
            QApplication::processEvents();
            EXPECT_EQ(view.indexWidget(cell), nullptr);
        }
    }
}
