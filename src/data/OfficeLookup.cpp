#include "data/OfficeLookup.h"
#include "core/Variants.h"
#include "data/SqlTable.h"

namespace {

int rowOf(const SqlTable &offices, const QVariant &id)
{
    if (VarIsNull(id) || !offices.isActive())
        return -1;
    bool ok = false;
    const qlonglong key = id.toLongLong(&ok);
    if (!ok)
        return -1;
    const QList<int> rows = offices.findRows(QStringLiteral("id"), QVariant(key));
    return rows.isEmpty() ? -1 : rows.first();
}

} // namespace

std::optional<OfficeEntry> FindOfficeById(const SqlTable &offices, const QVariant &id)
{
    const int row = rowOf(offices, id);
    if (row < 0)
        return std::nullopt;
    OfficeEntry e;
    e.id = offices.value(row, QStringLiteral("id"));
    e.code = VarToStrSafe(offices.value(row, QStringLiteral("code")));
    e.description = VarToStrSafe(offices.value(row, QStringLiteral("descrizione")));
    e.desc = VarToStrSafe(offices.value(row, QStringLiteral("desc")));
    return e;
}

QString OfficeCodeOrBlank(const SqlTable &offices, const QVariant &id)
{
    const std::optional<OfficeEntry> e = FindOfficeById(offices, id);
    return e ? e->code : QStringLiteral(" ");
}

bool LocateOfficeById(SqlTable &offices, const QVariant &id)
{
    const int row = rowOf(offices, id);
    if (row < 0)
        return false;
    offices.setCurrentRow(row);
    return true;
}
