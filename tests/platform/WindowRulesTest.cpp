#include "platform/WindowRules.h"
#include "support/PageRules.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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
