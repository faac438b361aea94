#pragma once

#include <QStringList>
#include <cstdio>

// The headless commands of the program, for administrators who script backups and checks:
// they run on the same logic as the windows and need no display.
class CommandLine {
public:
    // Whether the arguments (without the program name) name a headless command.
    static bool isCommand(const QStringList& arguments);
    // Runs it; returns the process exit code (0 when everything went well).
    static int run(const QStringList& arguments, FILE* out = stdout, FILE* err = stderr);
    static QString usage();
};
