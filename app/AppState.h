#pragma once

#include <QString>

class Database;

// The program state every part of the program reads: where things are, who works, in which
// mode. One instance per process, set up by the start-up; tests point it at their own folders.
class AppState {
public:
    static AppState& current();

    QString ProgramDir;
    QString DataDir;      // read at every settings access, so it may be pointed elsewhere for a while
    QString LocalDataDir; // <ProgramDir>/Data
    QString WindowsDir;   // the per-user configuration folder; holds "HLX.dII" and the Temp folders
    QString OpenArchive;  // the ".vm1" worked in (archive mode), else empty
    // The address of the server database the register lives on, else empty; DataDir then holds
    // only the files kept beside the register.
    QString ServerDatabase;
    QString OperatorName; // computer name, " - ", user name
    QString DecimalMask = QStringLiteral("0.00");
    QString FieldSeparator = QStringLiteral("~");
    QString ProgramVersion = QStringLiteral("1.0138");
    bool ReadOnlyMode = false;
    bool LoginPassed = false;
    bool NewEditionNoticePending = false;

    // The open register database, once the start-up has opened it.
    Database* Db = nullptr;

    QString machineSettingsPath() const; // <WindowsDir>/HLX.dII
    QString dbSettingsPath() const;      // <DataDir>/Velmora.set
    // What a Database opens for the register: the server database's address, else DataDir.
    QString registerLocation() const { return ServerDatabase.isEmpty() ? DataDir : ServerDatabase; }
};
