#pragma once
#include "data/TableSchema.h"
#include <QObject>
#include <QSqlDatabase>

class QSqlError;

// The folder of the shipped seed files: "seed/" in the program folder, or beside the
// executable when the program folder has none (tests run on a temporary program folder).
QString SeedDir();

// One SQLite database file in the program folder. Opening creates it from the seed when it
// is missing and checks that every table and field of the definition is there; a file that
// cannot be created, opened or read throws DatabaseError with a message naming it.
class SqlDatabase : public QObject {
    Q_OBJECT
public:
    explicit SqlDatabase(DatabaseDef definition, QObject *parent = nullptr);
    ~SqlDatabase() override;

    const DatabaseDef &definition() const { return m_def; }
    const TableDef *tableDef(const QString &name) const;

    // ProgramDir() + file name (the file that is open, once open).
    QString filePath() const;
    bool isOpen() const { return m_open; }
    void open();
    void close();
    QSqlDatabase connection() const;

    // Several writes as one unit (e.g. an import); throw DatabaseError. After a rollback, the
    // tables that posted inside the transaction must reload() to drop those rows.
    void beginTransaction();
    void commit();
    void rollback();

    // Message texts naming the file, for errors found by the tables.
    QString errorText(const QString &what, const QSqlError &error) const;
    QString displayPath() const;

private:
    void createFromSeed(const QString &path);
    void checkStructure();

    DatabaseDef m_def;
    QString m_connectionName;
    QString m_path;
    bool m_open = false;
};
