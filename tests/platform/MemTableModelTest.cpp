#include "platform/MemTableModel.h"
#include "core/Currency.h"
#include "core/NumberEdit.h"
#include "platform/GridDelegate.h"
#include "platform/GridFooter.h"
#include "platform/NullableDateEdit.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Imu {
    MemTable t;
    Imu()
    {
        t.addField("nome", FieldType::String, 200);
        t.addField("perc", FieldType::Float);
        t.addField("saldo", FieldType::Currency);
        t.addField("nr", FieldType::Integer);
        t.addField("valuta", FieldType::Boolean);
        t.open();
        t.appendRecord({{"nome", "Prima casa"}, {"perc", 100.0}, {"saldo", 336.0}, {"nr", 2}});
        t.appendRecord({{"nome", "Box"}, {"perc", 50.0}, {"saldo", -12.5}, {"nr", 3}, {"valuta", true}});
    }
};

} // namespace

TEST(MemTableModelTest, FollowsEveryChangeOfTheTable)
{
    Imu imu;
    MemTableModel model(&imu.t);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.columnCount(), 5) << "one column per field, RecId left out";
    EXPECT_EQ(model.rowCount(), 2);

    imu.t.appendRecord({{"nome", "Garage"}, {"saldo", 1.0}});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, 0).data().toString(), "Garage");
    imu.t.moveTo(0);
    imu.t.insert();
    imu.t.setValue("nome", "Negozio");
    imu.t.post();
    EXPECT_EQ(model.index(0, 0).data().toString(), "Negozio");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    imu.t.edit();
    imu.t.setValue("nome", "Ufficio");
    EXPECT_EQ(changed.count(), 1) << "the grid shows the edit as it happens";
    imu.t.cancel();
    EXPECT_EQ(model.index(0, 0).data().toString(), "Negozio");
    imu.t.remove();
    EXPECT_EQ(model.rowCount(), 3);
    imu.t.setSortedField("saldo");
    EXPECT_EQ(model.index(0, 0).data().toString(), "Box");
    imu.t.setFilter([](const MemRecord &r) { return r.value("nr").toInt() != 3; });
    imu.t.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    imu.t.last();
    imu.t.edit();
    imu.t.setValue("saldo", -100.0); // moves to the top
    imu.t.post();
    EXPECT_EQ(model.index(0, 0).data().toString(), "Prima casa");
    imu.t.disableControls();
    imu.t.appendRecord({{"nome", "Villa"}, {"saldo", 5.0}});
    imu.t.enableControls();
    EXPECT_EQ(model.rowCount(), 3);
    imu.t.close();
    EXPECT_EQ(model.rowCount(), 0);
    imu.t.open();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(MemTableModelTest, RolesGiveTextsColoursAlignmentAndFooters)
{
    Imu imu;
    imu.t.setGetText("perc",
                     [](const MemRecord &, const QVariant &v) { return QString::number(v.toDouble(), 'f', 2) + " %"; });
    MemTableModel model(&imu.t);
    model.setColumns({});
    model.addColumn("RecId", "N").readOnly = true;
    MemColumn &nome = model.addColumn("nome", "Nome dell'unità immobiliare");
    nome.footer = MemColumn::Summary::Count;
    model.addColumn("perc", "% possesso");
    MemColumn &saldo = model.addColumn("saldo", "Acc. Totale");
    saldo.footer = MemColumn::Summary::Sum;
    saldo.footerText = [](double v) { return QString("EUR %1").arg(v, 0, 'f', 2); };
    model.addColumn("valuta", "Valuta");
    MemColumn &nr = model.addColumn("nr", "Numero di rate");
    nr.text = [](const MemRecord &r, const QVariant &v) {
        return r.value("valuta").toBool() ? "*" + v.toString() : v.toString();
    };
    nr.alignment = Qt::AlignCenter;
    model.setDefaultColors(Qt::white, QColor(62, 62, 62));
    model.setCellStyle([](const MemRecord &r, int column, MemCellStyle &s) {
        if (column == 3 && r.value("saldo").toDouble() < 0) {
            s.foreground = QColor(215, 0, 0);
            s.topLine = Qt::black;
        }
    });

    auto cell = [&model](int row, int col, int role = Qt::DisplayRole) { return model.index(row, col).data(role); };
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString("Nome dell'unità immobiliare"));
    EXPECT_EQ(cell(1, 0).toString(), "2");
    EXPECT_EQ(cell(1, 2).toString(), "50.00 %") << "the field's own text";
    EXPECT_EQ(cell(1, 3).toString(), QString::fromUtf8("-€ 12,50"));
    EXPECT_EQ(cell(0, 5).toString(), "2");
    EXPECT_EQ(cell(1, 5).toString(), "*3") << "the column's text";
    EXPECT_FALSE(cell(1, 4).isValid()) << "a check box shows no text";
    EXPECT_EQ(cell(1, 4, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cell(0, 4, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(cell(0, 3, Qt::EditRole), QVariant(336.0));
    EXPECT_EQ(cell(0, 3, TableRole::NumberFormat).toString(), "#,##0.00");

    const struct {
        int column;
        Qt::Alignment alignment;
    } aligned[] = {{0, Qt::AlignRight | Qt::AlignVCenter},
                   {1, Qt::AlignLeft | Qt::AlignVCenter},
                   {3, Qt::AlignRight | Qt::AlignVCenter},
                   {4, Qt::AlignCenter},
                   {5, Qt::AlignCenter}};
    for (const auto &a : aligned)
        EXPECT_EQ(cell(0, a.column, Qt::TextAlignmentRole).toInt(), int(a.alignment)) << a.column;

    EXPECT_EQ(cell(0, 3, Qt::ForegroundRole).value<QBrush>().color(), QColor(62, 62, 62));
    EXPECT_EQ(cell(1, 3, Qt::ForegroundRole).value<QBrush>().color(), QColor(215, 0, 0));
    EXPECT_EQ(cell(1, 3, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(cell(1, 3, TableRole::TopLineColor).value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(cell(0, 3, TableRole::TopLineColor).isValid());

    EXPECT_EQ(model.headerData(1, Qt::Horizontal, TableRole::Footer).toString(), "2");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, TableRole::Footer).toString(), "EUR 323.50");
    EXPECT_FALSE(model.headerData(2, Qt::Horizontal, TableRole::Footer).isValid());
    QSignalSpy footer(&model, &QAbstractItemModel::headerDataChanged);
    imu.t.appendRecord({{"nome", "Cantina"}, {"saldo", 0.5}});
    EXPECT_GE(footer.count(), 1);
    EXPECT_EQ(model.footerText(3), "EUR 324.00");
    EXPECT_EQ(model.footerText(1), "3");
}

TEST(MemTableModelTest, EditedCellsCommitThroughTheTable)
{
    Imu imu;
    int posts = 0;
    QVariant seenOld;
    imu.t.beforePost = [&](MemTable &t) {
        ++posts;
        seenOld = t.oldValue("perc");
        return t.value("nr").toInt() != 99; // a rule of the page
    };
    MemTableModel model(&imu.t);
    model.setColumns({});
    model.addColumn("RecId", "N");
    model.addColumn("perc", "%");
    model.addColumn("nr", "Rate");
    model.addColumn("valuta", "Valuta");
    MemColumn &locked = model.addColumn("saldo", "Saldo");
    locked.acceptEmpty = false;

    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable) << "RecId is the table's";
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsUserCheckable);

    EXPECT_TRUE(model.setData(model.index(1, 1), QString("1.234,5")));
    EXPECT_EQ(imu.t.value(1, "perc"), QVariant(1234.5)) << "numbers typed the Italian way";
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(seenOld, QVariant(50.0));
    EXPECT_EQ(imu.t.currentRow(), 1);
    EXPECT_EQ(imu.t.state(), MemTable::State::Browse);

    EXPECT_FALSE(model.setData(model.index(0, 1), QString("abc")));
    EXPECT_EQ(imu.t.value(0, "perc"), QVariant(100.0));
    for (const char *text : {"nan", "inf", "-Infinity"}) {
        EXPECT_FALSE(model.setData(model.index(0, 1), QString(text))) << text;
        EXPECT_FALSE(model.setData(model.index(0, 4), QString(text))) << text << " in a money cell";
    }
    EXPECT_EQ(imu.t.value(0, "perc"), QVariant(100.0));
    EXPECT_EQ(imu.t.value(0, "saldo"), QVariant(336.0));
    EXPECT_EQ(imu.t.state(), MemTable::State::Browse);
    EXPECT_FALSE(model.setData(model.index(0, 2), 99)) << "the post is refused";
    EXPECT_EQ(imu.t.value(0, "nr"), QVariant(2));
    EXPECT_EQ(imu.t.state(), MemTable::State::Browse);

    EXPECT_FALSE(model.setData(model.index(0, 4), QString("")));
    EXPECT_EQ(imu.t.value(0, "saldo"), QVariant(336.0)) << "an emptied cell keeps its value";
    EXPECT_TRUE(model.setData(model.index(0, 1), QString("")));
    EXPECT_TRUE(imu.t.value(0, "perc").isNull());

    EXPECT_TRUE(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(imu.t.value(0, "valuta"), QVariant(true)) << "a check box is posted at once";
    EXPECT_EQ(imu.t.state(), MemTable::State::Browse);
}

TEST(MemTableModelTest, ViewAndTableShareTheCurrentRow)
{
    Imu imu;
    imu.t.appendRecord({{"nome", "Villa"}});
    MemTableModel model(&imu.t);
    QTableView view;
    view.setModel(&model);
    model.followCurrent(&view);

    imu.t.first();
    EXPECT_EQ(view.currentIndex().row(), 0);
    imu.t.last();
    EXPECT_EQ(view.currentIndex().row(), 2);
    view.setCurrentIndex(model.index(1, 2));
    EXPECT_EQ(imu.t.currentRow(), 1);
    EXPECT_EQ(imu.t.value("nome").toString(), "Box");
    imu.t.appendRecord({{"nome", "Cantina"}});
    EXPECT_EQ(view.currentIndex().row(), 3) << "a posted row becomes the grid's current row";
    EXPECT_EQ(view.currentIndex().column(), 2);

    // While the controls are disabled the grid does not follow the cursor.
    imu.t.disableControls();
    imu.t.first();
    imu.t.next();
    EXPECT_EQ(view.currentIndex().row(), 3);
    imu.t.enableControls();
    EXPECT_EQ(view.currentIndex().row(), 1);
}

TEST(MemTableModelTest, AnOpenEditorIsCommittedWithoutMovingTheCursorsApart)
{
    Imu imu;
    imu.t.appendRecord({{"nome", "Villa"}});
    MemTableModel model(&imu.t);
    QTableView view;
    view.setModel(&model);
    model.followCurrent(&view);
    view.show();
    auto editRow0 = [&](const QString &text) {
        view.setCurrentIndex(model.index(0, 0));
        view.edit(model.index(0, 0));
        auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(model.index(0, 0)));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
    };
    // the user moves on to another row
    editRow0("Casa");
    view.setCurrentIndex(model.index(2, 1));
    EXPECT_EQ(imu.t.value(0, "nome").toString(), "Casa");
    EXPECT_EQ(view.currentIndex(), model.index(2, 1));
    EXPECT_EQ(imu.t.currentRow(), 2);
    // the code moves the cursor while the editor is open
    editRow0("Casetta");
    imu.t.moveTo(1);
    EXPECT_EQ(imu.t.value(0, "nome").toString(), "Casetta");
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_EQ(imu.t.currentRow(), 1);
}

TEST(MemTableModelTest, GridDelegateDrawsTheTopLineOfMarkedCells)
{
    Imu imu;
    MemTableModel model(&imu.t);
    model.setDefaultColors(Qt::white, Qt::black);
    model.setCellStyle([](const MemRecord &r, int column, MemCellStyle &s) {
        if (column == 2 && r.value("saldo").toDouble() < 0)
            s.topLine = QColor(255, 0, 0);
    });
    QTableView view;
    view.setItemDelegate(new GridDelegate(&view));
    view.setShowGrid(false);
    view.setModel(&model);
    view.resize(600, 200);
    const QImage shot = view.viewport()->grab().toImage();
    auto redAlongTop = [&](int row) {
        const QRect r = view.visualRect(model.index(row, 2));
        int n = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            n += shot.pixelColor(x, r.top()) == QColor(255, 0, 0);
        return n;
    };
    EXPECT_GT(redAlongTop(1), 20) << "the negative amount's row";
    EXPECT_EQ(redAlongTop(0), 0);
}

TEST(MemTableModelTest, FooterRowFollowsTheTableUnderItsColumn)
{
    Imu imu;
    MemTableModel model(&imu.t);
    model.setColumns({});
    model.addColumn("nome", "Nome").footer = MemColumn::Summary::Count;
    model.addColumn("perc", "%");
    model.addColumn("saldo", "Saldo").footer = MemColumn::Summary::Sum;
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QTableView view;
    view.setModel(&model);
    layout->addWidget(&view);
    GridFooter footer(&view);
    layout->addWidget(&footer);
    page.resize(500, 300);
    page.show();

    EXPECT_EQ(footer.text(0), "2");
    EXPECT_EQ(footer.text(1), "");
    EXPECT_EQ(footer.text(2), "323.5");
    imu.t.appendRecord({{"nome", "Cantina"}, {"saldo", 0.5}});
    EXPECT_EQ(footer.text(0), "3");
    EXPECT_EQ(footer.text(2), "324");

    // The sum is drawn under the "Saldo" column: dark pixels there, none under "%".
    view.setColumnWidth(0, 150);
    const QImage shot = footer.grab().toImage();
    const int left = view.frameWidth() + view.verticalHeader()->width() + view.mapTo(&page, QPoint()).x() -
                     footer.mapTo(&page, QPoint()).x();
    auto inkBetween = [&](int from, int to) {
        int n = 0;
        for (int x = from + 3; x < to - 3; ++x)
            for (int y = 3; y < shot.height() - 3; ++y)
                n += qGray(shot.pixel(x, y)) < 100;
        return n;
    };
    const int x1 = left + view.columnViewportPosition(1), x2 = left + view.columnViewportPosition(2);
    EXPECT_EQ(inkBetween(x1, x2), 0);
    EXPECT_GT(inkBetween(x2, x2 + view.columnWidth(2)), 0);
}

// Every Boolean column is a check box, whatever the columns say, set by a click anywhere in the
// cell or by Space; no "True"/"False" text and no text editor.
TEST(MemTableModelTest, BooleanColumnsAreCheckBoxesSetByClickOrSpace)
{
    Imu imu;
    MemTableModel model(&imu.t);
    MemColumn plain;
    plain.field = "valuta";
    plain.caption = "Valuta";
    model.setColumns({plain}); // checkBox left false
    QTableView view;
    view.setItemDelegate(new GridDelegate(&view));
    view.setModel(&model);
    view.setColumnWidth(0, 120);
    view.show();
    const QModelIndex first = model.index(0, 0), second = model.index(1, 0);
    EXPECT_EQ(first.data(Qt::DisplayRole), QVariant());
    EXPECT_EQ(second.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model.flags(first) & Qt::ItemIsEditable);

    const QRect r = view.visualRect(first);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    EXPECT_EQ(imu.t.value(0, "valuta"), QVariant(true));
    view.setCurrentIndex(second);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(imu.t.value(1, "valuta"), QVariant(false));
    EXPECT_EQ(view.indexWidget(second), nullptr);
}

// The grid delegate edits money, numbers and dates with the shared editors: a refused entry
// stays in its cell with the reason and the field keeps its value; a valid one is stored.
TEST(MemTableModelTest, GridCellsRefuseWhatIsNoValueAndSayWhy)
{
    Imu imu;
    imu.t.close();
    imu.t.addField("data", FieldType::Date);
    imu.t.open();
    imu.t.appendRecord({{"nome", "Casa"}, {"saldo", 10.0}, {"nr", 2}});
    MemTableModel model(&imu.t);
    QTableView view;
    view.setItemDelegate(new GridDelegate(&view));
    view.setModel(&model);
    view.resize(700, 200);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    struct Case {
        const char *field, *typed, *error;
        QVariant stored; // what a valid entry stores
    };
    const Case cases[] = {
        {"saldo", "abc9600", "L'importo contiene caratteri non numerici", {}},
        {"saldo", "200,00999", "L'importo ammette al massimo due decimali", {}},
        {"nr", "2,5", "Il numero non ammette decimali", {}},
        {"data", "31/02/2026", "La data 31/02/2026 non esiste", {}},
        {"saldo", "9.600", "", QVariant::fromValue(Currency::fromInt(9600))},
        {"nr", "7", "", 7},
        {"data", "15032026", "", QDate(2026, 3, 15)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + ": " + c.typed);
        const QModelIndex cell = model.index(0, model.columnOf(c.field));
        const QVariant before = imu.t.value(0, c.field);
        view.setCurrentIndex(cell);
        view.edit(cell);
        QWidget *editor = view.indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        auto *date = qobject_cast<NullableDateEdit *>(editor);
        QLineEdit *line = date ? date->lineEdit() : qobject_cast<NumberEdit *>(editor);
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, c.typed);
        QTest::keyClick(line, Qt::Key_Tab);
        if (*c.error) {
            EXPECT_EQ(view.indexWidget(cell), editor); // the editor stays with the text
            EXPECT_EQ(line->text(), c.typed);
            EXPECT_EQ(date ? date->inputError() : qobject_cast<NumberEdit *>(editor)->inputError(), c.error);
            EXPECT_EQ(imu.t.value(0, c.field), before);
            QTest::keyClick(line, Qt::Key_Escape);
            EXPECT_EQ(view.indexWidget(cell), nullptr);
        } else {
            const QVariant stored = imu.t.value(0, c.field);
            if (c.stored.typeId() == qMetaTypeId<Currency>())
                EXPECT_EQ(stored.toDouble(), c.stored.value<Currency>().toDouble());
            else
                EXPECT_EQ(stored, c.stored);
        }
    }
}
