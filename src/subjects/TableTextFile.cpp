#include "subjects/TableTextFile.h"
#include "core/AnsiText.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <limits>

namespace {

bool stored(const MemField &f) { return !f.calculated; }

bool parseInteger(const QString &text, qint64 lo, qint64 hi, QVariant &out)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    out = QVariant(qint32(v));
    return true;
}

// Numbers as the Italian settings read them: "," is the only decimal separator and no
// thousands separator is accepted, so a file written with a decimal point is refused.
bool parseFloat(const QString &text, QVariant &out)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok)
        return false;
    out = QVariant(v);
    return true;
}

bool parseBoolean(const QString &text, QVariant &out)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return false;
    if (QStringLiteral("true").startsWith(t)) {
        out = QVariant(true);
        return true;
    }
    if (QStringLiteral("false").startsWith(t)) {
        out = QVariant(false);
        return true;
    }
    return false;
}

} // namespace

QString TableEditText(FieldType type, const QVariant &value)
{
    // Numbers are written bare, as typed into an editor; every other type reads as the table shows it.
    if (value.isValid() && !value.isNull()) {
        if (type == FieldType::Float)
            return FloatToStrIt(value.toDouble());
        if (type == FieldType::Currency)
            return FormatCurrIt(QStringLiteral("0.00"), Currency::fromDouble(value.toDouble()));
    }
    return MemTable::defaultText(type, value);
}

bool TableParseText(FieldType type, const QString &text, QVariant &value)
{
    switch (type) {
    case FieldType::String:
        value = QVariant(text);
        return true;
    case FieldType::Integer:
        return parseInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), value);
    case FieldType::SmallInt:
        return parseInteger(text, -32768, 32767, value);
    case FieldType::Float:
    case FieldType::Currency:
        return parseFloat(text, value);
    case FieldType::Boolean:
        return parseBoolean(text, value);
    case FieldType::Date: {
        const QDate d = ParseDateIt(text.trimmed());
        if (!d.isValid())
            return false;
        value = QVariant(d);
        return true;
    }
    case FieldType::DateTime: {
        const QString t = text.trimmed();
        const qsizetype blank = t.indexOf(QLatin1Char(' '));
        const QDate d = ParseDateIt(blank < 0 ? t : t.left(blank));
        QTime time(0, 0);
        if (blank >= 0) {
            time = QTime::fromString(t.mid(blank + 1).trimmed(), QStringLiteral("H:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(t.mid(blank + 1).trimmed(), QStringLiteral("H:mm"));
        }
        if (!d.isValid() || !time.isValid())
            return false;
        value = QVariant(QDateTime(d, time));
        return true;
    }
    }
    return false;
}

QStringList SplitTablePieces(const QString &line)
{
    QStringList pieces;
    qsizetype pos = 0;
    while (pos < line.size()) {
        const qsizetype sep = line.indexOf(QLatin1Char(';'), pos);
        if (sep < 0) {
            pieces << line.mid(pos);
            break;
        }
        pieces << line.mid(pos, sep - pos);
        pos = sep + 1;
    }
    return pieces;
}

QStringList TableToLines(const MemTable &table)
{
    QStringList header;
    QList<int> fields;
    for (int i = 0; i < table.fieldCount(); ++i)
        if (stored(table.field(i))) {
            fields << i;
            header << table.field(i).name;
        }
    QStringList lines{header.join(QLatin1Char(';'))};
    for (int row = 0; row < table.recordCount(); ++row) {
        QStringList pieces;
        for (int f : fields)
            pieces << TableEditText(table.field(f).type, table.value(row, f));
        lines << pieces.join(QLatin1Char(';'));
    }
    return lines;
}

bool FindUnsafeTableText(const MemTable &table, int &row, QString &field)
{
    for (int r = 0; r < table.recordCount(); ++r)
        for (int f = 0; f < table.fieldCount(); ++f) {
            const MemField &mf = table.field(f);
            if (!stored(mf) || mf.type != FieldType::String)
                continue;
            const QString t = table.value(r, f).toString();
            if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
                row = r;
                field = mf.name;
                return true;
            }
        }
    return false;
}

bool ReadTableLines(MemTable &table, const QStringList &lines)
{
    if (lines.isEmpty()) {
        table.first();
        return true;
    }
    QList<int> columns; // field index, or -1 for a column that is skipped
    for (const QString &name : SplitTablePieces(lines.first())) {
        const int f = table.fieldIndex(name);
        columns << (f >= 0 && stored(table.field(f)) ? f : -1);
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList pieces = SplitTablePieces(lines.at(i));
        if (pieces.size() > columns.size())
            return false;
        if (!table.append())
            return false;
        for (qsizetype k = 0; k < pieces.size(); ++k) {
            const int f = columns.at(k);
            if (f < 0 || pieces.at(k).isEmpty())
                continue;
            QVariant v;
            if (!TableParseText(table.field(f).type, pieces.at(k), v) || !table.setValue(f, v)) {
                table.cancel(); // the record being read is dropped; earlier ones stay
                return false;
            }
        }
        if (!table.post()) {
            table.cancel();
            return false;
        }
    }
    table.first();
    return true;
}

QString SaveTableFile(MemTable &table, const QString &file)
{
    // A closed table is opened, so a file (with the header alone) is always written.
    if (!table.isActive())
        table.open();
    if (table.isEditing() && !table.post())
        return QStringLiteral("Impossibile salvare il file %1: la riga in modifica non è valida.").arg(file);
    int row = -1;
    QString field;
    if (FindUnsafeTableText(table, row, field))
        return QStringLiteral("Impossibile salvare il file %1.\r\nIl campo \"%2\" della riga %3 contiene il "
                              "carattere \";\" oppure un ritorno a capo, che il file non può contenere: "
                              "correggere il testo e salvare di nuovo.")
            .arg(file, field)
            .arg(row + 1);
    // Checked before anything is written: a file the load would refuse is no copy of the rows, and
    // the file there before stays.
    const QStringList lines = TableToLines(table);
    if (AnsiLinesSize(lines) > TextFileLimit::kRowTable)
        return FileTooLargeToSaveText(file, TextFileLimit::kRowTable);
    QString reason;
    if (!WriteAnsiLines(file, lines, &reason))
        return FileSaveErrorText(file, reason);
    return {};
}

namespace {
// Gives the (new) table the stored fields of like and opens it, empty.
void makeLike(const MemTable &like, MemTable &rows)
{
    for (int i = 0; i < like.fieldCount(); ++i) {
        const MemField &f = like.field(i);
        if (!stored(f) || rows.fieldIndex(f.name) >= 0)
            continue;
        MemField &c = rows.addField(f.name, f.type, f.size);
        c.minValue = f.minValue;
        c.maxValue = f.maxValue;
    }
    rows.open();
}

// Appends every row of from to the (open, browsing) table; false at the first it refuses.
bool appendRows(MemTable &table, const MemTable &from)
{
    for (int r = 0; r < from.recordCount(); ++r) {
        if (!table.append())
            return false;
        for (int f = 0; f < from.fieldCount(); ++f) {
            const MemField &ff = from.field(f);
            const int t = table.fieldIndex(ff.name);
            if (t < 0 || !stored(table.field(t)))
                continue;
            if (!table.setValue(t, from.value(r, f))) {
                table.cancel();
                return false;
            }
        }
        if (!table.post()) {
            table.cancel();
            return false;
        }
    }
    return true;
}
} // namespace

TableFileLoad ReadTableFileRows(const MemTable &like, const QString &file, MemTable &rows, int maxRows)
{
    makeLike(like, rows);
    QStringList lines;
    switch (ReadAnsiLines(file, lines, TextFileLimit::kRowTable)) {
    case AnsiRead::Read:
        break;
    case AnsiRead::Unreadable:
        return TableFileLoad::Unreadable;
    case AnsiRead::TooLarge:
        return TableFileLoad::TooLarge;
    }
    if (!ReadTableLines(rows, lines))
        return TableFileLoad::BadContent;
    if (maxRows >= 0 && rows.recordCount() > maxRows)
        return TableFileLoad::TooManyRows;
    return TableFileLoad::Loaded;
}

bool ReplaceTableRows(MemTable &table, const MemTable &rows)
{
    MemTable old; // what goes back when the table refuses a new row
    makeLike(table, old);
    if (table.isActive())
        appendRows(old, table);
    table.disableControls();
    table.close();
    table.open();
    bool ok = appendRows(table, rows);
    if (!ok) {
        table.close();
        table.open();
        appendRows(table, old);
    }
    table.first();
    table.enableControls();
    return ok;
}

QString TableLoadErrorText(TableFileLoad outcome, const QString &file)
{
    if (outcome == TableFileLoad::TooLarge)
        return FileTooLargeText(file, TextFileLimit::kRowTable);
    return QStringLiteral("Errore nel caricamento del file ") + file + QStringLiteral(".\r\n") +
           QStringLiteral("Verificare che il percorso sia valido e che il file non sia bloccato.");
}

QString LoadTableFile(MemTable &table, const QString &file)
{
    MemTable rows;
    TableFileLoad outcome = ReadTableFileRows(table, file, rows);
    if (outcome == TableFileLoad::Loaded && !ReplaceTableRows(table, rows))
        outcome = TableFileLoad::BadContent;
    return outcome == TableFileLoad::Loaded ? QString() : TableLoadErrorText(outcome, file);
}
