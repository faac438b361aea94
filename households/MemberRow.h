#pragma once

#include <QDate>
#include <QString>

// One chapter-1 row as the members grid shows it.
struct MemberRow {
    int rand = 0;
    QString decedat;
    QString nume;
    QString init;
    QString prenume;
    QString cnp;
    QString codsex;
    QString cod;
    QString denum;
    QDate datan; // invalid: not known
    QString mentiuni;

    // "Nume si prenume": family name, initial with a period when there is one, first names.
    QString numeAf() const;
    // "Data nasterii": dd.MM.yyyy, or "-" when not known.
    QString datanAf() const;
};
