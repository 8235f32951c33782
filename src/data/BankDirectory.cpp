#include "data/BankDirectory.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "data/SqlTable.h"
#include <bit>

namespace {
constexpr quint64 kSpread = 0x9E3779B97F4A7C15ull; // Fibonacci hashing: high bits of key * kSpread
} // namespace

BankDirectory::BankDirectory(SqlTable *banche, SqlTable *agenzie) : m_banche(banche), m_agenzie(agenzie) {}

quint64 BankDirectory::bankKeyOfAbi(quint64 packedAbi, qsizetype size)
{
    if (packedAbi == kNoIbanCode || size < 1)
        return packedAbi;
    // The first character is the top six bits; "0" packs to 1.
    const unsigned top = unsigned(6 * (size - 1));
    return (packedAbi >> top) == 1 ? packedAbi & ((quint64(1) << top) - 1) : packedAbi;
}

quint64 BankDirectory::branchKey(quint64 packedAbi, quint64 packedCab)
{
    return packedAbi == kNoIbanCode || packedCab == kNoIbanCode ? kNoIbanCode : packedAbi << 30 | packedCab;
}

void BankDirectory::Map::insertFirst(quint64 key, int row)
{
    const quint64 mask = cells.size() - 1;
    for (quint64 i = (key * kSpread) >> shift;; i = (i + 1) & mask) {
        Slot &slot = cells[i];
        if (slot.key == key)
            return; // the first row in row order stays
        if (slot.key == kNoIbanCode) {
            slot = {key, row};
            return;
        }
    }
}

int BankDirectory::Map::find(quint64 key) const
{
    if (key == kNoIbanCode)
        return -1;
    const quint64 mask = cells.size() - 1;
    for (quint64 i = (key * kSpread) >> shift;; i = (i + 1) & mask) {
        const Slot &slot = cells[i];
        if (slot.key == key)
            return slot.row;
        if (slot.key == kNoIbanCode)
            return -1;
    }
}

void BankDirectory::refresh(SqlTable *table, Map &map, bool pair)
{
    if (table->state() != SqlTable::Browse)
        table->checkBrowseMode(); // as a search does: a pending change is posted first
    if (map.version == table->rowsVersion())
        return;
    const int rows = table->recordCount();
    const unsigned bits = std::max(4u, unsigned(std::bit_width(unsigned(rows) * 2u)));
    map.cells.assign(size_t(1) << bits, Map::Slot());
    map.shift = 64 - bits;
    const int abiField = table->fieldIndex(QStringLiteral("abi"));
    const int cabField = pair ? table->fieldIndex(QStringLiteral("cab")) : -1;
    // Null never equals a text: such rows are left out.
    auto code = [table](int row, int field) {
        const QVariant v = table->value(row, field);
        if (VarIsNull(v) || v.typeId() != QMetaType::QString)
            return kNoIbanCode;
        return PackIbanCode(v.toString());
    };
    for (int r = 0; r < rows; ++r) {
        const quint64 abi = code(r, abiField);
        const quint64 key = pair ? branchKey(abi, code(r, cabField)) : abi;
        if (key != kNoIbanCode)
            map.insertFirst(key, r);
    }
    map.texts = QVector<QString>(rows);
    map.made = QVector<bool>(rows, false);
    map.version = table->rowsVersion();
}

int BankDirectory::bankRow(quint64 bankKey)
{
    refresh(m_banche, m_banks, false);
    return m_banks.find(bankKey);
}

int BankDirectory::branchRow(quint64 key)
{
    refresh(m_agenzie, m_branches, true);
    return m_branches.find(key);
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
