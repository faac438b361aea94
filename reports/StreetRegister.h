#pragma once

#include "app/CommandOutcome.h"
#include "reports/ListWorkbook.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// "Nomenclator stradal": the addresses of the households domiciled in the commune (type 1) and of
// the legal entities seated there (type 3), localities and streets in capitals. By household one
// row each; by street the number of dwellings of each street, streets that differ only in letter
// case counted together and the empty street a row of its own.
class StreetRegister {
public:
    enum class Kind { ByHousehold, ByStreet };

    static const QString Title; // "Nomenclator stradal"
    static const QStringList& columns(Kind kind);

    static QList<QVariantList> rows(Database& db, Kind kind, const ListWorkbook::Progress& progress = {});
    static CommandOutcome WriteStreets(Database& db, Kind kind, const QString& target = {}, bool open = true,
                                       const ListWorkbook::Progress& progress = {});
};
