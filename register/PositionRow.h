#pragma once

#include "register/VolumeRow.h"

#include <QString>
#include <QVariantMap>

// One position as the record window lists it: its identification row, its volume, and the
// household's name and address as the list shows them.
struct PositionRow {
    qint64 idid = 0;
    qint64 idvol = 0;
    qint64 poz = 0;
    qint64 pag = 0;
    QString rol;
    QString anulat;
    QString numeAf;   // "Denumire gospodarie"
    QString adresaAf; // "Domiciliul"
    VolumeRow volume;
    QVariantMap fields; // every column of the identification row and of its volume, by upper-case name

    QString text(const QString& column) const { return fields.value(column).toString(); }
};
