#pragma once

#include "app/CommandOutcome.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// "Centralizator Familii - Numar membri": per locality and family size, the number of households
// of register type 1 with that many chapter-1 rows in the year (the deceased count as members).
class FamilySizes {
public:
    static const QString Title; // "Centralizator Familii - Numar membri"
    static const QStringList& columns();

    static QList<QVariantList> rows(Database& db, int year);
    static CommandOutcome WriteFamilySizes(Database& db, int year, const QString& target = {}, bool open = true);
};
