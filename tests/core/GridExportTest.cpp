#include "platform/GridExport.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

TEST(GridExportTest, AskWriteOrReport)
{
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), "riga");
    QTableView view;
    view.setModel(&model);

    // Cancelled: nothing written, nothing said.
    EXPECT_FALSE(ExportGridWithDialog(nullptr, view));
    EXPECT_TRUE(test::messages().shown.isEmpty());
    EXPECT_EQ(test::dialogs().askedFilters.value(0), "File Excel (*.xlsx)");

    // A name without extension gets ".xlsx".
    test::dialogs().fileAnswers.push_back(test::programDir() + "elenco");
    EXPECT_TRUE(ExportGridWithDialog(nullptr, view));
    EXPECT_TRUE(QFile::exists(test::programDir() + "elenco.xlsx"));
    EXPECT_TRUE(test::messages().shown.isEmpty());

    // A folder that is not there: the error message naming the file.
    const QString bad = test::programDir() + "nessuna/elenco.xlsx";
    test::dialogs().fileAnswers.push_back(bad);
    EXPECT_FALSE(ExportGridWithDialog(nullptr, view));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].kind, mkErrore);
    EXPECT_EQ(test::messages().shown[0].text,
              "Errore nella generazione del file Excel " + bad + ".\r\nVerificare che ci siano i diritti di scrittura");
}
