#pragma once

#include <QString>

// One chapter-2b parcel as the parcel and title lists show it: the parcel, the position that
// owns it, its title deed and the position it is leased to.
struct ParcelListRow {
    qint64 nrcrt = 0; // running number in build order, 1..n
    QString localit;
    qint64 tipra = 0;
    qint64 volum = 0;
    qint64 poz = 0;
    QString rol;
    QString nume1;   // the owning position's name
    QString actdata; // deed kind, " / " and the deed date when it is known
    QString actnr;
    QString tarla;
    QString nrtarla;
    QString nrparc;
    int categ = 0;
    QString categs; // category text
    QString nrcad;
    QString blocf;
    QString vecn;
    QString vecs;
    QString vece;
    QString vecv;
    qint64 supin = 0; // square metres
    qint64 supex = 0;
    qint64 idcinel = -1; // -1: not leased
    QString arendat;     // the lessee's name; empty when not leased or the lessee is gone
};
