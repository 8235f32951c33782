#pragma once
#include "core/FieldType.h"
#include <QList>
#include <QString>
#include <functional>

class QSqlDatabase;

// In the reference databases dates are stored as "yyyy-MM-dd" texts, date-times as
// "yyyy-MM-ddTHH:mm:ss", booleans as 0/1, money as a real number.

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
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
