#pragma once

#include <QtGlobal>

class Database;

// Chapter 3's areas leased out (row 10) and leased in (row 3) kept in step with the parcels of
// chapter 2b while the setting AUTOARENDA is on, with the rows that add them up (2, 9, 17).
class ParcelLeases {
public:
    ParcelLeases() = delete;

    static bool automatic(); // AUTOARENDA is on

    // Row 10: the position's own parcels that are leased to someone.
    static void RecalcLeaseGiven(Database& db, qint64 idid, int year);
    // Row 3: the parcels of every position leased to this one.
    static void RecalcLeaseReceived(Database& db, qint64 idid, int year);
    // Rows 2 (received), 9 (given) and 17 (area in use).
    static void RecalcCap3Totals(Database& db, qint64 idid, int year);

    // After a parcel of `owner` changed lessee or area: the owner's row 10 and the rows 3 of the
    // lessee before and after, when the setting is on and one of them exists (id >= 0).
    static void follow(Database& db, qint64 owner, int year, qint64 oldLessee, qint64 newLessee);
};
