#include "core/AnsiText.h"
#include "core/RegularFile.h"
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>

namespace {
// 0x80..0x9F of Windows-1252; 0 marks an unassigned byte.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QByteArray EncodeCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The five bytes Windows-1252 leaves unassigned are read as U+0081 etc.: they go
        // back as the same bytes, so a rewritten file keeps what it held.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u <= 0x9F && kHigh[u - 0x80] == 0)) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) {
                b = char(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

QString DecodeCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

AnsiRead ReadAnsiLines(const QString &path, QStringList &lines, qint64 maxBytes)
{
    lines.clear();
    QByteArray data;
    switch (ReadRegularFile(path, maxBytes, data)) {
    case FileRead::Read:
        break;
    case FileRead::TooLarge:
        return AnsiRead::TooLarge;
    case FileRead::Missing:
    case FileRead::NotRegular:
    case FileRead::Unreadable:
        return AnsiRead::Unreadable;
    }
    // UTF-16 (with or without its byte order mark) is no text of these files: refused, never
    // read as a handful of odd characters or as nothing.
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") || data.contains('\0'))
        return AnsiRead::Unreadable;
    QString text;
    if (data.startsWith("\xEF\xBB\xBF")) {
        // Saved by an editor that marks UTF-8: read as if the mark were not there.
        data.remove(0, 3);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(data);
        if (utf8.hasError())
            text = DecodeCp1252(data);
    } else {
        text = DecodeCp1252(data);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return AnsiRead::Read;
}

namespace {
QString limitText(qint64 maxBytes)
{
    const qint64 kb = maxBytes / 1024;
    return kb >= 1024 ? QStringLiteral("%1 MB").arg(kb / 1024)
           : kb >= 1  ? QStringLiteral("%1 KB").arg(kb)
                      : QStringLiteral("%1 byte").arg(maxBytes);
}
} // namespace

QString FileTooLargeText(const QString &path, qint64 maxBytes)
{
    return QStringLiteral("Il file %1 è troppo grande per un file di questo tipo (più di %2): non è stato letto.")
        .arg(path, limitText(maxBytes));
}

qint64 AnsiLinesSize(const QStringList &lines)
{
    qint64 bytes = 0;
    for (const QString &l : lines)
        bytes += l.size() + 2;
    return bytes;
}

QString FileTooLargeToSaveText(const QString &path, qint64 maxBytes)
{
    return QStringLiteral("Il file %1 non è stato salvato: sarebbe più grande di %2, il massimo che si può caricare "
                          "per un file di questo tipo.")
        .arg(path, limitText(maxBytes));
}

QString FileSaveErrorText(const QString &path, const QString &reason)
{
    return QStringLiteral("Errore nel salvataggio del file ") + path +
           (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + QStringLiteral(".\r\n") +
           QStringLiteral("Verificare che il percorso di salvataggio sia valido e permetta la scrittura.");
}

bool WriteAnsiLines(const QString &path, const QStringList &lines, QString *reason)
{
    QByteArray data;
    for (const QString &l : lines)
        data += EncodeCp1252(l) + "\r\n";
    return WriteWholeFile(path, data, reason);
}

bool WriteWholeFile(const QString &path, const QByteArray &data, QString *reason)
{
    QSaveFile f(path);
    const auto failed = [&](int code) {
        // A write that stopped part way (a full disk) leaves its reason only in errno.
        if (reason)
            *reason = code != 0 ? qt_error_string(code) : f.errorString();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return failed(0);
    errno = 0;
    // flush() before commit(): a buffered write that the disk takes only in part fails there, while
    // commit() would take the cut file in place of the old one and say that all went well.
    if (f.write(data) != data.size() || !f.flush())
        return failed(errno);
    errno = 0;
    if (!f.commit())
        return failed(errno);
    return true;
}
