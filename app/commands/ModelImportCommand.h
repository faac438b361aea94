#pragma once

#include "app/commands/CommandTable.h"

// `velmora import model`: a register built from a filled spreadsheet model replaces the one in
// --data DIR (the replaced files are kept in DataBAK, or in --bak DIR).
namespace ModelImportCommand {
CommandOutcome run(const CommandRequest& request, const CommandProgress& progress);
}
