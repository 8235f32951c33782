#include "data/AdbSchema.h"
#include "data/DatabaseError.h"
#include "data/SeedImport.h"
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
void seedAdb(QSqlDatabase &db, const QString &seedDir, const QList<TableDef> &tables)
{
    bool haveProvs = false;
    for (const TableDef &t : tables) {
        const QString csv = seedDir + t.name + QStringLiteral(".csv");
        const bool required = t.name == QLatin1String("comuni") || t.name == QLatin1String("stati");
        if (!QFileInfo::exists(csv)) {
            if (required)
                throw DatabaseError(QStringLiteral("manca il file \"%1\"").arg(QDir::toNativeSeparators(csv)));
            continue;
        }
        ImportCsv(db, t, csv);
        haveProvs = haveProvs || t.name == QLatin1String("provs");
    }
    if (!haveProvs) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("INSERT INTO provs (sigla) SELECT DISTINCT prov FROM comuni "
                                   "WHERE al IS NULL AND prov IS NOT NULL AND prov <> '' ORDER BY prov")))
            throw DatabaseError(q.lastError().text());
    }
}
} // namespace

DatabaseDef AdbDefinition()
{
    using T = FieldType;
    DatabaseDef def;
    def.fileName = QStringLiteral("adb.sqlite");
    def.tables = {
        {QStringLiteral("comuni"),
         {{"comune", T::String},
          {"prov", T::String},
          {"cap", T::String},
          {"cf", T::String},
          {"dal", T::Date},
          {"al", T::Date}},
         QStringLiteral("comune")},
        {QStringLiteral("stati"),
         {{"codice", T::String}, {"stato", T::String}, {"iso", T::String}, {"dal", T::Date}, {"al", T::Date}},
         {}},
        {QStringLiteral("provs"), {{"sigla", T::String}}, {}},
        {QStringLiteral("banche"), {{"abi", T::String}, {"nome", T::String}}, {}},
        {QStringLiteral("agenzie"),
         {{"abi", T::String},
          {"cab", T::String},
          {"indirizzo", T::String},
          {"cap", T::String},
          {"citta", T::String},
          {"pr", T::String}},
         {}},
        {QStringLiteral("uffiva"), {{"codice", T::String}, {"nome", T::String}, {"prov", T::String}}, {}},
        {QStringLiteral("codeuffici"),
         {{"code", T::String, 5, true},
          {"descrizione", T::String, 25},
          {"indirizzo", T::String},
          {"cap", T::String},
          {"citta", T::String},
          {"prov", T::String}},
         {}},
    };
    const QList<TableDef> tables = def.tables;
    def.seed = [tables](QSqlDatabase &db, const QString &seedDir) { seedAdb(db, seedDir, tables); };
    return def;
}
