#pragma once

#include <QString>

// A volume as the record window's three selectors name it.
struct VolumeKey {
    QString localit;
    qint64 tipra = 0;
    qint64 volum = 0;

    friend bool operator==(const VolumeKey&, const VolumeKey&) = default;
};
