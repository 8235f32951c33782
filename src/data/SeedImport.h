#pragma once
#include "data/TableSchema.h"
#include <QList>
#include <QStringList>

class QSqlDatabase;

// Parses CSV text (RFC 4180: "," separated, fields with "," '"' or line breaks quoted, '"'
// doubled inside quotes; LF or CR LF). Throws DatabaseError naming sourceName on an
// unterminated quote.
QList<QStringList> ParseCsv(const QString &text, const QString &sourceName);

// Adds the rows of a UTF-8 CSV file to a table: the header line names the fields (any
// order, every one a field of the table); an empty value is Null. Throws DatabaseError
// naming the file on a missing file, an unknown column or a value of the wrong kind.
void ImportCsv(QSqlDatabase &db, const TableDef &table, const QString &csvPath);
