#pragma once

#include "app/VolumeKey.h"

#include <QString>

// One row of VOLUME.
struct VolumeRow {
    qint64 idvol = 0;
    QString localit;
    qint64 tipra = 0;
    QString siruta;
    qint64 volum = 0;
    qint64 nrfile = 0;
    qint64 pozstart = 0;

    VolumeKey key() const { return {localit, tipra, volum}; }
};
