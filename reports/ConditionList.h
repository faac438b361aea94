#pragma once

#include "app/CommandOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class Database;

// One condition of a list: a cell of a chapter form and the bounds its value must lie between.
struct ListCondition {
    QString cap;       // chapter code: "2A", "3", "10B", "11"
    int rand = 0;      // row of the chapter's form, from 1
    int coloana = 0;   // value column of the form, from 1
    QString descriere; // the row's caption; it titles the condition's value column
    double minim = 0;  // in the units shown; 0: no lower bound
    double maxim = 0;  // 0: no upper bound
};

// What a list is asked for: the conditions in the order they were added, whether all of them
// or at least one must hold, and optionally one locality and one register type.
struct ConditionListChoices {
    QList<ListCondition> conditions;
    bool all = true;
    QString localit; // empty: every locality
    int tipra = 0;   // 0: every type
};

// Where a condition's cell is kept: the chapter's table, its column and what the stored whole
// number is divided by to give the units shown (1: none).
struct ConditionCell {
    QString table;
    QString column;
    int divisor = 1;
};

// "TABEL NOMINAL": the positions whose data of the working year meet a set of conditions on
// chapter cells, one row each with its identification and one value column per condition.
// The statement is made from a fixed map of chapter cells; the bounds and the selection are
// bound, so nothing the user typed ever becomes part of it.
class ConditionList {
public:
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    static const QString Title;      // "Liste Diverse"
    static const int MostConditions; // 1000

    // The cell a condition names, or nothing for a chapter, row or column the map does not have.
    static std::optional<ConditionCell> cellOf(const ListCondition& condition);
    // The captions of a chapter form's rows, in order ("01 - Teren arabil"); empty for a chapter
    // no condition can name. The condition dialog lists them; a condition's row is its place here.
    static QStringList rowCaptions(const QString& chapterCode);
    // "CHAPTER:ROW:COLUMN:MIN:MAX" as the command line takes it ("2A:1:1:1:0"), titled with the
    // row's caption; nothing (with the reason in `error`) when it names no cell or has no bound.
    static std::optional<ListCondition> parse(const QString& text, QString& error);

    // The list's statement and its values; std::invalid_argument for a condition on no cell.
    static QString statement(int year, const ConditionListChoices& choices, QVariantList& params);

    // Writes the list: to `target` when given, else under the next free report name, opened when
    // asked. Refused without conditions or with more than MostConditions.
    static CommandOutcome WriteList(Database& db, int year, const ConditionListChoices& choices,
                                    const QString& target = {}, bool open = true, const Progress& progress = {});
};
