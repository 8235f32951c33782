#pragma once
#include <QWidget>
#include <functional>

class MemTable;
class QAbstractItemView;
class QToolButton;

// Commits the cell being edited in a grid view and posts a pending edit of its table
// (what printing or exporting a grid does first). False when the table refused the post.
bool EndGridEdit(QAbstractItemView *view, MemTable *table);

// The record navigator under a grid: moves through the table's rows, inserts, deletes,
// edits, posts and cancels. The view shows the table through a MemTableModel that follows
// the table's current record.
class GridNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First,
        PriorPage,
        Prior,
        Next,
        NextPage,
        Last,
        Insert,
        Append,
        Delete,
        Edit,
        Post,
        Cancel,
        ButtonCount
    };

    GridNavigator(MemTable *table, QAbstractItemView *view, QWidget *parent = nullptr);

    QToolButton *button(Button b) const { return m_buttons[b]; }
    void setButtonVisible(Button b, bool visible);
    // Runs a button's operation (as a click does, when the button is enabled).
    void run(Button b);

    // Asked before a delete; false keeps the row. Not set: rows are deleted without asking.
    std::function<bool()> confirmDelete;

private:
    void updateButtons();
    int pageRows() const;
    MemTable *m_table;
    QAbstractItemView *m_view;
    QToolButton *m_buttons[ButtonCount];
};
