#pragma once
#include <QDate>
#include <QObject>
#include <QVariant>

class SqlDatabase;
class SqlTable;
class SqlTableModel;

// The monthly ISTAT variations of idb.sqlite: table "istat" with "data" (first day of the
// month, the key by use) and "variazione" (per cent, may be Null). A missing file is
// created empty. Created closed; the database opens on first need.
class Tdmi : public QObject {
    Q_OBJECT
public:
    explicit Tdmi(QObject *owner = nullptr);
    ~Tdmi() override;

    SqlDatabase *ADOConnection1;
    SqlTable *tblIstat;     // rows in ascending date order
    SqlTableModel *dsIstat; // list source of the index lookups

    // Connects and makes the table active; later calls do nothing. Throws DatabaseError.
    void OpenDatabase();
    bool isOpen() const;
    // For handlers: OpenDatabase, showing a failure as an error message; false when not open.
    bool OpenDatabaseOrReport();

    // Display text of a month: "1,2% - GENNAIO 2020"; "" when the variation is Null.
    static QString tblIstatdataGetText(const QVariant &data, const QVariant &variazione);
    QString monthText(int row) const;
    // The variation of a month, or an invalid QVariant when the month is missing or Null.
    QVariant variationOf(const QDate &month) const;
    // The newest month, or an invalid date.
    QDate newestMonth() const;
};

extern Tdmi *dmi;

// The index database: idb.sqlite with its one table.
struct DatabaseDef;
DatabaseDef IdbDefinition();
