#include "editor/ChapterRules.h"

#include <QSet>

#include <algorithm>

namespace {

// Rows are named by their code k (grid row k - 1) in the rule table.
class Runner {
public:
    Runner(ChapterValues& v, ChapterEdit edited, const ChapterContext& context, bool fromParcels)
        : m_v(v), m_edited(edited), m_context(context), m_fromParcels(fromParcels) {}

    // Only the copied cells and the rules that read a row changed before them: the rest of the
    // chapter stays as stored.
    void followCopies() { m_following = true; }

    QList<ChapterWarning> run(const QList<RuleStep>& steps) {
        for (const RuleStep& s : steps) {
            for (int column : s.columnAt) {
                for (const ChapterRule& r : s.rules)
                    perColumn(s, r, column);
            }
            for (const ChapterRule& r : s.rules)
                joined(r);
        }
        return m_warnings;
    }

private:
    qint64 at(int code, int column) const { return m_v.numberAt(code - 1, column); }
    void set(int code, int column, qint64 value) { m_v.setNumberAt(code - 1, column, value); }
    qint64 total(int column, const QList<int>& plus, const QList<int>& minus = {}) const {
        qint64 v = 0;
        for (int k : plus)
            v += at(k, column);
        for (int k : minus)
            v -= at(k, column);
        return v;
    }
    void warn(const ChapterRule& r, qint64 number, int code, int column) {
        m_warnings << ChapterWarning{&r, number, code - 1, column};
    }
    bool edited() const { return m_edited.row >= 0 && m_edited.row < m_v.layout().rows.size(); }

    bool reached(const ChapterRule& r) {
        if (r.kind == RuleKind::Copy) {
            m_changed.insert(r.target);
            return true;
        }
        if (r.kind != RuleKind::Sum && r.kind != RuleKind::Raise)
            return false;
        for (const QList<int>* rows : {&r.plus, &r.minus}) {
            for (int k : *rows) {
                if (m_changed.contains(k)) {
                    m_changed.insert(r.target);
                    return true;
                }
            }
        }
        return false;
    }

    void perColumn(const RuleStep& s, const ChapterRule& r, int c) {
        if (m_following && !reached(r))
            return;
        switch (r.kind) {
        case RuleKind::Sum: {
            const qint64 v = total(c, r.plus, r.minus);
            set(r.target, c, v);
            if (v < 0 && !r.warning.isEmpty())
                warn(r, r.target, r.target, c);
            break;
        }
        case RuleKind::Raise: {
            const qint64 v = total(c, r.plus, r.minus);
            if (at(r.target, c) < v)
                set(r.target, c, v);
            break;
        }
        case RuleKind::CapTotal:
            capTotal(s, r, c);
            break;
        case RuleKind::Compare: {
            const qint64 other = m_context.value(r.source.key());
            if (at(r.target, c) != other * r.scale)
                warn(r, other, r.target, c);
            break;
        }
        case RuleKind::Copy: {
            const auto it = m_context.constFind(r.source.key());
            if (it != m_context.cend())
                set(r.target, c, it.value());
            break;
        }
        default:
            break;
        }
    }

    // The typed value is lowered by the excess. A typed sub-row went into the row it raises, so
    // that row gives it back, and the sub-row stays within it. No cell goes below 0: an excess
    // already stored before this value stays, and the target keeps showing the real sum.
    void capTotal(const RuleStep& s, const ChapterRule& r, int c) {
        qint64 sum = total(c, r.plus, r.minus);
        if (sum > r.limit) {
            int lowered = edited() ? m_edited.row + 1 : 0;
            for (const ChapterRule& raise : s.rules) {
                if (raise.kind == RuleKind::Raise && raise.plus == QList<int>{lowered})
                    lowered = raise.target;
            }
            if (r.plus.contains(lowered) && !r.minus.contains(lowered)) {
                const qint64 cell = at(lowered, c);
                set(lowered, c, cell - std::min(cell, sum - r.limit));
                for (const ChapterRule& raise : s.rules) {
                    if (raise.kind == RuleKind::Raise && raise.target == lowered && raise.plus.size() == 1 &&
                        at(raise.plus.first(), c) > at(lowered, c))
                        set(raise.plus.first(), c, at(lowered, c));
                }
            }
            sum = total(c, r.plus, r.minus);
            warn(r, r.target, r.target, c);
        }
        set(r.target, c, sum);
    }

    void joined(const ChapterRule& r) {
        if (m_following)
            return;
        const QList<int>& cols = r.columnAt;
        switch (r.kind) {
        case RuleKind::RaiseTogether:
            if (at(r.target, cols.first()) < total(cols.first(), r.plus)) {
                for (int c : cols)
                    set(r.target, c, total(c, r.plus));
            }
            break;
        case RuleKind::LowerTogether:
            if (at(r.target, cols.first()) > total(cols.first(), r.plus)) {
                for (int c : cols)
                    set(r.target, c, total(c, r.plus));
            }
            break;
        case RuleKind::LowerSubRows:
            if (m_fromParcels && total(cols.first(), r.plus) > at(r.target, cols.first())) {
                const qint64 parent = at(r.target, cols.first());
                for (int k : r.plus) {
                    for (int c : cols)
                        set(k, c, k == r.plus.first() ? parent : 0);
                    for (int c : r.clearedAt)
                        set(k, c, 0);
                }
            }
            break;
        case RuleKind::EditedRowSum:
            if (edited() && (!r.editedIn || cols.indexOf(m_edited.column) > 0)) {
                qint64 v = 0;
                for (int i = 1; i < cols.size(); ++i)
                    v += m_v.numberAt(m_edited.row, cols.at(i));
                m_v.setNumberAt(m_edited.row, cols.first(), v);
            }
            break;
        case RuleKind::EditedRowRaise:
            if (edited() && m_v.numberAt(m_edited.row, cols.at(1)) > m_v.numberAt(m_edited.row, cols.first()))
                m_v.setNumberAt(m_edited.row, cols.first(), m_v.numberAt(m_edited.row, cols.at(1)));
            break;
        case RuleKind::SplitTotal:
            if (edited())
                split(r);
            break;
        case RuleKind::PairCheck:
            // The cell warned is the one left empty.
            for (int k : r.rows) {
                if ((at(k, cols.at(0)) == 0) != (at(k, cols.at(1)) == 0))
                    warn(r, k, k, at(k, cols.at(0)) == 0 ? cols.at(0) : cols.at(1));
            }
            break;
        default:
            break;
        }
    }

    // Splits the edited row's total between its two parts from the column the user typed into;
    // the parts add up to the total afterwards and neither is negative.
    void split(const ChapterRule& r) {
        const int row = m_edited.row;
        const int totalColumn = r.columnAt.at(0), firstColumn = r.columnAt.at(1), secondColumn = r.columnAt.at(2);
        const qint64 whole = m_v.numberAt(row, totalColumn);
        qint64 first = m_v.numberAt(row, firstColumn);
        qint64 second = m_v.numberAt(row, secondColumn);
        const int typed = m_edited.column;
        if (typed == totalColumn) {
            if (whole <= first) {
                first = whole;
                second = 0;
            } else if (r.rows.contains(row + 1)) {
                // The change goes to the first part, and to the second only for what the first
                // cannot give up.
                first = std::max<qint64>(0, whole - second);
                second = whole - first;
            } else {
                second = whole - first;
            }
        } else if (typed == firstColumn) {
            if (first < whole) {
                second = whole - first;
            } else {
                first = whole;
                second = 0;
            }
        } else if (typed == secondColumn) {
            if (second < whole) {
                first = whole - second;
            } else {
                second = whole;
                first = 0;
            }
        }
        m_v.setNumberAt(row, firstColumn, first);
        m_v.setNumberAt(row, secondColumn, second);
    }

    ChapterValues& m_v;
    ChapterEdit m_edited;
    const ChapterContext& m_context;
    bool m_fromParcels;
    bool m_following = false;
    QSet<int> m_changed; // row codes, while following copies
    QList<ChapterWarning> m_warnings;
};

QStringList texts(const QList<ChapterWarning>& warnings) {
    QStringList list;
    list.reserve(warnings.size());
    for (const ChapterWarning& w : warnings)
        list << w.text();
    return list;
}

} // namespace

ChapterEdit ChapterEdit::at(const ChapterLayout& layout, const QString& rowCode, const QString& column) {
    const int row = layout.rowOf(rowCode);
    const int c = layout.valueColumn(column);
    return row < 0 || c < 0 ? ChapterEdit{} : ChapterEdit{row, c};
}

namespace {

// The cell whose typing runs a rule of the typed row; -1 for the other rules, and for a total kept
// only as far as its parts were typed (the clerk may type it apart from them).
int retypedColumn(const ChapterRule& r) {
    switch (r.kind) {
    case RuleKind::EditedRowSum:
        return r.editedIn ? -1 : r.columnAt.value(1, -1);
    case RuleKind::EditedRowRaise:
        return r.columnAt.value(1, -1);
    case RuleKind::SplitTotal:
        return r.columnAt.value(0, -1);
    default:
        return -1;
    }
}

// Whether a rule of the typed row holds on `row` as the values stand.
bool holdsOn(const ChapterValues& v, const ChapterRule& r, int row) {
    const QList<int>& c = r.columnAt;
    switch (r.kind) {
    case RuleKind::EditedRowSum: {
        qint64 parts = 0;
        for (int i = 1; i < c.size(); ++i)
            parts += v.numberAt(row, c.at(i));
        return v.numberAt(row, c.at(0)) == parts;
    }
    case RuleKind::EditedRowRaise:
        return v.numberAt(row, c.at(0)) >= v.numberAt(row, c.at(1));
    case RuleKind::SplitTotal: {
        const qint64 first = v.numberAt(row, c.at(1));
        const qint64 second = v.numberAt(row, c.at(2));
        return first >= 0 && second >= 0 && first + second == v.numberAt(row, c.at(0));
    }
    default:
        return true;
    }
}

} // namespace

void ChapterRules::retypeRows(ChapterValues& values, const ChapterContext& context) {
    const ChapterLayout& l = values.layout();
    // A sub-row retyped after its parent may have raised the parent to the sub-row's old total
    // first; the rows are retyped again until none changes, so a fixed row passes the next check.
    for (qsizetype pass = 0; pass <= l.rows.size(); ++pass) {
        const ChapterValues before = values;
        for (int row = 0; row < l.rows.size(); ++row) {
            if (l.rows.at(row).computed)
                continue;
            for (const RuleStep& s : l.rules) {
                for (const ChapterRule& r : s.rules) {
                    const int column = retypedColumn(r);
                    if (column >= 0 && !holdsOn(values, r, row))
                        apply(values, {row, column}, context);
                }
            }
        }
        if (values == before)
            break;
    }
}

QString ChapterWarning::text() const {
    if (!rule)
        return {};
    return rule->warning.contains(QLatin1String("%1")) ? rule->warning.arg(number) : rule->warning;
}

QStringList ChapterRules::apply(ChapterValues& values, ChapterEdit edited, const ChapterContext& context) {
    return texts(applyWarned(values, edited, context));
}

QList<ChapterWarning> ChapterRules::applyWarned(ChapterValues& values, ChapterEdit edited,
                                                const ChapterContext& context) {
    const int area = values.layout().areaColumn(edited.column);
    if (area >= 0)
        edited.column = area;
    return Runner(values, edited, context, false).run(values.layout().rules);
}

QStringList ChapterRules::follow(ChapterValues& values, const ChapterContext& copied) {
    Runner runner(values, {}, copied, false);
    runner.followCopies();
    return texts(runner.run(values.layout().rules));
}

void ChapterRules::rebuild(ChapterValues& values, bool fromParcels) {
    Runner(values, {}, {}, fromParcels).run(values.layout().rebuildRules);
}

ChapterContext ChapterRules::contextOf(const ChapterValues& values, const QList<ChapterCell>& cells) {
    ChapterContext context;
    for (const ChapterCell& cell : cells) {
        if (cell.chapter == values.layout().name)
            context.insert(cell.key(), values.number(cell.row, cell.column));
    }
    return context;
}
