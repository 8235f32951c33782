#pragma once
#include <QString>
#include <QVector>
#include <array>

class SqlTable;

// VAT offices by the three-digit office code of a partita IVA (its eighth to tenth digits),
// over the table "uffiva" (codice, nome, prov). A direct table of the 1000 codes, built at the
// first search and again after the rows change, so checking in bulk costs one array read. A
// row whose "codice" is not three ASCII digits can never match a partita IVA and is left out.
// The search is exact and finds the first row in row order, as SqlTable::locate does; a
// pending change of the table is posted first. The table's current record does not move.
class VatOfficeIndex {
public:
    explicit VatOfficeIndex(SqlTable *offices);

    // The row of the office with that code (0-999); -1 when none.
    int row(int code);
    // "nome (prov)" of a row found by the latest row(), made once a row.
    QString text(int row);

private:
    void refresh();

    SqlTable *m_offices;
    quint64 m_version = ~quint64(0);
    std::array<int, 1000> m_rows{};
    QVector<QString> m_texts;
    QVector<bool> m_made;
};
