#pragma once

#include "app/CommandOutcome.h"

#include <QString>
#include <functional>

class Database;

// "Borderou Acte de proprietate - Total": one row per property document (kind, number, date) of a
// household in the working year, with the intravilan and extravilan areas of the chapter 2b
// parcels that cite it, in hectares, and the totals.
class PropertyDocuments {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    static const QString Title; // "Borderou Acte de proprietate"

    static QString statement(); // one value: the year
    static CommandOutcome WritePropertyDocuments(Database& db, int year, const QString& target = {}, bool open = true,
                                                 const Progress& progress = {});
};
