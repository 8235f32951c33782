#pragma once
#include <QString>
#include <functional>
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

// For handlers: runs a database step, showing a DatabaseError as an error message instead
// of letting it reach the event loop. False when the step failed.
bool RunReportingDatabaseError(const std::function<void()> &step);
