#pragma once

#include "app/CommandOutcome.h"

// The volume and position commands of the record window return the program's one command
// outcome; this name stays for the windows that still use it.
using CommandResult = CommandOutcome;
