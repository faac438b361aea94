#pragma once

#include <QString>
#include <memory>

class Database;

// The steps that bring the program to a working database: folders, settings of this machine,
// the database with every register table, the log trimmed.
class Startup {
public:
    // ProgramDir is the executable's folder when it can be written (a portable install),
    // else the per-user data folder; DataDir = LocalDataDir = <ProgramDir>/Data unless given.
    static void preparePaths(const QString& executableDir, const QString& dataDirOverride = {});
    // Opens the database of DataDir, creates the missing tables and trims the log.
    static std::unique_ptr<Database> openDatabase();
};
