#pragma once
#include <QString>
#include <QStringList>

// The search of the reference lists: the search text is trimmed; an empty text shows every
// record, otherwise a record is shown when one of its texts contains the search text,
// letter case ignored. The search never reaches the database as SQL: the lists filter the
// rows already in memory.
class ListSearch {
public:
    explicit ListSearch(const QString &text = QString());
    bool isEmpty() const { return m_upper.isEmpty(); }
    bool matches(const QString &fieldText) const;
    bool matchesAny(const QStringList &fieldTexts) const;

private:
    QString m_upper; // trimmed and upper-cased once, not per record
};
