#pragma once

#include "app/commands/CommandTable.h"

// The command line's take-over from the previous edition and import of another program's
// parcels: the same logic as the windows, with the answers given as options.
namespace TakeOverCommands {
CommandOutcome previous(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome parcels(const CommandRequest& request, const CommandProgress& progress);
} // namespace TakeOverCommands
