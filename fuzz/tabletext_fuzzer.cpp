// The row-table file reader (".f24Elide" and the other part files): any content either loads
// or is refused, the table is left browsing and its rows can be written again.
#include "FuzzSupport.h"
#include "core/AnsiText.h"
#include "platform/MemTable.h"
#include "subjects/TableTextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MemTable t;
    t.addField(QStringLiteral("tipo"), FieldType::String, 1);
    t.addField(QStringLiteral("elemento"), FieldType::String, 17);
    t.addField(QStringLiteral("anno"), FieldType::Integer);
    t.addField(QStringLiteral("importo"), FieldType::Currency);
    t.addField(QStringLiteral("data"), FieldType::Date);
    t.addField(QStringLiteral("flag"), FieldType::Boolean);
    t.addField(QStringLiteral("valore"), FieldType::Float);
    t.open();
    const QString path = fuzz::writeInput(fuzz::bytes(data, size), ".f24Elide");
    QStringList lines;
    if (ReadAnsiLines(path, lines, TextFileLimit::kRowTable) == AnsiRead::Read)
        ReadTableLines(t, lines);
    fuzz::check(!t.isEditing());
    const QStringList out = TableToLines(t);
    fuzz::check(out.size() == t.recordCount() + 1);
    for (int r = 0; r < t.recordCount(); ++r)
        TableEditText(FieldType::Currency, t.value(r, QStringLiteral("importo")));
    for (const QString &piece : SplitTablePieces(QString::fromLatin1(fuzz::bytes(data, size))))
        fuzz::check(!piece.contains(QLatin1Char(';')));
    return 0;
}
