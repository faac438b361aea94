#pragma once

#include <QString>
#include <QStringList>

// What the windows accept on the command line: an archive to work in (what the shell passes
// when a backup is opened from a file manager) and `--data DIR`, the register folder to work on
// instead of the one beside the program. Anything else is refused, so a typo never starts the
// windows on the wrong data.
struct StartArguments {
    QString archive; // the first plain argument, as given
    QString dataDir; // from --data, absolute; empty: the folder beside the program
    QString error;   // why the arguments were refused; empty when accepted

    bool refused() const { return !error.isEmpty(); }

    static StartArguments parse(const QStringList& arguments);
};
