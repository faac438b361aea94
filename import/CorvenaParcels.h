#pragma once

#include "app/CommandOutcome.h"

#include <QString>
#include <functional>

class Database;

// The parcels another register program (Corvena) leaves in a folder of dBase tables, added to
// chapter 2b of the positions whose identifier is the other program's entry identifier, under
// year 2010. The whole import is one transaction: it is added whole or not at all.
class CorvenaParcels {
public:
    static const QString Title; // "Import Corvena"
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // The folder the user chose, without a trailing separator, when it is usable; otherwise the
    // refusal (an empty choice, a cancelled picker, is declined without a message).
    static CommandOutcome ChooseCorvenaFolder(const QString& chosen, QString& folder);
    static CommandOutcome ImportCorvenaParcels(Database& db, const QString& folder, const Progress& progress = {});

    // The land category of a category-of-use text; 0 when no fragment occurs (left empty).
    static int UseCategory(const QString& text);
};
