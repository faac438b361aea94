#pragma once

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
    struct Result {
        bool done = false;
        QString report;      // the file written
        qsizetype rows = 0;  // detail rows written
        UserMessage message; // why nothing was written
    };
    using Markers = QList<QPair<QString, QString>>;

    // `title` heads the message box of a failure.
    static Result write(const QString& templatePath, const QString& title, const Markers& markers, ReportRows& rows,
                        bool open = true);
    // The header of a position's lists, as the record window shows it: "#LOCALITATEA", "#TIPUL",
    // "#VOLUMUL", "#POZITIA".
    static Markers positionMarkers(const PositionRow& position);
};
