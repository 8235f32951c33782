#include "core/FileFilter.h"
#include <QStringList>

QString QtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts.at(i).trimmed();
        const QString raw = parts.at(i + 1).trimmed();
        QStringList patterns;
        for (const QString &p : raw.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed());
        const QString shown = QLatin1Char('(') + raw + QLatin1Char(')');
        if (desc.endsWith(shown))
            desc = desc.left(desc.size() - shown.size()).trimmed();
        out << desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
        out << parts.last().trimmed(); // a lone pattern without description
    return out.join(QStringLiteral(";;"));
}
