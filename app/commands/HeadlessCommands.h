#pragma once

#include "app/commands/CommandTable.h"

// The administrator's commands that need no window: backups, their check, the password repair
// and the demonstration register. Each works on the data folder the command line pointed the
// program at.
namespace HeadlessCommands {
CommandOutcome backup(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome restore(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome check(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome resetPassword(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome demo(const CommandRequest& request, const CommandProgress& progress);
} // namespace HeadlessCommands
