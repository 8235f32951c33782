#pragma once
#include "platform/GridDelegate.h"
#include "platform/WrappingComboBox.h"
#include <QHash>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>
#include <utility>

class MemTableModel;

// A choice among fixed keys shown by their texts (an "image combo"): value() is the key of
// the chosen item, null when none is chosen. A text wider than the box wraps over lines
// within it; the box is as tall as its longest text needs at its width.
class KeyCombo : public WrappingComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    using Items = QList<std::pair<QVariant, QString>>;
    explicit KeyCombo(const Items &items, QWidget *parent = nullptr);
    QVariant value() const;
    // A key that no item has chooses nothing.
    void setValue(const QVariant &key);
    // The list opens wide enough for its longest text (up to a limit; wider texts wrap or are cut).
    void showPopup() override;

signals:
    void valueChanged();
};

// Editor of a column of an RLI list grid.
enum class RLIEditor { Text, Upper, Integer, Date, Choice, Money, Share };

// The editors of the RLI list grids, column by field name: texts limited to the field's size
// and never taking ";" or a line break (the list files could not hold them), whole numbers,
// dates that can be empty, fixed choices, amounts and the share in percent (0 to 100).
class RLIGridDelegate : public GridDelegate {
    Q_OBJECT
public:
    explicit RLIGridDelegate(MemTableModel *model, QObject *parent = nullptr);
    void setEditor(const QString &field, RLIEditor editor, const KeyCombo::Items &items = {});

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    struct Column {
        RLIEditor editor = RLIEditor::Text;
        KeyCombo::Items items;
    };
    Column columnOf(const QModelIndex &index) const;
    MemTableModel *m_model;
    QHash<QString, Column> m_columns;
};

// The list grid: Tab and Enter move to the next cell; the cell being typed in can be
// committed from code (before a save or a fill reads the rows).
class RLIGridView : public QTableView {
    Q_OBJECT
public:
    explicit RLIGridView(QWidget *parent = nullptr);
    void postEditValue();
    // The rows selected (at least the current one when a row is current).
    QList<int> selectedRowNumbers() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};
