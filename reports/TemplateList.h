#pragma once

#include "app/CommandOutcome.h"
#include "app/UserMessage.h"
#include "register/PositionRow.h"

#include <QList>
#include <QPair>
#include <QString>

class ReportRows;

// One list written on a built-in template: title block, header markers, one detail row per
// record, saved under the next free report name and opened. Every failure comes back as a
// message, so nothing a clerk asked for ends without a word.
class TemplateList {
public:
    using Markers = QList<QPair<QString, QString>>;

    // Done with the file written, or not with the message that says why nothing was written.
    // `title` heads the message box of a failure. A template of the data folder that cannot be
    // read is offered back through `ask`: on yes the damaged file is kept as "<name>.bak", the
    // built-in template is written in its place and the list is made from it.
    static CommandOutcome write(const QString& templatePath, const QString& title, const Markers& markers,
                                ReportRows& rows, bool open = true, const Ask& ask = {});
    // The header of a position's lists, as the record window shows it: "#LOCALITATEA", "#TIPUL",
    // "#VOLUMUL", "#POZITIA".
    static Markers positionMarkers(const PositionRow& position);
};
