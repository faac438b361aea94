#pragma once

#include "app/CommandOutcome.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// "Lista persoane dupa varsta": per household of register type 1, the number of living persons
// of the year born in a period; households with none do not appear. By locality, then by roll
// number taken as a number.
class PersonsByAge {
public:
    static const QString Title; // "Lista nr.persoane dupa varsta"
    static const QStringList& columns();

    static QList<QVariantList> rows(Database& db, int year, const QDate& from, const QDate& to);
    static CommandOutcome WriteAgeList(Database& db, int year, const QDate& from, const QDate& to,
                                       const QString& target = {}, bool open = true);
};
