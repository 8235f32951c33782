#pragma once
#include "engine/Confinement.h"
#include "engine/Registry.h"
#include "engine/Services.h"
#include "engine/UninstallLog.h"

// What one removal works on.
struct UninstallContext {
    UninstallLog *log = nullptr;
    QString logFileName;
    QString installFolder;
    bool allowRestartDelete = true;
    QString programsFolder; // empty: the groups are left alone
    QString shortcutExtension = QStringLiteral(".lnk");
    ProductKeys productKeys = ProductKeys::Pluvex();
    RegistryBackend *registry = nullptr;
    SharedFileCounts *counts = nullptr;
    FileOps *files = nullptr;
    RestartScheduler *restart = nullptr;
    ProcessRunner *runner = nullptr;
};

// The removal in five phases: files, program groups, registry values, registry keys, folders.
class UninstallRun {
public:
    UninstallRun(UninstallContext ctx, UninstallUi &ui);
    void run();
    // Entries of the log that were left alone because they break a rule ("[Section] entry").
    const QStringList &skipped() const { return m_skipped; }

    // The "RegistryKeys" entries ordered so that deeper keys come before their parents.
    static QStringList OrderKeysByLength(QStringList keys);
    // The message that lists the entries left alone.
    static QString SkippedText(const QStringList &skipped);

private:
    void removeFiles();
    void removeFile(const QString &path, int flags, const Confinement &conf);
    void removeGroups();
    void removeRegistryEntries();
    void removeFolders(const Confinement &conf);
    void skip(const QString &section, const QString &entry);
    void unregister(const QString &path);

    UninstallContext m_ctx;
    UninstallUi &m_ui;
    bool m_yesToAll = false;
    QStringList m_skipped;
};
