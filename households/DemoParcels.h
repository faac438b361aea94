#pragma once

#include <QtGlobal>

class Database;

// The parcels of the demo register: most households own a few parcels with their title deed,
// holders, tarla, cadastral number, block and neighbours; some parcels are leased to another
// position of the same village. Written through the parcel dialog's checks and row building, the
// same in every year, and chapters 2a and 3 are then recomputed from them. Runs inside the demo
// build's transaction.
class DemoParcels {
public:
    DemoParcels() = delete;

    struct Summary {
        int parcels = 0; // of one year
        int leased = 0;
    };

    static Summary add(Database& db, quint32 seed);
};
