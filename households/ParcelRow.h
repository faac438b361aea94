#pragma once

#include <QDate>
#include <QString>

// One chapter-2b row (a parcel of a position and year) as the parcel grid shows it.
struct ParcelRow {
    qint64 idid = 0;
    int anul = 0;
    int rand = 0;
    QString mentiuni;
    QString act;
    QString nract;
    QDate dataelib; // invalid: no date
    QString tarla;
    QString nrtarla;
    QString nrparc;
    int categ = 0;
    QString nrcad;
    QString blocf;
    QString vecn;
    QString vecs;
    QString vece;
    QString vecv;
    qint64 supin = 0;    // square metres inside the built-up area
    qint64 supex = 0;    // square metres outside it
    QString fisier;      // the attached picture, empty for none
    qint64 idcinel = -1; // the lessee's position, -1 when not leased

    // "Din data": dd.MM.yyyy, or "-" when there is no date.
    QString dataelibT() const;
    // "Intravilan" and "Extravilan": hectares with four decimals.
    QString supinTxt() const { return hectares(supin); }
    QString supexTxt() const { return hectares(supex); }
    // "Categoria de folosinta": the category's name, empty for an unknown code.
    QString categTxt() const;
    qint64 area() const { return supin + supex; }
    bool leased() const { return idcinel >= 0; }

    static QString hectares(qint64 m2);
};
