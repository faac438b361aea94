#include "app/ui/FormControls.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace FormControls {

QPushButton* commandButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("caption"));
    return l;
}

QLabel* dialogTitle(const QString& text, QWidget* parent, int extraPoints) {
    auto* l = new QLabel(text, parent);
    QFont big = l->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + extraPoints);
    l->setFont(big);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void recordList(QTableView* list) {
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTabKeyNavigation(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAlternatingRowColors(true);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
}

} // namespace FormControls
