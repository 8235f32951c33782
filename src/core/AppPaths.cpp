#include "core/AppPaths.h"
#include <QCoreApplication>
#include <QDir>

namespace {
QString &overrideDir()
{
    static QString d;
    return d;
}
} // namespace

QString ProgramDir()
{
    QString d = overrideDir();
    if (d.isEmpty())
        d = QCoreApplication::applicationDirPath();
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

void SetProgramDirOverride(const QString &dir) { overrideDir() = dir; }

QString DocsDir() { return ProgramDir() + QStringLiteral("docs/"); }
QString SoggettiDir() { return ProgramDir() + QStringLiteral("soggetti"); }
QString F23Dir() { return ProgramDir() + QStringLiteral("f23"); }

void InitApplicationFolders()
{
    QDir().mkpath(SoggettiDir());
    QDir().mkpath(F23Dir());
}
