#include "core/RegularFile.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FileCheck CheckRegularFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return fi.isSymLink() ? FileCheck::NotRegular : FileCheck::Missing; // a link to nothing
    if (!fi.isFile())
        return FileCheck::NotRegular;
    return fi.size() > maxBytes ? FileCheck::TooLarge : FileCheck::Regular;
}

bool OpenRegularFile(const QString &path, QFile &f, QString *reason)
{
    if (!QFileInfo(path).isFile())
        return false;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = qt_error_string(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0 ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    f.setFileName(path);
    if (f.open(QIODevice::ReadOnly))
        return true;
    if (reason)
        *reason = f.errorString();
    return false;
#endif
}

FileRead ReadRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *reason)
{
    bytes.clear();
    switch (CheckRegularFile(path, maxBytes)) {
    case FileCheck::Regular:
        break;
    case FileCheck::Missing:
        return FileRead::Missing;
    case FileCheck::NotRegular:
        return FileRead::NotRegular;
    case FileCheck::TooLarge:
        return FileRead::TooLarge;
    }
    QFile f;
    if (!OpenRegularFile(path, f, reason))
        return QFileInfo::exists(path) && !QFileInfo(path).isFile() ? FileRead::NotRegular : FileRead::Unreadable;
    if (f.size() > maxBytes)
        return FileRead::TooLarge;
    // Room for what the file holds now and one byte more, which shows a file that grew meanwhile;
    // only a file that keeps growing gets more, never beyond one byte over the limit. Room for the
    // limit itself would cost the limit on every read, however small the file.
    qint64 got = 0;
    bytes.resize(f.size() + 1);
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) {
                bytes.clear();
                return FileRead::TooLarge;
            }
            bytes.resize(std::min(maxBytes + 1, got + std::max<qint64>(got, 64 * 1024)));
        }
        const qint64 n = f.read(bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (reason)
                *reason = f.errorString();
            bytes.clear();
            return FileRead::Unreadable;
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return FileRead::Read;
}
