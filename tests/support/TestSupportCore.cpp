/*
 * Replaces messages, launches and dialogs with recorders that answer from queues set by the test,
 * and runs a local HTTP server for download tests. resetCoreServices builds a new set and keeps a
 * plain pointer to each, which messages(), launches() and dialogs() dereference, so it must run
 * before them. The server's thread shares only the stop flag and the byte count with the test as
 * changing state, both atomic.
 */
#include "support/TestSupportCore.h"
#include "core/AppPaths.h"
#include "core/Settings.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

int RecordingMessageService::show(QWidget *, const MessageRequest &request)
{
    shown.append(request);
    // Runs before the answer is taken, so the callback can still queue the answer to this very
    // message.
    if (onShow)
        onShow(request);
    if (answers.empty())
        return 0;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

void RecordingMessageService::notice(QWidget *, const QString &text) { notices.append(text); }

bool RecordingMessageService::isShown(QWidget *owner) { return ownerShown ? ownerShown(owner) : false; }

bool RecordingLauncher::openUrl(const QUrl &url, const LaunchOutcome &outcome)
{
    urls.append(url);
    // A refused launch keeps no outcome: the caller learns of it from the return value alone, and
    // finish() has nothing to call for it.
    if (result && outcome)
        pending.push_back(outcome);
    return result;
}
bool RecordingLauncher::openFile(const QString &path, const LaunchOutcome &outcome)
{
    files.append(path);
    if (result && outcome)
        pending.push_back(outcome);
    return result;
}
bool RecordingLauncher::startProcess(const QString &program, const QStringList &arguments)
{
    processes.append(QStringList{program} + arguments);
    return result;
}
int RecordingLauncher::runAndWait(const QString &program, const QStringList &arguments)
{
    processes.append(QStringList{program} + arguments);
    return exitCode;
}
bool RecordingLauncher::composeMail(const QString &to, const QString &subject, const QString &attachment,
                                    const LaunchOutcome &outcome)
{
    mails.append({to, subject, attachment});
    if (result && outcome)
        pending.push_back(outcome);
    return result;
}
void RecordingLauncher::finish(bool opened)
{
    // The list is emptied before the calls, so an outcome that launches something again adds to a
    // new list, left for the next finish(), and does not disturb this loop.
    const std::vector<LaunchOutcome> ending = std::move(pending);
    pending.clear();
    for (const LaunchOutcome &outcome : ending)
        outcome(opened);
}

QString ScriptedDialogService::getOpenFileNameWithSuffix(QWidget *parent, const QString &caption, const QString &dir,
                                                         const QString &filter, const QString &defaultSuffix)
{
    askedSuffixes << defaultSuffix;
    return getOpenFileName(parent, caption, dir, filter);
}

QString ScriptedDialogService::getOpenFileName(QWidget *, const QString &caption, const QString &dir,
                                               const QString &filter)
{
    askedCaptions << caption;
    askedDirs << dir;
    askedFilters << filter;
    if (fileAnswers.empty())
        return {};
    const QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString ScriptedDialogService::getSaveFileName(QWidget *w, const QString &caption, const QString &dir,
                                               const QString &filter, const QString &)
{
    // Open and save dialogs share one queue, so fileAnswers must be filled in the order the
    // dialogs come up, whatever their kind.
    return getOpenFileName(w, caption, dir, filter);
}

bool ScriptedDialogService::getText(QWidget *, const QString &caption, const QString &, QString &value)
{
    askedCaptions << caption;
    if (textAnswers.empty())
        return false;
    const QString a = textAnswers.front();
    textAnswers.pop_front();
    // Only a null string cancels; an empty one that is not null is accepted as the entry. On
    // cancel the caller's value stays untouched.
    if (a.isNull())
        return false;
    value = a;
    return true;
}

namespace {
RecordingMessageService *g_messages = nullptr;
RecordingLauncher *g_launcher = nullptr;
ScriptedDialogService *g_dialogs = nullptr;
std::unique_ptr<QTemporaryDir> g_dir;
} // namespace

namespace test {
RecordingMessageService &messages() { return *g_messages; }
RecordingLauncher &launches() { return *g_launcher; }
ScriptedDialogService &dialogs() { return *g_dialogs; }
QString programDir() { return g_dir->path() + QStringLiteral("/program/"); }

QString writeFile(const QString &path, const QByteArray &bytes)
{
    // filePath leaves an absolute path as it is. Folders are not created here, so the parent must
    // already exist or the test fails.
    const QString full = QDir(programDir()).filePath(path);
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << full.toStdString();
    return full;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray unzipped(const QString &zip, const QString &member)
{
    QProcess p;
    p.start("unzip", {"-p", zip, member});
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

void resetCoreServices()
{
    // The new folder exists before the old object is destroyed, which removes the previous test's
    // folder with its files. Paths kept from an earlier test are dead from here on.
    g_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(g_dir->path() + QStringLiteral("/program"));
    SetProgramDirOverride(g_dir->path() + QStringLiteral("/program"));
    SetSettingsFileOverride(g_dir->path() + QStringLiteral("/settings/PLUVEX.ini"));
    auto m = std::make_unique<RecordingMessageService>();
    // The pointer is taken before the move, which leaves m null.
    g_messages = m.get();
    setMessageService(std::move(m));
    auto l = std::make_unique<RecordingLauncher>();
    g_launcher = l.get();
    setLauncher(std::move(l));
    auto d = std::make_unique<ScriptedDialogService>();
    g_dialogs = d.get();
    setDialogService(std::move(d));
    setMessageOwnerWindow(nullptr);
    Clock::setToday(QDate());
    resetBeepCount();
}
} // namespace test

test::EndlessChunkServer::EndlessChunkServer(QByteArray statusLine, qint64 limit)
    : m_statusLine(std::move(statusLine)), m_limit(limit)
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one and getsockname below reads it back; test
    // programs can then run side by side.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(m_listener, 8) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ADD_FAILURE() << "the local server cannot listen";
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last, once the socket listens and the port is known. After a failure above there is
    // no thread, which is why the destructor asks joinable().
    m_thread = std::thread([this] { serve(); });
}

test::EndlessChunkServer::~EndlessChunkServer()
{
    // The thread must end before its listener closes, or it could poll a descriptor already
    // reused. Its polls time out after 50 ms, so it soon sees the flag.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
}

QString test::EndlessChunkServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void test::EndlessChunkServer::serve()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Connections are served one at a time; further clients wait in the listen queue until
        // this answer ends.
        answer(connection);
        close(connection);
    }
}

void test::EndlessChunkServer::answer(int connection)
{
    // Waits for the whole request, its body included.
    QByteArray request;
    const auto complete = [&] {
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = request.left(end).toLower();
        const qsizetype cl = head.indexOf("content-length:");
        // 15 is the length of "content-length:". With "content-length: 12" and another header
        // after it, mid takes " 12", giving 12; without the header the body counts as empty. If
        // the head is 100 bytes, the request is complete at 100 + 4 + 12 = 116.
        const qsizetype length =
            cl < 0 ? 0 : head.mid(cl + 15, head.indexOf('\r', cl) - cl - 15).trimmed().toLongLong();
        return request.size() >= end + 4 + length;
    };
    while (!m_stop && !complete()) {
        pollfd p{connection, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, n);
    }
    // Chunked coding wants the size in hexadecimal, so 65536 is written as "10000".
    const QByteArray chunk = QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, 'x') + "\r\n";
    QByteArray out = m_statusLine + "\r\nTransfer-Encoding: chunked\r\nContent-Type: application/octet-stream\r\n\r\n";
    qint64 sentHere = 0;
    while (!m_stop) {
        if (out.isEmpty()) {
            // Checked before each chunk, so the body ends on a whole chunk: a limit of 100000
            // sends two, 131072 bytes. No closing zero chunk follows; the connection just closes.
            if (sentHere >= m_limit)
                return;
            out = chunk;
            sentHere += 64 * 1024;
            // Counted when the chunk is queued, so the total can run ahead of what the socket has
            // taken.
            m_sent += 64 * 1024;
        }
        pollfd p{connection, POLLOUT, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        if (p.revents & (POLLERR | POLLHUP))
            return;
        // MSG_NOSIGNAL keeps a closed connection from ending the test program with SIGPIPE, and
        // MSG_DONTWAIT keeps a client that stops reading from blocking the thread beyond the stop
        // flag's reach.
        const ssize_t n = send(connection, out.constData(), size_t(out.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n < 0)
            return; // the client closed the connection
        // send may take only part of the buffer; the rest stays for the next round.
        out.remove(0, n);
    }
}
