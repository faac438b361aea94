#pragma once

#include "app/CommandError.h"
#include "app/UserMessage.h"

class QWidget;

// The one way a window shows what the logic decided: a hint as a balloon on the control of
// `window` named by the message's field, anything else through the message dialog. Returns the
// dialog's result (6 Da, 7 Nu, 1 OK, 2 Renunt); a hint returns 1.
int Present(QWidget* window, const UserMessage& message);

// The question of a command, put through the message dialog with "&Da" and "&Nu".
bool AskMesaj(const UserMessage& question);

// The control of `window` whose object name is `field` (as "LocalitC"), or null.
QWidget* FieldControl(QWidget* window, const QString& field);

// The guard of every window command: runs it, and shows a failure of the store or of a settings
// file as its Romanian message. Returns false when the command failed.
template <typename Fn> bool Guarded(QWidget* window, Fn&& command) {
    if (const auto failure = CommandError::run(std::forward<Fn>(command))) {
        Present(window, *failure);
        return false;
    }
    return true;
}

// The same guard for a command whose failure has a message of its own: `onFailure` gets the
// error, puts right what the failure left on the window, and returns the message to show. A
// command the database server gave up on is run again first, as every guarded command is.
template <typename Fn, typename OnFailure> bool Guarded(QWidget* window, Fn&& command, OnFailure&& onFailure) {
    if (const auto failure = CommandError::run(std::forward<Fn>(command), std::forward<OnFailure>(onFailure))) {
        Present(window, *failure);
        return false;
    }
    return true;
}
