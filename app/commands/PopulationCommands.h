#pragma once

#include "app/commands/CommandTable.h"

// The population lists, the street registers and the accounting reports, for the report menu and
// `velmora report …` alike: each reads its choices from the request's options (the dialogs put
// them there) and writes its workbook to "to" when given, else as the next report.
namespace PopulationCommands {
// Living persons of type-1 households: "localitate", "sex" (masculin|feminin), "born-from" and
// "born-to" (dd.mm.yyyy; without "born-from" no lower bound, without "born-to" today).
CommandOutcome population(const CommandRequest& request, const CommandProgress& progress);
// Persons per household born between "born-from" and "born-to".
CommandOutcome byAge(const CommandRequest& request, const CommandProgress& progress);
// The number of families per locality and family size.
CommandOutcome families(const CommandRequest& request, const CommandProgress& progress);
// The street register, one row per household, and the number of dwellings per street.
CommandOutcome streetsByHousehold(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome streetsByStreet(const CommandRequest& request, const CommandProgress& progress);
// The accounting report of "variant": cumulat, terenuri or constructii.
CommandOutcome accounting(const CommandRequest& request, const CommandProgress& progress);
// The same with the variant fixed, for the three menu entries.
CommandOutcome accountingCumulated(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome accountingLand(const CommandRequest& request, const CommandProgress& progress);
CommandOutcome accountingBuildings(const CommandRequest& request, const CommandProgress& progress);
} // namespace PopulationCommands
