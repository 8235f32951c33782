#pragma once
#include "engine/UninstallLog.h"
#include <QString>
#include <QStringList>

struct StartupOptions {
    QString logFileName;
    bool allowRestartDelete = true;
};

// Command line: [file ["-u"]]. The log is "Uninstall.log" in the folder of the file, or in the
// program's folder without one. A lone "-u" is the switch, not a file.
StartupOptions ParseUninstallCommandLine(const QStringList &args, const QString &programDir);

// The log of a start, opened.
struct UninstallSession {
    StartupOptions options;
    UninstallLog log;
    QString installFolder; // the log's folder, resolved
    QString appName;
    QString appVer;

    // False when the log does not exist or cannot be read; message() then says why.
    bool open(const StartupOptions &opts);
    // The string number and text of the failed open's message.
    int messageIdent() const { return m_messageIdent; }
    QString message() const;
    QString caption() const;          // "Disinstallazione di " + AppName
    QString confirmationText() const; // the explanation, naming the installation folder

private:
    int m_messageIdent = 0;
};
