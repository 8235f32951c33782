#include "data/VatOfficeIndex.h"
#include "core/Variants.h"
#include "data/SqlTable.h"

VatOfficeIndex::VatOfficeIndex(SqlTable *offices) : m_offices(offices) { m_rows.fill(-1); }

void VatOfficeIndex::refresh()
{
    if (m_offices->state() != SqlTable::Browse)
        m_offices->checkBrowseMode(); // as a search does: a pending change is posted first
    if (m_version == m_offices->rowsVersion())
        return;
    m_rows.fill(-1);
    const int field = m_offices->fieldIndex(QStringLiteral("codice"));
    const int rows = m_offices->recordCount();
    for (int r = 0; r < rows; ++r) {
        const QVariant v = m_offices->value(r, field);
        if (v.typeId() != QMetaType::QString)
            continue; // Null never equals a code
        const QString code = v.toString();
        if (code.size() != 3)
            continue;
        int n = 0;
        bool digits = true;
        for (QChar c : code) {
            digits = digits && c >= u'0' && c <= u'9';
            n = n * 10 + (c.unicode() - '0');
        }
        if (digits && m_rows[size_t(n)] < 0)
            m_rows[size_t(n)] = r;
    }
    m_texts = QVector<QString>(rows);
    m_made = QVector<bool>(rows, false);
    m_version = m_offices->rowsVersion();
}

int VatOfficeIndex::row(int code)
{
    refresh();
    return code >= 0 && code < 1000 ? m_rows[size_t(code)] : -1;
}

QString VatOfficeIndex::text(int row)
{
    if (row < 0 || row >= m_texts.size())
        return {};
    if (!m_made[row]) {
        m_texts[row] = VarToStrSafe(m_offices->value(row, QStringLiteral("nome"))) + QStringLiteral(" (") +
                       VarToStrSafe(m_offices->value(row, QStringLiteral("prov"))) + QStringLiteral(")");
        m_made[row] = true;
    }
    return m_texts[row];
}
