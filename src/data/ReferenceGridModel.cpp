#include "data/ReferenceGridModel.h"
#include "core/Messages.h"
#include "core/Variants.h"
#include "data/SqlTable.h"
#include "data/SqlTableModel.h"
#include <QColor>
#include <algorithm>
#include <exception>

ReferenceGridModel::ReferenceGridModel(SqlTable *table, QList<ReferenceColumn> columns, bool newItemRow,
                                       QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns)), m_newItemRow(newItemRow)
{
    for (const ReferenceColumn &c : m_columns)
        m_fields << m_table->fieldIndex(c.field);
    const SqlTableModel *source = m_table->model();
    m_connections << connect(source, &QAbstractItemModel::modelReset, this, &ReferenceGridModel::onSourceReset);
    m_connections << connect(source, &QAbstractItemModel::rowsInserted, this,
                             [this](const QModelIndex &, int first, int last) { onSourceRowsInserted(first, last); });
    m_connections << connect(source, &QAbstractItemModel::rowsRemoved, this,
                             [this](const QModelIndex &, int first, int last) { onSourceRowsRemoved(first, last); });
    m_connections << connect(
        source, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &tl, const QModelIndex &br) { onSourceDataChanged(tl.row(), br.row()); });
    m_connections << connect(m_table, &SqlTable::stateChanged, this,
                             [this](SqlTable::State s) { onStateChanged(int(s)); });
    if (m_table->state() == SqlTable::Insert)
        m_insertRow = m_table->currentRow();
    else if (m_table->state() == SqlTable::Edit)
        m_editRow = m_table->currentRow();
    rebuild();
}

ReferenceGridModel::~ReferenceGridModel()
{
    for (const auto &c : m_connections)
        disconnect(c);
}

int ReferenceGridModel::columnOfField(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return i;
    return -1;
}

QString ReferenceGridModel::sortKey(int tableRow) const
{
    return VarToStrSafe(m_table->value(tableRow, m_fields.value(m_sortColumn, -1)));
}

bool ReferenceGridModel::lessThan(int a, int b) const
{
    if (m_sortColumn >= 0) {
        const int c = QString::compare(sortKey(a), sortKey(b), Qt::CaseInsensitive);
        if (c != 0)
            return m_sortOrder == Qt::AscendingOrder ? c < 0 : c > 0;
    }
    return a < b;
}

void ReferenceGridModel::rebuild()
{
    m_rows.clear();
    if (!m_table->isActive())
        return;
    const int n = m_table->recordCount();
    m_rows.reserve(n);
    for (int r = 0; r < n; ++r)
        if (r != m_insertRow && (!m_filter || m_filter(r)))
            m_rows << r;
    if (m_sortColumn < 0)
        return;
    // Keys once per row, not per comparison.
    QVector<QString> keys(n);
    for (int r : std::as_const(m_rows))
        keys[r] = sortKey(r);
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        const int c = QString::compare(keys[a], keys[b], Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
}

void ReferenceGridModel::refilter()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void ReferenceGridModel::sort(int column, Qt::SortOrder order)
{
    if (column >= m_columns.size())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> tableRows;
    for (const QModelIndex &i : before)
        tableRows << tableRow(i.row());
    rebuild();
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) {
        const int row = isNewItemRow(before[i].row()) ? 0 : gridRow(tableRows[i]);
        after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ReferenceGridModel::recordRowCount() const
{
    return int(m_rows.size()) + (!m_newItemRow && m_insertRow >= 0 ? 1 : 0);
}

int ReferenceGridModel::pendingInsertGridRow() const { return m_newItemRow ? 0 : int(m_rows.size()); }

int ReferenceGridModel::tableRow(int row) const
{
    if (isNewItemRow(row))
        return m_insertRow;
    const int i = row - firstRecordRow();
    if (i >= 0 && i < m_rows.size())
        return m_rows[i];
    if (!m_newItemRow && i == m_rows.size())
        return m_insertRow;
    return -1;
}

int ReferenceGridModel::gridRow(int tableRow) const
{
    if (tableRow < 0)
        return -1;
    if (tableRow == m_insertRow)
        return pendingInsertGridRow();
    const int i = int(m_rows.indexOf(tableRow));
    return i < 0 ? -1 : i + firstRecordRow();
}

int ReferenceGridModel::pendingTableRow() const { return hasPendingChange() ? m_table->currentRow() : -1; }

bool ReferenceGridModel::hasPendingChange() const
{
    return m_table->state() == SqlTable::Edit || m_table->state() == SqlTable::Insert;
}

bool ReferenceGridModel::leaveRowFor(int newRow)
{
    if (!hasPendingChange())
        return true;
    const int pending = pendingTableRow();
    if (pending >= 0 && tableRow(newRow) == pending)
        return true;
    return submitPending();
}

bool ReferenceGridModel::submitPending()
{
    try {
        if (m_table->isActive())
            m_table->checkBrowseMode();
        return true;
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
    return false;
}

void ReferenceGridModel::cancelPending()
{
    if (m_table->isActive())
        m_table->cancel();
}

bool ReferenceGridModel::deleteRows(const QList<int> &rows)
{
    QList<int> doomed;
    bool dropInsert = false;
    for (int r : rows) {
        const int t = tableRow(r);
        if (t < 0)
            continue;
        if (t == m_insertRow)
            dropInsert = true;
        else if (!doomed.contains(t))
            doomed << t;
    }
    try {
        // A change pending on a row about to go is dropped, not written first.
        if (dropInsert || (m_table->state() == SqlTable::Edit && doomed.contains(m_table->currentRow())))
            m_table->cancel();
        // From the bottom up, so that the rows still to delete keep their places.
        std::sort(doomed.begin(), doomed.end(), std::greater<int>());
        for (int t : std::as_const(doomed)) {
            m_table->setCurrentRow(t);
            m_table->remove();
        }
        return true;
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
    return false;
}

int ReferenceGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : firstRecordRow() + recordRowCount();
}

int ReferenceGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ReferenceGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const int t = tableRow(index.row());
        return t < 0 ? QVariant() : m_table->value(t, m_fields[index.column()]);
    }
    case Qt::BackgroundRole:
        if (isNewItemRow(index.row()))
            return QColor(0xee, 0xf3, 0xfa);
        break;
    default:
        break;
    }
    return {};
}

QVariant ReferenceGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return isNewItemRow(section) ? QStringLiteral("*") : QString();
    return {};
}

Qt::ItemFlags ReferenceGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int field = m_fields.value(index.column(), -1);
    if (field >= 0 && !m_table->isReadOnly(field) && m_table->isActive())
        f |= Qt::ItemIsEditable;
    return f;
}

bool ReferenceGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int field = m_fields[index.column()];
    QVariant v = value;
    if (m_columns[index.column()].upperCase && v.typeId() == QMetaType::QString)
        v = v.toString().toUpper();
    // Called from the grid's editor: report failures here, nothing may leave the event loop.
    try {
        const int t = tableRow(index.row());
        if (t < 0) {
            if (!isNewItemRow(index.row()))
                return false;
            if (VarToStrSafe(v).isEmpty())
                return true;   // an editor opened and left empty adds nothing
            m_table->append(); // writes a change pending on another row first
        } else {
            if (VarToStrSafe(m_table->value(t, field)) == VarToStrSafe(v))
                return true; // unchanged: the row does not start editing
            if (pendingTableRow() != t)
                m_table->setCurrentRow(t);
        }
        m_table->setValue(field, v);
        return true;
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
    return false;
}

void ReferenceGridModel::placeRow(int i)
{
    if (i < 0 || i >= m_rows.size())
        return;
    const int t = m_rows[i];
    QVector<int> others = m_rows;
    others.remove(i);
    const int pos =
        int(std::lower_bound(others.begin(), others.end(), t, [this](int a, int b) { return lessThan(a, b); }) -
            others.begin());
    if (pos == i)
        return;
    const int from = firstRecordRow() + i;
    const int to = firstRecordRow() + (pos > i ? pos + 1 : pos);
    beginMoveRows({}, from, from, {}, to);
    m_rows = std::move(others);
    m_rows.insert(pos, t);
    endMoveRows();
}

void ReferenceGridModel::onSourceReset()
{
    beginResetModel();
    m_insertRow = m_table->state() == SqlTable::Insert ? m_table->currentRow() : -1;
    m_editRow = m_table->state() == SqlTable::Edit ? m_table->currentRow() : -1;
    rebuild();
    endResetModel();
}

void ReferenceGridModel::onSourceRowsInserted(int first, int last)
{
    // The table adds rows only by appending a new record that is then being inserted.
    for (int t = first; t <= last; ++t) {
        for (int &r : m_rows)
            if (r >= t)
                ++r;
        if (m_newItemRow) {
            m_insertRow = t;
            emit dataChanged(index(0, 0), index(0, columnCount() - 1));
        } else {
            const int g = pendingInsertGridRow();
            beginInsertRows({}, g, g);
            m_insertRow = t;
            endInsertRows();
        }
    }
}

void ReferenceGridModel::onSourceRowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    for (int t = last; t >= first; --t) {
        if (t == m_insertRow) {
            if (m_newItemRow) {
                m_insertRow = -1;
                emit dataChanged(index(0, 0), index(0, columnCount() - 1));
            } else {
                const int g = pendingInsertGridRow();
                beginRemoveRows({}, g, g);
                m_insertRow = -1;
                endRemoveRows();
            }
            continue;
        }
        if (t == m_editRow)
            m_editRow = -1;
        const int i = int(m_rows.indexOf(t));
        if (i >= 0) {
            const int g = firstRecordRow() + i;
            beginRemoveRows({}, g, g);
            m_rows.remove(i);
            endRemoveRows();
        }
    }
    for (int &r : m_rows)
        if (r > last)
            r -= count;
    if (m_insertRow > last)
        m_insertRow -= count;
    if (m_editRow > last)
        m_editRow -= count;
}

void ReferenceGridModel::onSourceDataChanged(int first, int last)
{
    for (int t = first; t <= last; ++t) {
        const int g = gridRow(t);
        if (g >= 0)
            emit dataChanged(index(g, 0), index(g, columnCount() - 1));
    }
}

void ReferenceGridModel::onStateChanged(int state)
{
    switch (SqlTable::State(state)) {
    case SqlTable::Edit:
        m_editRow = m_table->currentRow();
        break;
    case SqlTable::Insert:
        m_insertRow = m_table->currentRow();
        break;
    case SqlTable::Browse:
        if (m_insertRow >= 0 && m_insertRow < m_table->recordCount()) {
            // Written: the record leaves the new-item row (or the bottom) for its sorted place.
            const int t = m_insertRow;
            if (m_newItemRow) {
                m_insertRow = -1;
                emit dataChanged(index(0, 0), index(0, columnCount() - 1));
                const int pos = int(
                    std::lower_bound(m_rows.begin(), m_rows.end(), t, [this](int a, int b) { return lessThan(a, b); }) -
                    m_rows.begin());
                beginInsertRows({}, firstRecordRow() + pos, firstRecordRow() + pos);
                m_rows.insert(pos, t);
                endInsertRows();
            } else {
                m_insertRow = -1;
                m_rows.append(t);
                placeRow(int(m_rows.size()) - 1);
            }
        }
        m_insertRow = -1;
        if (m_editRow >= 0) {
            const int t = m_editRow;
            m_editRow = -1;
            placeRow(int(m_rows.indexOf(t)));
        }
        break;
    case SqlTable::Inactive:
        break;
    }
}
