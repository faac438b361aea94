#pragma once

#include "app/CommandOutcome.h"
#include "reports/TotalsQuery.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class Database;

// A marker cell of the totals workbook and the stored sum it shows, divided by its scale.
struct TotalsCell {
    QString marker;
    qint64 sum = 0;
    qint64 scale = 1;
};

// What the totals workbook shows: the volumes of the selection with their positions (locality,
// type, volume, number of positions) and, for every sheet after the summary, its marker cells.
struct TotalsFigures {
    QList<QVariantList> volumes;
    QList<QList<TotalsCell>> sheets; // sheets[i] is the workbook's sheet i + 2
};

// "Totaluri pe capitole": the register's sums for a year over all positions or those of a
// locality and/or type, one aggregate statement per chapter, written into the data folder's
// "ModelTotal.xlsx" (rewritten from the built-in one first, so it always matches the chapters).
class TotalsReport {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    static const QString Title; // "Totaluri pe capitole"
    // The sheet after the summary that holds chapter 11's buildings: dwellings by material and annexes.
    static const QString BuildingsSheet; // "Cap.11"

    static TotalsFigures compute(Database& db, int year, const TotalsSelection& selection,
                                 const Progress& progress = {});

    // Saved to `target` when given, else under the next free report name and opened when asked.
    static CommandOutcome ComputeTotals(Database& db, int year, const TotalsSelection& selection,
                                        const QString& target = {}, bool open = true, const Progress& progress = {});
};
