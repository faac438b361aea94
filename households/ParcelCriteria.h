#pragma once

#include <QString>

struct ParcelListRow;

// The fourteen criteria of the parcel and title lists, as the window's lists show them: the text
// chosen or typed, Any for no condition. A row is shown when it meets every criterion.
struct ParcelCriteria {
    static const QString Any; // "* INDIFERENT *"

    QString localit = Any;
    QString tipra = Any;
    QString nume1 = Any;
    QString actData = Any;
    QString actNr = Any;     // typed: empty lists the parcels without a deed number
    QString categ = Any;     // a category text
    QString incadrare = Any; // "INTRAVILAN" / "EXTRAVILAN"
    QString tarla = Any;
    QString nrTarla = Any; // typed: empty lists the parcels without one
    QString parc = Any;    // typed: idem
    QString nrCad = Any;   // typed: empty sets no condition
    QString blocF = Any;   // typed: idem
    QString arendas = Any;
    QString cineL = Any; // "DA" / "NU"

    bool matches(const ParcelListRow& row) const;
};
