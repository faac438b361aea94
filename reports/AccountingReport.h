#pragma once

#include "app/CommandOutcome.h"
#include "reports/ListWorkbook.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// "Raport Contabilitate / CC": for the tax office, the land (chapter 2a, in hectares) and the
// buildings (chapter 11) of every position not cancelled, of all four register types, with the
// name and code of the register type's own blocks; by locality, then by roll number as a number.
// A position is listed only when it has the year's rows of the chapters its variant reads.
class AccountingReport {
public:
    enum class Variant {
        Cumulated, // land and buildings, no addresses
        Land,      // land, with address and domicile
        Buildings, // buildings, with address and domicile
    };

    static const QString Stage; // "Creez Raportul..."
    static QString title(Variant variant);
    static const QStringList& columns(Variant variant);
    // The one statement the report reads, with the year bound as often as it is asked.
    static QString sql(Variant variant);
    static QVariantList params(Variant variant, int year);

    static QList<QVariantList> rows(Database& db, Variant variant, int year,
                                    const ListWorkbook::Progress& progress = {});
    static CommandOutcome WriteAccountingReport(Database& db, Variant variant, int year, const QString& target = {},
                                                bool open = true, const ListWorkbook::Progress& progress = {});
};
