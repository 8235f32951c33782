/*
 * Upper-cases each text and looks for the stored search text in it; an empty search text matches
 * even a record without texts.
 */
#include "data/ReferenceListSearch.h"

ListSearch::ListSearch(const QString &text) : m_upper(text.trimmed().toUpper()) {}

bool ListSearch::matches(const QString &fieldText) const
{
    return m_upper.isEmpty() || fieldText.toUpper().contains(m_upper);
}

bool ListSearch::matchesAny(const QStringList &fieldTexts) const
{
    if (m_upper.isEmpty())
        return true;
    for (const QString &t : fieldTexts)
        if (t.toUpper().contains(m_upper))
            return true;
    return false;
}
