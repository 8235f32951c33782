#pragma once
#include <QStyledItemDelegate>

// Grid cells as usual, plus what every grid of the program shares:
// - the one-pixel line along the top edge that a cell asks for through TableRole::TopLineColor
//   (total rows);
// - check-box cells (Boolean columns) drawn as a check box in the middle of the cell and set
//   by a click anywhere in the cell or by Space;
// - the number, money and date editors keep a refused entry: Tab, Enter or leaving the cell
//   does not take it away. When the user goes on to another cell (a click, a double click)
//   the refused cell keeps an editor open with the text as typed and marked, its note under
//   the grid, while what is typed next lands in the cell the user opened; the kept editor
//   closes once its text is corrected or Esc drops it.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Cells of a MemTableModel are edited with the shared editors: money, numbers (whole
    // numbers without decimals) and dates that can be empty; other cells as usual.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    // A drop-down editor is as wide as its choice needs, over the next cells if need be, so the
    // choice reads whole while it is open in a narrow column.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // A refused entry writes nothing (a subclass that writes its own values checks RefusesEntry).
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // Commits a number, money or date editor's text: true when the text is refused (the
    // editor then keeps it and says why). Other editors are never refused.
    static bool RefusesEntry(QWidget *editor);
    // Before an action reads the grids under root: opens at once the kept editors of refused cells
    // just closed (a row selected, another cell made current), so the action sees them, and
    // writes the kept editors whose text has been corrected.
    static void SettleKeptEditors(QWidget *root);

protected:
    // To be called on an editor a subclass makes: a date editor's refused text is then kept too.
    void WatchTyping(QWidget *editor) const;
    bool eventFilter(QObject *object, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
