#pragma once

#include "app/UserMessage.h"
#include "register/RegisterFields.h"
#include "register/VolumeKey.h"

#include <optional>

// The outcome of a volume or position command of the record window.
struct CommandResult {
    bool done = false;   // the register was changed
    UserMessage message; // a refusal when not done, an information when done; may be empty
    // Where the record window goes afterwards: the volume to select (none: keep the selectors,
    // or start again from the first locality after a volume was deleted) and the position to make
    // current (0: the first of the list).
    std::optional<VolumeKey> goTo;
    qint64 idid = 0;

    static CommandResult refused(const UserMessage& message) { return {false, message, std::nullopt, 0}; }
    static CommandResult declined() { return {}; }
};
