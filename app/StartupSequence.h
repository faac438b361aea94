#pragma once

#include "app/UserMessage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Database;

// Everything between the splash appearing and the main window running: folders, settings of
// this machine, working mode (local, network, archive), the database with all its tables,
// templates, the daily maintenance and the identifier counters; and the clean-up at exit.
// The splash supplies the hooks; the sequence itself shows nothing.
class StartupSequence {
public:
    enum class Mode { Local, Network, Archive };

    struct Hooks {
        std::function<void(const QString&)> label;                            // the splash's caption
        std::function<void(int value, int maximum)> progress;                 // the splash's bar
        std::function<int(const QString&, const QString&, int, int)> message; // Mesaj
        // Starts a program without waiting for it; false when it could not be started.
        std::function<bool(const QString&, const QStringList&, const QString&)> launch;
        // Unpacks a ".vm1" archive into a folder; false when it could not be unpacked whole.
        std::function<bool(const QString& archive, const QString& folder)> unpackArchive;
        // Completes a restore that a crash interrupted, before the database is opened.
        std::function<void(const QString& dataDir)> completePendingRestore;
        // Loads the administration settings (and settles the automatic-backup folder).
        std::function<void()> loadAdministration;
    };

    struct Result {
        bool endProcess = false; // an upgrade package took over: the program ends at once
        Mode mode = Mode::Local;
        QString statusText; // the main window's second status panel
        QString caption;    // the main window's caption
        std::unique_ptr<Database> db;
        bool packed = false; // the daily maintenance ran
        // Why the program cannot start (a folder that cannot be written, a damaged settings
        // file, a database of another layout); then nothing else of the result is set.
        std::optional<UserMessage> failure;
    };

    // executableDir: the folder of the running program; arguments: the command line without
    // the program name.
    static Result run(const QString& executableDir, const QString& executablePath, const QStringList& arguments,
                      const Hooks& hooks, const QDate& today = QDate::currentDate());

private:
    static Result runSteps(const QString& executableDir, const QString& executablePath, const QStringList& arguments,
                           const Hooks& hooks, const QDate& today);

public:
    // Deletes the program's temporary files and folders (at exit).
    static void cleanUp();

    static qint64 daysSince1899(const QDate& date);
    static bool newEditionNoticePending();
    static void resyncCounters(Database& db);
    // Packs once a day: compares LASTPACK with today; returns whether the maintenance ran.
    static bool dailyMaintenance(Database& db, const QDate& today, const std::function<void(int, int)>& progress);

    static QString versionText(); // "1.0138"
    static QString upgradePackageName();
    static QString updaterName();
};
