#include "engine/OwnFile.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

OwnFile CheckOwnFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return fi.isSymLink() ? OwnFile::NotRegular : OwnFile::Missing; // a link to nothing
    if (!fi.isFile())
        return OwnFile::NotRegular;
    return fi.size() > maxBytes ? OwnFile::TooLarge : OwnFile::Regular;
}

namespace {
// Opens what was looked at, without waiting, and checks again what was opened: the name may have
// changed hands meanwhile.
bool openRegular(const QString &path, QFile &f)
{
#ifdef _WIN32
    f.setFileName(path);
    return f.open(QIODevice::ReadOnly);
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0 ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#endif
}
} // namespace

OwnFile ReadOwnFile(const QString &path, qint64 maxBytes, QByteArray &bytes)
{
    bytes.clear();
    const OwnFile kind = CheckOwnFile(path, maxBytes);
    if (kind != OwnFile::Regular)
        return kind;
    QFile f;
    if (!openRegular(path, f))
        return OwnFile::Unreadable;
    if (f.size() > maxBytes)
        return OwnFile::TooLarge;
    // Room for what the file holds and one byte more, which shows a file that grew meanwhile.
    qint64 got = 0;
    bytes.resize(f.size() + 1);
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) {
                bytes.clear();
                return OwnFile::TooLarge;
            }
            bytes.resize(std::min(maxBytes + 1, got + std::max<qint64>(got, 64 * 1024)));
        }
        const qint64 n = f.read(bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            bytes.clear();
            return OwnFile::Unreadable;
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return OwnFile::Regular;
}
