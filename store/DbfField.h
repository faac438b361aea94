#pragma once

#include <QString>

// One field of a dBase table, as its header describes it.
struct DbfField {
    QString name;     // upper case; at most 10 characters in the tables we write
    char type = 'C';  // C text, N/F number, D date, L logical; a reader also meets M, I, O and others
    int length = 0;   // bytes the field takes in a record
    int decimals = 0; // digits after the point of an N/F field
};
