#pragma once
#include "engine/Registry.h"
#include "engine/Services.h"

// The real file operations.
class LocalFileOps : public FileOps {
public:
    bool canOpenExclusive(const QString &path) override;
    bool removeFile(const QString &path) override;
    bool removeEmptyDir(const QString &path) override;
};

// Processes started with an argument list, never through a shell.
class LocalProcessRunner : public ProcessRunner {
public:
    int runAndWait(const QString &program, const QStringList &args, bool wait,
                   const std::function<void()> &pump) override;
    QString regsvr32Path() const override;
};

// Linux deletes nothing at restart: a file in use can be removed at once.
class NoRestartScheduler : public RestartScheduler {
public:
    void deleteFileAtRestart(const QString &) override {}
};

// Shared-file counts kept in the registry under HKEY_LOCAL_MACHINE.
class RegistrySharedFileCounts : public SharedFileCounts {
public:
    explicit RegistrySharedFileCounts(RegistryBackend &backend);
    QString location() const override;
    bool open() override;
    void close() override;
    std::optional<int> count(const QString &path) override;
    void setCount(const QString &path, int count) override;
    bool removeCount(const QString &path) override;

    static const QString KeyPath; // "\Software\Microsoft\Windows\CurrentVersion\SharedDLLs"

private:
    TRegistry m_reg;
};

// Linux keeps no shared-file counts: the place is always there and holds none.
class NoSharedFileCounts : public SharedFileCounts {
public:
    QString location() const override { return QString(); }
    bool open() override { return true; }
    void close() override {}
    std::optional<int> count(const QString &) override { return std::nullopt; }
    void setCount(const QString &, int) override {}
    bool removeCount(const QString &) override { return false; }
};

// The per-user Programs folder from the registry's shell folders; empty when it cannot be read.
QString ReadProgramsFolder(RegistryBackend &backend);
// Linux: the user's applications folder of the desktop, where menu entries live.
QString DesktopApplicationsFolder();
// The file name extension of a shortcut in the Programs folder (".lnk"; ".desktop" on Linux).
QString ShortcutExtension();

// The lines of an older system's wininit.ini with a deletion at restart added: the line
// "NUL=" + path right after "[rename]", which is appended when missing.
QStringList WininitWithDelete(QStringList lines, const QString &path);
