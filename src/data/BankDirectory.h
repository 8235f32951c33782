#pragma once
#include <QString>
#include <QVector>
#include <vector>

class SqlTable;

// Banks and branches by the codes of an IBAN, over the tables "banche" (abi, nome) and
// "agenzie" (abi, cab, indirizzo, cap, citta, pr). The codes are packed into integers (see
// PackIbanCode) and the tables of codes are built at the first search and again after the rows
// of a table change, so checking IBAN in bulk costs one probe of a flat table each. Searches
// are exact and case-sensitive and find the first row in row order, as SqlTable::locate does; a
// pending change of a table is posted first.
class BankDirectory {
public:
    BankDirectory(SqlTable *banche, SqlTable *agenzie);

    // The bank key of a packed ABI of `size` characters: without its first character when that
    // is "0" (as BankKeyOfAbi).
    static quint64 bankKeyOfAbi(quint64 packedAbi, qsizetype size);
    // The key of a branch from the packed ABI and CAB.
    static quint64 branchKey(quint64 packedAbi, quint64 packedCab);

    // The row of "banche" whose abi packs to bankKey; -1 when none.
    int bankRow(quint64 bankKey);
    // The row of "agenzie" with this branch key; -1 when none.
    int branchRow(quint64 key);
    // "nome" of a bank row found by the latest bankRow.
    QString bankName(int row);
    // "indirizzo cap citta (pr)" of a branch row found by the latest branchRow.
    QString branchText(int row);

private:
    // Open addressing over packed codes (never kNoIbanCode): a power of two of cells, at most
    // half of them used.
    struct Map {
        quint64 version = ~quint64(0);
        struct Slot {
            quint64 key = ~quint64(0); // kNoIbanCode: free
            int row = -1;
        };
        std::vector<Slot> cells;
        unsigned shift = 64;
        QVector<QString> texts; // per row, made at first use
        QVector<bool> made;
        void insertFirst(quint64 key, int row);
        int find(quint64 key) const;
    };
    void refresh(SqlTable *table, Map &map, bool pair);

    SqlTable *m_banche;
    SqlTable *m_agenzie;
    Map m_banks;
    Map m_branches;
};
