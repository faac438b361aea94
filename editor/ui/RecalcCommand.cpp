#include "editor/ui/RecalcCommand.h"

#include "editor/ui/RecordPage.h"

void RecalcButClick(QWidget* parent, Database& db, RecordHost& host, const PositionRow& current, int year) {
    Q_UNUSED(parent);
    Q_UNUSED(db);
    Q_UNUSED(host);
    Q_UNUSED(current);
    Q_UNUSED(year);
}
