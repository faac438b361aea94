#pragma once

#include "app/CommandOutcome.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class Database;

// The figures of the form R.AGR., each split into the three holder groups of the form: persons
// domiciled in the locality (register type 1), persons domiciled elsewhere (type 2) and legal
// entities (types 3 and 4). Cancelled positions are left out.
struct StatisticalFigures {
    static constexpr int Groups = 3;
    std::array<qint64, Groups> positions{};
    std::array<QList<qint64>, Groups> machines;  // chapter 9 row n at [n - 1], pieces
    std::array<QList<qint64>, Groups> buildings; // chapter 11 rows 13 .. 17, hundredths of m.p.
};

// "Formular statistic R.AGR.": the national statistics form of the working year for the whole
// register, filled into the built-in RTF form and shown in the word processor.
class StatisticalForm {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    static const QString Title; // "Raport Statistic"

    // The group of a register type: 0, 1 or 2; -1 for no type.
    static int groupOf(qint64 tipra);
    static StatisticalFigures compute(Database& db, int year, const Progress& progress = {});
    // The county's place in the county list as two digits ("01" .. "48").
    static QString countyCode(int county);

    // Written to `target` when given, else under the next free "RapStat<n>.rtf" of the temporary
    // folder and opened when asked.
    static CommandOutcome WriteStatisticalForm(Database& db, int year, const QString& target = {}, bool open = true,
                                               const Progress& progress = {});
};
