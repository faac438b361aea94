#pragma once

#include <QByteArray>

// The built-in "RAgr" document: the yearly statistical form R.AGR. as an RTF file laid out like the
// printed form (positions by holder, the machines of chapter 9, the farm buildings of chapter 11),
// its row labels taken from the chapter layouts and every figure a placeholder of the form's filler.
class RAgrTemplate {
public:
    static QByteArray rtf();
};
