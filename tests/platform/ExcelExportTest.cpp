#include "platform/ExcelExport.h"
#include "platform/MemTableModel.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QStandardItemModel>
#include <QTableView>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using test::unzipped;

// One cell of the first sheet as written: its type ("s" shared string, "b" Boolean,
// "" number), its value (strings resolved) and the number format of its style.
struct Cell {
    QString type, value, format;
};

QMap<QString, Cell> readSheet(const QString &xlsx)
{
    QStringList strings;
    QXmlStreamReader ss(unzipped(xlsx, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == u"t")
            strings << ss.readElementText();

    QMap<QString, QString> customFormats; // numFmtId -> code
    QStringList styleFormats;             // cellXfs index -> numFmtId
    QXmlStreamReader st(unzipped(xlsx, "xl/styles.xml"));
    bool inXfs = false;
    while (!st.atEnd()) {
        const auto token = st.readNext();
        if (token == QXmlStreamReader::StartElement && st.name() == u"numFmt")
            customFormats.insert(st.attributes().value("numFmtId").toString(),
                                 st.attributes().value("formatCode").toString());
        if (token == QXmlStreamReader::StartElement && st.name() == u"cellXfs")
            inXfs = true;
        if (token == QXmlStreamReader::EndElement && st.name() == u"cellXfs")
            inXfs = false;
        if (token == QXmlStreamReader::StartElement && inXfs && st.name() == u"xf")
            styleFormats << st.attributes().value("numFmtId").toString();
    }

    QMap<QString, Cell> cells;
    QXmlStreamReader x(unzipped(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    Cell cell;
    while (!x.atEnd()) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::StartElement && x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            cell = {x.attributes().value("t").toString(), {}, {}};
            const int style = x.attributes().value("s").toInt();
            const QString id = styleFormats.value(style);
            cell.format = customFormats.value(id, id);
        } else if (token == QXmlStreamReader::StartElement && x.name() == u"v") {
            cell.value = x.readElementText();
            if (cell.type == "s")
                cell.value = strings.value(cell.value.toInt());
            cells.insert(ref, cell);
        }
    }
    return cells;
}

} // namespace

TEST(ExcelExportTest, ShownColumnsAndRowsKeepTheirTypes)
{
    MemTable t;
    t.addField("nome", FieldType::String, 200);
    t.addField("saldo", FieldType::Currency);
    t.addField("valore", FieldType::Float);
    t.addField("valuta", FieldType::Boolean);
    t.addField("data", FieldType::Date);
    t.addField("tipologia", FieldType::Integer);
    t.open();
    t.appendRecord({{"nome", "Casa <al> mare & co"},
                    {"saldo", 1234.5},
                    {"valore", 0.1},
                    {"valuta", true},
                    {"data", QDate(2024, 6, 16)},
                    {"tipologia", 3}});
    t.appendRecord({{"nome", "Box"}, {"valore", -2.0}, {"valuta", false}});
    MemTableModel model(&t);
    MemColumn tipologia = model.column(5);
    tipologia.text = [](const MemRecord &, const QVariant &v) { return v.toInt() == 3 ? QString("Altri") : QString(); };
    tipologia.exportText = true;
    QList<MemColumn> cols;
    for (int c = 0; c < 5; ++c)
        cols << model.column(c);
    cols << tipologia;
    cols[1].footer = MemColumn::Summary::Sum;
    cols[1].footerText = [](double v) { return QString("Totale %1").arg(v); };
    model.setColumns(cols);
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(2, true);
    view.horizontalHeader()->moveSection(5, 0);

    const QString file = test::programDir() + "imu.xlsx";
    ASSERT_TRUE(ExportGridToExcel(view, file));
    const QMap<QString, Cell> cells = readSheet(file);
    // Columns in the view's order, "valore" hidden: tipologia, nome, saldo, valuta, data.
    EXPECT_EQ(cells["A1"].value, "tipologia");
    EXPECT_EQ(cells["B1"].value, "nome");
    EXPECT_EQ(cells["C1"].value, "saldo");
    EXPECT_EQ(cells["D1"].value, "valuta");
    EXPECT_EQ(cells["E1"].value, "data");
    EXPECT_FALSE(cells.contains("F1"));
    EXPECT_EQ(cells["A2"].value, "Altri") << "a column shown as text is exported as text";
    EXPECT_EQ(cells["B2"].value, "Casa <al> mare & co");
    EXPECT_EQ(cells["C2"].type, "");
    EXPECT_EQ(cells["C2"].value.toDouble(), 1234.5);
    EXPECT_EQ(cells["C2"].format, "#,##0.00") << "money as a number with two decimals";
    EXPECT_EQ(cells["D2"].type, "b");
    EXPECT_EQ(cells["D2"].value, "1");
    EXPECT_EQ(cells["E2"].value, "45459") << "dates as Excel day numbers";
    EXPECT_EQ(cells["E2"].format, "dd/mm/yyyy");
    EXPECT_EQ(cells["D3"].value, "0");
    EXPECT_FALSE(cells.contains("C3")) << "a Null value leaves the cell empty";
    EXPECT_EQ(cells["C4"].value, "Totale 1234.5") << "the footers close the sheet";
    for (const QString &ref : cells.keys())
        EXPECT_LE(ref.mid(1).toInt(), 4) << ref.toStdString();

    // Any model, every column.
    QStandardItemModel plain(1, 2);
    plain.setHorizontalHeaderLabels({"Descrizione", "Importo"});
    plain.setData(plain.index(0, 0), "Imposta di registro");
    plain.setData(plain.index(0, 1), 1155.0);
    ASSERT_TRUE(ExportModelToExcel(plain, file));
    const QMap<QString, Cell> again = readSheet(file);
    EXPECT_EQ(again["A2"].value, "Imposta di registro");
    EXPECT_EQ(again["B2"].value, "1155");
    EXPECT_EQ(again["B1"].value, "Importo");
}

TEST(ExcelExportTest, UnwritableFileFailsWithTheMessageText)
{
    QStandardItemModel plain(1, 1);
    const QString file = test::programDir() + "missing/folder/x.xlsx";
    EXPECT_FALSE(ExportModelToExcel(plain, file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(ExcelExportErrorText("C:/x.xlsx"),
              "Errore nella generazione del file Excel C:/x.xlsx.\r\nVerificare che ci siano i diritti di scrittura");
}
