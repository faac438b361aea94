#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <QStringList>

// The one result of a command, whether the windows or the command line ran it: done or not, the
// file it wrote, and the message to show for the success or the failure.
struct CommandOutcome {
    enum class Status {
        Done,
        Failed,
        BadRequest, // the choices themselves were wrong (the command line ends with code 2)
    };
    Status status = Status::Failed;
    QString file;        // the file written, for a command that writes one
    QStringList lines;   // a listing the command line prints as it is
    UserMessage message; // what to tell the user: the success, or why it failed

    bool done() const { return status == Status::Done; }
    static CommandOutcome success(const UserMessage& message, const QString& file = {}) {
        return {Status::Done, file, {}, message};
    }
    static CommandOutcome failure(const UserMessage& message, Status status = Status::Failed) {
        return {status, {}, {}, message};
    }
};
