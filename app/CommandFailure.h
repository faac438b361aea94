#pragma once

#include "app/UserMessage.h"

#include <QByteArray>
#include <exception>

// A command of the logic that cannot go on, with the message the user reads, already in the
// program's words (a refusal, a file that cannot be written). The shared guard shows it as it is.
class CommandFailure : public std::exception {
public:
    explicit CommandFailure(UserMessage message)
        : m_message(std::move(message)), m_what(m_message.text.toLocal8Bit()) {}

    const UserMessage& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    UserMessage m_message;
    QByteArray m_what;
};
