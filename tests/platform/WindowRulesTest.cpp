#include "platform/WindowRules.h"
#include "platform/ColumnFit.h"
#include "platform/GridDelegate.h"
#include "platform/WrappedTabWidget.h"
#include "support/PageRules.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {
QLineEdit *edit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

// A caption above its editor, built the way page helpers do: the editor is moved into a
// box made after it.
QWidget *captioned(QWidget *editor)
{
    auto *box = new QWidget;
    auto *l = new QVBoxLayout(box);
    l->addWidget(new QLabel("caption"));
    l->addWidget(editor);
    return box;
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (QWidget *w : widgets)
        out << w->objectName();
    return out;
}
} // namespace

// Editors made in any order and moved between boxes still Tab in reading order: grid rows
// top to bottom, a row left to right, a group's editors in their place.
TEST(WindowRules, ReadingOrderFollowsTheLayouts)
{
    QWidget page;
    auto *date = edit("DATA"), *prov = edit("PROV"), *azienda = edit("AZIENDA"), *cab = edit("CAB");
    auto *delega = edit("DELEGA"), *after = edit("DOPO");
    auto *grid = new QGridLayout;
    grid->addWidget(captioned(prov), 0, 1);
    grid->addWidget(captioned(delega), 0, 0);
    auto *group = new QGroupBox("CODICE BANCA");
    auto *gl = new QHBoxLayout(group);
    gl->addWidget(captioned(azienda));
    gl->addWidget(captioned(cab));
    auto *row = new QHBoxLayout;
    row->addWidget(captioned(date));
    row->addWidget(group);
    auto *v = new QVBoxLayout(&page);
    v->addWidget(after); // shown last: a layout direction decides, not the order of adding
    v->setDirection(QBoxLayout::BottomToTop);
    v->addLayout(row);
    v->addLayout(grid);
    EXPECT_EQ(names(ReadingTabOrder(&page)), (QStringList{"DELEGA", "PROV", "DATA", "AZIENDA", "CAB", "DOPO"}));

    ApplyReadingTabOrder(&page);
    page.show();
    QApplication::setActiveWindow(&page);
    delega->setFocus();
    QStringList walked{"DELEGA"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"DELEGA", "PROV", "DATA", "AZIENDA", "CAB", "DOPO"}));
}

// A grid without rows says so, in Italian; rows hide the text again.
TEST(WindowRules, EmptyGridShowsItsText)
{
    InstallWindowRules();
    QWidget window;
    auto *view = new QTableView(&window);
    QStandardItemModel model(0, 2);
    view->setModel(&model);
    (new QVBoxLayout(&window))->addWidget(view);
    window.show();
    QApplication::processEvents();
    auto *text = view->viewport()->findChild<QLabel *>("EmptyGridText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "<Non esistono dati>");
    EXPECT_FALSE(text->isHidden());
    model.appendRow({new QStandardItem("a"), new QStandardItem("b")});
    EXPECT_TRUE(text->isHidden());
    model.removeRows(0, 1);
    EXPECT_FALSE(text->isHidden());
}

// An editor inside a box that takes no focus itself (the box hands it on as its focus proxy)
// still takes its place: made first, it comes between the editors around it.
TEST(WindowRules, ReadingOrderReachesEditorsBehindAFocusProxy)
{
    QWidget page;
    auto *box = new QWidget;
    box->setObjectName("BOX");
    auto *inner = edit("DENTRO");
    (new QHBoxLayout(box))->addWidget(inner);
    box->setFocusProxy(inner); // the box itself keeps Qt::NoFocus
    auto *first = edit("PRIMA"), *last = edit("DOPO");
    auto *v = new QVBoxLayout(&page);
    v->addWidget(box);
    v->insertWidget(0, first); // made after the box, shown above it
    v->addWidget(last);
    EXPECT_EQ(names(ReadingTabOrder(&page)), (QStringList{"PRIMA", "BOX", "DOPO"}));

    ApplyReadingTabOrder(&page);
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus); // each keeps its own policy
    EXPECT_EQ(inner->focusPolicy(), Qt::StrongFocus);
    page.show();
    QApplication::setActiveWindow(&page);
    first->setFocus();
    QStringList walked{"PRIMA"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"PRIMA", "DENTRO", "DOPO", "PRIMA"})) << walked.join(" ").toStdString();
}

// The page checks see inside a page wrapped whole in a scroll area: its editors one by one
// (not the viewport as one editor) and what lies beyond the viewport's right edge.
TEST(WindowRules, PageChecksLookInsideAScrolledPage)
{
    QWidget tab;
    tab.resize(400, 300);
    auto *content = new QWidget;
    auto *first = edit("PRIMO"), *second = edit("SECONDO"), *third = edit("TERZO");
    auto *v = new QVBoxLayout(content);
    v->addWidget(first);
    v->addWidget(second);
    v->addWidget(third);
    auto *area = new QScrollArea;
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    (new QVBoxLayout(&tab))->addWidget(area);
    tab.show();
    QApplication::setActiveWindow(&tab);
    QApplication::processEvents();
    EXPECT_EQ(test::pageRuleProblems(&tab), QStringList());

    QWidget::setTabOrder(first, third); // PRIMO, TERZO, then back up to SECONDO
    auto *wide = edit("LARGO");
    wide->setParent(content);
    wide->setGeometry(content->width() - 20, 0, 100, 20); // placed by hand, cut at the right
    wide->show();
    QApplication::processEvents();
    const QStringList order = test::tabOrderProblems(&tab);
    EXPECT_TRUE(order.contains("Tab goes back from TERZO to SECONDO")) << order.join("\n").toStdString();
    const QStringList fit = test::horizontalFitProblems(&tab);
    ASSERT_EQ(fit.size(), 1) << fit.join("\n").toStdString();
    EXPECT_TRUE(fit.first().startsWith("LARGO")) << fit.first().toStdString();
}

// Each kind of text the page check measures, once cut and once with room: only the cut
// ones are told, each by its name.
TEST(WindowRules, CutTextsAreFound)
{
    const QString longText = QStringLiteral("Abitazioni di pregio (categorie catastali: A/1, A/8 e A/9)");
    auto build = [&](bool room) {
        auto *page = new QWidget;
        page->resize(room ? 1200 : 400, 400);
        const int w = room ? 520 : 60;
        auto place = [&](QWidget *x, const char *name, int y) {
            x->setObjectName(QLatin1String(name));
            x->setParent(page);
            x->setGeometry(5, y, w, x->sizeHint().height());
        };
        place(new QLabel(longText), "label", 0);
        place(new QPushButton(longText), "button", 30);
        place(new QCheckBox(longText), "check", 60);
        place(new QRadioButton(longText), "radio", 90);
        auto *group = new QGroupBox(longText);
        place(group, "group", 120);
        auto *editor = new QLineEdit;
        editor->setPlaceholderText(longText);
        place(editor, "editor", 160);
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("L1"), longText});
        place(combo, "combo", 190);
        auto *tabs = new QTabWidget;
        for (const char *t : {"Quadro A - Dati Generali", "Quadro B - Dati del locatore", "Quadro C - Immobili"})
            tabs->addTab(new QWidget, QString::fromLatin1(t));
        place(tabs, "tabs", 220);
        tabs->resize(room ? 900 : 200, 60);
        auto *model = new QStandardItemModel(1, 2, page);
        model->setHorizontalHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Particella denominatore")});
        auto *grid = new QTableView;
        grid->setModel(model);
        place(grid, "grid", 290);
        grid->resize(w, 100);
        grid->setColumnWidth(1, room ? 300 : 60);
        return page;
    };
    std::unique_ptr<QWidget> roomy(build(true)), cramped(build(false));
    roomy->show();
    cramped->show();
    QApplication::processEvents();
    EXPECT_EQ(test::cutTextProblems(roomy.get()), QStringList());
    const QString found = test::cutTextProblems(cramped.get()).join(QLatin1Char('\n'));
    for (const char *name : {"label", "button", "check", "radio", "group", "editor", "combo",
                             "tabs needs scroll arrows", "grid section 1"})
        EXPECT_TRUE(found.contains(QLatin1String(name))) << name << " in\n" << found.toStdString();
}

// A grid's columns keep the width of their captions (bold) and share the rest; with too
// many to fit, the grid scrolls sideways instead of cutting them.
TEST(WindowRules, GridColumnsFitTheirCaptions)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("N."), QStringLiteral("Particella denominatore"), QStringLiteral("Rendita catastale")});
    QTableView grid;
    grid.setModel(&model);
    FitColumnsToContents(&grid);
    grid.resize(700, 200);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(test::cutTextProblems(&grid), QStringList());
    int total = 0;
    for (int c = 0; c < 3; ++c)
        total += grid.columnWidth(c);
    EXPECT_EQ(total, grid.viewport()->width()); // the room left is shared out
    grid.resize(150, 200);
    QApplication::processEvents();
    EXPECT_EQ(test::cutTextProblems(&grid), QStringList());
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
}

// A column that wants the room of a text (a codice fiscale) takes it out of the room the others
// leave, before that room is shared out; short of it, it takes what there is, and the grid does
// not scroll sideways for it; a grid that scrolls for its cells gives it whole.
TEST(WindowRules, ColumnsTakeTheRoomTheirTextWants)
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Codice"), QStringLiteral("Nome")});
    QTableView grid;
    grid.setModel(&model);
    FitColumnsToContents(&grid);
    const QString code = QStringLiteral("RSSMRA85T10H501W");
    SetColumnWantedText(&grid, 1, code);
    const int wants = grid.fontMetrics().horizontalAdvance(code) + 4;
    grid.show();
    struct Case {
        int width;
        const char *name; // a long value in the third column, or none
        bool whole, scrolls;
    };
    QApplication::processEvents();
    // a grid only 30 px wider than the code: the other two captions need more than that
    const int tight = wants + 30 + grid.verticalHeader()->width() + 2 * grid.frameWidth();
    const Case cases[] = {{600, "", true, false},
                          {tight, "", false, false},
                          {400, "UN NOME MOLTO LUNGO CHE DA SOLO RIEMPIE LA GRIGLIA", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        model.setData(model.index(0, 2), QString::fromLatin1(c.name));
        grid.resize(c.width, 200);
        QApplication::processEvents();
        EXPECT_EQ(grid.columnWidth(1) >= wants, c.whole) << grid.columnWidth(1) << " of " << wants;
        EXPECT_EQ(grid.horizontalScrollBar()->isVisible(), c.scrolls);
        EXPECT_EQ(test::cutTextProblems(&grid), QStringList());
    }
}

// A drop-down opened in a narrow grid cell is as wide as its choice, so "Urbano" is not read
// "Urban"; at the grid's right edge it opens to the left.
TEST(WindowRules, ChoiceEditorsReadWholeInNarrowCells)
{
    struct ChoiceDelegate : GridDelegate {
        using GridDelegate::GridDelegate;
        QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
        {
            auto *combo = new QComboBox(parent);
            combo->addItems({QStringLiteral("Urbano"), QStringLiteral("Terreno")});
            return combo;
        }
    };
    QStandardItemModel model(1, 3);
    QTableView grid;
    grid.setModel(&model);
    grid.setItemDelegate(new ChoiceDelegate(&grid));
    for (int c = 0; c < 3; ++c)
        grid.setColumnWidth(c, 40);
    grid.resize(400, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    for (int c : {0, 2}) {
        grid.setCurrentIndex(model.index(0, c));
        grid.edit(model.index(0, c));
        QApplication::processEvents();
        auto *combo = qobject_cast<QComboBox *>(grid.indexWidget(model.index(0, c)));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(test::cutTextProblems(combo), QStringList()) << c;
        EXPECT_LE(combo->geometry().right(), grid.viewport()->width());
        combo->setCurrentIndex(1); // a longer choice widens it again
        EXPECT_EQ(test::cutTextProblems(combo), QStringList()) << c;
        grid.setCurrentIndex(model.index(0, 1));
    }
}

// While the user works in a grid its columns stay where they are, so the next click lands on the
// column it was aimed at; they follow the values once the focus has left the grid.
TEST(WindowRules, ColumnsKeepTheirWidthsWhileTheGridIsEdited)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Sesso")});
    auto *grid = new QTableView;
    grid->setModel(&model);
    auto *other = new QLineEdit;
    layout->addWidget(grid);
    layout->addWidget(other);
    FitColumnsToContents(grid);
    window.resize(500, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    QApplication::processEvents();
    auto widths = [grid] { return QList<int>{grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2)}; };
    const QList<int> before = widths();
    model.setData(model.index(0, 0), QStringLiteral("UN COGNOME MOLTO LUNGO CHE NELLA SUA COLONNA NON ENTRA"));
    QApplication::processEvents();
    EXPECT_EQ(widths(), before);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_GT(grid->columnWidth(0), before[0]);
}

// Captions read whole on one line while the tabs fit; where they do not, the widest captions
// break, first at their dash, then between the words of a phrase, never after an article or a
// preposition nor before a single letter ("Quadro B" / "Dati del" / "locatore" was read cut).
// Every tab shows, and a click reaches each of them.
TEST(WindowRules, WrappedTabsBreakWhereTheyReadWell)
{
    WrappedTabWidget tabs;
    const QStringList captions = {"Quadro A - Dati Generali",       "Quadro B - Dati del locatore",
                                  "Quadro B - Dati del conduttore", "Quadro C - Dati degli Immobili",
                                  "Quadro D - Locazione",           "Quadro D - Dichiarazione dei Locatori"};
    for (const QString &t : captions)
        tabs.addTab(new QWidget, t);
    auto *bar = static_cast<WrappedTabBar *>(tabs.tabBar());
    tabs.show();
    const QStringList binding = {"del", "dei", "degli", "e", "o", "per", "una", "con"};
    for (int width = 1500; width >= tabs.minimumSizeHint().width(); width -= 20) {
        tabs.resize(width, 300);
        QApplication::processEvents();
        SCOPED_TRACE(width);
        EXPECT_EQ(test::cutTextProblems(&tabs), QStringList());
        for (int i = 0; i < captions.size(); ++i) {
            const QStringList lines = bar->captionLines(i);
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)));
            // the words as the program has them, in their order; the dash gives way to a break
            EXPECT_EQ(lines.join(' '), lines.size() == 1 ? captions[i] : QString(captions[i]).replace(" - ", " "));
            for (int l = 1; l < lines.size(); ++l) {
                if (captions[i].contains(lines[l - 1] + " - " + lines[l]))
                    continue;
                EXPECT_FALSE(binding.contains(lines[l - 1].section(' ', -1))) << lines.join('/').toStdString();
                EXPECT_GT(lines[l].section(' ', 0, 0).size(), 1) << lines.join('/').toStdString();
            }
        }
    }
    struct Case {
        int width, tab;
        QStringList lines;
    };
    // at 1500 px every caption reads on one line; at 864 px (the page at 1208 x 727) quadro B reads
    // "Quadro B" over "Dati del locatore"
    const Case cases[] = {
        {1500, 1, {"Quadro B - Dati del locatore"}},
        {864, 0, {"Quadro A", "Dati Generali"}},
        {864, 1, {"Quadro B", "Dati del locatore"}},
    };
    for (const Case &c : cases) {
        tabs.resize(c.width, 300);
        QApplication::processEvents();
        EXPECT_EQ(bar->captionLines(c.tab), c.lines) << c.width;
    }
    for (int i : {2, 5, 3, 4, 0, 1}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        EXPECT_EQ(tabs.currentIndex(), i);
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(5))) << "after a click on tab " << i;
    }
}

// A window larger than the screen's available area opens inside it, its frame included.
TEST(WindowRules, WindowsOpenInsideTheScreen)
{
    InstallWindowRules();
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QDialog preview;
    preview.resize(area.width() + 49, area.height() + 63);
    preview.move(area.left() + 200, area.top() + 100);
    preview.show();
    QApplication::processEvents();
    EXPECT_LE(preview.frameGeometry().width(), area.width());
    EXPECT_LE(preview.frameGeometry().height(), area.height());
    EXPECT_TRUE(area.contains(preview.geometry())) << preview.geometry().x() << "," << preview.geometry().y();
}
