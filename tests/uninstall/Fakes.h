#pragma once
#include "engine/PlatformServices.h"
#include "engine/Services.h"
#include "ui/UninstallMessages.h"
#include <QSet>
#include <QStringList>

// Real files, with some of them "in use" or refusing deletion.
class TestFileOps : public LocalFileOps {
public:
    bool canOpenExclusive(const QString &path) override
    {
        return !inUse.contains(path) && LocalFileOps::canOpenExclusive(path);
    }
    bool removeFile(const QString &path) override
    {
        removed.append(path);
        return !undeletable.contains(path) && LocalFileOps::removeFile(path);
    }
    QSet<QString> inUse;
    QSet<QString> undeletable;
    QStringList removed;
};

class RecordingRunner : public ProcessRunner {
public:
    int runAndWait(const QString &program, const QStringList &args, bool, const std::function<void()> &) override
    {
        calls.append(program + QLatin1Char(' ') + args.join(QLatin1Char('|')));
        return 0;
    }
    QString regsvr32Path() const override { return QStringLiteral("/sys/regsvr32.exe"); }
    QStringList calls;
};

class RecordingRestart : public RestartScheduler {
public:
    void deleteFileAtRestart(const QString &path) override { scheduled.append(path); }
    QStringList scheduled;
};

// Records what the removal shows; answers the shared-file question from a script.
class RecordingUi : public UninstallUi {
public:
    void setPhase(const QString &title) override { phases.append(title); }
    void setItem(const QString &) override {}
    void startPhase(int) override {}
    void stepPhase() override {}
    void stepOverall() override { ++overall; }
    void processEvents() override {}
    void showErrorMsg(int ident, const QString &text) override
    {
        errors.append(QString::number(ident) + QLatin1Char(':') + text);
    }
    int confirmSharedDelete(const QString &path) override
    {
        asked.append(path);
        return answers.isEmpty() ? 2 : answers.takeFirst();
    }
    void showSkipped(const QString &text) override { skippedText = text; }

    QStringList phases;
    QStringList errors;
    QStringList asked;
    QList<int> answers;
    QString skippedText;
    int overall = 0;
};

class RecordingMessages : public UninstallMessages {
public:
    void showErrorMsg(QWidget *, int ident, const QString &text) override
    {
        errors.append(QString::number(ident) + QLatin1Char(':') + text);
    }
    int confirmSharedDelete(QWidget *, const QString &path) override
    {
        asked.append(path);
        if (onAsk)
            onAsk();
        return answer;
    }
    void showWarning(QWidget *, const QString &text) override { warnings.append(text); }
    QStringList errors;
    QStringList asked;
    QStringList warnings;
    int answer = 0;
    std::function<void()> onAsk;
};
