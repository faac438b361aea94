#pragma once

#include "register/PositionRow.h"

#include <QString>
#include <optional>

// What the record window has chosen when a volume or position command starts: the selectors'
// texts and the current position of the list (none when the list is empty).
struct RecordSelection {
    QString localit;
    QString tipra;
    QString volum;
    std::optional<PositionRow> position;

    qint64 idid() const { return position ? position->idid : 0; }
    qint64 idvol() const { return position ? position->idvol : 0; }
};
