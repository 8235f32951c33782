#pragma once
// Bounds of time for the tests of hostile input, header only (the uninstaller's tests use it
// too, without the program's test support).
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace test {

// The processor time the calling thread has used, in milliseconds: what a step costs whatever
// else the machine is running meanwhile.
inline qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

#if defined(__SANITIZE_ADDRESS__)
#define PLUVEX_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLUVEX_TEST_UNDER_ASAN 1
#endif
#endif

// One second of processor time as the bounds count it. The sanitizers make every step some times
// dearer (more with the other tests running beside), so there it is four: still far below what
// the quadratic or unbounded reads these bounds guard against cost (a minute and more).
#ifdef PLUVEX_TEST_UNDER_ASAN
inline constexpr qint64 kCpuSecondMs = 4000;
#else
inline constexpr qint64 kCpuSecondMs = 1000;
#endif

// Frees whatever waits on one of the named pipes once it may have waited longer than patienceMs:
// a reader stuck in open() gets an empty file (the pipe opened for writing for a moment), a writer
// stuck in open() a reader that takes all it writes. A regression then fails its test instead of
// hanging it until ctest's time-out. opened() says whether anything waited.
class PipeWatchdog {
public:
    explicit PipeWatchdog(QStringList pipes, int patienceMs = 3000) : m_pipes(std::move(pipes))
    {
        m_thread = std::thread([this, patienceMs] {
            QHash<QString, int> draining; // the read ends given to writers, until they close theirs
            for (int waited = 0; !m_stop; waited += 20) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                for (auto it = draining.begin(); it != draining.end();) {
                    if (drain(it.value())) {
                        ++it;
                        continue;
                    }
                    ::close(it.value());
                    it = draining.erase(it);
                }
                if (waited < patienceMs)
                    continue;
                for (const QString &p : m_pipes) {
                    if (draining.contains(p))
                        continue;
                    const QByteArray name = QFile::encodeName(p);
                    int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) { // a reader was waiting
                        m_opened = true;
                        ::close(fd);
                    }
                    // Never waits: a writer waiting in open() is counted already, so the read
                    // says at once whether there is one (end of file when there is none).
                    fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd < 0)
                        continue;
                    if (drain(fd)) {
                        m_opened = true;
                        draining.insert(p, fd);
                    } else {
                        ::close(fd);
                    }
                }
            }
            for (int fd : std::as_const(draining))
                ::close(fd);
        });
    }
    ~PipeWatchdog()
    {
        m_stop = true;
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;
    bool opened() const { return m_opened; }

private:
    // Reads what is there; false at the end of the file (no writer left).
    static bool drain(int fd)
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                continue;
            return n < 0 && (errno == EAGAIN || errno == EINTR);
        }
    }

    QStringList m_pipes;
    std::atomic<bool> m_stop{false}, m_opened{false};
    std::thread m_thread;
};

} // namespace test
