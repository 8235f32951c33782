#include "platform/GridNavigator.h"
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct Grid {
    MemTable t;
    MemTableModel *model;
    QTableView view;
    GridNavigator *nav;
    Grid()
    {
        t.addField("desc", FieldType::String, 100);
        t.addField("imp", FieldType::Currency);
        t.open();
        for (int i = 1; i <= 3; ++i)
            t.appendRecord({{"desc", QString("riga %1").arg(i)}, {"imp", double(i)}});
        model = new MemTableModel(&t, &view);
        view.setModel(model);
        model->followCurrent(&view);
        nav = new GridNavigator(&t, &view, &view); // owned by the view, like the model
        view.show();
        t.first();
    }
    bool enabled(GridNavigator::Button b) const { return nav->button(b)->isEnabled(); }
};
} // namespace

TEST(GridNavigatorTest, MovesThroughTheRowsWithButtonsEnabledByPosition)
{
    Grid g;
    EXPECT_FALSE(g.enabled(GridNavigator::First) || g.enabled(GridNavigator::Prior));
    EXPECT_TRUE(g.enabled(GridNavigator::Next) && g.enabled(GridNavigator::Last));
    g.nav->button(GridNavigator::Next)->click();
    EXPECT_EQ(g.t.currentRow(), 1);
    EXPECT_EQ(g.view.currentIndex().row(), 1);
    g.nav->run(GridNavigator::Last);
    EXPECT_EQ(g.t.currentRow(), 2);
    EXPECT_FALSE(g.enabled(GridNavigator::Next) || g.enabled(GridNavigator::NextPage));
    g.nav->run(GridNavigator::PriorPage);
    EXPECT_EQ(g.t.currentRow(), 0);
    g.nav->run(GridNavigator::NextPage);
    EXPECT_EQ(g.t.currentRow(), 2);
    EXPECT_EQ(g.nav->button(GridNavigator::Delete)->toolTip(), "Elimina");
    g.t.close();
    g.t.open();
    EXPECT_FALSE(g.enabled(GridNavigator::Delete) || g.enabled(GridNavigator::Next));
    EXPECT_TRUE(g.enabled(GridNavigator::Insert));
}

TEST(GridNavigatorTest, InsertPostsAnEmptyRowAndDeleteAsks)
{
    Grid g;
    g.nav->run(GridNavigator::Next);
    g.nav->run(GridNavigator::Insert);
    ASSERT_EQ(g.t.recordCount(), 4);
    EXPECT_EQ(g.t.currentRow(), 1);
    EXPECT_TRUE(g.t.value(1, "desc").toString().isEmpty());
    EXPECT_FALSE(g.t.isEditing());
    EXPECT_NE(g.view.indexWidget(g.view.currentIndex()), nullptr) << "the new row's first cell is open for typing";

    int asked = 0;
    bool answer = false;
    g.nav->confirmDelete = [&] {
        ++asked;
        return answer;
    };
    g.nav->run(GridNavigator::Delete);
    EXPECT_EQ(g.t.recordCount(), 4);
    answer = true;
    g.nav->run(GridNavigator::Delete);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(g.t.recordCount(), 3);
    EXPECT_EQ(g.t.value(1, "desc").toString(), "riga 2");
}

TEST(GridNavigatorTest, EndGridEditCommitsTheOpenCellAndCancelDropsIt)
{
    Grid g;
    const QModelIndex cell = g.model->index(0, 0);
    g.view.setCurrentIndex(cell);
    g.nav->run(GridNavigator::Edit);
    auto *editor = qobject_cast<QLineEdit *>(g.view.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText("cambiata");
    EXPECT_TRUE(EndGridEdit(&g.view, &g.t));
    EXPECT_EQ(g.t.value(0, "desc").toString(), "cambiata");
    EXPECT_EQ(g.view.indexWidget(cell), nullptr);

    g.nav->run(GridNavigator::Edit);
    editor = qobject_cast<QLineEdit *>(g.view.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText("persa");
    g.nav->run(GridNavigator::Cancel);
    EXPECT_EQ(g.t.value(0, "desc").toString(), "cambiata");
    EXPECT_EQ(g.view.indexWidget(cell), nullptr);
}
