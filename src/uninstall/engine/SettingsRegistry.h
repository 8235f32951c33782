#pragma once
#include "engine/MemoryRegistry.h"

// On Linux the program keeps its settings in one INI file in place of the registry:
// the registry path "SOFTWARE\ORVEL\PLUVEX" is the group "SOFTWARE/ORVEL/PLUVEX". This backend
// shows that file as HKEY_CURRENT_USER and writes every change back to it; the other roots
// are empty and cannot be changed. When the last setting goes, the file goes, and its
// folder too when nothing else is left in it. A settings file that is not a regular file of at most
// kMaxFileBytes is not read (a named pipe would keep the uninstaller waiting before its window,
// a huge file cost minutes): the registry is then empty and the file is never written.
class SettingsRegistryBackend : public MemoryRegistryBackend {
public:
    explicit SettingsRegistryBackend(QString iniFile);
    const QString &fileName() const { return m_file; }
    // The program's own limit for its settings file.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    // Why the file was not read, as a sentence for the user; empty when it was read (or is missing).
    const QString &refusal() const { return m_refusal; }

    // The program's settings file under the user's configuration folder.
    static QString DefaultSettingsFile();

protected:
    bool acceptsName(const QString &name) const override;
    bool canChange(RegKey root) const override;
    void valueRemoved(const Node *node, const QString &name) override;
    void valueSet(const Node *node, const Value &value) override;
    void keyRemoved(const Node *node) override;

private:
    QString groupOf(const Node *node) const;
    void removeFileWhenEmpty();
    QString m_file;
    QString m_refusal;
};
