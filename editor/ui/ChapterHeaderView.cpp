#include "editor/ui/ChapterHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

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

QList<ChapterHeaderView::Span> ChapterHeaderView::spans() const {
    QList<Span> result;
    if (!model())
        return result;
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
            result << Span{level, s, last, reachesBottom, t.at(level).trimmed()};
            s = last + 1;
        }
    }
    return result;
}

void ChapterHeaderView::fitTitles(int firstColumn) {
    const QFontMetrics fm = fontMetrics();
    QList<Span> all = spans();
    // The lower titles first: an upper one spans them and counts what they gained.
    std::stable_sort(all.begin(), all.end(), [](const Span& a, const Span& b) { return a.level > b.level; });
    for (const Span& span : std::as_const(all)) {
        if (span.first < firstColumn || span.text.isEmpty())
            continue;
        int have = 0;
        for (int c = span.first; c <= span.last; ++c)
            have += sectionSize(c);
        const int need = fm.horizontalAdvance(span.text) + 10;
        for (int c = span.first, missing = need - have; missing > 0 && c <= span.last; ++c) {
            const int add = (missing + (span.last - c)) / (span.last - c + 1);
            resizeSection(c, sectionSize(c) + add);
            missing -= add;
        }
    }
}

void ChapterHeaderView::paintEvent(QPaintEvent* /*event*/) {
    if (!model())
        return;
    QPainter p(viewport());
    const int lh = levelHeight();
    const int total = height();
    for (const Span& span : spans()) {
        const int x = sectionViewportPosition(span.first);
        const int right = sectionViewportPosition(span.last) + sectionSize(span.last);
        const int top = span.level * lh;
        const int bottom = span.reachesBottom ? total : top + lh;
        const QRect rect(x, top, right - x, bottom - top);

        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = span.first;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
        p.setPen(palette().color(QPalette::ButtonText));
        QRect shown = rect.adjusted(3, 1, -3, -1);
        if (x < m_covered && right > m_covered)
            shown.setLeft(m_covered + 3);
        p.drawText(shown, Qt::AlignCenter | Qt::TextWordWrap, span.text);
    }
}
