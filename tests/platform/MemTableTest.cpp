/*
 * Exercises an in-memory table that is worked through a cursor: fields are declared, open() makes
 * the table usable, append(), insert() or edit() starts a change, setValue() fills it, and post()
 * stores it or cancel() drops it. Hooks set on the table can prepare a new row, refuse a post or
 * refuse a delete. Two helpers read the rows as currently shown, so filter, sort order and insert
 * position appear in their results. A small tape fixture supplies a table with hooks already in
 * place and counts the corrections they notice.
 */
#include "platform/MemTable.h"
#include <QDate>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A table shaped like the calculator tape.
struct Tape {
    MemTable t;
    int warnings = 0;
    Tape()
    {
        t.addField("valore", FieldType::Float);
        t.addField("op", FieldType::String, 40);
        t.addField("nota", FieldType::String, 100);
        t.addField("mark", FieldType::Boolean);
        t.addField("valuta", FieldType::Boolean);
        t.addField("iop", FieldType::Integer);
        t.addField("modified", FieldType::Boolean);
        // Runs within append(), before the caller writes its values, so both flags start as false
        // instead of Null and a later setValue() still wins.
        t.afterInsert = [](MemTable &m) {
            m.setValue("valuta", false);
            m.setValue("modified", false);
        };
        // Compares the edited value with the one held before the edit while the row is still open,
        // so the flag is stored by the same post. The state test keeps appended rows out of the
        // count. The lambda holds the address of this Tape, so the object must stay where it was
        // built.
        t.beforePost = [this](MemTable &m) {
            if (m.state() == MemTable::State::Edit && m.value("valore") != m.oldValue("valore")) {
                m.setValue("modified", true);
                ++warnings;
            }
            // True lets the post go on; false would refuse it and leave the row in edit.
            return true;
        };
        t.open();
    }
    // Appends and posts one row; the operation text is the code with a space before it, so 2
    // becomes " 2". ASSERT_TRUE returns from this function alone, so the calling test carries on
    // after a failure here.
    void add(double v, int iop, bool currency = false)
    {
        ASSERT_TRUE(t.append());
        t.setValue("valore", v);
        t.setValue("op", QString(" %1").arg(iop));
        t.setValue("iop", iop);
        // Written only when true, since the after-insert hook has already put false here.
        if (currency)
            t.setValue("valuta", true);
        ASSERT_TRUE(t.post());
    }
};

// Gives record numbers in shown order, which need not be ascending: a row inserted before the
// second of three gives 1, 4, 2, 3.
QList<int> recIds(const MemTable &t)
{
    QList<int> ids;
    for (int r = 0; r < t.recordCount(); ++r)
        ids << int(t.recId(r));
    return ids;
}

// Goes through toString(), so a stored 1.0 reads "1" and a Null reads as an empty string.
QStringList column(const MemTable &t, const QString &field)
{
    QStringList v;
    for (int r = 0; r < t.recordCount(); ++r)
        v << t.value(r, field).toString();
    return v;
}

} // namespace

// Each case gets its own one-field table, so a value left by one case cannot affect the next.
TEST(MemTableTest, ValuesTakeTheFieldType)
{
    struct Case {
        FieldType type;
        QVariant in;
        QVariant stored; // invalid together with refused = false: stored as Null
        bool refused = false;
    };
    const QVariant null;
    // Refused inputs either do not parse as the type or do not fit it: 40000 is above the 16-bit
    // limit of 32767, and 5000000000 is above the 32-bit limit of 2147483647. Currency is rounded
    // to four decimals, so 1.23456 becomes 1.2346. An invalid date is stored as Null, while a text
    // naming an impossible day is refused.
    const Case cases[] = {
        {FieldType::String, QString("abcdef"), QString("abcd")}, // cut to the size (4)
        {FieldType::String, QString(""), QString("")},           // empty text is not Null
        {FieldType::String, 12, QString("12")},
        {FieldType::Integer, QString(" 42 "), 42},
        {FieldType::Integer, 2.5, 2}, // half to even
        {FieldType::Integer, 3.5, 4},
        {FieldType::Integer, QString("4x"), null, true},
        {FieldType::Integer, 5000000000.0, null, true},
        {FieldType::SmallInt, 40000, null, true},
        {FieldType::SmallInt, -3, -3},
        {FieldType::Float, QString("1.5"), 1.5},
        {FieldType::Float, QString("abc"), null, true},
        {FieldType::Float, true, null, true},
        {FieldType::Currency, 1.23456, 1.2346},
        {FieldType::Currency, QString("-7.5"), -7.5},
        {FieldType::Boolean, QString("TRUE"), true},
        {FieldType::Boolean, 0, false},
        {FieldType::Boolean, QString("si"), null, true},
        {FieldType::Date, QDate(2021, 3, 5), QDate(2021, 3, 5)},
        {FieldType::Date, QString("05/03/2021"), QDate(2021, 3, 5)},
        {FieldType::Date, 44260, QDate(2021, 3, 5)}, // day count since 30/12/1899
        {FieldType::Date, QDate(), null},
        {FieldType::Date, QString("31/02/2021"), null, true},
        {FieldType::DateTime, QDate(2021, 3, 5), QDateTime(QDate(2021, 3, 5), QTime(0, 0))},
        {FieldType::Float, null, null},
    };
    for (const Case &c : cases) {
        MemTable t;
        // The size 4 is passed for each type, but it matters to the String cases, where "abcdef"
        // is cut to "abcd".
        t.addField("f", c.type, 4);
        t.open();
        ASSERT_TRUE(t.append());
        // A value other than Null has to be there first, or a refusal could not be told from a
        // write that cleared the field. For a Date the 1 is a day count and gives 31/12/1899.
        // String is left out because it has no refused case.
        if (c.type != FieldType::String)
            t.setValue("f", c.type == FieldType::Boolean ? QVariant(true) : QVariant(1)); // something to keep
        const QVariant before = t.value("f");
        const bool ok = t.setValue("f", c.in);
        // Set before the checks so that a failure names the case that caused it.
        SCOPED_TRACE(QString("type %1 input %2").arg(int(c.type)).arg(c.in.toString()).toStdString());
        EXPECT_EQ(ok, !c.refused);
        if (c.refused) {
            EXPECT_EQ(t.value("f"), before) << "a refused value leaves the field as it was";
        } else {
            EXPECT_EQ(t.value("f"), c.stored);
            // QVariant equality converts between number types, so an int 2 equals a double 2.0;
            // comparing the type ids catches a value kept in the wrong type. For Null both sides
            // must be an invalid QVariant.
            EXPECT_EQ(t.value("f").typeId(), c.stored.typeId());
        }
    }
}

TEST(MemTableTest, RangeAndDefaultsOfFields)
{
    MemTable t;
    // The reference is used up before the next addField(), so the test does not rely on it staying
    // valid after more fields are added.
    MemField &anno = t.addField("anno", FieldType::Integer);
    anno.minValue = 1900;
    anno.maxValue = 2100;
    anno.defaultValue = 2024;
    t.addField("tipo", FieldType::String, 1).defaultValue = "F";
    t.addField("importo", FieldType::Currency);
    t.open();
    ASSERT_TRUE(t.append());
    // Defaults are filled in by append(), before a value is set; a field without one, such as
    // importo, starts as Null.
    EXPECT_EQ(t.value("tipo"), QVariant("F"));
    EXPECT_EQ(t.value("anno"), QVariant(2024));
    EXPECT_FALSE(t.isNull("tipo"));
    EXPECT_TRUE(t.isNull("importo"));
    // 1899 and 2101 lie just outside the range, while 2100 is accepted, so the upper limit is
    // inclusive.
    EXPECT_FALSE(t.setValue("anno", 1899));
    EXPECT_FALSE(t.setValue("anno", 2101));
    EXPECT_TRUE(t.setValue("anno", 2100));
    EXPECT_FALSE(t.setValue("RecId", 5)) << "the record number is the table's own";
    EXPECT_FALSE(t.setValue("nosuchfield", 1));
    EXPECT_TRUE(t.post());
    EXPECT_EQ(t.value(0, "ANNO"), QVariant(2100)) << "field names ignore case";
    // The year 2000 is within the range, so the refusal comes from the state: post() has ended the
    // edit.
    EXPECT_FALSE(t.setValue("anno", 2000)) << "a record is changed only in edit";
}

TEST(MemTableTest, HooksSeeNewRowsAndTheValueBeforeTheEdit)
{
    Tape tape;
    tape.add(100, 2);
    tape.add(50, 1, true);
    // The operation code 0 marks this row for the before-delete hook set further down.
    tape.add(150, 0);
    EXPECT_EQ(recIds(tape.t), QList<int>({1, 2, 3}));
    EXPECT_EQ(tape.t.value(1, "valuta"), QVariant(true)) << "the appending step writes after the after-insert hook";
    EXPECT_EQ(tape.t.value(0, "valuta"), QVariant(false));
    EXPECT_EQ(tape.warnings, 0) << "new rows are not corrections";

    // Same value: no flag; another value: flagged and warned once.
    ASSERT_TRUE(tape.t.moveTo(0));
    ASSERT_TRUE(tape.t.edit());
    // Writing the same number makes old and new value equal in the before-post hook, so modified
    // stays false.
    tape.t.setValue("valore", 100.0);
    ASSERT_TRUE(tape.t.post());
    EXPECT_EQ(tape.t.value(0, "modified"), QVariant(false));
    // No move is needed, because post() leaves the cursor on the row it stored.
    ASSERT_TRUE(tape.t.edit());
    tape.t.setValue("valore", 200.0);
    EXPECT_EQ(tape.t.oldValue("valore"), QVariant(100.0));
    EXPECT_EQ(tape.t.value(0, "valore"), QVariant(200.0)) << "the row shows its edit buffer";
    ASSERT_TRUE(tape.t.post());
    EXPECT_EQ(tape.t.value(0, "modified"), QVariant(true));
    EXPECT_EQ(tape.warnings, 1);

    // A refused post keeps the record in edit with its new value; cancel restores it.
    tape.t.beforePost = [](MemTable &) { return false; };
    ASSERT_TRUE(tape.t.moveTo(2));
    ASSERT_TRUE(tape.t.edit());
    tape.t.setValue("valore", 1.0);
    EXPECT_FALSE(tape.t.post());
    EXPECT_EQ(tape.t.state(), MemTable::State::Edit);
    EXPECT_FALSE(tape.t.moveTo(0)) << "moving posts first, and the post is refused";
    EXPECT_EQ(tape.t.currentRow(), 2);
    tape.t.cancel();
    // 150 is the value given when the row was added; the refused post has not written the 1.0 into
    // the record.
    EXPECT_EQ(tape.t.value(2, "valore"), QVariant(150.0));
    EXPECT_EQ(tape.t.state(), MemTable::State::Browse);

    // After-post and before-delete.
    int posted = 0;
    // Clearing the hook lets posts through again; otherwise the add() below would fail.
    tape.t.beforePost = nullptr;
    tape.t.afterPost = [&posted](MemTable &) { ++posted; };
    // Deletes pass only for a code other than 0. Row 2 was added with 0, so it stays and the count
    // remains four: three rows from the start and one just added.
    tape.t.beforeDelete = [](MemTable &m) { return m.value("iop").toInt() != 0; };
    tape.add(1, 2);
    EXPECT_EQ(posted, 1);
    ASSERT_TRUE(tape.t.moveTo(2));
    EXPECT_FALSE(tape.t.remove()) << "the hook keeps the total row";
    EXPECT_EQ(tape.t.recordCount(), 4);
}

TEST(MemTableTest, RecordNumbersInsertCancelAndReopen)
{
    Tape tape;
    tape.add(1, 2);
    tape.add(2, 2);
    // This append takes number 3 and cancel() gives it back, so the next added row gets 3 again.
    ASSERT_TRUE(tape.t.append());
    EXPECT_EQ(tape.t.recId(), 3) << "a new record has its number at once";
    EXPECT_EQ(tape.t.recordCount(), 2) << "and joins the rows when posted";
    tape.t.cancel();
    tape.add(3, 2);
    EXPECT_EQ(recIds(tape.t), QList<int>({1, 2, 3})) << "a cancelled append leaves no gap";

    // insert() goes before the current row and keeps its own number.
    ASSERT_TRUE(tape.t.moveTo(1));
    // The new row takes the next free number, 4, but stands at row 1 between records 1 and 2. A
    // record number therefore says nothing about position.
    ASSERT_TRUE(tape.t.insert());
    tape.t.setValue("valore", 9.0);
    ASSERT_TRUE(tape.t.post());
    EXPECT_EQ(column(tape.t, "valore"), QStringList({"1", "9", "2", "3"}));
    EXPECT_EQ(recIds(tape.t), QList<int>({1, 4, 2, 3}));
    EXPECT_EQ(tape.t.currentRow(), 1);

    // Closing drops every row and pending edit; numbering restarts.
    ASSERT_TRUE(tape.t.append());
    tape.t.close();
    EXPECT_FALSE(tape.t.isActive());
    EXPECT_FALSE(tape.t.append()) << "a closed table takes no rows";
    EXPECT_TRUE(tape.t.value("valore").isNull());
    tape.t.open();
    EXPECT_TRUE(tape.t.isEmpty());
    EXPECT_EQ(tape.t.currentRow(), -1);
    tape.add(5, 2);
    EXPECT_EQ(recIds(tape.t), QList<int>({1}));
}

TEST(MemTableTest, NavigationAndDeleteLoops)
{
    Tape tape;
    // With no rows the cursor is at both ends at once, so a loop testing eof() does not run its
    // body.
    EXPECT_FALSE(tape.t.first());
    EXPECT_TRUE(tape.t.eof());
    EXPECT_TRUE(tape.t.bof());
    EXPECT_FALSE(tape.t.edit()) << "nothing to edit in an empty table";
    EXPECT_FALSE(tape.t.remove());
    for (int i = 1; i <= 6; ++i)
        tape.add(i, 2);

    QStringList seen;
    // eof() turns true when next() is called on the last row, not on reaching it, so row six is
    // still read. The cursor then stays on that row, index 5.
    for (tape.t.first(); !tape.t.eof(); tape.t.next())
        seen << tape.t.value("valore").toString();
    EXPECT_EQ(seen, QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(tape.t.currentRow(), 5);

    // "Delete or next" ends and deletes what it should, the last row included.
    tape.t.first();
    // After a delete the following row slides under the cursor: removing 2 leaves it on 3. Calling
    // next() as well would skip a row, hence one or the other.
    while (!tape.t.eof()) {
        if (tape.t.value("valore").toInt() % 2 == 0)
            tape.t.remove();
        else
            tape.t.next();
    }
    EXPECT_EQ(column(tape.t, "valore"), QStringList({"1", "3", "5"}));

    // Deleting goes to the next row, or to the new last one; going from the end of a
    // loop of deletions from the end empties the table.
    ASSERT_TRUE(tape.t.moveTo(1));
    ASSERT_TRUE(tape.t.remove());
    EXPECT_EQ(tape.t.value("valore"), QVariant(5.0));
    ASSERT_TRUE(tape.t.remove());
    EXPECT_EQ(tape.t.currentRow(), 0);
    EXPECT_EQ(tape.t.value("valore"), QVariant(1.0));
    // last() returns false once no row is left, which ends the loop.
    while (tape.t.last())
        tape.t.remove();
    EXPECT_TRUE(tape.t.isEmpty());
    EXPECT_EQ(tape.t.currentRow(), -1);

    // Moving away from an edited record posts it.
    tape.add(7, 2);
    tape.add(8, 2);
    ASSERT_TRUE(tape.t.first());
    ASSERT_TRUE(tape.t.edit());
    tape.t.setValue("valore", 70.0);
    // next() posts the open edit before it moves, so the before-post hook runs and counts one
    // correction; the earlier adds and deletes counted none.
    ASSERT_TRUE(tape.t.next());
    EXPECT_EQ(tape.t.value(0, "valore"), QVariant(70.0));
    EXPECT_EQ(tape.warnings, 1);

    // Both rows hold " 2", and the search gives the first, moving the cursor back from row 1.
    ASSERT_TRUE(tape.t.locate("op", " 2"));
    EXPECT_EQ(tape.t.currentRow(), 0);
    // find() answers with a row index, or -1 when nothing matches; the whole number 8 matches the
    // stored 8.0.
    EXPECT_EQ(tape.t.find("valore", 8, 0), 1);
    EXPECT_EQ(tape.t.find("valore", 9, 0), -1);
}

TEST(MemTableTest, FilterAndSortedField)
{
    MemTable t;
    t.addField("nome", FieldType::String);
    t.addField("IdSoggetto", FieldType::Integer);
    t.addField("isprop", FieldType::Boolean);
    t.open();
    // a1 and a2 share the key 1, which lets the sorted part show how ties are ordered.
    const struct {
        const char *nome;
        int id;
        bool prop;
    } rows[] = {{"c", 3, true}, {"a1", 1, false}, {"b", 2, true}, {"a2", 1, true}};
    for (const auto &r : rows)
        ASSERT_TRUE(t.appendRecord({{"nome", r.nome}, {"IdSoggetto", r.id}, {"isprop", r.prop}}));

    t.setFilter([](const MemRecord &rec) { return rec.value("isprop").toBool(); });
    EXPECT_EQ(t.recordCount(), 4) << "the filter works only when switched on";
    t.setFiltered(true);
    EXPECT_EQ(column(t, "nome"), QStringList({"c", "b", "a2"}));
    // An edit that fails the filter takes the row out; the cursor stays in range.
    ASSERT_TRUE(t.moveTo(2));
    t.edit();
    t.setValue("isprop", false);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(column(t, "nome"), QStringList({"c", "b"}));
    EXPECT_EQ(t.currentRow(), 1);
    // A new row that fails the filter is kept but not shown.
    ASSERT_TRUE(t.appendRecord({{"nome", "z"}, {"IdSoggetto", 0}, {"isprop", false}}));
    EXPECT_EQ(t.recordCount(), 2);
    t.setFiltered(false);
    EXPECT_EQ(column(t, "nome"), QStringList({"c", "a1", "b", "a2", "z"}));

    // Sorted: equal keys keep insertion order; new and edited rows take their place.
    t.setSortedField("IdSoggetto");
    EXPECT_EQ(column(t, "nome"), QStringList({"z", "a1", "a2", "b", "c"}));
    // isprop is not given here, which does no harm because the filter is off by now.
    ASSERT_TRUE(t.appendRecord({{"nome", "b2"}, {"IdSoggetto", 2}}));
    EXPECT_EQ(column(t, "nome"), QStringList({"z", "a1", "a2", "b", "b2", "c"}));
    EXPECT_EQ(t.value("nome"), QVariant("b2")) << "the posted record stays current";
    // Finds z at row 0; raising its key from 0 to 9 sends it to the end, and the cursor follows
    // the record to row 5.
    ASSERT_TRUE(t.locate("nome", "Z")) << "strings match without regard to case";
    t.edit();
    t.setValue("IdSoggetto", 9);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(column(t, "nome"), QStringList({"a1", "a2", "b", "b2", "c", "z"}));
    EXPECT_EQ(t.currentRow(), 5);
    t.setSortedField("IdSoggetto", Qt::DescendingOrder);
    EXPECT_EQ(column(t, "nome").first(), "z");
    // An empty name ends sorting and brings back insertion order. z stands before b2 again, so
    // sorting and the key change did not disturb that order.
    t.setSortedField({});
    EXPECT_EQ(column(t, "nome"), QStringList({"c", "a1", "b", "a2", "z", "b2"}));
}

TEST(MemTableTest, TextsSumsAndCalculatedFields)
{
    struct Case {
        FieldType type;
        QVariant value;
        const char *text;
    };
    // Float has a decimal comma and no thousands separator, and turns to exponent form for very
    // large or small values. Currency has grouping dots and two decimals, with the half rounded
    // away from zero: 567,125 becomes 567,13.
    const Case cases[] = {
        {FieldType::Float, 1234.5, "1234,5"},
        {FieldType::Float, 0.3, "0,3"},
        {FieldType::Float, 1e15, "1E15"},
        {FieldType::Float, -1.5e-5, "-1,5E-5"},
        {FieldType::Currency, 1234.5, "€ 1.234,50"},
        {FieldType::Currency, -1234567.125, "-€ 1.234.567,13"},
        {FieldType::Integer, 2024, "2024"},
        {FieldType::Date, QDate(2021, 3, 5), "05/03/2021"},
        {FieldType::Boolean, true, "True"},
        {FieldType::Float, QVariant(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MemTable::defaultText(c.type, c.value), QString::fromUtf8(c.text)) << c.text;

    MemTable t;
    t.addField("imp", FieldType::Currency);
    t.addField("valuta", FieldType::Boolean);
    // An invalid result reads as Null, which is what the third row gives, having no amount to
    // double.
    t.addCalculatedField("doppio", FieldType::Currency, [](const MemRecord &r) {
        return r.value("imp").isValid() ? QVariant(r.value("imp").toDouble() * 2) : QVariant();
    });
    // Replaces the default text for this field; toString() writes a decimal point, hence "EUR 0.1"
    // and not a comma.
    t.setGetText("imp", [](const MemRecord &r, const QVariant &v) {
        return r.value("valuta").toBool() ? QStringLiteral("EUR ") + v.toString() : v.toString();
    });
    t.open();
    t.appendRecord({{"imp", 0.1}, {"valuta", true}});
    t.appendRecord({{"imp", 0.2}});
    t.appendRecord({{"valuta", false}});
    EXPECT_EQ(t.displayText(0, "imp"), "EUR 0.1");
    EXPECT_EQ(t.displayText(1, "imp"), "0.2");
    // In doubles 0.1 + 0.2 gives 0.30000000000000004, so this exact comparison holds because the
    // sum is rounded. The Null amount in the third row adds nothing.
    EXPECT_EQ(t.sum("imp"), 0.3) << "money sums are kept to four decimals";
    EXPECT_EQ(t.value(1, "doppio"), QVariant(0.4));
    EXPECT_TRUE(t.value(2, "doppio").isNull());
    EXPECT_TRUE(t.field(t.fieldIndex("doppio")).calculated);
    // RecId takes index 0, so the declared fields start at 1.
    EXPECT_TRUE(t.field(0).calculated) << "RecId is not stored data";
    t.moveTo(0);
    // Opening the edit first shows that the refusal below is due to the calculated field and not
    // to the state.
    t.edit();
    EXPECT_FALSE(t.setValue("doppio", 1));
    t.cancel();
}

TEST(MemTableTest, DisabledControlsHearOneResetAtTheEnd)
{
    Tape tape;
    QSignalSpy inserted(&tape.t, &MemTable::rowsInserted);
    QSignalSpy resets(&tape.t, &MemTable::resetDone);
    QSignalSpy moved(&tape.t, &MemTable::currentRowChanged);
    tape.add(1, 2);
    EXPECT_EQ(inserted.count(), 1);
    // One move is heard: from -1 in the empty table to the new row 0.
    EXPECT_EQ(moved.count(), 1);

    tape.t.disableControls();
    // Calls nest, so two disables need two enables before listeners hear from the table again.
    tape.t.disableControls();
    tape.add(2, 2);
    tape.t.first();
    tape.t.remove();
    tape.t.enableControls();
    EXPECT_EQ(resets.count(), 0) << "controls stay disabled until the last enable";
    tape.t.enableControls();
    // Still one, because the row added while disabled was not announced by itself; the single
    // reset stands for the add, the move and the delete together.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resets.count(), 1);
    tape.t.disableControls();
    tape.t.enableControls();
    EXPECT_EQ(resets.count(), 1) << "no change, no reset";
}
