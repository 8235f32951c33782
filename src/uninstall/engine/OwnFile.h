#pragma once
#include <QByteArray>
#include <QString>

// The files the uninstaller reads (its log, the program's settings file) are read only when they
// are regular files within their limit: a named pipe without a writer keeps open() waiting for
// good, a device never ends. The program has the same rule; this program shares no code with it.
enum class OwnFile { Regular, Missing, NotRegular, TooLarge, Unreadable };

// What stands at the path (links followed), looked at without opening it: Regular, Missing,
// NotRegular or TooLarge.
OwnFile CheckOwnFile(const QString &path, qint64 maxBytes);

// Reads a whole regular file of at most maxBytes by what it holds, never more than one byte
// beyond the limit (a file that grows meanwhile is stopped there too); Regular when read.
OwnFile ReadOwnFile(const QString &path, qint64 maxBytes, QByteArray &bytes);
