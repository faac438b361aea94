#pragma once

#include "register/RegisterMessage.h"

// The outcome of a dialog's checks: accepted, or refused with the remark to show (no remark when the
// user answered no to a question). A refused dialog stays open with what was typed.
struct RuleResult {
    bool ok = true;
    RegisterMessage message;

    static RuleResult accepted() { return {}; }
    static RuleResult refused(const RegisterMessage& message) { return {false, message}; }
    static RuleResult declined() { return {false, {}}; }
};
