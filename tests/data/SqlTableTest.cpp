/*
 * Runs SqlTable against a small SQLite file through opening, searching, editing, sharing a model
 * and failing. A DatabaseDef describes the tables and carries a seed callback, SqlDatabase owns
 * the connection, and each SqlTable opened on it holds a current row and a Browse, Edit or Insert
 * state. Several tests check the same change at more than one level: in the table, in its model's
 * signals and in the file on disk. The failure tests damage the file or the seed first, then look
 * at the error text and at what is left behind.
 */
#include "data/SqlTable.h"
#include "core/AppPaths.h"
#include "data/DatabaseError.h"
#include "data/SqlDatabase.h"
#include "data/SqlTableModel.h"
#include "support/TestSupportCore.h"
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
// A small database of the same make as the reference ones: a monthly index (dates, a
// float that may be Null) and offices with a unique code of at most 5 characters.
DatabaseDef testDefinition(bool withSeed = true)
{
    DatabaseDef def;
    def.fileName = QStringLiteral("test.sqlite");
    def.tables = {
        {QStringLiteral("istat"),
         {{"data", FieldType::Date}, {"variazione", FieldType::Float}},
         QStringLiteral("data")},
        {QStringLiteral("uffici"),
         {{"code", FieldType::String, 5, true}, {"nome", FieldType::String}, {"prov", FieldType::String}},
         {}},
    };
    // With false the seed stays unset, so a table opened with that definition can only show rows
    // already in the file.
    if (withSeed)
        def.seed = [](QSqlDatabase &db, const QString &) {
            QSqlQuery q(db);
            // February goes in before January, so row 0 holds 2020-01-01 only if the rows are
            // sorted by data. March has a Null variazione for the Null tests.
            q.exec("INSERT INTO istat (data, variazione) VALUES ('2020-02-01', 0.5), ('2020-01-01', 1.2), "
                   "('2020-03-01', NULL)");
            // "ROMA 1" occurs under both RM and LT, so nome alone does not single out a row. This
            // table has no order field; the tests count on TJA, TJB, F12 and XYZ being rows 0 to
            // 3.
            q.exec("INSERT INTO uffici (code, nome, prov) VALUES ('TJA', 'ROMA 1', 'RM'), ('TJB', 'ROMA 2', 'RM'), "
                   "('F12', 'MILANO', 'MI'), ('XYZ', 'ROMA 1', 'LT')");
        };
    return def;
}

// Must name the same file as def.fileName, because tests create, cut and look for the database at
// this path directly.
QString dbPath() { return test::programDir() + QStringLiteral("test.sqlite"); }

QString openError(SqlDatabase &db, SqlTable &table)
{
    // Returns the message of a failed open, having checked that neither table nor database stayed
    // open. An empty result means that open() succeeded, so callers must test the text they get.
    try {
        table.open();
    } catch (const DatabaseError &e) {
        EXPECT_FALSE(table.isActive());
        EXPECT_EQ(table.recordCount(), 0);
        EXPECT_FALSE(db.isOpen());
        return e.message();
    }
    return {};
}
} // namespace

TEST(SqlTable, CreatedFromSeedLoadsWholeInOrder)
{
    SqlDatabase db(testDefinition());
    SqlTable istat(&db, QStringLiteral("istat"));
    // Building the database and table objects does not touch the disk; the file appears only with
    // open().
    EXPECT_FALSE(QFile::exists(dbPath()));
    istat.open(); // opens the database, which is created from the seed
    EXPECT_TRUE(QFile::exists(dbPath()));
    EXPECT_FALSE(QFile::exists(dbPath() + ".new"));
    ASSERT_EQ(istat.recordCount(), 3);
    EXPECT_EQ(istat.currentRow(), 0);
    EXPECT_EQ(istat.value("data"), QVariant(QDate(2020, 1, 1))); // ordered by data
    EXPECT_EQ(istat.value("variazione").toDouble(), 1.2);
    EXPECT_FALSE(istat.value(2, "variazione").isValid()); // Null stays Null
    // The definition does not list id, yet it comes first, which shifts the declared fields up by
    // one.
    EXPECT_EQ(istat.fieldName(0), "id");
    EXPECT_TRUE(istat.isReadOnly(0));
}

TEST(SqlTable, LocateIsExactOnOneOrTwoFields)
{
    SqlDatabase db(testDefinition());
    SqlTable t(&db, QStringLiteral("uffici"));
    t.open();
    EXPECT_TRUE(t.locate("code", "F12"));
    EXPECT_EQ(t.value("nome").toString(), "MILANO");
    EXPECT_FALSE(t.locate("code", "f12")); // case-sensitive, and the record stays
    EXPECT_FALSE(t.locate("code", "F1"));
    EXPECT_FALSE(t.locate("code", "F12XYZ")); // longer than the field: never stored
    EXPECT_EQ(t.value("code").toString(), "F12");
    EXPECT_TRUE(t.locate("nome", "ROMA 1")); // first in row order
    EXPECT_EQ(t.value("code").toString(), "TJA");
    // "ROMA 1" matches rows 0 and 3; the second field rules out row 0 (RM) and leaves XYZ.
    EXPECT_TRUE(t.locate("nome", "ROMA 1", "prov", "LT"));
    EXPECT_EQ(t.value("code").toString(), "XYZ");
    // Both values exist, but in different rows: a match needs them together in one.
    EXPECT_FALSE(t.locate("nome", "ROMA 2", "prov", "LT"));
    EXPECT_EQ(t.findRows("nome", "ROMA 1").size(), 2);

    // A second table opened on the same SqlDatabase, while the first is still open.
    SqlTable istat(&db, QStringLiteral("istat"));
    istat.open();
    EXPECT_TRUE(istat.locate("data", QDate(2020, 2, 1)));
    EXPECT_EQ(istat.value("variazione").toDouble(), 0.5);
    EXPECT_TRUE(istat.locate("variazione", QVariant())); // Null finds the Null row
    EXPECT_EQ(istat.value("data").toDate(), QDate(2020, 3, 1));
    // Text that cannot be read as a date is a plain miss, not an exception.
    EXPECT_FALSE(istat.locate("data", "not a date"));
}

TEST(SqlTable, EditInsertPostCancelKeepTheIndexRight)
{
    SqlDatabase db(testDefinition());
    SqlTable t(&db, QStringLiteral("uffici"));
    t.open();
    ASSERT_TRUE(t.locate("code", "F12"));
    t.edit();
    t.setValue("code", "F13");
    EXPECT_EQ(t.state(), SqlTable::Edit);
    EXPECT_EQ(t.value("code").toString(), "F13"); // the edit buffer
    t.cancel();
    EXPECT_EQ(t.value("code").toString(), "F12");

    t.setValue("code", "F13"); // starts editing by itself
    t.post();
    EXPECT_EQ(t.state(), SqlTable::Browse);
    // After the post, the old code must be gone from the search index and the new one present, or
    // a search would land on a row that no longer has that code.
    EXPECT_FALSE(t.locate("code", "F12"));
    EXPECT_TRUE(t.locate("code", "F13"));

    t.append();
    EXPECT_EQ(t.state(), SqlTable::Insert);
    // The new row counts before it is posted: four seeded rows plus this one make 5.
    EXPECT_EQ(t.recordCount(), 5);
    t.setValue("code", "ABCDEFGH"); // cut to the field size
    t.setValue("nome", "NUOVO");
    EXPECT_FALSE(t.locate("code", "G00")); // searching posts the pending row first
    EXPECT_EQ(t.state(), SqlTable::Browse);
    // "ABCDEFGH" was cut to the five characters of the field, so the row is found as "ABCDE".
    EXPECT_TRUE(t.locate("code", "ABCDE"));
    // No id was set by hand; the row has one once it is posted.
    EXPECT_GT(t.value("id").toLongLong(), 0);

    t.append();
    t.cancel(); // an untouched or cancelled new row leaves nothing
    EXPECT_EQ(t.recordCount(), 5);
    t.append();
    t.first(); // leaving an untouched new row drops it
    EXPECT_EQ(t.recordCount(), 5);

    ASSERT_TRUE(t.locate("code", "TJB"));
    t.remove();
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_FALSE(t.locate("code", "TJB"));
    // TJB was row 1, so ABCDE moves from row 4 to row 3. An index that kept the old row numbers
    // would now point past the end.
    EXPECT_TRUE(t.locate("code", "ABCDE")); // rows after the removed one are still found

    // Everything reached the file.
    SqlDatabase again(testDefinition(false));
    // A separate connection with its own table reads the file, so none of these rows can come from
    // the memory of t.
    SqlTable t2(&again, QStringLiteral("uffici"));
    t2.open();
    EXPECT_EQ(t2.recordCount(), 4);
    EXPECT_TRUE(t2.locate("code", "F13"));
    EXPECT_TRUE(t2.locate("code", "ABCDE"));
    EXPECT_EQ(t2.value("nome").toString(), "NUOVO");
    EXPECT_FALSE(t2.locate("code", "TJB"));
}

TEST(SqlTable, RefusedPostKeepsTheRowBeingEdited)
{
    SqlDatabase db(testDefinition());
    SqlTable t(&db, QStringLiteral("uffici"));
    t.open();
    t.append();
    t.setValue("code", "TJA"); // the code is unique
    try {
        t.post();
        // Reached only if post() did not throw; FAIL then ends the test.
        FAIL() << "duplicate accepted";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("test.sqlite"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("già presente"))) << e.message().toStdString();
    }
    // The refused row stays in Insert with its buffer, so correcting the code and posting again is
    // enough. The count of 5 below shows that the failed try added no second row.
    EXPECT_EQ(t.state(), SqlTable::Insert);
    t.setValue("code", "TJC");
    t.post();
    EXPECT_EQ(t.recordCount(), 5);
    // id is read-only, and an unknown field name is an error too rather than an empty value.
    EXPECT_THROW(t.setValue("id", 3), DatabaseError);
    EXPECT_THROW(t.value("nessuno"), DatabaseError);
}

TEST(SqlTable, SharedModelFollowsAndEditsTheTable)
{
    SqlDatabase db(testDefinition());
    SqlTable t(&db, QStringLiteral("uffici"));
    // The callback gets the row to compute and reads that row, not the current one, since a grid
    // paints many rows without moving the table.
    t.addCalculatedField("desc", [](const SqlTable &tb, int row) {
        return tb.value(row, "nome").toString() + " - " + tb.value(row, "code").toString();
    });
    // The model can be taken before the table is open; it has no rows until then.
    SqlTableModel *m = t.model();
    EXPECT_EQ(m->rowCount(), 0);
    t.open();
    ASSERT_EQ(m->rowCount(), 4);
    const int code = m->fieldColumn("code");
    const int desc = m->fieldColumn("desc");
    EXPECT_EQ(m->headerData(code, Qt::Horizontal).toString(), "code");
    EXPECT_EQ(m->data(m->index(2, desc)).toString(), "MILANO - F12");
    EXPECT_FALSE(m->flags(m->index(2, desc)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(2, code)) & Qt::ItemIsEditable);

    // A grid edit is posted at once.
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(m->setData(m->index(2, code), "F99"));
    EXPECT_EQ(t.state(), SqlTable::Browse);
    // Editing through the model also moves the table's current row to the edited one.
    EXPECT_EQ(t.currentRow(), 2);
    EXPECT_TRUE(t.locate("code", "F99"));
    // desc is not stored but follows from nome and code, so it must show the new code at once.
    EXPECT_EQ(m->data(m->index(2, desc)).toString(), "MILANO - F99");
    EXPECT_FALSE(changed.isEmpty());

    // A value the database refuses: a message, the row as it was, no exception.
    EXPECT_FALSE(m->setData(m->index(2, code), "TJA"));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(test::messages().shown[0].text.contains("test.sqlite"));
    EXPECT_EQ(t.state(), SqlTable::Browse);
    EXPECT_EQ(m->data(m->index(2, code)).toString(), "F99");

    QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
    t.append();
    // Attached views keep their row count from these signals, so append() must announce the row
    // before it is posted and cancel() must take it back.
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(m->rowCount(), 5);
    t.cancel();
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(m->rowCount(), 4);
    t.close();
    EXPECT_EQ(m->rowCount(), 0);
}

TEST(SqlTable, UnreadableDatabaseNamesTheFile)
{
    // Not a database at all.
    test::writeFile(dbPath(), QByteArray("this is no database, just text").repeated(200));
    {
        SqlDatabase db(testDefinition());
        SqlTable t(&db, QStringLiteral("istat"));
        const QString error = openError(db, t);
        // The path is compared with native separators, the form in which the message shows it.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(dbPath()))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("danneggiato"))) << error.toStdString();
    }
    // An empty file is a database without our tables: never taken as empty tables.
    test::writeFile(dbPath(), QByteArray());
    {
        SqlDatabase db(testDefinition());
        SqlTable t(&db, QStringLiteral("istat"));
        const QString error = openError(db, t);
        EXPECT_TRUE(error.contains(QStringLiteral("manca la tabella \"istat\""))) << error.toStdString();
    }
    // A database cut short.
    QFile::remove(dbPath());
    {
        DatabaseDef def = testDefinition();
        // 3000 rows of 200 characters make over 600,000 characters, enough to pass the size check
        // below and spread the table over many pages. Cutting the file in half then loses pages of
        // data while its beginning stays intact.
        def.seed = [](QSqlDatabase &sql, const QString &) {
            QSqlQuery q(sql);
            q.prepare("INSERT INTO uffici (code, nome) VALUES (?, ?)");
            for (int i = 0; i < 3000; ++i) {
                q.addBindValue(QString::number(i));
                q.addBindValue(QString(200, QLatin1Char('x')));
                q.exec();
            }
        };
        // db goes out of scope at the closing brace, so the connection is gone before the file is
        // cut.
        SqlDatabase db(def);
        db.open();
    }
    QFile f(dbPath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 200000);
    f.resize(f.size() / 2);
    f.close();
    {
        SqlDatabase db(testDefinition());
        SqlTable t(&db, QStringLiteral("uffici"));
        QString error;
        // openError is not used here because it also expects the database to be closed. This test
        // asks only that the table is inactive and empty and that the message names the file.
        try {
            t.open();
        } catch (const DatabaseError &e) {
            error = e.message();
        }
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(dbPath()))) << error.toStdString();
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(t.recordCount(), 0);
    }
}

TEST(SqlTable, FailedSeedLeavesNoFile)
{
    DatabaseDef def = testDefinition();
    def.seed = [](QSqlDatabase &, const QString &) {
        // Stands for a seed that cannot find its source: the exception leaves the callback while
        // the database is being created.
        throw DatabaseError(QStringLiteral("manca il file \"seme.csv\""));
    };
    SqlDatabase db(def);
    SqlTable t(&db, QStringLiteral("istat"));
    const QString error = openError(db, t);
    // The message opens with the database that could not be created, and the seed's own text must
    // still be in it.
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Impossibile creare il database \"%1\"").arg(QDir::toNativeSeparators(dbPath()))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("seme.csv")));
    // A file left here would be found by the next open, which, as the empty-file case above shows,
    // does not seed it again.
    EXPECT_FALSE(QFile::exists(dbPath()));
    EXPECT_FALSE(QFile::exists(dbPath() + ".new"));
}

TEST(SqlTable, RolledBackTransactionIsUndoneByReload)
{
    SqlDatabase db(testDefinition());
    SqlTable t(&db, QStringLiteral("istat"));
    t.open();
    ASSERT_TRUE(t.locate("data", QDate(2020, 2, 1)));
    db.beginTransaction();
    t.append();
    t.setValue("data", QDate(2020, 4, 1));
    // The decimal comma must be understood: "0,7" is read back below as 0.7.
    t.setValue("variazione", "0,7"); // Italian or plain decimal text
    t.post();
    EXPECT_EQ(t.value("variazione").toDouble(), 0.7);
    // The appended row became the current one, so the table has to go back to February before
    // changing it.
    ASSERT_TRUE(t.locate("data", QDate(2020, 2, 1)));
    t.setValue("variazione", 9.9);
    t.post();
    db.rollback();
    // rollback() works on the database, and reload() reads the rows from it again: the count goes
    // from 4 back to 3 and February's 9.9 back to 0.5.
    t.reload();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.value("data").toDate(), QDate(2020, 2, 1)); // still on the same row
    EXPECT_EQ(t.value("variazione").toDouble(), 0.5);
    EXPECT_FALSE(t.locate("data", QDate(2020, 4, 1)));
}
