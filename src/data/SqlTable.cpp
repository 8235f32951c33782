/*
 * Keeps a whole database table in memory as a list of rows with one current row. open() fills
 * m_rows; edit(), append() or setValue() start a change in m_buffer, and post() writes it to the
 * database and only then to m_rows, while cancel() drops it. Methods that move or search the
 * current row first end a pending change through checkBrowseMode(). find() answers from indexes
 * built on demand, so code that changes m_rows must also keep the indexes, m_rowsVersion and the
 * model's notifications in step.
 */
#include "data/SqlTable.h"
#include "core/ItalianFormat.h"
#include "core/Variants.h"
#include "data/DatabaseError.h"
#include "data/SqlDatabase.h"
#include "data/SqlTableModel.h"
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {
QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

// Index key of one value: a type tag keeps Null, "" and 0 apart.
QString keyPart(FieldType type, const QVariant &v)
{
    if (VarIsNull(v))
        return QStringLiteral("N");
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Boolean:
        return QLatin1Char('I') + QString::number(v.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
        // 17 digits are enough to tell any two different doubles apart; 0.1 becomes
        // "F0.10000000000000001".
        return QLatin1Char('F') + QString::number(v.toDouble(), 'g', 17);
    case FieldType::Date:
        return QLatin1Char('D') + v.toDate().toString(Qt::ISODate);
    case FieldType::DateTime:
        return QLatin1Char('S') + v.toDateTime().toString(Qt::ISODate);
    case FieldType::String:
        break;
    }
    return QLatin1Char('T') + v.toString();
}

// Turns what SQLite stored into the type the rest of the class expects for the field. A date text
// that cannot be parsed is read as Null and does not stop the table from opening.
QVariant fromSql(FieldType type, const QVariant &v)
{
    if (VarIsNull(v))
        return {};
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return v.toLongLong();
    case FieldType::Boolean:
        return v.toLongLong() != 0;
    case FieldType::Float:
    case FieldType::Currency:
        return v.toDouble();
    case FieldType::Date: {
        // The first ten characters are the date, so "2024-03-05T10:00:00" is read as 5 March 2024.
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::String:
        break;
    }
    QString s = v.toString();
    // A text that is not Null is never returned as a null QString, only as an empty one.
    if (s.isNull())
        s = QLatin1String("");
    return s;
}

// The reverse of fromSql: dates go back to ISO text and booleans to 1 or 0, while numbers and
// texts pass unchanged.
QVariant toSql(FieldType type, const QVariant &v)
{
    if (VarIsNull(v))
        return {};
    switch (type) {
    case FieldType::Date:
        return v.toDate().toString(Qt::ISODate);
    case FieldType::DateTime:
        return v.toDateTime().toString(Qt::ISODate);
    case FieldType::Boolean:
        return v.toBool() ? 1 : 0;
    default:
        break;
    }
    return v;
}

// Either the driver's error code or the wording of SQLite's message is enough.
bool isUniqueViolation(const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("2067") || code == QLatin1String("1555") ||
           e.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
}
} // namespace

// Field positions are fixed here: id is 0, the definition's fields follow from 1 in their order,
// and calculated fields come after them. With three defined fields, the first calculated one is 4.
// open(), post() and isReadOnly() rely on this layout.
SqlTable::SqlTable(SqlDatabase *database, const QString &tableName, QObject *parent) : QObject(parent), m_db(database)
{
    setObjectName(tableName);
    const TableDef *def = database->tableDef(tableName);
    if (!def)
        throw DatabaseError(QStringLiteral("La tabella \"%1\" non fa parte del database \"%2\".")
                                .arg(tableName, database->definition().fileName));
    m_def = *def;
    m_fields.append({QStringLiteral("id"), FieldType::Integer, 0, {}});
    for (const FieldDef &f : m_def.fields)
        m_fields.append({f.name, f.type, f.size, {}});
    m_model = new SqlTableModel(this);
}

// The model is deleted while the table's members still exist; left to QObject's destructor, a
// child would go only after them.
SqlTable::~SqlTable() { delete m_model; }

// Appending leaves the positions of the stored fields unchanged. The model is reset because its
// columns change. The function runs at each read and its result is not stored.
void SqlTable::addCalculatedField(const QString &name, CalcFunction function, int size)
{
    m_model->beginResetModel();
    m_fields.append({name, FieldType::String, size, std::move(function)});
    m_model->endResetModel();
}

QString SqlTable::fieldName(int field) const
{
    return field >= 0 && field < m_fields.size() ? m_fields[field].name : QString();
}

// Exact match, letter case included; -1 when there is no such field.
int SqlTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name == name)
            return i;
    return -1;
}

FieldType SqlTable::fieldType(int field) const { return m_fields.value(field).type; }
int SqlTable::fieldSize(int field) const { return m_fields.value(field).size; }
bool SqlTable::isCalculated(int field) const
{
    return field >= 0 && field < m_fields.size() && bool(m_fields[field].calc);
}
// The id comes from the database, and calculated fields have no column to write to.
bool SqlTable::isReadOnly(int field) const { return field == 0 || isCalculated(field); }

void SqlTable::requireActive() const
{
    if (m_state == Inactive)
        throw DatabaseError(QStringLiteral("La tabella \"%1\" non è aperta.").arg(m_def.name));
}

// Signals only a real change. open() and close() set m_state directly instead, because they must
// signal after the model reset has ended.
void SqlTable::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// Does nothing on an open table, and opens the database first if needed. The rows are read into a
// local list, so a failed read leaves the table Inactive and its members untouched.
void SqlTable::open()
{
    if (m_state != Inactive)
        return;
    if (!m_db->isOpen())
        m_db->open();
    QStringList columns;
    // The id plus the defined fields; calculated fields have no column and stay out of the SELECT.
    const int stored = int(m_def.fields.size()) + 1;
    for (int i = 0; i < stored; ++i)
        columns << quoted(m_fields[i].name);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 ORDER BY ").arg(columns.join(QStringLiteral(", ")), quoted(m_def.name));
    if (!m_def.orderBy.isEmpty())
        sql += quoted(m_def.orderBy) + QStringLiteral(", ");
    // The id comes last in the order, so rows with equal values in the order field keep a fixed
    // sequence.
    sql += QStringLiteral("\"id\"");

    QSqlQuery q(m_db->connection());
    q.setForwardOnly(true);
    const QString what = QStringLiteral("Impossibile leggere la tabella \"%1\"").arg(m_def.name);
    if (!q.exec(sql))
        throw DatabaseError(m_db->errorText(what, q.lastError()));
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(stored);
        for (int i = 0; i < stored; ++i)
            row[i] = fromSql(m_fields[i].type, q.value(i));
        rows.append(std::move(row));
    }
    // next() returns false at the end and on an error alike; without this test a broken read would
    // pass for a shorter table.
    if (q.lastError().isValid())
        throw DatabaseError(m_db->errorText(what, q.lastError()));

    // All members change between the two reset calls and the signals follow, so listeners find
    // rows, state and current row already consistent.
    m_model->beginResetModel();
    m_rows = std::move(rows);
    m_buffer.clear();
    m_modified = false;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_rows.isEmpty();
    m_state = Browse;
    dropIndexes();
    ++m_rowsVersion;
    m_model->endResetModel();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

// A pending change is dropped here, not posted.
void SqlTable::close()
{
    if (m_state == Inactive)
        return;
    m_model->beginResetModel();
    m_rows.clear();
    m_buffer.clear();
    m_modified = false;
    m_current = -1;
    m_eof = true;
    m_state = Inactive;
    dropIndexes();
    ++m_rowsVersion;
    m_model->endResetModel();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

// Reads the rows again and returns to the row with the same id, whose position may have changed. A
// pending change is dropped. If the row is gone, or a new one was being inserted, the first row
// becomes current.
void SqlTable::reload()
{
    requireActive();
    const QVariant key = m_current >= 0 && !(m_state == Insert) ? m_rows[m_current][0] : QVariant();
    cancel();
    close();
    open();
    if (!VarIsNull(key)) {
        const QList<int> rows = find({QStringLiteral("id")}, {key});
        if (!rows.isEmpty())
            moveTo(rows.first());
    }
}

// Brings the row into range and signals only when it differs from the current one. With 5 rows, 7
// becomes 4 and -3 becomes 0; without rows it is -1. It does not look at the state, so callers
// must have ended any edit before.
void SqlTable::moveTo(int row)
{
    const int count = recordCount();
    row = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    m_eof = count == 0;
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

// Choosing the current row again while it is being edited is not a no-op: it posts or drops the
// change. When an untouched new row is dropped, the row count shrinks, and moveTo() brings the
// request into range.
void SqlTable::setCurrentRow(int row)
{
    requireActive();
    if (row == m_current && m_state == Browse)
        return;
    checkBrowseMode();
    moveTo(row);
}

void SqlTable::next()
{
    requireActive();
    checkBrowseMode();
    if (m_current + 1 < recordCount()) {
        moveTo(m_current + 1);
    } else {
        // On the last row the current row stays and only m_eof is set, which lets a loop over the
        // rows end.
        m_eof = true;
    }
}

void SqlTable::prior()
{
    requireActive();
    checkBrowseMode();
    if (m_current > 0)
        moveTo(m_current - 1);
}

// While a row is being edited its values come from the buffer, so readers see the unsaved input;
// m_rows keeps the saved values until post().
QVariant SqlTable::storedValue(int row, int field) const
{
    if ((m_state == Edit || m_state == Insert) && row == m_current)
        return m_buffer.value(field);
    return m_rows[row].value(field);
}

// A row or field out of range gives Null, which covers the current row -1 of an empty table.
QVariant SqlTable::value(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size())
        return {};
    const Field &f = m_fields[field];
    if (!f.calc)
        return storedValue(row, field);
    // The function reads the table through value(), so it sees unsaved input too. One that reads
    // its own field would recurse without end.
    QVariant v = f.calc(*this, row);
    if (f.size > 0 && !VarIsNull(v))
        v = v.toString().left(f.size);
    return v;
}

// An unknown name throws, while a row out of range only gives Null.
QVariant SqlTable::value(int row, const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DatabaseError(QStringLiteral("La tabella \"%1\" non ha il campo \"%2\".").arg(m_def.name, field));
    return value(row, i);
}

QVariant SqlTable::value(const QString &field) const { return value(m_current, field); }

// Converts input to the field's type, so that the buffer, the index keys and the SQL values agree.
// Null stays Null, and blank text is Null in every field that is not String. Text for other types
// is trimmed where it is parsed: " 12 " gives 12 in an Integer field, while "12a" throws.
QVariant SqlTable::coerce(int field, const QVariant &value) const
{
    if (VarIsNull(value))
        return {};
    const Field &f = m_fields[field];
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    auto invalid = [&]() {
        return DatabaseError(QStringLiteral("Valore non valido per il campo \"%1\": %2").arg(f.name, value.toString()));
    };
    if (f.type != FieldType::String && isText && text.isEmpty())
        return {};
    bool ok = true;
    switch (f.type) {
    case FieldType::String: {
        QString s = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
        if (s.isNull())
            s = QLatin1String("");
        // Longer text is cut, not refused; find() has to allow for that.
        if (f.size > 0)
            s = s.left(f.size);
        return s;
    }
    case FieldType::Integer:
    case FieldType::SmallInt: {
        const qlonglong n = isText ? text.toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok)
            throw invalid();
        return n;
    }
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Float:
    case FieldType::Currency: {
        // Text is read as an Italian number; other values are converted by QVariant.
        const double d = isText ? double(StrToFloatIt(text, &ok)) : value.toDouble(&ok);
        if (!ok)
            throw invalid();
        return d;
    }
    case FieldType::Date: {
        QDate d;
        if (value.typeId() == QMetaType::QDate)
            d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else if (isText)
            d = text.contains(QLatin1Char('/')) ? ParseDateIt(text) : QDate::fromString(text.left(10), Qt::ISODate);
        if (!d.isValid())
            throw invalid();
        return d;
    }
    case FieldType::DateTime: {
        QDateTime d;
        if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            d = value.toDate().startOfDay();
        else if (isText)
            d = QDateTime::fromString(text, Qt::ISODate);
        if (!d.isValid())
            throw invalid();
        return d;
    }
    }
    return value;
}

// The separator keeps the borders between values. Without it, "aTb" with "c" and "a" with "bTc"
// would both give "TaTbTc". A key part has at least its tag, so an empty key means the first
// field.
QString SqlTable::keyOfRow(const QList<int> &fields, const QVector<QVariant> &values) const
{
    QString key;
    for (int f : fields) {
        if (!key.isEmpty())
            key += QChar(0x1f);
        key += keyPart(m_fields[f].type, values.value(f));
    }
    return key;
}

// Must build keys exactly as keyOfRow() does, or searches find nothing.
QString SqlTable::keyOfValues(const QList<int> &fields, const QVariantList &values) const
{
    QString key;
    for (int i = 0; i < fields.size(); ++i) {
        if (!key.isEmpty())
            key += QChar(0x1f);
        key += keyPart(m_fields[fields[i]].type, values.value(i));
    }
    return key;
}

// One index per list of fields, built at its first use and kept under a name such as "1,3,". The
// order counts: fields 3 and 1 get another index. It is built from m_rows, so a row being edited
// is found by its saved values. The row lists are ascending.
SqlTable::Index &SqlTable::index(const QList<int> &fields) const
{
    QString name;
    for (int f : fields)
        name += QString::number(f) + QLatin1Char(',');
    auto it = m_indexes.find(name);
    if (it != m_indexes.end())
        return **it;
    auto idx = std::make_shared<Index>();
    idx->fields = fields;
    idx->rows.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_state == Insert && r == m_current)
            continue; // not in the database yet
        idx->rows[keyOfRow(fields, m_rows[r])].append(r);
    }
    m_indexes.insert(name, idx);
    return *idx;
}

// The next search builds them again.
void SqlTable::dropIndexes() const { m_indexes.clear(); }

// Must run while m_rows still holds the old values, since the key to remove is computed from them.
void SqlTable::indexRemove(int row)
{
    for (auto &idx : m_indexes) {
        const QString key = keyOfRow(idx->fields, m_rows[row]);
        auto it = idx->rows.find(key);
        if (it == idx->rows.end())
            continue;
        it->removeOne(row);
        if (it->isEmpty())
            idx->rows.erase(it);
    }
}

void SqlTable::indexAdd(int row)
{
    for (auto &idx : m_indexes) {
        QList<int> &list = idx->rows[keyOfRow(idx->fields, m_rows[row])];
        // Inserted in order, so that the first hit stays the topmost row: 5 added to 2, 7 gives 2,
        // 5, 7.
        list.insert(std::lower_bound(list.begin(), list.end(), row), row);
    }
}

// Returns the matching rows in ascending order, or an empty list. Null matches only Null. An
// unknown or calculated field throws, as the indexes hold stored fields only.
QList<int> SqlTable::find(const QStringList &fields, const QVariantList &values) const
{
    requireActive();
    QList<int> ids;
    QVariantList typed;
    for (int i = 0; i < fields.size(); ++i) {
        const int f = fieldIndex(fields[i]);
        if (f < 0 || isCalculated(f))
            throw DatabaseError(QStringLiteral("La tabella \"%1\" non ha il campo \"%2\".").arg(m_def.name, fields[i]));
        ids << f;
        try {
            // coerce() cuts long text, so in a field of size 3 a search for "abcd" would hit
            // "abc"; the length test below looks at the uncut value to prevent that.
            typed << coerce(f, values.value(i));
        } catch (const DatabaseError &) {
            return {}; // a value of another kind matches no row
        }
        // A text longer than the field could never have been stored.
        if (m_fields[f].type == FieldType::String && m_fields[f].size > 0 && !VarIsNull(values.value(i)) &&
            values.value(i).toString().size() > m_fields[f].size)
            return {};
    }
    return index(ids).rows.value(keyOfValues(ids, typed));
}

QList<int> SqlTable::findRows(const QString &field, const QVariant &value) const { return find({field}, {value}); }

QList<int> SqlTable::findRows(const QString &field1, const QVariant &value1, const QString &field2,
                              const QVariant &value2) const
{
    return find({field1, field2}, {value1, value2});
}

// A pending change is posted or dropped before the search, even when nothing is then found.
// Without a hit the method does not move the current row further.
bool SqlTable::locateRows(const QStringList &fields, const QVariantList &values)
{
    requireActive();
    checkBrowseMode();
    const QList<int> rows = find(fields, values);
    if (rows.isEmpty())
        return false;
    moveTo(rows.first());
    return true;
}

bool SqlTable::locate(const QString &field, const QVariant &value) { return locateRows({field}, {value}); }

bool SqlTable::locate(const QString &field1, const QVariant &value1, const QString &field2, const QVariant &value2)
{
    return locateRows({field1, field2}, {value1, value2});
}

// Copies the current row into the buffer; m_rows is untouched until post(). On a table without
// rows it starts a new one instead.
void SqlTable::edit()
{
    requireActive();
    if (m_state == Edit || m_state == Insert)
        return;
    if (m_current < 0) {
        append();
        return;
    }
    m_buffer = m_rows[m_current];
    m_modified = false;
    setState(Edit);
}

void SqlTable::append()
{
    requireActive();
    checkBrowseMode();
    // Counted after checkBrowseMode(), which may have removed an untouched new row.
    const int row = recordCount();
    m_model->beginInsertRows({}, row, row);
    // An all-Null placeholder at the end, so that the model has a row to show. It has no id until
    // post(), and cancel() relies on its being the last row.
    m_rows.append(QVector<QVariant>(int(m_def.fields.size()) + 1));
    m_model->endInsertRows();
    m_buffer = m_rows.last();
    m_modified = false;
    // Where cancel() returns to.
    m_rowBeforeInsert = m_current;
    m_current = row;
    m_eof = false;
    setState(Insert);
    emit currentRowChanged(row);
}

void SqlTable::setValue(int field, const QVariant &value)
{
    requireActive();
    if (field < 0 || field >= m_fields.size())
        throw DatabaseError(QStringLiteral("La tabella \"%1\" non ha il campo %2.").arg(m_def.name).arg(field));
    if (isReadOnly(field))
        throw DatabaseError(QStringLiteral("Il campo \"%1\" della tabella \"%2\" non può essere modificato.")
                                .arg(m_fields[field].name, m_def.name));
    // Converted before edit() is called, so an invalid value throws without starting an edit.
    const QVariant typed = coerce(field, value);
    if (m_state == Browse)
        edit();
    m_buffer[field] = typed;
    // Set even when the new value equals the old one, so post() will then write the row.
    m_modified = true;
    // m_current is read only now, because edit() may have appended a row and moved there.
    m_model->rowChanged(m_current);
}

void SqlTable::setValue(const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DatabaseError(QStringLiteral("La tabella \"%1\" non ha il campo \"%2\".").arg(m_def.name, field));
    setValue(i, value);
}

// Writes the buffer to the database first and to m_rows only after success. If it throws, state
// and buffer stay as they are, so the input can be corrected or cancelled. The row keeps its
// position even if its order field changed; reload() sorts again.
void SqlTable::post()
{
    requireActive();
    if (m_state == Browse)
        return;
    const int stored = int(m_def.fields.size()) + 1;
    // An edit without changes ends without SQL. A new row is inserted even when no value was set.
    if (m_state == Edit && !m_modified) {
        m_buffer.clear();
        setState(Browse);
        return;
    }
    QStringList names;
    for (int i = 1; i < stored; ++i)
        names << quoted(m_fields[i].name);
    QSqlQuery q(m_db->connection());
    if (m_state == Edit) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE \"id\" = ?")
                      .arg(quoted(m_def.name), sets.join(QStringLiteral(", "))));
    } else {
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(m_def.name), names.join(QStringLiteral(", ")),
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    }
    // The values follow the order of names; for an UPDATE, the id comes after them to fill the
    // WHERE placeholder.
    for (int i = 1; i < stored; ++i)
        q.addBindValue(toSql(m_fields[i].type, m_buffer[i]));
    if (m_state == Edit)
        q.addBindValue(m_buffer[0]);
    const QString what = QStringLiteral("Impossibile salvare la riga della tabella \"%1\"").arg(m_def.name);
    if (!q.exec()) {
        QString text = m_db->errorText(what, q.lastError());
        if (isUniqueViolation(q.lastError()))
            text = QStringLiteral("%1 del database \"%2\": il valore è già presente in un'altra riga.")
                       .arg(what, m_db->displayPath());
        throw DatabaseError(text);
    }
    if (m_state == Edit) {
        // The UPDATE ran but met no row with this id.
        if (q.numRowsAffected() == 0)
            throw DatabaseError(
                QStringLiteral("%1 del database \"%2\": la riga non esiste più.").arg(what, m_db->displayPath()));
        // Taken out of the indexes under its old values, before the next assignment replaces them;
        // indexAdd() then files it under the new ones. A new row was never in them.
        indexRemove(m_current);
    } else {
        // The new row gets its id here, which later updates, deletes and reload() need.
        m_buffer[0] = q.lastInsertId().toLongLong();
    }
    m_rows[m_current] = m_buffer;
    ++m_rowsVersion;
    indexAdd(m_current);
    m_buffer.clear();
    m_modified = false;
    // Readers switch from the emptied buffer back to m_rows here, so this comes before the model
    // is told of the change.
    setState(Browse);
    m_model->rowChanged(m_current);
}

// Dropping a new row removes its placeholder and goes back to the earlier row. Dropping an edit
// only clears the buffer, since m_rows still has the saved values. In Browse nothing happens.
void SqlTable::cancel()
{
    if (m_state == Insert) {
        const int row = m_current;
        m_model->beginRemoveRows({}, row, row);
        m_rows.removeLast();
        m_model->endRemoveRows();
        m_buffer.clear();
        m_modified = false;
        m_current = -2; // so that moveTo reports the new current row
        setState(Browse);
        // If there was no current row before, recordCount() - 1 is used; for a table that is empty
        // again this is -1.
        moveTo(m_rowBeforeInsert < 0 ? recordCount() - 1 : m_rowBeforeInsert);
    } else if (m_state == Edit) {
        m_buffer.clear();
        m_modified = false;
        setState(Browse);
        m_model->rowChanged(m_current);
    }
}

// A new row is only cancelled, as the database does not have it. On an existing row pending
// changes are dropped first. The row leaves memory only after the DELETE succeeded.
void SqlTable::remove()
{
    requireActive();
    if (m_state == Insert) {
        cancel();
        return;
    }
    if (m_state == Edit)
        cancel();
    if (m_current < 0)
        return;
    QSqlQuery q(m_db->connection());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE \"id\" = ?").arg(quoted(m_def.name)));
    q.addBindValue(m_rows[m_current][0]);
    if (!q.exec())
        throw DatabaseError(m_db->errorText(
            QStringLiteral("Impossibile eliminare la riga della tabella \"%1\"").arg(m_def.name), q.lastError()));
    const int row = m_current;
    m_model->beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    dropIndexes(); // later rows moved up
    ++m_rowsVersion;
    m_model->endRemoveRows();
    // An index that moveTo() never produces, so the change is signalled even when the number stays
    // the same. With 5 rows, removing row 1 makes the next row the new row 1; removing row 4 ends
    // on row 3.
    m_current = -2;
    moveTo(row);
}

// Ends a pending change before the caller goes on. Modified input is posted, and if that throws
// the caller's move does not take place. Unmodified input is cancelled, so an untouched new row
// disappears.
void SqlTable::checkBrowseMode()
{
    if (m_state != Edit && m_state != Insert)
        return;
    if (m_modified)
        post();
    else
        cancel();
}
