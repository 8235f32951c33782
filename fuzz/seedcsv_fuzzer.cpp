// The seed CSV import of the reference databases: any file either adds all its rows to the
// table or throws DatabaseError; a file taken adds one row per data line.
#include "FuzzSupport.h"
#include "data/DatabaseError.h"
#include "data/SeedImport.h"
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
TableDef table()
{
    return TableDef{QStringLiteral("prova"),
                    {{QStringLiteral("codice"), FieldType::String, 4, true},
                     {QStringLiteral("nome"), FieldType::String},
                     {QStringLiteral("numero"), FieldType::Integer},
                     {QStringLiteral("breve"), FieldType::SmallInt},
                     {QStringLiteral("importo"), FieldType::Currency},
                     {QStringLiteral("valore"), FieldType::Float},
                     {QStringLiteral("attivo"), FieldType::Boolean},
                     {QStringLiteral("dal"), FieldType::Date},
                     {QStringLiteral("quando"), FieldType::DateTime}},
                    {}};
}

int rowCount(QSqlDatabase &db)
{
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM prova"), db);
    fuzz::check(q.next());
    return q.value(0).toInt();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv); // the SQL driver plugin needs the application object
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    fuzz::check(db.open());
    QSqlQuery q(db);
    fuzz::check(q.exec(CreateTableSql(table())));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QSqlDatabase db = QSqlDatabase::database();
    const QString path = fuzz::writeInput(fuzz::bytes(data, size), ".csv");
    fuzz::check(db.transaction());
    try {
        ImportCsv(db, table(), path);
        const int rows = int(ParseCsv(QString::fromUtf8(fuzz::bytes(data, size)), path).size());
        fuzz::check(rowCount(db) == rows - 1);
    } catch (const DatabaseError &e) {
        fuzz::check(!e.message().isEmpty());
    }
    fuzz::check(db.rollback());
    return 0;
}
