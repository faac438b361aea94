#pragma once

#include "app/UserMessage.h"

#include <exception>
#include <optional>

// The one translation of a failure into what the user reads: a Romanian sentence that says what
// failed and what to do, with the engine's or the file's own text kept below it for support.
// Used by the windows' guard and by the command line alike.
class CommandError {
public:
    static UserMessage messageFor(const std::exception& error);

    // Runs a command; a failure of the store, of a settings file or of the command itself
    // (CommandFailure) becomes its message.
    template <typename Fn> static std::optional<UserMessage> run(Fn&& command) {
        try {
            command();
        } catch (const std::exception& e) {
            return messageFor(e);
        }
        return std::nullopt;
    }
};
