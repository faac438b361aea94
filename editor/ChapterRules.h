#pragma once

#include "editor/ChapterValues.h"

#include <QHash>
#include <QStringList>

// The cell accepted last, by grid row and grid column (an area's ari cell counts as its pair); -1
// when the values were not typed (a rebuild, a follow-up).
struct ChapterEdit {
    int row = -1;
    int column = -1;

    // A cell named by its row code and value column ("10", "EXTRA"); -1s for a name the chapter lacks.
    static ChapterEdit at(const ChapterLayout& layout, const QString& rowCode, const QString& column);
};

// Cells of other chapters the rules read, by ChapterCell::key(); a copied cell absent is not copied,
// a compared one counts 0.
using ChapterContext = QHash<QString, qint64>;

// A warning of the rules with the cell it is about (grid row and value column); its text is made
// only when asked, as a check of many positions may raise a great many.
struct ChapterWarning {
    const ChapterRule* rule = nullptr;
    qint64 number = 0; // what the rule's text names (%1)
    int row = -1;
    int column = -1;

    QString text() const;
};

// The one place a chapter's rule table runs: totals, raised parents, splits, caps and checks, on a
// chapter's values alone, so the save, the recalculations and the demo register share them.
class ChapterRules {
public:
    ChapterRules() = delete;

    // Recomputes the chapter after the typed cell `edited`. Returns the warnings for the error band
    // in the order they arise; a warning never stops a save.
    static QStringList apply(ChapterValues& values, ChapterEdit edited = {}, const ChapterContext& context = {});
    // The same, each warning with its rule and cell.
    static QList<ChapterWarning> applyWarned(ChapterValues& values, ChapterEdit edited = {},
                                             const ChapterContext& context = {});
    // After the chapter whose cells this one copies was saved: the copies, and the rules that read
    // what they changed; the chapter's other rows stay as they are.
    static QStringList follow(ChapterValues& values, const ChapterContext& copied);
    // Recomputes a chapter whose rows were just rebuilt from the parcels; `fromParcels`: the position
    // has parcels in the year, so its parent rows are theirs.
    static void rebuild(ChapterValues& values, bool fromParcels);
    // Each typed row on which a rule of the typed row (a row's total of its parts, a split of a
    // total, a raise to another column) does not hold is recomputed as if that rule's cell had just
    // been typed again; rows that hold stay as they are. What a check of stored rows compares with.
    static void retypeRows(ChapterValues& values, const ChapterContext& context = {});

    // The cells among `cells` that belong to the values' chapter, with their values.
    static ChapterContext contextOf(const ChapterValues& values, const QList<ChapterCell>& cells);
};
