#pragma once

#include "app/CommandOutcome.h"

#include <QString>
#include <functional>

class Database;

// "REPERTOAR POZITII": every position that is not cancelled, with its register type, locality,
// name and personal or fiscal code, volume and number, by type, then locality, then name.
class Repertory {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    static const QString Title; // "Repertoar pozitii"

    // The repertory's statement (no values to bind).
    static QString statement();
    // Writes it: to `target` when given, else under the next free report name, opened when asked.
    static CommandOutcome MakeRepertory(Database& db, const QString& target = {}, bool open = true,
                                        const Progress& progress = {});
};
