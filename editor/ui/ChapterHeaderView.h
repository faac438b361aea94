#pragma once

#include <QHeaderView>

// Column titles of a chapter grid on several header rows: a title's levels are separated by "|"
// (top level first), neighbouring columns with the same text on a level under the same parent
// share one merged cell there, and a title with fewer levels lets its last one reach down to
// the bottom row.
class ChapterHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit ChapterHeaderView(int levels, QWidget* parent = nullptr);

    int levels() const { return m_levels; }
    // Width covered by frozen columns laid over the left edge: titles are centred in what shows.
    void setCoveredWidth(int width);
    QSize sizeHint() const override;

    // One title cell as it is drawn: a level's text over the columns first .. last.
    struct Span {
        int level = 0;
        int first = 0;
        int last = 0;
        bool reachesBottom = false;
        QString text;
    };
    QList<Span> spans() const;
    // Widens the columns from `firstColumn` on wherever a title cell is narrower than its text on
    // one line, so no title is cut; a title over several columns shares the width among them.
    void fitTitles(int firstColumn);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int levelHeight() const;
    QStringList levelsOf(int section) const;

    int m_levels;
    int m_covered = 0;
};
