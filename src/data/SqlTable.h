#pragma once
#include "data/TableSchema.h"
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class SqlDatabase;
class SqlTableModel;

// One table of a reference database, loaded whole into memory, with a current record.
// Fields: "id" (the key, read-only) first, then the stored fields of the definition, then
// the calculated ones. Null is an invalid QVariant; text fields hold QString, integer
// fields qlonglong, float fields double, date fields QDate, date-time fields QDateTime.
//
// Searches are exact and case-sensitive and use a hash index per searched field (or pair of
// fields), built at the first search and kept up to date by post and remove.
// Moving to another record, or searching, first posts a pending change (or cancels an
// untouched one), as leaving a row in a grid does.
// Errors of the database (open, read, write) throw DatabaseError naming the file; the
// table then keeps its rows and state as they were.
class SqlTable : public QObject {
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };
    using CalcFunction = std::function<QVariant(const SqlTable &table, int row)>;

    SqlTable(SqlDatabase *database, const QString &tableName, QObject *parent = nullptr);
    ~SqlTable() override;

    SqlDatabase *database() const { return m_db; }
    const QString &tableName() const { return m_def.name; }

    // A read-only field computed from the others of its row (size > 0 cuts the text).
    void addCalculatedField(const QString &name, CalcFunction function, int size = 0);

    int fieldCount() const { return m_fields.size(); }
    QString fieldName(int field) const;
    int fieldIndex(const QString &name) const; // -1 when there is no such field
    FieldType fieldType(int field) const;
    int fieldSize(int field) const;
    bool isCalculated(int field) const;
    bool isReadOnly(int field) const; // the key and calculated fields

    // Loads every row, opening the database when needed; does nothing when active.
    void open();
    // Drops the rows; a pending change is lost.
    void close();
    // Reads the rows again (e.g. after a rolled-back transaction), staying on the same key
    // when it is still there. A pending change is lost.
    void reload();
    bool isActive() const { return m_state != Inactive; }
    State state() const { return m_state; }

    int recordCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_current; } // -1 when there is no row
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void last() { setCurrentRow(recordCount() - 1); }
    void next();
    void prior();
    bool eof() const { return m_eof; } // next() found no further row (or no rows)

    // The current record (the edit buffer while editing).
    QVariant value(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int field) const;

    // Moves to the first row (in row order) whose fields equal the values; false when none.
    bool locate(const QString &field, const QVariant &value);
    bool locate(const QString &field1, const QVariant &value1, const QString &field2, const QVariant &value2);
    // Every row matching, in row order, without moving.
    QList<int> findRows(const QString &field, const QVariant &value) const;
    QList<int> findRows(const QString &field1, const QVariant &value1, const QString &field2,
                        const QVariant &value2) const;

    // Editing the current record: edit, or append a new empty record at the end (insert is
    // the same); setValue (starts editing when browsing); post writes; cancel drops.
    void edit();
    void append();
    void insert() { append(); }
    void setValue(const QString &field, const QVariant &value);
    void setValue(int field, const QVariant &value);
    bool isModified() const { return m_modified; }
    void post();
    void cancel();
    // Deletes the current record (cancels a new one).
    void remove();
    // Posts a pending change, or cancels one that changed nothing.
    void checkBrowseMode();

    // Changes whenever the stored rows change (loaded, posted, removed), so a caller's own
    // index over them knows when to rebuild.
    quint64 rowsVersion() const { return m_rowsVersion; }

    // The one model of this table that grids and lookups share.
    SqlTableModel *model() const { return m_model; }

signals:
    void currentRowChanged(int row);
    void stateChanged(SqlTable::State state);

private:
    struct Field {
        QString name;
        FieldType type = FieldType::String;
        int size = 0;
        CalcFunction calc;
    };
    struct Index {
        QList<int> fields;
        QHash<QString, QList<int>> rows;
    };

    void requireActive() const;
    void setState(State state);
    void moveTo(int row);
    QVariant storedValue(int row, int field) const;
    QVariant coerce(int field, const QVariant &value) const;
    QString keyOfRow(const QList<int> &fields, const QVector<QVariant> &row) const;
    QString keyOfValues(const QList<int> &fields, const QVariantList &values) const;
    Index &index(const QList<int> &fields) const;
    QList<int> find(const QStringList &fields, const QVariantList &values) const;
    bool locateRows(const QStringList &fields, const QVariantList &values);
    void indexRemove(int row);
    void indexAdd(int row);
    void dropIndexes() const;

    SqlDatabase *m_db;
    TableDef m_def;
    QList<Field> m_fields;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_buffer;
    State m_state = Inactive;
    int m_current = -1;
    int m_rowBeforeInsert = -1;
    bool m_modified = false;
    bool m_eof = true;
    mutable QHash<QString, std::shared_ptr<Index>> m_indexes;
    quint64 m_rowsVersion = 0;
    SqlTableModel *m_model;
};
