#pragma once
#include "core/FieldType.h"
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Field types of an in-memory table. Values are held in QVariants:
// String QString, Integer/SmallInt qint32, Float and Currency double (Currency kept to
// four decimals), Boolean bool, Date QDate, DateTime QDateTime. Null is an invalid QVariant.

class MemTable;

namespace memtable_detail {
struct Rec {
    qint64 recId = 0;
    std::vector<QVariant> values; // one slot per field (RecId and calculated slots unused)
};
} // namespace memtable_detail

// Read access to one record: its stored values, or the edit buffer while it is edited.
// Valid until the table changes.
class MemRecord {
public:
    MemRecord() = default;
    bool isValid() const { return m_table && m_rec; }
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    qint64 recId() const;

private:
    friend class MemTable;
    MemRecord(const MemTable *table, const memtable_detail::Rec *rec) : m_table(table), m_rec(rec) {}
    const MemTable *m_table = nullptr;
    const memtable_detail::Rec *m_rec = nullptr;
};

// Text of a value as the user sees it (the field's "get text").
using MemTextFunction = std::function<QString(const MemRecord &record, const QVariant &value)>;

struct MemField {
    QString name;
    FieldType type = FieldType::String;
    int size = 20;               // strings: longer texts are cut to this length when stored
    QVariant defaultValue;       // given to every new record before the after-insert hook
    QVariant minValue, maxValue; // numbers: values outside are refused
    // Calculated fields (and RecId) are not stored and cannot be set.
    bool calculated = false;
    std::function<QVariant(const MemRecord &)> calculate;
    MemTextFunction getText; // display text; empty: the table's default text for the type
};

// In-memory table with a current record, the way the forms keep their lists:
// typed nullable fields, an automatic record number "RecId" (field 0, from 1 in order of
// insertion, never 0, restarting when the table is closed), append/insert/edit/post/cancel/
// delete with hooks, filter and sort. Closing and opening it empties it.
//
// Rows are addressed 0..recordCount()-1 in the table's order (insertion order, or the sorted
// field's order), counting only the rows that pass the filter. A record being appended or
// inserted joins the rows when it is posted.
class MemTable : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit MemTable(QObject *parent = nullptr);
    ~MemTable() override;

    // --- structure (only while the table is closed) ---
    // Adds a field; the reference stays valid for the table's life. Strings default to 20.
    MemField &addField(const QString &name, FieldType type, int size = 0);
    MemField &addCalculatedField(const QString &name, FieldType type, std::function<QVariant(const MemRecord &)> calc);
    int fieldCount() const { return int(m_fields.size()); }
    const MemField &field(int index) const { return m_fields[size_t(index)]; }
    MemField &field(int index) { return m_fields[size_t(index)]; }
    // Index of a field by name, without regard to case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const;
    // Sets the display text of a field (the field's "get text").
    void setGetText(const QString &fieldName, MemTextFunction text);

    // --- open and close ---
    void open();
    void close(); // cancels a pending edit and drops every row
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // --- rows and the current record ---
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int currentRow() const { return m_cur; } // -1 when there is no row
    // Moving posts a pending edit first; when that post is refused the cursor stays.
    bool moveTo(int row);
    bool first();
    bool last();
    bool next(); // at the last row sets eof() and stays
    bool prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Moves to the first row whose field equals value (strings without regard to case).
    bool locate(const QString &fieldName, const QVariant &value);
    int find(const QString &fieldName, const QVariant &value, int fromRow = 0) const;

    // --- reading ---
    // The current record (its edit buffer while it is edited).
    QVariant value(const QString &fieldName) const;
    QVariant value(int fieldIndex) const;
    // Any row (the current row shows its edit buffer while it is edited).
    QVariant value(int row, const QString &fieldName) const;
    QVariant value(int row, int fieldIndex) const;
    bool isNull(const QString &fieldName) const { return !value(fieldName).isValid(); }
    // The stored value before the edit began (Null while inserting).
    QVariant oldValue(const QString &fieldName) const;
    qint64 recId() const;
    qint64 recId(int row) const;
    MemRecord record(int row) const;
    MemRecord currentRecord() const;
    // The text the user sees: the field's get-text, else the default text for its type.
    QString displayText(int row, int fieldIndex) const;
    QString displayText(int row, const QString &fieldName) const;
    // Default text of a value of a type: numbers in Italian form (general float "1234,5",
    // currency "€ 1.234,50"), dates "dd/MM/yyyy", Booleans "True"/"False", Null "".
    static QString defaultText(FieldType type, const QVariant &value);
    // Sum of a numeric field over the rows (Nulls skipped); Currency sums are kept to four decimals.
    double sum(const QString &fieldName) const;

    // --- changing ---
    bool append(); // new record at the end (in Insert state)
    bool insert(); // new record before the current row
    bool edit();   // the current record
    // Sets a field of the record being edited or inserted. A value the field cannot take
    // (wrong type, out of range) is refused and false returned. Strings are cut to the size.
    bool setValue(const QString &fieldName, const QVariant &value);
    bool setValue(int fieldIndex, const QVariant &value);
    bool post(); // false when the before-post hook refuses (the record stays in edit)
    void cancel();
    bool remove(); // deletes the current record (cancels an insert)
    // append + values + post, in one step.
    bool appendRecord(const QVariantMap &values);
    bool isModified() const { return m_modified; }

    // --- hooks, as the forms' data events ---
    std::function<void(MemTable &)> afterInsert; // new record ready, defaults applied
    std::function<bool(MemTable &)> beforePost;  // false refuses the post
    std::function<void(MemTable &)> afterPost;
    std::function<bool(MemTable &)> beforeDelete; // false keeps the record

    // --- filter and order ---
    void setFilter(std::function<bool(const MemRecord &)> accept);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    // Keeps the rows ordered by a field (empty: insertion order); equal keys keep insertion order.
    void setSortedField(const QString &fieldName, Qt::SortOrder order = Qt::AscendingOrder);
    QString sortedField() const;

    // --- bound controls ---
    // While disabled the table tells its views nothing; enabling resets them once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

signals:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row);
    void aboutToReset();
    void resetDone();
    void currentRowChanged(int row);

private:
    friend class MemRecord;
    using Rec = memtable_detail::Rec;
    const Rec *recAt(int row) const;
    QVariant recValue(const Rec &rec, int fieldIndex) const;
    bool normalize(const MemField &f, const QVariant &in, QVariant &out) const;
    bool accepts(const Rec &rec) const;
    bool lessThan(const Rec *a, const Rec *b) const;
    int sortedPosition(const Rec *rec) const;
    void rebuildView();
    bool leaveEditing();
    bool startNew(bool atEnd);
    void setCurrent(int row);
    int fieldOrWarn(const QString &name) const;
    bool notifying();
    // Runs a change that replaces what the views show, telling them before and after.
    void resetting(const std::function<void()> &change);

    std::deque<MemField> m_fields;
    QHash<QString, int> m_names;              // lower-case name -> index
    std::vector<std::unique_ptr<Rec>> m_rows; // insertion order
    std::vector<Rec *> m_view;                // rows as seen (filtered, sorted)
    std::unique_ptr<Rec> m_buffer;            // record being edited or inserted
    State m_state = State::Inactive;
    bool m_appending = false;
    bool m_modified = false;
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;
    qint64 m_lastRecId = 0;
    std::function<bool(const MemRecord &)> m_filter;
    bool m_filtered = false;
    int m_sortField = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_disabled = 0;
    bool m_dirty = false;
};
