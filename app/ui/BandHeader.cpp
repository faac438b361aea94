#include "app/ui/BandHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

BandHeader::BandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void BandHeader::addBand(int first, int last, const QString& title) {
    m_bands.append({first, last, title});
    updateGeometries();
    viewport()->update();
}

QString BandHeader::bandTitle(int logicalIndex) const {
    const Band* b = bandOf(logicalIndex);
    return b ? b->title : QString();
}

const BandHeader::Band* BandHeader::bandOf(int logicalIndex) const {
    for (const Band& b : m_bands)
        if (logicalIndex >= b.first && logicalIndex <= b.last)
            return &b;
    return nullptr;
}

QSize BandHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (!m_bands.isEmpty())
        size.setHeight(size.height() * 2);
    return size;
}

void BandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const Band* band = bandOf(logicalIndex);
    if (!band) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int half = rect.height() / 2;
    painter->save();
    QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logicalIndex);
    painter->restore();

    // The band is drawn whole from each of its columns, so a repaint of one column alone
    // leaves it intact.
    const int left = sectionViewportPosition(band->first);
    const int right = sectionViewportPosition(band->last) + sectionSize(band->last);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(left, rect.top(), right - left, half);
    opt.section = logicalIndex;
    opt.text = band->title;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    opt.state |= QStyle::State_Enabled;
    if (isEnabled())
        opt.state |= QStyle::State_Active;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}
