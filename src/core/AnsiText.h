#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252 text with CR LF line ends, as the subject and row-table files are written.
QByteArray EncodeCp1252(const QString &text);
QString DecodeCp1252(const QByteArray &bytes);

// Reads a whole file and splits it into lines (CR LF, LF or CR). A file starting with the
// UTF-8 byte order mark is read as UTF-8 without it. False when unreadable, and for UTF-16
// text (or any NUL byte).
bool ReadAnsiLines(const QString &path, QStringList &lines);
// Writes every line followed by CR LF. False when the file cannot be written.
bool WriteAnsiLines(const QString &path, const QStringList &lines);
