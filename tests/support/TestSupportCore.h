#pragma once
#include "core/Messages.h"
#include "core/Services.h"
#include <QList>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

// Test services of the libraries without widgets: they need only a QCoreApplication.

// Records every message and answers from a script (button index; default: the first).
class RecordingMessageService : public MessageService {
public:
    int show(QWidget *owner, const MessageRequest &request) override;
    void notice(QWidget *owner, const QString &text) override;
    bool isShown(QWidget *owner) override;
    QList<MessageRequest> shown;
    QStringList notices;
    std::deque<int> answers;
    // Whether an owner window is on screen; the widget tests answer from the window itself.
    std::function<bool(QWidget *)> ownerShown;
    // Called as a message comes up, while it would be on screen.
    std::function<void(const MessageRequest &)> onShow;
};

// Records launches instead of touching the desktop.
class RecordingLauncher : public Launcher {
public:
    bool openUrl(const QUrl &url, const LaunchOutcome &outcome) override;
    bool openFile(const QString &path, const LaunchOutcome &outcome) override;
    bool startProcess(const QString &program, const QStringList &arguments) override;
    int runAndWait(const QString &program, const QStringList &arguments) override;
    bool composeMail(const QString &to, const QString &subject, const QString &attachment,
                     const LaunchOutcome &outcome) override;
    // Ends every hand-off still waiting for its outcome, as a helper ending well or with an error.
    void finish(bool opened);
    QList<QUrl> urls;
    QStringList files;
    QList<QStringList> processes; // program first, then arguments
    QList<QStringList> mails;     // to, subject, attachment
    bool result = true;           // the immediate answer
    int exitCode = 0;
    std::vector<LaunchOutcome> pending; // of the calls that answered true, until finish()
};

// Answers file dialogs and input boxes from a script ("" = cancelled).
class ScriptedDialogService : public DialogService {
public:
    QString getOpenFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter) override;
    QString getOpenFileNameWithSuffix(QWidget *, const QString &caption, const QString &dir, const QString &filter,
                                      const QString &defaultSuffix) override;
    QString getSaveFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter,
                            const QString &defaultSuffix) override;
    bool getText(QWidget *, const QString &caption, const QString &label, QString &value) override;
    std::deque<QString> fileAnswers;
    std::deque<QString> textAnswers; // a null QString cancels
    QStringList askedDirs, askedFilters, askedCaptions;
    QStringList askedSuffixes; // of the open dialogs that add one
};

namespace test {
RecordingMessageService &messages();
RecordingLauncher &launches();
ScriptedDialogService &dialogs();
QString programDir();
// Writes bytes to a file (a relative path is taken inside programDir()) and gives its path.
QString writeFile(const QString &path, const QByteArray &bytes);
// The bytes of a file (empty when it cannot be read).
QByteArray readFile(const QString &path);
// One member of a zip file (an xlsx part, say) as stored; empty when it cannot be read.
QByteArray unzipped(const QString &zip, const QString &member);
// A fresh program folder, settings file, message recorder, launcher and dialog script, and the
// real clock (the widget tests' resetServices calls it too).
void resetCoreServices();

// A local HTTP server on a thread of its own that answers every request with the status line
// given and an endless body in chunks of 64 KB, as fast as the client takes them (the
// connection's buffers are the only limit), until the client closes the connection or
// `limit` bytes of body are sent.
class EndlessChunkServer {
public:
    explicit EndlessChunkServer(QByteArray statusLine, qint64 limit = 64LL * 1024 * 1024);
    ~EndlessChunkServer();
    EndlessChunkServer(const EndlessChunkServer &) = delete;
    EndlessChunkServer &operator=(const EndlessChunkServer &) = delete;
    QString base() const;                  // "http://127.0.0.1:<port>"
    qint64 sent() const { return m_sent; } // body bytes sent, on all connections

private:
    void serve();
    void answer(int connection);
    QByteArray m_statusLine;
    qint64 m_limit;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};
} // namespace test
