#pragma once
#include <QList>
#include <QTableView>

class GridColumn;
class QLabel;
class ReferenceGridModel;

// The grid of a reference list: cells edited in place, Enter moves to the next cell (and
// writes the new-item row at its end), leaving a row writes its change, Esc drops it,
// Ctrl+Del deletes the selected rows after the confirmation. A right click on the column
// captions shows or hides columns (and the band). Shows a hint in the empty new-item row
// and a text when no record is shown.
class ReferenceGridView : public QTableView {
    Q_OBJECT
    // The bands over the columns: "<caption>:<1 shown|0 hidden>" each, ';' between them.
    Q_PROPERTY(QString Bands READ bands WRITE setBands)
public:
    ReferenceGridView(ReferenceGridModel *model, QWidget *parent = nullptr);

    ReferenceGridModel *gridModel() const { return m_model; }
    const QList<GridColumn *> &gridColumns() const { return m_columns; }
    GridColumn *gridColumn(const QString &name) const;

    void setNewItemHint(const QString &text) { m_newItemHint = text; }
    QString newItemHint() const { return m_newItemHint; }
    void setEmptyText(const QString &text) { m_emptyText = text; }
    QString emptyText() const { return m_emptyText; }
    // "Editor always shown": moving to a cell opens its editor.
    void setAlwaysShowEditor(bool on) { m_alwaysShowEditor = on; }
    bool alwaysShowEditor() const { return m_alwaysShowEditor; }

    // A band header over all the columns (owned by the caller's layout).
    void setBandHeader(QLabel *band) { m_band = band; }
    QLabel *bandHeader() const { return m_band; }
    QString bands() const;
    void setBands(const QString &bands);

    // Grid rows of the selection, or the current row when nothing is selected.
    QList<int> selectedGridRows() const;
    // The record-deletion confirmation, then the deletion; false when not confirmed or refused.
    bool deleteSelected();
    void moveToNextCell();
    void goToRow(int row);

    // The column-choice menu of the captions (built on demand).
    QList<QAction *> columnChoiceActions();

    // The in-place editor open on the current cell, if any.
    QWidget *openEditor() const;
    // True while the open editor holds text that the row does not have yet.
    bool hasEditorChanges() const;
    // Writes the open editor's text into its row and closes the editor, as leaving the
    // cell would: Post and closing the window must not lose what is being typed.
    void commitOpenEditor();
    // Closes the open editor dropping its text.
    void revertOpenEditor();

signals:
    // The open editor's text changed, or the editor closed.
    void editorChanged();

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    int firstVisibleColumn() const;
    int visibleColumnAfter(int column) const;
    void showColumnMenu(const QPoint &pos);

    ReferenceGridModel *m_model;
    QList<GridColumn *> m_columns;
    QString m_newItemHint;
    QString m_emptyText;
    bool m_alwaysShowEditor = false;
    bool m_restoringRow = false;
    QLabel *m_band = nullptr;
};
