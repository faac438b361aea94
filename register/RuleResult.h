#pragma once

#include "app/UserMessage.h"
#include "register/RegisterFields.h"

// The outcome of a dialog's checks: accepted, or refused with the remark to show (no remark when the
// user answered no to a question). A refused dialog stays open with what was typed.
struct RuleResult {
    bool ok = true;
    UserMessage message;

    static RuleResult accepted() { return {}; }
    static RuleResult refused(const UserMessage& message) { return {false, message}; }
    static RuleResult declined() { return {false, {}}; }
};
