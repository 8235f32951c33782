#pragma once
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

class SqlTable;

// Banks and branches by the codes of an IBAN, over the tables "banche" (abi, nome) and
// "agenzie" (abi, cab, indirizzo, cap, citta, pr). The codes are packed into integers and the
// maps are built at the first search and again after the rows of a table change, so checking
// IBAN in bulk costs one hash look-up each. Searches are exact and case-sensitive and find the
// first row in row order, as SqlTable::locate does; a pending change of a table is posted first.
class BankDirectory {
public:
    BankDirectory(SqlTable *banche, SqlTable *agenzie);

    // The row of "banche" whose abi is bankKey; -1 when none.
    int bankRow(QStringView bankKey);
    // The row of "agenzie" whose abi and cab are these; -1 when none.
    int branchRow(QStringView abi, QStringView cab);
    // "nome" of a bank row found by the latest bankRow.
    QString bankName(int row);
    // "indirizzo cap citta (pr)" of a branch row found by the latest branchRow.
    QString branchText(int row);

private:
    struct Map {
        quint64 version = ~quint64(0);
        QHash<quint64, int> rows;
        QVector<QString> texts; // per row, made at first use
        QVector<bool> made;
    };
    void refresh(SqlTable *table, Map &map, bool pair);

    SqlTable *m_banche;
    SqlTable *m_agenzie;
    Map m_banks;
    Map m_branches;
};
