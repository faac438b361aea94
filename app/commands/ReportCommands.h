#pragma once

#include "app/commands/CommandTable.h"

// The reports the command line can write as well as the windows: each builds its rows for the
// working year from the open register and fills its template.
namespace ReportCommands {
// The parcel and title list of the year, optionally of one locality (option "localitate").
CommandOutcome parcelList(const CommandRequest& request, const CommandProgress& progress);
// The register index ("Opis") of one volume (options "localitate", "tip", "volum"), in position
// order or by name (option "ordine" = "nume"), on the data folder's own "ModelOpis.xlsx".
CommandOutcome registerIndex(const CommandRequest& request, const CommandProgress& progress);
// The register check of the year (options "localitate", "tip", "volum" narrow it) written to the
// workbook named by "to": done when nothing was found, not done (with the file) when findings were
// written, so a script can tell them apart.
CommandOutcome registerCheck(const CommandRequest& request, const CommandProgress& progress);
// The totals per chapter of the year over all positions or those of a locality ("localitate")
// and/or register type ("tip"), saved to "to" when given, else as the next report and opened.
CommandOutcome totals(const CommandRequest& request, const CommandProgress& progress);
// The statistical form R.AGR. of the year, saved to "to" when given, else in the temporary folder
// and opened.
CommandOutcome statisticalForm(const CommandRequest& request, const CommandProgress& progress);
// The register's legal form of one position, or of the positions of a volume up to "to-position",
// written to "to" (RTF), with the parcels beyond the page in "<to>-alonja.xlsx" ("alonja": the row
// from which they go there, 15 by default; "two-pages": only the first two pages).
CommandOutcome registerPrint(const CommandRequest& request, const CommandProgress& progress);
// The list of the positions whose year meets the conditions ("condition", one a line, as
// CHAPTER:ROW:COLUMN:MIN:MAX), all of them or at least one ("any"), optionally of one locality
// ("localitate") and type ("tip"), saved to "to" when given, else as the next report and opened.
CommandOutcome conditionList(const CommandRequest& request, const CommandProgress& progress);
// The repertory of the positions that are not cancelled, saved to "to" or as the next report.
CommandOutcome repertory(const CommandRequest& request, const CommandProgress& progress);
// The PAID list of dwellings of the year, saved to "to" or as the next report; its message is the
// notice a window shows before it opens the workbook.
CommandOutcome paidList(const CommandRequest& request, const CommandProgress& progress);
// The register of property documents of the year, saved to "to" or as the next report.
CommandOutcome propertyDocuments(const CommandRequest& request, const CommandProgress& progress);
} // namespace ReportCommands
