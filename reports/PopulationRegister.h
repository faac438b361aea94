#pragma once

#include "app/CommandOutcome.h"
#include "reports/ListWorkbook.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// Who the population register lists: living persons of chapter 1 in the year, in households of
// register type 1, of a locality (empty: all), a sex (0 any, 1 male, 2 female) and born in a period.
struct PopulationChoices {
    QString localit;
    int sex = 0;
    QDate from = QDate(1899, 12, 31); // the first day of the date scale: no lower bound
    QDate to = QDate::currentDate();

    // A lower bound counts only from the eleventh day of the date scale on (30.12.1899 is day 0).
    bool hasLowerBound() const;
};

// "Evidenta populatiei": the persons chosen, by locality and name, on the data folder's
// "EviPop.xlsx" (a user's edit of it stays in effect).
class PopulationRegister {
public:
    static const QString Title;        // "Evidenta populatiei"
    static const QString Any;          // "* indiferent *"
    static const QStringList& Sexes(); // "* indiferent *", "masculin", "feminin"
    static const QStringList& columns();

    // The localities of the volumes of type 1, ascending: the dialog's choices after "* indiferent *".
    static QStringList localities(Database& db);
    static QList<QVariantList> rows(Database& db, int year, const PopulationChoices& choices);
    static CommandOutcome WritePopulationList(Database& db, int year, const PopulationChoices& choices,
                                              const QString& target = {}, bool open = true);
};
