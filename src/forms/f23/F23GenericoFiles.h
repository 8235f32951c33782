#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class MemTable;
class QObject;

// The stored tables of the "F23 generico" page and its part files.

// The F23 has seven amount rows.
inline constexpr int kF23RowCount = 7;

// Box 8 ("taba": id string 3, desc string 50) and box 9 ("tabB": id string 2, desc string
// 100), open with their rows; the last row of each, id " ", leaves the box blank.
MemTable *CreateF23TabA(QObject *parent);
MemTable *CreateF23TabB(QObject *parent);
// The amount rows "dxf23": codice string 5, desc string 50, importo currency, dest string 20;
// closed until SeedF23Rows.
MemTable *CreateF23Rows(QObject *parent);
// Opens the rows when closed and gives them seven rows with an empty codice when they have
// none; true when rows were added.
bool SeedF23Rows(MemTable &rows);

// "*.f23imp": the rows as a row-table text file. The error text to show, or "" when done.
QString SaveF23RowsFile(MemTable &rows, const QString &file);
// Reads the whole file before it replaces the rows, so a bad file, or one of more than seven
// rows, leaves them as they were; fewer rows are made up to seven empty ones, so every row of
// the form stays reachable in the grid.
QString LoadF23RowsFile(MemTable &rows, const QString &file);

// Property-store files: INI text with the section "Main" (Version=1) and one section per
// stored control, named like it, holding its listed properties. Values are written quoted,
// so blanks at their ends survive.

// "*.conto": the Text of cxf23gabi, cxf23gcab and cxf23gcc.
struct F23Account {
    QString abi, cab, cc;
};
QString SaveF23Account(const QString &file, const F23Account &account);
// Only the values the file holds change.
QString LoadF23Account(const QString &file, F23Account &account);

// "*.f23dv": the payment data of boxes 6, 8, 9 and 10: the office's key (cxF23g6), the keys
// of box 8 (cxF23g8) and box 9 (cxF23g9), the year (cxF23gAnno) and number (cxF23gNumero).
struct F23PaymentData {
    QVariant office; // null: none chosen
    QString contenzioso = QStringLiteral(" ");
    QString causale = QStringLiteral(" ");
    QString year, number;
};
QString SaveF23PaymentData(const QString &file, const F23PaymentData &data);
// The keys of boxes 8 and 9 must be ids of taba and tabB; a file naming another key is
// refused whole. Only the values the file holds change.
QString LoadF23PaymentData(const QString &file, F23PaymentData &data, const MemTable &tabA, const MemTable &tabB);

// The message of a part file that cannot be loaded (a failed save gives FileSaveErrorText).
QString F23LoadError(const QString &file);
