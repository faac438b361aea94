#pragma once

#include "app/CommandOutcome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class ReportRows;

// A list written on one of the built-in workbooks, wherever that workbook is kept: the town
// hall on top, the label markers, one row per record, then saved to the file asked for or under
// the next free report name (and opened when asked). A workbook that cannot be read or saved
// comes back as a message that says what to do.
class ListWorkbook {
public:
    using Markers = QList<QPair<QString, QString>>;
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    enum class Place {
        DataFolder,  // "<stem>.xlsx" of the data folder, written when missing; a user's edit lasts
        KeptInTemp,  // "<stem>.xlsx" of the per-user temporary folder, written when missing, kept
        FreshInTemp, // a fresh copy in the per-user temporary folder, removed after the list
    };

    static CommandOutcome write(const QString& stem, Place place, const QString& title, const Markers& markers,
                                ReportRows& rows, const QString& target, bool open);

    // The file the workbook of `stem` is opened from in `place` (a fresh name for FreshInTemp).
    static QString templatePath(const QString& stem, Place place);
};
