#include "editor/BulkRecalc.h"

void BulkRecalc::run(Database& db, const QList<qint64>& idids, int year, Chapters chapters,
                     const std::function<void()>& step) {
    Q_UNUSED(db);
    Q_UNUSED(idids);
    Q_UNUSED(year);
    Q_UNUSED(chapters);
    Q_UNUSED(step);
}
