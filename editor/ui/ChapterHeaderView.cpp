#include "editor/ui/ChapterHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

ChapterHeaderView::ChapterHeaderView(int levels, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_levels(std::max(1, levels)) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
}

void ChapterHeaderView::setCoveredWidth(int width) {
    if (m_covered == width)
        return;
    m_covered = width;
    viewport()->update();
}

int ChapterHeaderView::levelHeight() const {
    return fontMetrics().height() + 6;
}

QSize ChapterHeaderView::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    s.setHeight(m_levels * levelHeight() + 2);
    return s;
}

QStringList ChapterHeaderView::levelsOf(int section) const {
    QStringList parts = model() ? model()->headerData(section, orientation()).toString().split(QLatin1Char('|'))
                                : QStringList{QString()};
    while (parts.size() > m_levels) // more levels than the grid has: the extra ones join the last
        parts[parts.size() - 2] += QLatin1Char(' ') + parts.takeLast();
    return parts;
}

void ChapterHeaderView::paintEvent(QPaintEvent* /*event*/) {
    if (!model())
        return;
    QPainter p(viewport());
    const int lh = levelHeight();
    const int total = height();
    const int n = count();
    QList<QStringList> titles;
    titles.reserve(n);
    for (int s = 0; s < n; ++s)
        titles << levelsOf(s);

    for (int level = 0; level < m_levels; ++level) {
        int s = 0;
        while (s < n) {
            if (isSectionHidden(s) || level >= titles.at(s).size()) {
                ++s;
                continue;
            }
            const QStringList& t = titles.at(s);
            const bool reachesBottom = level == t.size() - 1;
            const QString path = t.mid(0, level + 1).join(QLatin1Char('|'));
            int last = s;
            for (int next = s + 1; next < n; ++next) {
                if (isSectionHidden(next))
                    continue;
                const QStringList& u = titles.at(next);
                if (level >= u.size() || (level == u.size() - 1) != reachesBottom ||
                    u.mid(0, level + 1).join(QLatin1Char('|')) != path)
                    break;
                last = next;
            }
            const int x = sectionViewportPosition(s);
            const int right = sectionViewportPosition(last) + sectionSize(last);
            const int top = level * lh;
            const int bottom = reachesBottom ? total : top + lh;
            const QRect rect(x, top, right - x, bottom - top);

            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = rect;
            opt.section = s;
            opt.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
            p.setPen(palette().color(QPalette::ButtonText));
            QRect shown = rect.adjusted(3, 1, -3, -1);
            if (x < m_covered && right > m_covered)
                shown.setLeft(m_covered + 3);
            p.drawText(shown, Qt::AlignCenter | Qt::TextWordWrap, t.at(level).trimmed());
            s = last + 1;
        }
    }
}
