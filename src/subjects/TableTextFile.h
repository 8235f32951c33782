#pragma once
#include "platform/MemTable.h"
#include <QString>
#include <QStringList>
#include <QVariant>

// Row-table text files: the rows of an in-memory table as ';'-separated text, Windows-1252,
// CR LF after every line, no quoting. Line 1 names the stored fields in field order
// (calculated ones, RecId among them, are never written); then one line per row in the
// table's current order, each value as its edit text under Italian settings (texts as they
// are, integers in decimal, floats with up to 15 significant digits and ",", currency fixed
// with two decimals and no thousands separator, "True"/"False", dates "dd/MM/yyyy"; a null
// value an empty piece).

// The edit text of a value of a field type.
QString TableEditText(FieldType type, const QVariant &value);
// Reads a piece as the field's text input; false when the field refuses it.
bool TableParseText(FieldType type, const QString &text, QVariant &value);
// Cuts a line at each ';' (pieces not trimmed); a trailing ';' adds no piece.
QStringList SplitTablePieces(const QString &line);

// The lines of the file for the table.
QStringList TableToLines(const MemTable &table);
// The first text value that would break the file (a ';' or a line break), by row (0-based)
// and field; false when there is none.
bool FindUnsafeTableText(const MemTable &table, int &row, QString &field);
// Appends the file's rows to the (open) table and makes the first row current. Stops with
// false at an unreadable file, the first piece a field refuses, or the first line with more
// pieces than the header has columns; rows read before stay (so a file is read into a
// scratch table, below).
bool ReadTableLines(MemTable &table, const QStringList &lines);

// Writes the table to the file; the error text to show, or "" when it was written.
QString SaveTableFile(MemTable &table, const QString &file);

// Loading a file never costs the rows a table has: the file is read whole into a scratch
// table first, and only a file read without error (and not too long) replaces the rows.
enum class TableFileLoad { Loaded, Unreadable, TooLarge, BadContent, TooManyRows };
// Reads the file into rows, made here as an open table with the stored fields of like
// (names, types, sizes and limits); at most maxRows rows (-1: any number). like is not touched.
TableFileLoad ReadTableFileRows(const MemTable &like, const QString &file, MemTable &rows, int maxRows = -1);
// Replaces the table's rows with those of rows (fields matched by name) and makes the first row
// current, with the bound controls suspended meanwhile. When the table refuses a row it gets its
// own rows back and false is returned.
bool ReplaceTableRows(MemTable &table, const MemTable &rows);
// The message for a load that failed as Unreadable, BadContent or TooLarge.
QString TableLoadErrorText(TableFileLoad outcome, const QString &file);
// Replaces the table's rows with the file's; the error text to show, or "" when it was read.
// On an error the table keeps its rows.
QString LoadTableFile(MemTable &table, const QString &file);
