#include "platform/MemTable.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isNullValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number from a variant: builtin numbers, C-locale texts, and types with a registered
// conversion to double (the money type registers one).
bool toNumber(const QVariant &in, double &out)
{
    bool ok = false;
    if (in.typeId() == QMetaType::Bool || in.typeId() == QMetaType::QDate || in.typeId() == QMetaType::QDateTime)
        return false;
    // "nan" and "inf" are no values of a number field (and no money at all).
    if (in.typeId() == QMetaType::QString) {
        out = in.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(out);
    }
    if (!isNumberType(in.typeId()) && !QMetaType::canConvert(in.metaType(), QMetaType::fromType<double>()))
        return false;
    out = in.toDouble(&ok);
    return ok && std::isfinite(out);
}

const QDate kSerialZero(1899, 12, 30);

// Money kept as a double holds exactly the four-decimal amount it came from.
double roundCurrency(double v) { return Currency::fromDouble(v).toDouble(); }

int compareValues(FieldType type, const QVariant &a, const QVariant &b)
{
    const bool na = isNullValue(a), nb = isNullValue(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (type) {
    case FieldType::String:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    case FieldType::Integer:
    case FieldType::SmallInt: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Float:
    case FieldType::Currency: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Boolean:
        return int(a.toBool()) - int(b.toBool());
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------

QVariant MemRecord::value(const QString &field) const
{
    if (!isValid())
        return {};
    const int i = m_table->fieldOrWarn(field);
    return i < 0 ? QVariant() : m_table->recValue(*m_rec, i);
}

QVariant MemRecord::value(int field) const
{
    if (!isValid() || field < 0 || field >= m_table->fieldCount())
        return {};
    return m_table->recValue(*m_rec, field);
}

qint64 MemRecord::recId() const { return isValid() ? m_rec->recId : 0; }

// ---------------------------------------------------------------------------------------

MemTable::MemTable(QObject *parent) : QObject(parent)
{
    MemField &id = addField(QStringLiteral("RecId"), FieldType::Integer);
    id.calculated = true;
}

MemTable::~MemTable() = default;

MemField &MemTable::addField(const QString &name, FieldType type, int size)
{
    MemField f;
    f.name = name;
    f.type = type;
    f.size = type == FieldType::String ? (size > 0 ? size : 20) : 0;
    m_fields.push_back(std::move(f));
    const int index = int(m_fields.size()) - 1;
    m_names.insert(name.toLower(), index);
    for (auto &rec : m_rows)
        rec->values.resize(m_fields.size());
    if (m_buffer)
        m_buffer->values.resize(m_fields.size());
    return m_fields.back();
}

MemField &MemTable::addCalculatedField(const QString &name, FieldType type,
                                       std::function<QVariant(const MemRecord &)> calc)
{
    MemField &f = addField(name, type);
    f.calculated = true;
    f.calculate = std::move(calc);
    return f;
}

int MemTable::fieldIndex(const QString &name) const { return m_names.value(name.toLower(), -1); }

int MemTable::fieldOrWarn(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        qWarning() << "MemTable" << objectName() << ": no field" << name;
    return i;
}

QStringList MemTable::fieldNames() const
{
    QStringList names;
    for (const MemField &f : m_fields)
        names << f.name;
    return names;
}

void MemTable::setGetText(const QString &fieldName, MemTextFunction text)
{
    const int i = fieldOrWarn(fieldName);
    if (i >= 0)
        m_fields[size_t(i)].getText = std::move(text);
}

bool MemTable::notifying()
{
    if (m_disabled == 0)
        return true;
    m_dirty = true;
    return false;
}

// --- open and close ----------------------------------------------------------------------

void MemTable::resetting(const std::function<void()> &change)
{
    const bool tell = notifying();
    if (tell)
        emit aboutToReset();
    change();
    if (tell) {
        emit resetDone();
        emit currentRowChanged(m_cur);
    }
}

void MemTable::open()
{
    if (isActive())
        return;
    resetting([this] {
        m_state = State::Browse;
        m_cur = -1;
        m_eof = m_bof = true;
    });
}

void MemTable::close()
{
    if (!isActive())
        return;
    resetting([this] {
        m_buffer.reset();
        m_view.clear();
        m_rows.clear();
        m_lastRecId = 0;
        m_modified = false;
        m_state = State::Inactive;
        m_cur = -1;
        m_eof = m_bof = true;
    });
}

// --- cursor ------------------------------------------------------------------------------

void MemTable::setCurrent(int row)
{
    if (row == m_cur)
        return;
    m_cur = row;
    if (notifying())
        emit currentRowChanged(row);
}

bool MemTable::leaveEditing() { return isEditing() ? post() : true; }

bool MemTable::moveTo(int row)
{
    if (!isActive() || row < 0 || row >= recordCount() || !leaveEditing())
        return false;
    if (row >= recordCount())
        return false;
    setCurrent(row);
    m_eof = m_bof = false;
    return true;
}

bool MemTable::first()
{
    if (!isActive() || !leaveEditing())
        return false;
    m_bof = true;
    m_eof = isEmpty();
    setCurrent(isEmpty() ? -1 : 0);
    return !isEmpty();
}

bool MemTable::last()
{
    if (!isActive() || !leaveEditing())
        return false;
    m_eof = true;
    m_bof = isEmpty();
    setCurrent(recordCount() - 1);
    return !isEmpty();
}

bool MemTable::next()
{
    if (!isActive() || !leaveEditing())
        return false;
    if (m_cur + 1 < recordCount()) {
        setCurrent(m_cur + 1);
        m_eof = m_bof = false;
        return true;
    }
    m_eof = true;
    return false;
}

bool MemTable::prior()
{
    if (!isActive() || !leaveEditing())
        return false;
    if (m_cur > 0) {
        setCurrent(m_cur - 1);
        m_eof = m_bof = false;
        return true;
    }
    m_bof = true;
    return false;
}

int MemTable::find(const QString &fieldName, const QVariant &value, int fromRow) const
{
    const int f = fieldOrWarn(fieldName);
    if (f < 0)
        return -1;
    const MemField &field = m_fields[size_t(f)];
    QVariant probe = value;
    if (!field.calculated && !normalize(field, value, probe))
        return -1;
    for (int row = std::max(0, fromRow); row < recordCount(); ++row)
        if (compareValues(field.type, this->value(row, f), probe) == 0)
            return row;
    return -1;
}

bool MemTable::locate(const QString &fieldName, const QVariant &value)
{
    if (!leaveEditing())
        return false;
    const int row = find(fieldName, value);
    return row >= 0 && moveTo(row);
}

// --- reading -----------------------------------------------------------------------------

const MemTable::Rec *MemTable::recAt(int row) const
{
    if (row < 0 || row >= recordCount())
        return nullptr;
    if (m_state == State::Edit && row == m_cur && m_buffer)
        return m_buffer.get();
    return m_view[size_t(row)];
}

QVariant MemTable::recValue(const Rec &rec, int fieldIndex) const
{
    if (fieldIndex == 0)
        return rec.recId ? QVariant(int(rec.recId)) : QVariant();
    const MemField &f = m_fields[size_t(fieldIndex)];
    if (f.calculated)
        return f.calculate ? f.calculate(MemRecord(this, &rec)) : QVariant();
    return rec.values[size_t(fieldIndex)];
}

QVariant MemTable::value(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    if (isEditing())
        return recValue(*m_buffer, fieldIndex);
    const Rec *rec = recAt(m_cur);
    return rec ? recValue(*rec, fieldIndex) : QVariant();
}

QVariant MemTable::value(const QString &fieldName) const
{
    const int f = fieldOrWarn(fieldName);
    return f < 0 ? QVariant() : value(f);
}

QVariant MemTable::value(int row, int fieldIndex) const
{
    const Rec *rec = recAt(row);
    if (!rec || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return recValue(*rec, fieldIndex);
}

QVariant MemTable::value(int row, const QString &fieldName) const
{
    const int f = fieldOrWarn(fieldName);
    return f < 0 ? QVariant() : value(row, f);
}

QVariant MemTable::oldValue(const QString &fieldName) const
{
    const int f = fieldOrWarn(fieldName);
    if (f < 0 || m_state == State::Insert || m_cur < 0)
        return {};
    return recValue(*m_view[size_t(m_cur)], f);
}

qint64 MemTable::recId() const
{
    if (isEditing())
        return m_buffer->recId;
    const Rec *rec = recAt(m_cur);
    return rec ? rec->recId : 0;
}

qint64 MemTable::recId(int row) const
{
    const Rec *rec = recAt(row);
    return rec ? rec->recId : 0;
}

MemRecord MemTable::record(int row) const
{
    const Rec *rec = recAt(row);
    return rec ? MemRecord(this, rec) : MemRecord();
}

MemRecord MemTable::currentRecord() const
{
    if (isEditing())
        return MemRecord(this, m_buffer.get());
    return record(m_cur);
}

QString MemTable::defaultText(FieldType type, const QVariant &value)
{
    if (isNullValue(value))
        return {};
    switch (type) {
    case FieldType::String:
        return value.toString();
    case FieldType::Integer:
    case FieldType::SmallInt:
        return QString::number(value.toLongLong());
    case FieldType::Float:
        return FloatToStrIt(value.toDouble());
    case FieldType::Currency:
        return FormatEuro(Currency::fromDouble(value.toDouble()));
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    }
    return value.toString();
}

QString MemTable::displayText(int row, int fieldIndex) const
{
    const Rec *rec = recAt(row);
    if (!rec || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    const MemField &f = m_fields[size_t(fieldIndex)];
    const QVariant v = recValue(*rec, fieldIndex);
    if (f.getText)
        return f.getText(MemRecord(this, rec), v);
    return defaultText(f.type, v);
}

QString MemTable::displayText(int row, const QString &fieldName) const
{
    const int f = fieldOrWarn(fieldName);
    return f < 0 ? QString() : displayText(row, f);
}

double MemTable::sum(const QString &fieldName) const
{
    const int f = fieldOrWarn(fieldName);
    if (f < 0)
        return 0;
    const bool money = m_fields[size_t(f)].type == FieldType::Currency;
    long double total = 0;
    Currency money_total;
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant v = value(row, f);
        if (isNullValue(v))
            continue;
        if (money)
            money_total += Currency::fromDouble(v.toDouble());
        else
            total += v.toDouble();
    }
    return money ? money_total.toDouble() : double(total);
}

// --- values --------------------------------------------------------------------------------

bool MemTable::normalize(const MemField &f, const QVariant &in, QVariant &out) const
{
    if (isNullValue(in)) {
        out = QVariant();
        return true;
    }
    auto inRange = [&f](double v) {
        if (f.minValue.isValid() && v < f.minValue.toDouble())
            return false;
        if (f.maxValue.isValid() && v > f.maxValue.toDouble())
            return false;
        return true;
    };
    switch (f.type) {
    case FieldType::String: {
        if (!in.canConvert<QString>())
            return false;
        out = in.toString().left(f.size);
        return true;
    }
    case FieldType::Integer:
    case FieldType::SmallInt: {
        qint64 n = 0;
        if (in.typeId() == QMetaType::QString) {
            bool ok = false;
            n = in.toString().trimmed().toLongLong(&ok);
            if (!ok)
                return false;
        } else if (in.typeId() == QMetaType::Double || in.typeId() == QMetaType::Float || !isNumberType(in.typeId())) {
            double d = 0;
            if (!toNumber(in, d) || !std::isfinite(d) || std::fabs(d) > 9e15)
                return false;
            n = qint64(RoundHalfEven(d));
        } else {
            n = in.toLongLong();
        }
        const qint64 lo =
            f.type == FieldType::SmallInt ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
        const qint64 hi =
            f.type == FieldType::SmallInt ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
        if (n < lo || n > hi || !inRange(double(n)))
            return false;
        out = QVariant(int(n));
        return true;
    }
    case FieldType::Float:
    case FieldType::Currency: {
        double d = 0;
        if (!toNumber(in, d) || std::isnan(d))
            return false;
        if (f.type == FieldType::Currency) {
            // The old money type's range: 64 bits of ten-thousandths.
            if (!std::isfinite(d) || std::fabs(d) > 922337203685477.0)
                return false;
            d = roundCurrency(d);
        }
        if (!inRange(d))
            return false;
        out = QVariant(d);
        return true;
    }
    case FieldType::Boolean: {
        if (in.typeId() == QMetaType::Bool) {
            out = QVariant(in.toBool());
            return true;
        }
        if (in.typeId() == QMetaType::QString) {
            const QString s = in.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                out = QVariant(true);
            else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                out = QVariant(false);
            else
                return false;
            return true;
        }
        double d = 0;
        if (!toNumber(in, d))
            return false;
        out = QVariant(d != 0);
        return true;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        QDateTime dt;
        if (in.typeId() == QMetaType::QDate) {
            if (!in.toDate().isValid()) {
                out = QVariant();
                return true;
            }
            dt = QDateTime(in.toDate(), QTime(0, 0));
        } else if (in.typeId() == QMetaType::QDateTime) {
            if (!in.toDateTime().isValid()) {
                out = QVariant();
                return true;
            }
            dt = in.toDateTime();
        } else if (in.typeId() == QMetaType::QString) {
            const QString s = in.toString().trimmed();
            if (s.isEmpty()) {
                out = QVariant();
                return true;
            }
            QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
            else
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (!dt.isValid())
                return false;
        } else {
            // A number is a day count since 30/12/1899, the fraction the time of day.
            double serial = 0;
            if (!toNumber(in, serial) || !std::isfinite(serial) || std::fabs(serial) > 3e6)
                return false;
            const double days = std::floor(serial);
            const qint64 msecs = qint64(std::llround((serial - days) * 86400000.0));
            dt = QDateTime(kSerialZero.addDays(qint64(days)), QTime(0, 0)).addMSecs(msecs);
        }
        if (f.type == FieldType::Date)
            out = QVariant(dt.date());
        else
            out = QVariant(dt);
        return true;
    }
    }
    return false;
}

bool MemTable::setValue(int fieldIndex, const QVariant &value)
{
    if (!isEditing()) {
        qWarning() << "MemTable" << objectName() << ": setValue outside edit or insert";
        return false;
    }
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return false;
    const MemField &f = m_fields[size_t(fieldIndex)];
    if (f.calculated)
        return false;
    QVariant v;
    if (!normalize(f, value, v))
        return false;
    m_buffer->values[size_t(fieldIndex)] = v;
    m_modified = true;
    if (m_state == State::Edit && notifying())
        emit rowChanged(m_cur);
    return true;
}

bool MemTable::setValue(const QString &fieldName, const QVariant &value)
{
    const int f = fieldOrWarn(fieldName);
    return f >= 0 && setValue(f, value);
}

// --- editing -------------------------------------------------------------------------------

bool MemTable::startNew(bool atEnd)
{
    if (!isActive() || !leaveEditing())
        return false;
    m_buffer = std::make_unique<Rec>();
    m_buffer->values.resize(m_fields.size());
    for (size_t i = 1; i < m_fields.size(); ++i) {
        const MemField &f = m_fields[i];
        if (!f.calculated && f.defaultValue.isValid())
            normalize(f, f.defaultValue, m_buffer->values[i]);
    }
    m_buffer->recId = ++m_lastRecId;
    m_state = State::Insert;
    m_appending = atEnd || m_cur < 0;
    m_modified = false;
    if (afterInsert)
        afterInsert(*this);
    return true;
}

bool MemTable::append() { return startNew(true); }

bool MemTable::insert() { return startNew(false); }

bool MemTable::edit()
{
    if (isEditing())
        return true;
    if (m_state != State::Browse || m_cur < 0)
        return false;
    m_buffer = std::make_unique<Rec>(*m_view[size_t(m_cur)]);
    m_state = State::Edit;
    m_modified = false;
    return true;
}

bool MemTable::accepts(const Rec &rec) const { return !m_filtered || !m_filter || m_filter(MemRecord(this, &rec)); }

bool MemTable::lessThan(const Rec *a, const Rec *b) const
{
    const int c =
        compareValues(m_fields[size_t(m_sortField)].type, recValue(*a, m_sortField), recValue(*b, m_sortField));
    return m_sortOrder == Qt::AscendingOrder ? c < 0 : c > 0;
}

int MemTable::sortedPosition(const Rec *rec) const
{
    auto it = std::upper_bound(m_view.begin(), m_view.end(), rec,
                               [this](const Rec *a, const Rec *b) { return lessThan(a, b); });
    return int(it - m_view.begin());
}

bool MemTable::post()
{
    if (!isEditing())
        return false;
    if (beforePost && !beforePost(*this))
        return false;
    if (!isEditing()) // the hook cancelled
        return false;

    if (m_state == State::Insert) {
        std::unique_ptr<Rec> owned = std::move(m_buffer);
        Rec *rec = owned.get();
        size_t natural = m_rows.size();
        if (!m_appending && m_cur >= 0) {
            const Rec *before = m_view[size_t(m_cur)];
            natural = size_t(m_cur) < m_rows.size() && m_rows[size_t(m_cur)].get() == before
                          ? size_t(m_cur)
                          : size_t(std::find_if(m_rows.begin(), m_rows.end(),
                                                [before](const auto &r) { return r.get() == before; }) -
                                   m_rows.begin());
        }
        int pos = -1;
        if (accepts(*rec)) {
            if (m_sortField >= 0)
                pos = sortedPosition(rec);
            else
                pos = m_appending || m_cur < 0 ? recordCount() : m_cur;
        }
        m_state = State::Browse;
        m_modified = false;
        const bool tell = pos >= 0 && notifying();
        if (tell)
            emit rowsAboutToBeInserted(pos, pos);
        m_rows.insert(m_rows.begin() + qsizetype(natural), std::move(owned));
        if (pos >= 0)
            m_view.insert(m_view.begin() + pos, rec);
        if (tell)
            emit rowsInserted(pos, pos);
        if (pos >= 0) {
            if (m_cur == pos && notifying())
                emit currentRowChanged(pos); // same index, another record
            setCurrent(pos);
        }
        m_eof = m_bof = isEmpty();
    } else {
        Rec *rec = m_view[size_t(m_cur)];
        rec->values = std::move(m_buffer->values);
        m_buffer.reset();
        m_state = State::Browse;
        m_modified = false;
        if (!accepts(*rec)) {
            const int row = m_cur;
            const bool tell = notifying();
            if (tell)
                emit rowsAboutToBeRemoved(row, row);
            m_view.erase(m_view.begin() + row);
            if (tell)
                emit rowsRemoved(row, row);
            m_cur = -2; // force the signal
            setCurrent(std::min(row, recordCount() - 1));
        } else if (m_sortField >= 0) {
            m_view.erase(m_view.begin() + m_cur);
            const int pos = sortedPosition(rec);
            m_view.insert(m_view.begin() + pos, rec);
            if (pos == m_cur) {
                if (notifying())
                    emit rowChanged(pos);
            } else {
                const bool tell = notifying();
                if (tell) {
                    emit aboutToReset();
                    emit resetDone();
                }
                m_cur = -2;
                setCurrent(pos);
            }
        } else if (notifying()) {
            emit rowChanged(m_cur);
        }
    }
    if (afterPost)
        afterPost(*this);
    return true;
}

void MemTable::cancel()
{
    if (m_state == State::Insert) {
        if (m_buffer && m_buffer->recId == m_lastRecId)
            --m_lastRecId; // keep the numbering without gaps
        m_buffer.reset();
        m_state = State::Browse;
    } else if (m_state == State::Edit) {
        m_buffer.reset();
        m_state = State::Browse;
        if (notifying())
            emit rowChanged(m_cur);
    }
    m_modified = false;
}

bool MemTable::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_state == State::Edit)
        cancel();
    if (!isActive() || m_cur < 0)
        return false;
    if (beforeDelete && !beforeDelete(*this))
        return false;
    const int row = m_cur;
    Rec *rec = m_view[size_t(row)];
    const bool tell = notifying();
    if (tell)
        emit rowsAboutToBeRemoved(row, row);
    m_view.erase(m_view.begin() + row);
    if (size_t(row) < m_rows.size() && m_rows[size_t(row)].get() == rec) // unfiltered, unsorted
        m_rows.erase(m_rows.begin() + row);
    else
        m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [rec](const auto &r) { return r.get() == rec; }));
    if (tell)
        emit rowsRemoved(row, row);
    // The cursor goes to the next row, or to the new last one (eof then, so that a
    // "delete or next" loop ends).
    m_eof = row >= recordCount();
    m_bof = isEmpty();
    m_cur = -2;
    setCurrent(std::min(row, recordCount() - 1));
    return true;
}

bool MemTable::appendRecord(const QVariantMap &values)
{
    if (!append())
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!setValue(it.key(), it.value())) {
            cancel();
            return false;
        }
    }
    if (!post()) {
        cancel();
        return false;
    }
    return true;
}

// --- filter and order --------------------------------------------------------------------

void MemTable::rebuildView()
{
    const Rec *current = m_cur >= 0 ? m_view[size_t(m_cur)] : nullptr;
    resetting([this, current] {
        m_view.clear();
        for (const auto &r : m_rows)
            if (accepts(*r))
                m_view.push_back(r.get());
        if (m_sortField >= 0)
            std::stable_sort(m_view.begin(), m_view.end(),
                             [this](const Rec *a, const Rec *b) { return lessThan(a, b); });
        int row = -1;
        if (current) {
            auto it = std::find(m_view.begin(), m_view.end(), current);
            if (it != m_view.end())
                row = int(it - m_view.begin());
        }
        if (row < 0 && !m_view.empty())
            row = 0;
        m_cur = row;
        m_eof = m_bof = isEmpty();
    });
}

void MemTable::setFilter(std::function<bool(const MemRecord &)> accept)
{
    leaveEditing();
    m_filter = std::move(accept);
    if (m_filtered)
        rebuildView();
}

void MemTable::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    leaveEditing();
    m_filtered = on;
    rebuildView();
}

void MemTable::setSortedField(const QString &fieldName, Qt::SortOrder order)
{
    const int f = fieldName.isEmpty() ? -1 : fieldOrWarn(fieldName);
    leaveEditing();
    m_sortField = f;
    m_sortOrder = order;
    rebuildView();
}

QString MemTable::sortedField() const { return m_sortField >= 0 ? m_fields[size_t(m_sortField)].name : QString(); }

// --- bound controls ------------------------------------------------------------------------

void MemTable::disableControls() { ++m_disabled; }

void MemTable::enableControls()
{
    if (m_disabled == 0)
        return;
    if (--m_disabled == 0 && m_dirty) {
        m_dirty = false;
        emit aboutToReset();
        emit resetDone();
        emit currentRowChanged(m_cur);
    }
}
