#include "engine/Startup.h"
#include "engine/StringTable.h"
#include <QDir>
#include <QFileInfo>

StartupOptions ParseUninstallCommandLine(const QStringList &args, const QString &programDir)
{
    StartupOptions o;
    const QString u = QStringLiteral("-u");
    QString folder = programDir;
    if (args.size() == 1 && args[0] == u) {
        o.allowRestartDelete = false;
    } else if (!args.isEmpty()) {
        folder = QFileInfo(args[0]).absolutePath();
        if (args.size() == 2 && args[1] == u)
            o.allowRestartDelete = false;
    }
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    o.logFileName = QDir::cleanPath(folder + QStringLiteral("Uninstall.log"));
    return o;
}

bool UninstallSession::open(const StartupOptions &opts)
{
    options = opts;
    const QFileInfo fi(opts.logFileName);
    if (!fi.isFile()) {
        m_messageIdent = 14;
        return false;
    }
    if (!log.load(opts.logFileName)) {
        // There but not readable (or far too large): "not found" would send the user looking.
        m_messageIdent = log.tooLarge() ? 15 : 11;
        return false;
    }
    m_messageIdent = 0;
    installFolder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    appName = log.value(QStringLiteral("Info"), QStringLiteral("AppName"));
    appVer = log.value(QStringLiteral("Info"), QStringLiteral("AppVer"));
    return true;
}

QString UninstallSession::message() const
{
    return m_messageIdent == 0 ? QString()
                               : FormatUninstallString(m_messageIdent, QDir::toNativeSeparators(options.logFileName));
}

QString UninstallSession::caption() const { return QStringLiteral("Disinstallazione di ") + appName; }

QString UninstallSession::confirmationText() const
{
    return FormatUninstallString(1, appName) + QStringLiteral("\n\nCartella di installazione:\n") +
           QDir::toNativeSeparators(installFolder);
}
