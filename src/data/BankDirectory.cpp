#include "data/BankDirectory.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "data/SqlTable.h"

namespace {
quint64 packPair(QStringView abi, QStringView cab)
{
    const quint64 a = PackIbanCode(abi);
    const quint64 c = PackIbanCode(cab);
    return a == kNoIbanCode || c == kNoIbanCode ? kNoIbanCode : a << 30 | c;
}
} // namespace

BankDirectory::BankDirectory(SqlTable *banche, SqlTable *agenzie) : m_banche(banche), m_agenzie(agenzie) {}

void BankDirectory::refresh(SqlTable *table, Map &map, bool pair)
{
    table->checkBrowseMode(); // as a search does: a pending change is posted first
    if (map.version == table->rowsVersion())
        return;
    map.rows.clear();
    const int rows = table->recordCount();
    map.rows.reserve(rows);
    const int abiField = table->fieldIndex(QStringLiteral("abi"));
    const int cabField = pair ? table->fieldIndex(QStringLiteral("cab")) : -1;
    // Null never equals a text: such rows are left out.
    auto text = [table](int row, int field, QString &out) {
        const QVariant v = table->value(row, field);
        if (VarIsNull(v) || v.typeId() != QMetaType::QString)
            return false;
        out = v.toString();
        return true;
    };
    QString abi, cab;
    for (int r = 0; r < rows; ++r) {
        if (!text(r, abiField, abi) || (pair && !text(r, cabField, cab)))
            continue;
        const quint64 code = pair ? packPair(abi, cab) : PackIbanCode(abi);
        if (code != kNoIbanCode && !map.rows.contains(code))
            map.rows.insert(code, r); // the first row in row order
    }
    map.texts = QVector<QString>(rows);
    map.made = QVector<bool>(rows, false);
    map.version = table->rowsVersion();
}

int BankDirectory::bankRow(QStringView bankKey)
{
    refresh(m_banche, m_banks, false);
    const quint64 code = PackIbanCode(bankKey);
    return code == kNoIbanCode ? -1 : m_banks.rows.value(code, -1);
}

int BankDirectory::branchRow(QStringView abi, QStringView cab)
{
    refresh(m_agenzie, m_branches, true);
    const quint64 code = packPair(abi, cab);
    return code == kNoIbanCode ? -1 : m_branches.rows.value(code, -1);
}

QString BankDirectory::bankName(int row)
{
    if (row < 0 || row >= m_banks.texts.size())
        return {};
    if (!m_banks.made[row]) {
        m_banks.texts[row] = VarToStrSafe(m_banche->value(row, QStringLiteral("nome")));
        m_banks.made[row] = true;
    }
    return m_banks.texts[row];
}

QString BankDirectory::branchText(int row)
{
    if (row < 0 || row >= m_branches.texts.size())
        return {};
    if (!m_branches.made[row]) {
        auto field = [&](const char *name) { return VarToStrSafe(m_agenzie->value(row, QString::fromLatin1(name))); };
        m_branches.texts[row] =
            QStringLiteral("%1 %2 %3 (%4)").arg(field("indirizzo"), field("cap"), field("citta"), field("pr"));
        m_branches.made[row] = true;
    }
    return m_branches.texts[row];
}
