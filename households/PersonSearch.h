#pragma once

#include "households/PersonEntry.h"

#include <QList>
#include <QStringList>

class Database;

// The persons of a year for the search window, read once when it opens.
class PersonSearch {
public:
    // Every chapter-1 person of the year, cancelled positions included, ordered by name.
    static QList<PersonEntry> load(Database& db, int year);
    // " * indiferent *" first (any locality), then the distinct non-blank localities of domicile.
    static QStringList domicileLocalities(const QList<PersonEntry>& persons);
    static const QString AnyLocality; // " * indiferent *"
};
