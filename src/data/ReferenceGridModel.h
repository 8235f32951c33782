#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

class SqlTable;

// One column of a reference list grid.
struct ReferenceColumn {
    QString name;  // component name of the column
    QString field; // field of the table
    QString caption;
    bool upperCase = false;
    QString inputMask; // QLineEdit mask of the in-place editor; empty: none
    int width = 120;
};

// A grid's view of a shared table (SqlTable): the chosen fields as columns, the rows that
// pass the record filter, sorted on one column, and optionally a new-item row on top.
//
// Editing follows the grid's rules rather than the table model's: a cell edit starts
// editing the row (or, in the new-item row, inserting a new one) and the change is written
// when the row is left (leaveRowFor), on Post (submitPending) or when the window closes.
// A new row lives in the new-item row until it is written; then it takes its sorted place
// and the new-item row is empty again. Without a new-item row, a row being inserted (by
// code) shows as the last row. Filter and sort are applied again by refilter() only, so a
// row never jumps away while it is typed in; a written row moves to its sorted place.
class ReferenceGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReferenceGridModel(SqlTable *table, QList<ReferenceColumn> columns, bool newItemRow, QObject *parent = nullptr);
    ~ReferenceGridModel() override;

    SqlTable *table() const { return m_table; }
    const QList<ReferenceColumn> &columns() const { return m_columns; }
    int columnOfField(const QString &field) const;

    // Record filter on a table row; none: every row.
    void setRecordFilter(std::function<bool(int tableRow)> filter) { m_filter = std::move(filter); }
    // Applies the record filter and the sort again (rows the filter now refuses go away).
    void refilter();

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    bool hasNewItemRow() const { return m_newItemRow; }
    bool isNewItemRow(int row) const { return m_newItemRow && row == 0; }
    // Rows of records, without the new-item row.
    int recordRowCount() const;
    // The table row shown in a grid row (-1: none, e.g. an empty new-item row).
    int tableRow(int row) const;
    // The grid row of a table row (-1: not shown).
    int gridRow(int tableRow) const;
    // The table row being edited or inserted through this grid or by code (-1: none).
    int pendingTableRow() const;
    bool hasPendingChange() const;

    // The grid moves to another row: a change pending on some other row is written.
    // False (with the message shown) when the database refused it; the change stays pending.
    bool leaveRowFor(int newRow);
    // Writes a pending change (an untouched one is dropped). False, with the message shown,
    // when the database refused it.
    bool submitPending();
    // Drops a pending change.
    void cancelPending();
    // Deletes the records of these grid rows (a row being inserted is just dropped).
    // False, with the message shown, when the database refused a deletion.
    bool deleteRows(const QList<int> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    int firstRecordRow() const { return m_newItemRow ? 1 : 0; }
    int pendingInsertGridRow() const;
    bool lessThan(int a, int b) const;
    QString sortKey(int tableRow) const;
    void rebuild();
    void placeRow(int gridIndex); // moves m_rows[gridIndex] to its sorted place
    void onSourceReset();
    void onSourceRowsInserted(int first, int last);
    void onSourceRowsRemoved(int first, int last);
    void onSourceDataChanged(int first, int last);
    void onStateChanged(int state);

    SqlTable *m_table;
    QList<ReferenceColumn> m_columns;
    QVector<int> m_fields; // table field of each column
    bool m_newItemRow;
    std::function<bool(int)> m_filter;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QVector<int> m_rows;  // table rows of the record rows, in grid order
    int m_insertRow = -1; // table row being inserted
    int m_editRow = -1;   // table row being edited
    QList<QMetaObject::Connection> m_connections;
};
