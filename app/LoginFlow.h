#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <functional>
#include <optional>

// What a click on "Administrare" does, decided without any window. The window layer passes
// the password dialog as `askPassword` (nullopt when it was cancelled), then shows the message
// and unlocks the toolbar or opens the administration window as the outcome says.
// The log-in state (LoginPassed, ReadOnlyMode) is changed here; it lasts until the program
// ends, and a wrong password leaves it as it was.
class LoginFlow {
public:
    LoginFlow() = delete;

    enum class Action {
        None,               // nothing besides the message, if any
        Unlock,             // the first log-in passed: unlock the toolbar
        OpenAdministration, // the administrator is logged in: open the administration window
    };

    struct Outcome {
        Action action = Action::None;
        std::optional<UserMessage> message; // a message box with only "&OK"
        // Order of message and unlock, so the toolbar appears behind the read-only greeting but
        // only after the "no password" warning was read.
        bool messageFirst = false;
    };

    using AskPassword = std::function<std::optional<QString>()>;
    static Outcome click(const AskPassword& askPassword);

    // The message for a stored password that cannot be verified; names the repair command.
    static UserMessage unknownFormatMessage(const QString& dataDir);
};
