#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The chapter rows every position has from its creation: for each year of the period one member
// row (the head of the household) in CAP1 and one row of zeros in each form chapter, and twenty
// empty forest rows in CAP2C. The chapter pages only ever update these rows.
class EmptyChapters {
public:
    enum class Members { Create, Skip };

    // Creates the rows for the positions whose IDID the query `positions` selects (one column
    // named IDID), e.g. "SELECT CAST(? AS BIGINT) AS IDID". One statement per table, in table order. The tables
    // in `writtenByCaller` are left out: the caller writes their rows filled.
    static void create(Database& db, const QString& positions, const QVariantList& params,
                       Members members = Members::Create, const QStringList& writtenByCaller = {});

    // How many rows of a table one position starts with (0 for the chapters that start empty).
    static int rowsPerPosition(const QString& table);
};
