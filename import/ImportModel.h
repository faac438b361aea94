#pragma once

#include "app/CommandOutcome.h"

#include <QString>
#include <functional>

// Builds a whole register from a filled spreadsheet model (".xlsx" or ".xls"): volumes,
// identification, chapter 1 for the working year, chapter 2a and chapter 11. Every row is checked
// and the new database is built aside; only a complete run without error replaces the data
// folder, whose previous files are kept in the backup folder ("DataBAK"). The swap is the one a
// restore does, so a crash at any moment leaves the old register or the new one.
class ImportModel {
public:
    static const QString OpenTitle;   // "Import din Excel": the file cannot be used at all
    static const QString ResultTitle; // "Import Baza din Excel": the closing message

    // stage: the text of the progress window; done/total: its bar.
    using Progress = std::function<void(const QString& stage, int done, int total)>;
    // A notice that does not stop the import (an incorrect personal code).
    using Notice = std::function<void(const UserMessage& notice)>;

    // Reads the workbook and builds the new register ready to be swapped into `dataDir`; nothing
    // of `dataDir` changes. Done without a message, or failed with the one that stopped it.
    // `year` is the working year of the members' sheet.
    static CommandOutcome prepare(const QString& file, const QString& dataDir, int year, const Progress& progress = {},
                                  const Notice& notice = {});
    // prepare(), then the swap (the replaced files go to `bakDir`), and the closing message.
    static CommandOutcome run(const QString& file, const QString& dataDir, const QString& bakDir, int year,
                              const Progress& progress = {}, const Notice& notice = {});
    // The closing message of a run that was prepared and swapped in.
    static UserMessage success();
};
