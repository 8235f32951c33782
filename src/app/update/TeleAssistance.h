#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QSocketNotifier;

// One run of the teleassistance program. It is started detached, in the program folder and
// without arguments, so it goes on when this program ends (closing the main window during
// the wait does not end the user's assistance session); finished() comes when it has ended.
class TeleAssistanceRun : public QObject {
    Q_OBJECT
public:
    explicit TeleAssistanceRun(QObject *parent = nullptr);
    ~TeleAssistanceRun() override;

    // False when the program could not be started.
    bool start(const QString &program, const QString &workingFolder);
    bool isRunning() const { return m_running; }
    qint64 processId() const { return m_pid; }

signals:
    void finished();

private:
    void check();
    void done();

    qint64 m_pid = 0;
    int m_pidfd = -1;
    bool m_running = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_poll;
};
