#pragma once

#include <QtGlobal>

class Database;

// A made-up register that looks like a commune's: several villages with their SIRUTA codes,
// volumes of the four register types, households of one to six members with valid personal codes,
// names, addresses and rolls, and every empty chapter row of every year. The same seed always
// gives the same register. For demonstrations, trials and measurements.
class DemoRegister {
public:
    struct Options {
        int positions = 1000;
        quint32 seed = 1;
        int localities = 5; // at most 8
        int positionsPerVolume = 500;
    };

    struct Summary {
        int volumes = 0;
        int positions = 0;
        int members = 0; // people of one year
    };

    // Fills an empty register (DbError when it already has volumes or positions), in one transaction.
    static Summary generate(Database& db, const Options& options);

    // The town hall the made-up register belongs to (its commune, county and locality kind), stored
    // as the administration window stores it, so the record window opens at once. A town hall name
    // already filled in is the user's and is left as it is; returns whether anything was written.
    static bool fillTownHall();

    // The check digit of the first twelve digits of a personal numeric code.
    static int cnpCheckDigit(const QString& first12);
};
