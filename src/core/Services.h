#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

// Small replaceable services for every outside effect, so tests never block and never
// touch the real desktop.

// Today's date.
namespace Clock {
QDate today();
void setToday(const QDate &date); // tests: fixes the date; an invalid date restores the real clock
} // namespace Clock

// Opening URLs and files, starting processes, composing mail. The base launcher starts
// processes; opening URLs and files needs the desktop launcher.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool openUrl(const QUrl &url);
    virtual bool openFile(const QString &path);
    // Starts a program with an argument list (never through a shell).
    virtual bool startProcess(const QString &program, const QStringList &arguments);
    // Runs a program and waits for it while the window keeps painting; answers its exit code or -1.
    virtual int runAndWait(const QString &program, const QStringList &arguments);
    virtual bool composeMail(const QString &to, const QString &subject, const QString &attachment);
};
Launcher &launcher();
// Starts a desktop helper (xdg-email, xdg-open) and waits up to graceMs for its answer:
// false when it cannot start or ends with an error (no mail client, no browser), true when
// it ends well or is still running after the wait (it then goes on by itself).
bool StartDesktopHelper(const QString &program, const QStringList &arguments, int graceMs = 3000);
void setLauncher(std::unique_ptr<Launcher> l);

// File dialogs and the input box. The base service answers "cancelled"; the desktop
// one shows the dialogs.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    // An open dialog that adds defaultSuffix to a name typed without one; by default the plain
    // open dialog.
    virtual QString getOpenFileNameWithSuffix(QWidget *parent, const QString &caption, const QString &dir,
                                              const QString &filter, const QString &defaultSuffix);
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                                    const QString &defaultSuffix = {});
    virtual bool getText(QWidget *parent, const QString &caption, const QString &label, QString &value);
};
DialogService &dialogService();
void setDialogService(std::unique_ptr<DialogService> s);

// Audible beep, counted so that tests can see it.
void Beep();
// What a beep sounds like (the desktop services set it; none without a window system).
void setBeepSound(std::function<void()> sound);
int beepCount();
void resetBeepCount();

// Short trace texts of start-up and the main window, to the debug output.
void Trace(const QString &text);
// Tests: start collecting the trace texts (clears earlier ones).
void StartTraceCapture();
QStringList CapturedTrace();
