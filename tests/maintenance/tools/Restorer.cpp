// Restores an archive into a data folder the way the program does (unpack and import aside,
// then swap in); a test kills it at random moments and checks what is left.
#include "app/AppState.h"
#include "maintenance/Backup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fputs("usage: restorer DATADIR BAKDIR ARCHIVE\n", stderr);
        return 2;
    }
    // The scratch folder, where a killed run's unfinished work is noted, stays inside the test's.
    AppState::current().WindowsDir = QFileInfo(a.at(1)).absolutePath() + QStringLiteral("/win");
    CommandOutcome outcome = Backup::prepareRestore(a.at(3), a.at(1));
    if (outcome.done)
        outcome = Backup::applyPendingRestore(a.at(1), a.at(2));
    if (!outcome.done) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.message.text));
        return 1;
    }
    return 0;
}
