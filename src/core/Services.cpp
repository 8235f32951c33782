#include "core/Services.h"
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>

Q_LOGGING_CATEGORY(lcTrace, "pluvex.trace")

namespace {
QDate &fixedToday()
{
    static QDate d;
    return d;
}
std::unique_ptr<Launcher> &launcherSlot()
{
    static std::unique_ptr<Launcher> l = std::make_unique<Launcher>();
    return l;
}
std::unique_ptr<DialogService> &dialogSlot()
{
    static std::unique_ptr<DialogService> d = std::make_unique<DialogService>();
    return d;
}
std::function<void()> &beepSound()
{
    static std::function<void()> f;
    return f;
}
int g_beeps = 0;
bool g_capture = false;
QStringList &traceList()
{
    static QStringList l;
    return l;
}
} // namespace

QDate Clock::today() { return fixedToday().isValid() ? fixedToday() : QDate::currentDate(); }
void Clock::setToday(const QDate &date) { fixedToday() = date; }

// Opening needs the desktop; the desktop launcher does it.
bool Launcher::openUrl(const QUrl &) { return false; }
bool Launcher::openFile(const QString &) { return false; }
bool Launcher::startProcess(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}
int Launcher::runAndWait(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted())
        return -1;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
bool Launcher::composeMail(const QString &to, const QString &subject, const QString &attachment)
{
    QStringList args{QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!attachment.isEmpty())
        args << QStringLiteral("--attach") << attachment;
    if (!to.isEmpty())
        args << to;
    return QProcess::startDetached(QStringLiteral("xdg-email"), args);
}
Launcher &launcher() { return *launcherSlot(); }
void setLauncher(std::unique_ptr<Launcher> l) { launcherSlot() = l ? std::move(l) : std::make_unique<Launcher>(); }

// Without a window system every dialog counts as cancelled.
QString DialogService::getOpenFileName(QWidget *, const QString &, const QString &, const QString &) { return {}; }
QString DialogService::getSaveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &)
{
    return {};
}
bool DialogService::getText(QWidget *, const QString &, const QString &, QString &) { return false; }
DialogService &dialogService() { return *dialogSlot(); }
void setDialogService(std::unique_ptr<DialogService> s) { dialogSlot() = s ? std::move(s) : std::make_unique<DialogService>(); }

void Beep()
{
    ++g_beeps;
    if (beepSound())
        beepSound()();
}
void setBeepSound(std::function<void()> sound) { beepSound() = std::move(sound); }
int beepCount() { return g_beeps; }
void resetBeepCount() { g_beeps = 0; }

void Trace(const QString &text)
{
    if (g_capture)
        traceList().append(text);
    qCDebug(lcTrace).noquote() << text;
}
void StartTraceCapture()
{
    g_capture = true;
    traceList().clear();
}
QStringList CapturedTrace() { return traceList(); }
