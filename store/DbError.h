#pragma once

#include <QString>
#include <stdexcept>

// An error of the data store. The text is what the user is shown: the engine's own message
// for a refused statement, or our sentence naming the table, column or folder at fault.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};
