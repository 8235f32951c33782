#include "app/update/TeleAssistance.h"
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// True while the process exists and has not ended (a zombie has ended).
bool alive(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true; // no /proc: kill() is all there is
    const QByteArray s = stat.readAll();
    const int close = s.lastIndexOf(')');
    return close < 0 || close + 2 >= s.size() || s.at(close + 2) != 'Z';
}
} // namespace

TeleAssistanceRun::TeleAssistanceRun(QObject *parent) : QObject(parent)
{
    // Without a process descriptor the wait looks every 10 ms.
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, &TeleAssistanceRun::check);
}

TeleAssistanceRun::~TeleAssistanceRun()
{
    m_notifier.reset();
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

bool TeleAssistanceRun::start(const QString &program, const QString &workingFolder)
{
    QProcess p;
    p.setProgram(program);
    p.setWorkingDirectory(workingFolder);
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!p.startDetached(&pid) || pid <= 0)
        return false;
    m_pid = pid;
    m_running = true;
#ifdef SYS_pidfd_open
    // A process descriptor becomes readable when the process ends, whoever reaps it.
    m_pidfd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#endif
    if (m_pidfd >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_pidfd, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &TeleAssistanceRun::done);
    } else {
        m_poll.start();
    }
    return true;
}

void TeleAssistanceRun::check()
{
    if (!alive(m_pid))
        done();
}

void TeleAssistanceRun::done()
{
    if (!m_running)
        return;
    m_running = false;
    m_poll.stop();
    if (m_notifier)
        m_notifier->setEnabled(false);
    emit finished();
}
