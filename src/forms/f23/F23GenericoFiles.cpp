/*
 * Builds the in-memory tables behind the F23 page's choice lists and amount rows, and moves the
 * page's data to and from its part files. The amount rows go through the shared table-file
 * routines; account and payment data become lists of control, property and value that writeStore
 * and readStore exchange with an INI file. Saving and loading both answer with a QString that is
 * empty on success and otherwise holds the message to show. The loaders read and check into locals
 * first and touch the caller's data only at the end.
 */
#include "forms/f23/F23GenericoFiles.h"
#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/Variants.h"
#include "platform/MemTable.h"
#include "subjects/TableTextFile.h"
#include <QFileInfo>
#include <map>

namespace {

const QString kMain = QStringLiteral("Main");
const QString kVersionKey = QStringLiteral("Version");
const QString kText = QStringLiteral("Text");
const QString kEditValue = QStringLiteral("EditValue");

// The sizes are the widths of the two string fields. The row texts are read as UTF-8, which
// accented words such as "Formalità" need.
MemTable *listTable(QObject *parent, const char *name, int idSize, int descSize,
                    const QList<std::pair<const char *, const char *>> &rows)
{
    auto *t = new MemTable(parent);
    t->setObjectName(QLatin1String(name));
    t->addField(QStringLiteral("id"), FieldType::String, idSize);
    t->addField(QStringLiteral("desc"), FieldType::String, descSize);
    t->open();
    for (const auto &r : rows)
        t->appendRecord({{QStringLiteral("id"), QString::fromUtf8(r.first)},
                         {QStringLiteral("desc"), QString::fromUtf8(r.second)}});
    t->first();
    return t;
}

// One stored property: control section, property key, value (null when the file lacks it).
struct Stored {
    // Savers pass all three parts; loaders pass control and property and let readStore fill in the
    // rest. The present flag then tells a key stored with an empty value from a key that is
    // missing.
    Stored(QString c, QString p, QString v = {}) : control(std::move(c)), property(std::move(p)), value(std::move(v)) {}
    QString control, property;
    QString value;
    bool present = false;
};

QString writeStore(const QString &file, const QList<Stored> &props)
{
    IniFile ini(file);
    // Storing clears the file first: nothing of an earlier file is kept.
    ini.writeInteger(kMain, kVersionKey, 1);
    for (const Stored &p : props)
        ini.writeString(p.control, p.property, QLatin1Char('"') + p.value + QLatin1Char('"'));
    QString reason;
    // The reason reported by a failed save becomes part of the message; an empty result means the
    // file was written.
    return ini.save(&reason) ? QString() : FileSaveErrorText(file, reason);
}

QString readStore(const QString &file, QList<Stored> &props)
{
    IniFile ini(file);
    // The tests run in this order because each needs the one before: a path that is no regular
    // file is not parsed, and the version is read only after a successful load. A file without a
    // Version key reads as 0 and is refused. A problem named by the INI reader takes precedence
    // over the general message.
    if (!QFileInfo(file).isFile() || !ini.load() || ini.readInteger(kMain, kVersionKey, 0) != 1)
        return ini.loadProblem().isEmpty() ? F23LoadError(file) : ini.loadProblem();
    // A missing key is no error: its entry keeps present false, and the caller decides what to
    // leave alone.
    for (Stored &p : props) {
        p.present = ini.valueExists(p.control, p.property);
        if (p.present)
            p.value = ini.readString(p.control, p.property);
    }
    return {};
}

// Compares whole strings with regard to case, so "in" does not match "IN". Rows are read by index,
// without using the table's current record.
bool hasId(const MemTable &t, const QString &id)
{
    for (int i = 0; i < t.recordCount(); ++i)
        if (VarToStrSafe(t.value(i, QStringLiteral("id"))) == id)
            return true;
    return false;
}

} // namespace

QString F23LoadError(const QString &file)
{
    return QStringLiteral("Errore nel caricamento del file ") + file + QStringLiteral(".\r\n") +
           QStringLiteral("Verificare che il percorso sia valido e che il file non sia bloccato.");
}

MemTable *CreateF23TabA(QObject *parent)
{
    return listTable(parent, "taba", 3, 50,
                     {{"1", "1 - Commiss. tributaria provinciale"},
                      {"2", "2 - Commiss. tributaria regionale"},
                      {"3", "3 - Commiss. tributaria centrale"},
                      {"4", "4 - Corte d'apello"},
                      {"5", "5 - Corte di cassazione"},
                      {"6", "6 - Conciliazione giudiziale"},
                      {" ", "  "}});
}

MemTable *CreateF23TabB(QObject *parent)
{
    // The description field is twice as wide as in taba because texts such as the VT row run past
    // 50 characters.
    return listTable(parent, "tabB", 2, 100,
                     {{"IN", "IN - IVA per acquisti intracomunitari (art.49 L. 513/92)"},
                      {"VT", "VT- IVA per acquisti intracomunitari di mezzi di trasporto nuovi (art.38 L. 513/92)"},
                      {"RG", "RG- Registrazione di atti giudiziari"},
                      {"RP", "RP - Registrazione di atti pubblici o privati"},
                      {"SZ", "SZ - Sanzioni pecuniarie in materia di imposte dirette ed indirette"},
                      {"SA", "SA - Tributi autoliquidati collegati alla successione"},
                      {"CR", "CR - Certificazione ipotecaria"},
                      {"DR", "DR - Depositi per rilascio certificati"},
                      {"IR", "IR - Ispezione ipotecaria"},
                      {"ED", "ED - Entrate demaniali"},
                      {"EP", "EP- Entrate patrimoniali"},
                      {"TR", "TR- Formalità ipotecaria"},
                      {"MR", "MR - Somme accertate Conservatorie"},
                      {"PA", "PA - Processi verbali/ordin. di pagam. emessi da altri enti"},
                      {" ", "  "}});
}

MemTable *CreateF23Rows(QObject *parent)
{
    auto *t = new MemTable(parent);
    t->setObjectName(QStringLiteral("dxf23"));
    // The page's grid columns and its row delegate pick fields by these names, so a renamed field
    // must be renamed there too. The sizes of the string fields also limit what their cell editors
    // take.
    t->addField(QStringLiteral("codice"), FieldType::String, 5);
    t->addField(QStringLiteral("desc"), FieldType::String, 50);
    t->addField(QStringLiteral("importo"), FieldType::Currency);
    t->addField(QStringLiteral("dest"), FieldType::String, 20);
    return t;
}

bool SeedF23Rows(MemTable &rows)
{
    // Rows already there are kept, so the function can be called each time the page is shown
    // without adding a second set. A table that is open but empty still gets its rows.
    if (rows.isActive() && !rows.isEmpty())
        return false;
    if (!rows.isActive())
        rows.open();
    for (int i = 0; i < kF23RowCount; ++i)
        rows.appendRecord({{QStringLiteral("codice"), QString()}});
    rows.first();
    return true;
}

QString SaveF23RowsFile(MemTable &rows, const QString &file) { return SaveTableFile(rows, file); }

QString LoadF23RowsFile(MemTable &rows, const QString &file)
{
    MemTable read;
    const TableFileLoad outcome = ReadTableFileRows(rows, file, read);
    if (outcome != TableFileLoad::Loaded)
        return TableLoadErrorText(outcome, file);
    // Eight rows refuse the file instead of being cut to seven, so no amount is dropped silently.
    // In the message, arg works on the last literal only, so a percent sign in the file name is
    // left as it is.
    if (read.recordCount() > kF23RowCount)
        return QStringLiteral("Il file ") + file +
               QStringLiteral(" contiene %1 righe di importi, ma il modello F23 ne ha "
                              "sette: il file non è stato caricato.")
                   .arg(read.recordCount());
    // The form has its seven rows: the empty ones after those of the file.
    while (read.recordCount() < kF23RowCount)
        read.appendRecord({{QStringLiteral("codice"), QString()}});
    // Here read holds exactly seven rows: a file with three has been given four empty ones.
    if (!ReplaceTableRows(rows, read))
        return TableLoadErrorText(TableFileLoad::BadContent, file);
    return {};
}

QString SaveF23Account(const QString &file, const F23Account &a)
{
    return writeStore(file, {{QStringLiteral("cxf23gabi"), kText, a.abi},
                             {QStringLiteral("cxf23gcab"), kText, a.cab},
                             {QStringLiteral("cxf23gcc"), kText, a.cc}});
}

QString LoadF23Account(const QString &file, F23Account &a)
{
    // The order must match that of targets below, since values and fields are paired by index.
    QList<Stored> p = {{QStringLiteral("cxf23gabi"), kText},
                       {QStringLiteral("cxf23gcab"), kText},
                       {QStringLiteral("cxf23gcc"), kText}};
    const QString error = readStore(file, p);
    if (!error.isEmpty())
        return error;
    QString *targets[] = {&a.abi, &a.cab, &a.cc};
    for (int i = 0; i < 3; ++i)
        if (p[i].present)
            *targets[i] = p[i].value;
    return {};
}

QString SaveF23PaymentData(const QString &file, const F23PaymentData &d)
{
    // The office is stored as the text of its key, which the loader turns back into a 64-bit
    // integer.
    return writeStore(file, {{QStringLiteral("cxF23g6"), kEditValue, VarToStrSafe(d.office)},
                             {QStringLiteral("cxF23g8"), kEditValue, d.contenzioso},
                             {QStringLiteral("cxF23g9"), kEditValue, d.causale},
                             {QStringLiteral("cxF23gAnno"), kText, d.year},
                             {QStringLiteral("cxF23gNumero"), kText, d.number}});
}

QString LoadF23PaymentData(const QString &file, F23PaymentData &d, const MemTable &tabA, const MemTable &tabB)
{
    // The code below uses fixed indexes into this list: 0 office, 1 contenzioso, 2 causale, 3
    // year, 4 number.
    QList<Stored> p = {{QStringLiteral("cxF23g6"), kEditValue},
                       {QStringLiteral("cxF23g8"), kEditValue},
                       {QStringLiteral("cxF23g9"), kEditValue},
                       {QStringLiteral("cxF23gAnno"), kText},
                       {QStringLiteral("cxF23gNumero"), kText}};
    const QString error = readStore(file, p);
    if (!error.isEmpty())
        return error;
    // Everything is checked before anything changes.
    QVariant office;
    // A key stored empty is valid and leaves office null, which clears the choice, while a missing
    // key leaves the caller's office alone. Text that is not a whole number, such as "12a",
    // refuses the file. Whether such an office exists is not checked here.
    if (p[0].present && !p[0].value.isEmpty()) {
        bool ok = false;
        const qlonglong id = p[0].value.toLongLong(&ok);
        if (!ok)
            return F23LoadError(file);
        office = id;
    }
    // An empty key counts as the blank row's id " ", so it passes the check and is handed on as "
    // ".
    auto key = [](const Stored &s) { return s.value.isEmpty() ? QStringLiteral(" ") : s.value; };
    if ((p[1].present && !hasId(tabA, key(p[1]))) || (p[2].present && !hasId(tabB, key(p[2]))))
        return F23LoadError(file);
    // Nothing can fail from here on, so the caller gets either all the stored values or none.
    if (p[0].present)
        d.office = office;
    if (p[1].present)
        d.contenzioso = key(p[1]);
    if (p[2].present)
        d.causale = key(p[2]);
    if (p[3].present)
        d.year = p[3].value;
    if (p[4].present)
        d.number = p[4].value;
    return {};
}
