#pragma once

#include <QStringList>
#include <cstdio>

// The headless commands of the program, for administrators who script backups and checks:
// they run on the same logic as the windows and need no display. Their names, options and
// logic come from the program's command table; anything the table does not hold is refused.
class CommandLine {
public:
    // Whether the arguments (without the program name) name a headless command or a report.
    static bool isCommand(const QStringList& arguments);
    // Runs it; returns the process exit code: 0 when everything went well, 1 when the command
    // failed, 2 when the command line itself was wrong (the usage is printed).
    static int run(const QStringList& arguments, FILE* out = stdout, FILE* err = stderr);
    // Whether the windows may start with these arguments; when not, the reason and the usage are
    // printed and the process ends with code 2.
    static bool windowsMayStart(const QStringList& arguments, FILE* err = stderr);
    static QString usage();
};
