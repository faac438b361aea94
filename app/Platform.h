#pragma once

#include "app/UserMessage.h"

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

    // Opens a document with the program the system associates with it (a web address: the browser). Tests replace the
    // opener with a recorder, so nothing is started during a test run.
    static bool ShellOpen(const QString& file);
    using Opener = std::function<bool(const QString&)>;
    static void setOpener(Opener opener); // an empty function restores the system's opener

    // When no program opens a file, the user is told what to do: the windows install a notice
    // that shows the message; without one (command line, logic tests) it goes to the standard
    // error output.
    using OpenFailureNotice = std::function<void(const UserMessage&)>;
    static void setOpenFailureNotice(OpenFailureNotice notice);
    static UserMessage openFailure(const QString& file);

    // The per-user configuration folder, which stands for the Windows directory of the
    // original layout: it holds "HLX.dII" and the program's temporary folders.
    static QString ConfigDir();
    // Where the program keeps its folder when its own folder cannot be written.
    static QString UserDataDir();
};
