#pragma once

#include <QString>

// One chapter-1 person of a year with the position that holds it, as the search lists it.
struct PersonEntry {
    qint64 idid = 0; // the position
    int rand = 0;    // the person's row in chapter 1
    QString localit; // the volume's locality
    int tipra = 0;
    int volum = 0;
    int poz = 0;
    QString rol;
    QString cod;
    QString cnp;
    QString decedat;
    QString numep;  // family name, blank, first names in capitals
    QString numeg;  // the position's name: head of household or legal entity
    QString locdom; // locality of domicile or seat
    QString adresa;
    QString strada; // in capitals
    QString nr;

    // The search forms of the name, the position's name and the street (SearchText::key), made
    // once when the list is loaded so that typing in the search stays instant.
    QString numepKey;
    QString numegKey;
    QString stradaKey;
    void makeKeys();
};
