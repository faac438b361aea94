#pragma once

#include "app/UserMessage.h"

#include <exception>
#include <optional>
#include <utility>

// The one translation of a failure into what the user reads: a Romanian sentence that says what
// failed and what to do, with the engine's or the file's own text kept below it for support.
// Used by the windows' guard and by the command line alike.
class CommandError {
public:
    static UserMessage messageFor(const std::exception& error);

    // Runs a command; a failure of the store, of a settings file or of the command itself
    // (CommandFailure) becomes its message. A command the database server gave up on because
    // another workstation's transaction met it is run again, a few times, before that.
    template <typename Fn> static std::optional<UserMessage> run(Fn&& command) {
        return run(std::forward<Fn>(command), [](const std::exception& e) { return messageFor(e); });
    }

    // The same, with the message of a failure made by `onFailure` from the error (after it has put
    // right what the failure left behind).
    template <typename Fn, typename OnFailure>
    static std::optional<UserMessage> run(Fn&& command, OnFailure&& onFailure) {
        for (int attempt = 1;; ++attempt) {
            try {
                command();
            } catch (const std::exception& e) {
                if (mayRunAgain(e, attempt))
                    continue;
                return onFailure(e);
            }
            return std::nullopt;
        }
    }

private:
    static constexpr int kAttempts = 5;
    static bool mayRunAgain(const std::exception& error, int attempt);
};
