#pragma once

#include <QString>
#include <functional>

// What the program needs of the operating system, in one place.
class Platform {
public:
    // The computer's name (at most 15 characters) and the user's login name ("Unknown" when
    // it cannot be read).
    static QString ComputerName();
    static QString UserName();
    // "<computer> - <user>", as the action log records the operator.
    static QString OperatorName();

    // Opens a document with the program the system associates with it. Tests replace the
    // opener with a recorder, so nothing is started during a test run.
    static bool ShellOpen(const QString& file);
    using Opener = std::function<bool(const QString&)>;
    static void setOpener(Opener opener); // an empty function restores the system's opener

    // The per-user configuration folder, which stands for the Windows directory of the
    // original layout: it holds "HLX.dII" and the program's temporary folders.
    static QString ConfigDir();
    // Where the program keeps its folder when its own folder cannot be written.
    static QString UserDataDir();
};
