#pragma once

#include <QString>

// The start-up trace "<ProgramDir>/Log.txt": emptied at every start, one line per step.
// A trace that cannot be written is no reason to stop the program, so failures are ignored.
class TraceFile {
public:
    static void start(const QString& path); // empties the file and makes it the current trace
    static void write(const QString& line);
    static QString path();
};
