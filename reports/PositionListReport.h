#pragma once

#include "app/UserMessage.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// The lists of one position printed from the record window (its members, its parcels): a
// template of the data folder with the position's header, one detail row per record, saved under
// a new report name and opened.
class PositionListReport {
public:
    struct Header {
        QString localit;
        QString tipra;
        QString volum;
        QString poz;
    };

    // `templateFile` is the template's name in the data folder ("RapC2b.xlsx"). Returns what to
    // tell the user when the list could not be made (a missing or unreadable template, a report
    // that cannot be saved); empty when it was saved and handed to the system to open.
    static UserMessage print(const QString& templateFile, const Header& header, const QStringList& columns,
                             const QList<QVariantList>& rows);
};
