/*
 * Loads a CSV file into a database table. ImportCsv reads the whole file, lets ParseCsv split it
 * into rows of text, matches the header names to the table's fields and runs one prepared INSERT
 * per data row, while csvValue checks and converts each value by its field's type. The first
 * problem found is thrown as a DatabaseError with an Italian message. No transaction is opened
 * here, so rows inserted before a failing one stay unless the caller rolls back.
 */
#include "data/SeedImport.h"
#include "data/DatabaseError.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

QList<QStringList> ParseCsv(const QString &text, const QString &sourceName)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // True once the field has a character or an opening quote. A quote opens a quoted field only
    // while this is false, so in ab"c the quote is plain text.
    bool fieldStarted = false;
    int line = 1;
    const int n = int(text.size());
    // A leading byte order mark is skipped, or it would become part of the first column name.
    int i = text.startsWith(QChar(0xfeff)) ? 1 : 0;
    auto endRow = [&]() {
        row << field;
        field.clear();
        fieldStarted = false;
        // A line without text gives one empty field and is dropped, so blank lines add no row.
        if (!(row.size() == 1 && row.first().isEmpty()))
            rows << row;
        row.clear();
    };
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one: "a""b" gives a"b.
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
            // CR LF: the LF ends the row
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw DatabaseError(QStringLiteral("Il file \"%1\" non è leggibile: virgolette non chiuse alla riga %2.")
                                .arg(sourceName)
                                .arg(line));
    // The last row may lack its line break. After "a," at the end of the text the field is empty
    // but the row is not, so the second, empty value is still added.
    if (fieldStarted || !row.isEmpty())
        endRow();
    return rows;
}

namespace {
// An empty text is Null whatever the type and counts as valid. Dates are only checked and stay
// text, in the ISO form the file has.
QVariant csvValue(FieldType type, const QString &text, bool &ok)
{
    ok = true;
    if (text.isEmpty())
        return {};
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return text.toLongLong(&ok);
    case FieldType::Boolean:
        ok = text == QLatin1String("0") || text == QLatin1String("1");
        return text == QLatin1String("1") ? 1 : 0;
    case FieldType::Float:
    case FieldType::Currency:
        return text.toDouble(&ok);
    case FieldType::Date:
        ok = QDate::fromString(text, Qt::ISODate).isValid();
        return text;
    case FieldType::DateTime:
        ok = QDateTime::fromString(text, Qt::ISODate).isValid();
        return text;
    case FieldType::String:
        break;
    }
    return text;
}
} // namespace

void ImportCsv(QSqlDatabase &db, const TableDef &table, const QString &csvPath)
{
    const QString shown = QDir::toNativeSeparators(csvPath);
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(shown, file.errorString()));
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(file.readAll()), shown);
    if (rows.isEmpty())
        throw DatabaseError(QStringLiteral("Il file \"%1\" è vuoto.").arg(shown));

    const QStringList header = rows.first();
    QList<FieldDef> fields;
    for (const QString &name : header) {
        // The match is exact, letter case included.
        auto it =
            std::find_if(table.fields.begin(), table.fields.end(), [&](const FieldDef &f) { return f.name == name; });
        if (it == table.fields.end())
            throw DatabaseError(QStringLiteral("Il file \"%1\" ha la colonna \"%2\", che la tabella \"%3\" non ha.")
                                    .arg(shown, name, table.name));
        fields << *it;
    }
    QStringList columns;
    for (const FieldDef &f : fields)
        columns << QLatin1Char('"') + f.name + QLatin1Char('"');
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(table.name, columns.join(QStringLiteral(", ")),
                            QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")))))
        throw DatabaseError(q.lastError().text());
    // Row 0 is the header, so rows[1] is reported as row 2.
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        if (row.size() != fields.size())
            throw DatabaseError(QStringLiteral("Il file \"%1\" ha %2 valori alla riga %3 invece di %4.")
                                    .arg(shown)
                                    .arg(row.size())
                                    .arg(r + 1)
                                    .arg(fields.size()));
        for (int c = 0; c < fields.size(); ++c) {
            bool ok = true;
            const QVariant v = csvValue(fields[c].type, row[c], ok);
            if (!ok)
                throw DatabaseError(
                    QStringLiteral("Il file \"%1\" ha un valore non valido alla riga %2, colonna \"%3\": %4")
                        .arg(shown)
                        .arg(r + 1)
                        .arg(fields[c].name, row[c]));
            // Position c fits because the fields, the column list and the placeholders all follow
            // the header's order.
            q.bindValue(c, v);
        }
        if (!q.exec())
            throw DatabaseError(
                QStringLiteral("Riga %1 del file \"%2\": %3").arg(r + 1).arg(shown, q.lastError().text()));
    }
}
