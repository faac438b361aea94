#pragma once

#include "app/commands/CommandTable.h"

// The data operations the command line runs as well as the windows, through the same logic.
namespace MaintenanceCommands {
// Copies chapters between years: options "from", "to", "chapters" (names joined by commas, or
// "all"), and the position filter "tip", "localitate", "volum", "pozitie".
CommandOutcome copyYear(const CommandRequest& request, const CommandProgress& progress);
// Adds the positions of a backup ("from") to the register without asking: the positions present
// in both are kept, or replaced with "replace"; prints the counts.
CommandOutcome merge(const CommandRequest& request, const CommandProgress& progress);
} // namespace MaintenanceCommands
