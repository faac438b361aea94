#pragma once

#include "app/VolumeKey.h"
#include "register/PositionRow.h"

#include <QList>
#include <QStringList>
#include <optional>

class Database;

// The record window's view of the register: its three selectors (locality, register type,
// volume), the positions of the chosen volume in position order, and the members of a position.
class Navigation {
public:
    static constexpr int NameWidth = 68;
    static constexpr int AddressWidth = 90;

    // Distinct non-blank localities, ascending.
    static QStringList localities(Database& db);
    // Distinct register types of a locality, ascending.
    static QList<qint64> registerTypes(Database& db, const QString& localit);
    // Distinct volume numbers of a locality and type, ascending.
    static QList<qint64> volumes(Database& db, const QString& localit, qint64 tipra);
    // Every volume number of the register, whatever locality and type (the position dialog's list).
    static QList<qint64> allVolumeNumbers(Database& db);

    // The positions of a volume, by position number. The texts are the selectors' own: an empty or
    // non-numeric type or volume counts as 0 and finds nothing.
    static QList<PositionRow> positions(Database& db, const QString& localit, const QString& tipra,
                                        const QString& volum);
    static QList<PositionRow> positions(Database& db, const VolumeKey& volume);
    static int positionCount(Database& db, const VolumeKey& volume);
    // One position with its volume (what the header shows when the current position changes);
    // none when it, or its volume, does not exist.
    static std::optional<PositionRow> position(Database& db, qint64 idid);

    // The members box: "1. ABCESCU I. DEFAN", one line per member of that year, by row number.
    static QStringList memberLines(Database& db, qint64 idid, int year);

    // The name and address the list shows for a household of a register type, from its
    // identification columns.
    static QString householdName(qint64 tipra, const QVariantMap& fields);
    static QString householdAddress(qint64 tipra, const QVariantMap& fields);
};
