#pragma once
#include <QStyledItemDelegate>

class ReferenceGridView;

// In-place editors of the reference lists: a line editor limited to the field's size,
// upper case or with an input mask where the column asks for it. Enter writes the cell
// and moves to the next one, as Tab does.
class ReferenceGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ReferenceGridDelegate(ReferenceGridView *view);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    ReferenceGridView *m_view;
};
