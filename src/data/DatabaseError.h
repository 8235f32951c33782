#pragma once
#include <QString>
#include <stdexcept>

// A database that cannot be created, opened, read or written. The text is the message for
// the user and names the file.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
