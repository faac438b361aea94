#pragma once

#include <QString>

// The controls of the volume and position dialogs and of the record window that a remark of the
// register points at, by their object names.
namespace RegisterField {
inline const QString None;
inline const QString Locality = QStringLiteral("LocalitC");
inline const QString RegisterType = QStringLiteral("TipRAC");
inline const QString Siruta = QStringLiteral("SirutaC");
inline const QString VolumeEdit = QStringLiteral("VolumE"); // the volume dialog's number
inline const QString Volume = QStringLiteral("VolumC");     // the volume list of the position dialog and record window
inline const QString NrFile = QStringLiteral("NrFileE");
inline const QString PozStart = QStringLiteral("PozStartE");
inline const QString Roll = QStringLiteral("ROLE");
inline const QString Position = QStringLiteral("PozitiaE");
inline const QString Page = QStringLiteral("PagE");
inline const QString PositionsList = QStringLiteral("SMDBGrid3");
inline const QString AddVolumeButton = QStringLiteral("AddVolB");
} // namespace RegisterField
