#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252 text with CR LF line ends, as the subject and row-table files are written.
QByteArray EncodeCp1252(const QString &text);
QString DecodeCp1252(const QByteArray &bytes);

// The largest text file of each kind that is read. Real ones stay far below (a subject file
// holds a few hundred bytes, a row table a few hundred rows); a file larger than its kind's
// limit is refused before it is read, since reading holds it in memory several times over.
namespace TextFileLimit {
constexpr qint64 kProfile = 1024 * 1024;      // subject files and the other INI part files
constexpr qint64 kVCard = 16 * 1024 * 1024;   // a vCard, its photo included
constexpr qint64 kRowTable = 8 * 1024 * 1024; // row-table files (".f24Elide", RLI lists, ".f23imp")
} // namespace TextFileLimit

enum class AnsiRead { Read, Unreadable, TooLarge };

// Reads a whole file of at most maxBytes and splits it into lines (CR LF, LF or CR). A file
// starting with the UTF-8 byte order mark is read as UTF-8 without it. Unreadable also for
// UTF-16 text (or any NUL byte), and for anything that is not a regular file (a named pipe, a
// device, a folder), which is never opened to wait on; TooLarge without reading more than the
// limit. lines is empty unless the file was read.
AnsiRead ReadAnsiLines(const QString &path, QStringList &lines, qint64 maxBytes);
// The message for a file refused by its size.
QString FileTooLargeText(const QString &path, qint64 maxBytes);
// The bytes WriteAnsiLines writes for the lines (one a character, CR LF after each line).
qint64 AnsiLinesSize(const QStringList &lines);
// The message for a file not saved because it would be larger than its kind's limit.
QString FileTooLargeToSaveText(const QString &path, qint64 maxBytes);
// The message for a file that could not be saved, naming the system's reason when there is one.
QString FileSaveErrorText(const QString &path, const QString &reason);
// Writes every line followed by CR LF. False when the file cannot be written; reason, when
// given, gets the system's reason (a full disk, no rights), as WriteWholeFile gives it.
bool WriteAnsiLines(const QString &path, const QStringList &lines, QString *reason = nullptr);
// Writes the bytes in place of the file once they are all written (the file there before stays
// on a failure). False when the file cannot be written, with the system's reason.
bool WriteWholeFile(const QString &path, const QByteArray &data, QString *reason = nullptr);
