#include "data/SqlTableModel.h"
#include "core/Messages.h"
#include "data/SqlTable.h"
#include <exception>

SqlTableModel::SqlTableModel(SqlTable *table) : m_table(table) { setObjectName(table->tableName()); }

int SqlTableModel::fieldColumn(const QString &name) const { return m_table->fieldIndex(name); }

int SqlTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_table->recordCount(); }

int SqlTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_table->fieldCount(); }

QVariant SqlTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_table->value(index.row(), index.column());
}

QVariant SqlTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_table->fieldName(section);
    return section + 1;
}

Qt::ItemFlags SqlTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_table->isReadOnly(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool SqlTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || m_table->isReadOnly(index.column()))
        return false;
    // Called from a view's editor: report failures here, nothing may leave the event loop.
    const bool pending = m_table->state() != SqlTable::Browse && m_table->currentRow() == index.row();
    bool started = false;
    try {
        if (!pending) {
            m_table->setCurrentRow(index.row());
            started = true;
        }
        m_table->setValue(index.column(), value);
        if (!pending)
            m_table->post();
        return true;
    } catch (const std::exception &e) {
        if (started && (m_table->state() == SqlTable::Edit || m_table->state() == SqlTable::Insert))
            m_table->cancel();
        ShowErrorMessage(QString::fromStdString(e.what()));
        return false;
    }
}

void SqlTableModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
}
