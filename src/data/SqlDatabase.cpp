/*
 * Opens one SQLite file under a connection name of its own and hands out that connection. open()
 * builds a missing file through createFromSeed, connects, then lets checkStructure compare the
 * file with the definition; when that check throws, the connection is closed again. Callers fetch
 * the connection by name through connection() rather than keep a handle, since Qt wants no handle
 * or query left when close() removes it. The transaction methods wrap Qt's and turn a failed begin
 * or commit into a DatabaseError.
 */
#include "data/SqlDatabase.h"
#include "core/AppPaths.h"
#include "data/DatabaseError.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace {
// Two objects on the same file still get different connection names; Qt would replace the first
// connection if the same name were added twice.
std::atomic<int> g_connectionCounter{0};

QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

// SQLite has no date or boolean storage of its own: dates are kept as text and booleans as whole
// numbers.
QString sqlType(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Boolean:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
    case FieldType::Currency:
        return QStringLiteral("REAL");
    case FieldType::String:
    case FieldType::Date:
    case FieldType::DateTime:
        break;
    }
    return QStringLiteral("TEXT");
}

QString nativePath(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }
} // namespace

// The id column is added here, so the definition's fields must not contain it. With AUTOINCREMENT,
// SQLite does not hand out the id of a deleted row again.
QString CreateTableSql(const TableDef &table)
{
    QStringList columns{QStringLiteral("\"id\" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const FieldDef &f : table.fields) {
        QString c = quoted(f.name) + QLatin1Char(' ') + sqlType(f.type);
        if (f.unique)
            c += QStringLiteral(" UNIQUE");
        columns << c;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QStringLiteral(", ")));
}

QString SeedDir()
{
    const QString own = ProgramDir() + QStringLiteral("seed/");
    if (QFileInfo(own).isDir())
        return own;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/seed/");
}

SqlDatabase::SqlDatabase(DatabaseDef definition, QObject *parent) : QObject(parent), m_def(std::move(definition))
{
    m_connectionName = QStringLiteral("pluvex-%1-%2").arg(m_def.fileName).arg(++g_connectionCounter);
}

SqlDatabase::~SqlDatabase() { close(); }

const TableDef *SqlDatabase::tableDef(const QString &name) const
{
    for (const TableDef &t : m_def.tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

// Once open, the path stays the one the file was opened with.
QString SqlDatabase::filePath() const { return m_open ? m_path : ProgramDir() + m_def.fileName; }

QString SqlDatabase::displayPath() const { return nativePath(filePath()); }

QString SqlDatabase::errorText(const QString &what, const QSqlError &error) const
{
    QString text = QStringLiteral("%1 del database \"%2\"").arg(what, displayPath());
    // The database's own text is preferred and the general text is the fallback; with neither, the
    // message ends after the file name.
    const QString reason = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!reason.trimmed().isEmpty())
        text += QStringLiteral(":\r\n") + reason.trimmed();
    return text;
}

// The false keeps Qt from opening the connection by itself; that is left to open().
QSqlDatabase SqlDatabase::connection() const { return QSqlDatabase::database(m_connectionName, false); }

void SqlDatabase::open()
{
    if (m_open)
        return;
    m_path = ProgramDir() + m_def.fileName;
    if (!QFileInfo::exists(m_path))
        createFromSeed(m_path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        // mode=rw: never create an empty file in place of one that went missing meanwhile.
        QUrl uri = QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath());
        uri.setQuery(QStringLiteral("mode=rw"));
        // Fully encoded, so that a # or ? in a folder name is not read as URI syntax.
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!db.open()) {
            // The error is copied first and the handle then emptied, because removeDatabase
            // expects that no handle to the connection is alive.
            const QSqlError e = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DatabaseError(QStringLiteral("Impossibile aprire il database \"%1\":\r\n%2")
                                    .arg(nativePath(m_path), e.text().trimmed()));
        }
    }
    // Set before the check, so that filePath() gives the opened file to its messages.
    m_open = true;
    try {
        checkStructure();
    } catch (...) {
        close();
        throw;
    }
}

// Asks only that the definition's tables and fields exist: extra ones are accepted, and column
// types and UNIQUE are not compared. Names must match in letter case too.
void SqlDatabase::checkStructure()
{
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // SQLite reads the file only now: a damaged file or one that is no database fails here.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        throw DatabaseError(
            QStringLiteral("Impossibile aprire il database \"%1\": il file è danneggiato o non è un database.\r\n%2")
                .arg(displayPath(), q.lastError().databaseText().trimmed()));
    QSet<QString> tables;
    while (q.next())
        tables.insert(q.value(0).toString());
    for (const TableDef &t : m_def.tables) {
        if (!tables.contains(t.name))
            throw DatabaseError(QStringLiteral("Impossibile aprire il database \"%1\": manca la tabella \"%2\".")
                                    .arg(displayPath(), t.name));
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(t.name))))
            throw DatabaseError(
                errorText(QStringLiteral("Impossibile leggere la tabella \"%1\"").arg(t.name), info.lastError()));
        QSet<QString> columns;
        // Column 1 of table_info is the field name.
        while (info.next())
            columns.insert(info.value(1).toString());
        QStringList wanted{QStringLiteral("id")};
        for (const FieldDef &f : t.fields)
            wanted << f.name;
        for (const QString &c : wanted)
            if (!columns.contains(c))
                throw DatabaseError(
                    QStringLiteral("Impossibile aprire il database \"%1\": manca il campo \"%2\" della tabella \"%3\".")
                        .arg(displayPath(), c, t.name));
    }
}

// Tables and seed rows are written in one transaction on a separate connection. A DatabaseError is
// held as text in failure, so that the connection can be closed and the temporary file removed
// before a new error naming the target path is thrown.
void SqlDatabase::createFromSeed(const QString &path)
{
    // Built under a temporary name and renamed at the end, so a failure never leaves a
    // half-filled database behind.
    const QString temp = path + QStringLiteral(".new");
    const QString name = m_connectionName + QStringLiteral("-create");
    // Tables left in the file by an interrupted run would make CREATE TABLE fail.
    QFile::remove(temp);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        try {
            if (!db.open())
                throw DatabaseError(db.lastError().text().trimmed());
            QSqlQuery q(db);
            if (!db.transaction())
                throw DatabaseError(db.lastError().text().trimmed());
            for (const TableDef &t : m_def.tables)
                if (!q.exec(CreateTableSql(t)))
                    throw DatabaseError(q.lastError().text().trimmed());
            if (m_def.seed)
                m_def.seed(db, SeedDir());
            if (!db.commit())
                throw DatabaseError(db.lastError().text().trimmed());
        } catch (const DatabaseError &e) {
            failure = e.message();
            db.rollback();
        }
        db.close();
    }
    // db and q ended with the block above, as removeDatabase requires.
    QSqlDatabase::removeDatabase(name);
    // QFile::rename does not overwrite. If the target has appeared meanwhile, the failed rename is
    // no error: that file is kept and the temporary one deleted.
    if (failure.isEmpty() && !QFile::rename(temp, path) && !QFileInfo::exists(path))
        failure = QStringLiteral("il file non può essere scritto");
    QFile::remove(temp);
    if (!failure.isEmpty())
        throw DatabaseError(
            QStringLiteral("Impossibile creare il database \"%1\":\r\n%2").arg(nativePath(path), failure));
}

// Does nothing when there is no connection, so it can be called twice or before open(), and the
// destructor can call it in any state.
void SqlDatabase::close()
{
    if (!m_open && !QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The handle lives only in this block, so it is gone when the connection is removed.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_open = false;
}

void SqlDatabase::beginTransaction()
{
    QSqlDatabase db = connection();
    if (!db.transaction())
        throw DatabaseError(errorText(QStringLiteral("Impossibile iniziare una transazione"), db.lastError()));
}

void SqlDatabase::commit()
{
    QSqlDatabase db = connection();
    if (!db.commit())
        throw DatabaseError(errorText(QStringLiteral("Impossibile confermare le modifiche"), db.lastError()));
}

// Unlike commit(), a failure here is not reported.
void SqlDatabase::rollback()
{
    QSqlDatabase db = connection();
    db.rollback();
}
