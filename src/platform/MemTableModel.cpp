#include "platform/MemTableModel.h"
#include <QBrush>
#include <QItemSelectionModel>

namespace {

bool isNumeric(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::Float || t == FieldType::Currency;
}

// Cell editors hand back text; numbers may be typed the Italian way ("1.234,5", "€ 12,50").
QVariant fromEditorText(FieldType type, const QString &text)
{
    QString t = text.trimmed();
    if (!isNumeric(type))
        return t.isEmpty() && type != FieldType::String ? QVariant() : QVariant(text);
    t.remove(QStringLiteral("€"));
    t = t.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

MemTableModel::MemTableModel(MemTable *table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
    for (int i = 1; i < table->fieldCount(); ++i) {
        MemColumn c;
        c.field = table->field(i).name;
        c.caption = c.field;
        c.checkBox = table->field(i).type == FieldType::Boolean;
        m_columns << c;
    }
    resolveFields();

    connect(table, &MemTable::rowsAboutToBeInserted, this, [this](int f, int l) { beginInsertRows({}, f, l); });
    connect(table, &MemTable::rowsInserted, this, [this](int, int) {
        endInsertRows();
        footersChanged();
    });
    connect(table, &MemTable::rowsAboutToBeRemoved, this, [this](int f, int l) { beginRemoveRows({}, f, l); });
    connect(table, &MemTable::rowsRemoved, this, [this](int, int) {
        endRemoveRows();
        footersChanged();
    });
    connect(table, &MemTable::aboutToReset, this, [this] { beginResetModel(); });
    connect(table, &MemTable::resetDone, this, [this] {
        endResetModel();
        footersChanged();
    });
    connect(table, &MemTable::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        footersChanged();
    });
}

void MemTableModel::resolveFields()
{
    m_fieldIndex.clear();
    m_hasFooters = false;
    for (MemColumn &c : m_columns) {
        const int f = m_table->fieldIndex(c.field);
        m_fieldIndex << f;
        // a Boolean is a check box in every grid: never "True"/"False" text
        if (f >= 0 && m_table->field(f).type == FieldType::Boolean)
            c.checkBox = true;
        if (c.footer != MemColumn::Summary::None)
            m_hasFooters = true;
    }
}

void MemTableModel::setColumns(const QList<MemColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

MemColumn &MemTableModel::addColumn(const QString &field, const QString &caption)
{
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    MemColumn c;
    c.field = field;
    c.caption = caption;
    const int f = m_table->fieldIndex(field);
    c.checkBox = f >= 0 && m_table->field(f).type == FieldType::Boolean;
    m_columns << c;
    resolveFields();
    endInsertColumns();
    return m_columns.last();
}

void MemTableModel::clearColumns() { setColumns({}); }

int MemTableModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void MemTableModel::setDefaultColors(const QColor &background, const QColor &foreground)
{
    m_background = background;
    m_foreground = foreground;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void MemTableModel::setCellStyle(CellStyleFunction style)
{
    m_style = std::move(style);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void MemTableModel::footersChanged()
{
    if (m_hasFooters && columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString MemTableModel::footerText(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const MemColumn &c = m_columns[column];
    double v = 0;
    switch (c.footer) {
    case MemColumn::Summary::None:
        return {};
    case MemColumn::Summary::Count:
        v = m_table->recordCount();
        break;
    case MemColumn::Summary::Sum:
        v = m_table->sum(c.field);
        break;
    }
    return c.footerText ? c.footerText(v) : QString::number(v, 'g', 15);
}

MemCellStyle MemTableModel::styleOf(int row, int column) const
{
    MemCellStyle s;
    s.background = m_background;
    s.foreground = m_foreground;
    if (m_style)
        m_style(m_table->record(row), column, s);
    return s;
}

int MemTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_table->recordCount(); }

int MemTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant MemTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const MemColumn &c = m_columns[index.column()];
    const int f = m_fieldIndex[index.column()];
    if (f < 0)
        return {};
    const FieldType type = m_table->field(f).type;
    switch (role) {
    case Qt::DisplayRole:
        if (c.checkBox)
            return {};
        if (c.text)
            return c.text(m_table->record(row), m_table->value(row, f));
        return m_table->displayText(row, f);
    case Qt::EditRole: {
        const QVariant v = m_table->value(row, f);
        if (!v.isValid() && type == FieldType::String)
            return QString();
        return v;
    }
    case TableRole::RawValue:
        return m_table->value(row, f);
    case TableRole::ExportValue:
        if (c.exportText)
            return data(index, Qt::DisplayRole);
        return m_table->value(row, f);
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        return m_table->value(row, f).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (c.alignment)
            return int(c.alignment);
        if (isNumeric(type))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (type == FieldType::Boolean)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        const QColor col = styleOf(row, index.column()).background;
        return col.isValid() ? QVariant(QBrush(col)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor col = styleOf(row, index.column()).foreground;
        return col.isValid() ? QVariant(QBrush(col)) : QVariant();
    }
    case TableRole::TopLineColor: {
        const QColor col = styleOf(row, index.column()).topLine;
        return col.isValid() ? QVariant(col) : QVariant();
    }
    case TableRole::NumberFormat:
        if (!c.numberFormat.isEmpty())
            return c.numberFormat;
        if (type == FieldType::Currency)
            return QStringLiteral("#,##0.00");
        return {};
    default:
        return {};
    }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        if (role == TableRole::Footer) {
            const QString t = footerText(section);
            return t.isEmpty() && m_columns[section].footer == MemColumn::Summary::None ? QVariant() : QVariant(t);
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const MemColumn &c = m_columns[index.column()];
    const int f = m_fieldIndex[index.column()];
    if (c.readOnly || f < 0 || m_table->field(f).calculated || !m_table->isActive())
        return fl;
    if (c.checkBox)
        fl |= Qt::ItemIsUserCheckable;
    else
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool MemTableModel::commit(int row, int field, const QVariant &value)
{
    // A view commits its open editor also as its current row moves on (by the user or by the
    // table's cursor): the table visits the edited row and then goes back to where it was,
    // without pulling the view along, so table and view stay on the same row.
    const bool syncing = m_syncing;
    m_syncing = true;
    struct Restore {
        bool &flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_syncing, syncing};
    const int cursor = m_table->currentRow();
    if (!m_table->moveTo(row) || !m_table->edit())
        return false;
    const bool ok = m_table->setValue(field, value) && m_table->post();
    if (!ok)
        m_table->cancel();
    if (cursor >= 0 && cursor != row && cursor < m_table->recordCount())
        m_table->moveTo(cursor);
    return ok;
}

bool MemTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const MemColumn &c = m_columns[index.column()];
    const int f = m_fieldIndex[index.column()];
    if (role == Qt::CheckStateRole && c.checkBox)
        return commit(index.row(), f, value.toInt() == Qt::Checked);
    if (role != Qt::EditRole || c.checkBox)
        return false;
    QVariant v = value;
    if (v.typeId() == QMetaType::QString)
        v = fromEditorText(m_table->field(f).type, v.toString());
    if (!v.isValid() && !c.acceptEmpty)
        return false;
    return commit(index.row(), f, v);
}

void MemTableModel::followCurrent(QItemSelectionModel *selection)
{
    QPointer<QItemSelectionModel> guard(selection);
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (m_syncing || !current.isValid() || m_table->controlsDisabled() ||
                    current.row() == m_table->currentRow())
                    return;
                m_syncing = true;
                m_table->moveTo(current.row());
                m_syncing = false;
            });
    connect(m_table, &MemTable::currentRowChanged, this, [this, guard](int row) {
        if (m_syncing || !guard || guard->model() != this)
            return;
        QItemSelectionModel *sel = guard.data();
        if (row < 0 || row >= rowCount() || sel->currentIndex().row() == row)
            return;
        m_syncing = true;
        const int col = sel->currentIndex().isValid() ? sel->currentIndex().column() : 0;
        sel->setCurrentIndex(index(row, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_syncing = false;
    });
}
