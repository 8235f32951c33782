#pragma once
#include <QAbstractTableModel>

class SqlTable;

// The model of one SqlTable that every grid and lookup of that table shares: one column per
// field (key first, calculated fields last), headers are the field names. An edit through
// the model is posted at once, unless the row is already being edited or inserted in code
// (then the code posts it). A value the database refuses shows the error and keeps the row
// as it was.
class SqlTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SqlTableModel(SqlTable *table);
    SqlTable *table() const { return m_table; }

    int fieldColumn(const QString &name) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    friend class SqlTable;
    void rowChanged(int row);

    SqlTable *m_table;
};
