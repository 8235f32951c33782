#include "data/Tdmi.h"
#include "core/ItalianFormat.h"
#include "core/Variants.h"
#include "data/DatabaseError.h"
#include "data/SqlDatabase.h"
#include "data/SqlTable.h"
#include "data/SqlTableModel.h"
#include "data/TableSchema.h"

Tdmi *dmi = nullptr;

DatabaseDef IdbDefinition()
{
    DatabaseDef def;
    def.fileName = QStringLiteral("idb.sqlite");
    TableDef istat;
    istat.name = QStringLiteral("istat");
    istat.fields = {{QStringLiteral("data"), FieldType::Date, 0, true},
                    {QStringLiteral("variazione"), FieldType::Float}};
    istat.orderBy = QStringLiteral("data");
    def.tables = {istat};
    return def; // no seed: a new file starts with no months
}

Tdmi::Tdmi(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmi"));
    ADOConnection1 = new SqlDatabase(IdbDefinition(), this);
    ADOConnection1->setObjectName(QStringLiteral("ADOConnection1"));
    tblIstat = new SqlTable(ADOConnection1, QStringLiteral("istat"), this);
    tblIstat->setObjectName(QStringLiteral("tblIstat"));
    dsIstat = tblIstat->model();
    dsIstat->setObjectName(QStringLiteral("dsIstat"));
}

Tdmi::~Tdmi()
{
    delete tblIstat; // before the connection it reads
}

void Tdmi::OpenDatabase()
{
    if (!ADOConnection1->isOpen())
        ADOConnection1->open();
    tblIstat->open();
}

bool Tdmi::isOpen() const { return ADOConnection1->isOpen() && tblIstat->isActive(); }

bool Tdmi::OpenDatabaseOrReport()
{
    return RunReportingDatabaseError([this] { OpenDatabase(); });
}

QString Tdmi::tblIstatdataGetText(const QVariant &data, const QVariant &variazione)
{
    if (VarIsNull(variazione) || VarIsNull(data))
        return {};
    const QDate d = data.toDate();
    return FloatToStrIt(variazione.toDouble()) + QStringLiteral("% - ") + ItalianMonthName(d.month()).toUpper() +
           QLatin1Char(' ') + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

QString Tdmi::monthText(int row) const
{
    return tblIstatdataGetText(tblIstat->value(row, QStringLiteral("data")),
                               tblIstat->value(row, QStringLiteral("variazione")));
}

QVariant Tdmi::variationOf(const QDate &month) const
{
    if (!tblIstat->isActive() || !month.isValid())
        return {};
    const QList<int> rows = tblIstat->findRows(QStringLiteral("data"), month);
    if (rows.isEmpty())
        return {};
    const QVariant v = tblIstat->value(rows.first(), QStringLiteral("variazione"));
    return VarIsNull(v) ? QVariant() : v;
}

QDate Tdmi::newestMonth() const
{
    if (!tblIstat->isActive() || tblIstat->recordCount() == 0)
        return {};
    return tblIstat->value(tblIstat->recordCount() - 1, QStringLiteral("data")).toDate();
}
