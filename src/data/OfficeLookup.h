#pragma once
#include <QString>
#include <QVariant>
#include <optional>

class SqlTable;

// Revenue-agency offices (the table tblCodeUffici of dma) by their key "id", as the office
// lookup editors of the forms hold it. Reading by key gives the office the editor shows even
// when something else (the office list window, another page) has moved the table's current
// record since the choice.
struct OfficeEntry {
    QVariant id;
    QString code;        // "code": what the forms print
    QString description; // "descrizione"
    QString desc;        // the calculated list text "descrizione - code"
};

// The office with that key; none when the key is null, the table is not active or no office
// has it.
std::optional<OfficeEntry> FindOfficeById(const SqlTable &offices, const QVariant &id);

// The printed office code: the office's "code", or a single blank when no office is chosen
// (or the chosen one has gone).
QString OfficeCodeOrBlank(const SqlTable &offices, const QVariant &id);

// Moves the table's current record to the office with that key (the lookup keeps the two in
// step); false, without moving, when there is none.
bool LocateOfficeById(SqlTable &offices, const QVariant &id);
