#pragma once

#include "app/UserMessage.h"
#include "app/VolumeKey.h"

#include <QString>
#include <QStringList>
#include <optional>

// The one result of a command, whether a window or the command line ran it: done or not, the
// message to show for the success or the refusal, the file it wrote, and where a window goes
// afterwards. A command that fails outright throws instead (a store error, CommandFailure).
struct CommandOutcome {
    bool done = false;       // the command did its work: changed the register, wrote its file
    UserMessage message;     // the success or why not; empty when the user only said no
    QString file;            // the file written, for a command that writes one
    QStringList lines;       // a listing the command line prints as it is
    bool badRequest = false; // the choices themselves were wrong (the command line ends with code 2)

    // Where a window goes afterwards: the volume to select (none: keep the selectors, or start
    // again from the first locality after a volume was deleted), the position to make current
    // (0: the first of the list), the row of a list to select (0: none), and whether the head of
    // the household changed (the position's name with it).
    std::optional<VolumeKey> goTo;
    qint64 idid = 0;
    int rand = 0;
    bool headChanged = false;

    static CommandOutcome success(const UserMessage& message = {}, const QString& file = {}) {
        CommandOutcome o;
        o.done = true;
        o.message = message;
        o.file = file;
        return o;
    }
    // Refused by a rule or a check of the command, or stopped by a fault it tells about.
    static CommandOutcome refused(const UserMessage& message) {
        CommandOutcome o;
        o.message = message;
        return o;
    }
    static CommandOutcome failure(const UserMessage& message) { return refused(message); }
    // Choices the command cannot work with, said to the user.
    static CommandOutcome badChoices(const UserMessage& message) {
        CommandOutcome o = refused(message);
        o.badRequest = true;
        return o;
    }
    // The user said no: nothing done, nothing to say.
    static CommandOutcome declined() { return {}; }
};
