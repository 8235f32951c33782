#pragma once
#include <QList>
#include <QString>
#include <functional>

class QSqlDatabase;

// Column types of the reference databases. Dates are stored as "yyyy-MM-dd" texts,
// date-times as "yyyy-MM-ddTHH:mm:ss", booleans as 0/1.
enum class FieldType { Text, Integer, Float, Date, DateTime, Boolean };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;        // text: longest value kept (longer values are cut), 0 = any length
    bool unique = false; // the database refuses a second row with the same value
};

// One table. Every table also has the key "id" (integer, auto-increment), which is not
// listed in fields.
struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QString orderBy; // field the rows are loaded in order of; empty = in key order
};

// One database file beside the executable.
struct DatabaseDef {
    QString fileName; // "adb.sqlite"
    QList<TableDef> tables;
    // Fills a newly created database inside its creating transaction; may be empty (the
    // tables then start empty). Throws DatabaseError.
    std::function<void(QSqlDatabase &db, const QString &seedDir)> seed;
};

// "CREATE TABLE ..." for a table (names come from the definitions, never from input).
QString CreateTableSql(const TableDef &table);
