#pragma once

#include <QString>
#include <QStringList>

// The town hall's identification kept in "Velmora.set" (section CONST), and the two paths of
// this machine kept in "HLX.dII": the network database folder and the automatic-backup folder.
class AdminSettings {
public:
    // Indexes into these lists are what is stored (TIPLOC, JUDET) and what other parts receive.
    static const QStringList& LocalityTypes(); // "COMUNA", "ORASUL", "MUNICIPIUL"
    static const QStringList& Counties();      // 48 entries, "ALBA" .. "SECTOR 6"

    int TipLoc = 0;
    QString Comuna;
    int Judet = 0;
    QString CFE;
    QString Primar;
    QString Secretar;
    bool AutoArenda = true;

    // From the database in DataDir. An index outside its list reads as 0.
    static AdminSettings load();
    // Texts go through CleanText; the town hall's name is kept in upper case.
    void save() const;

    // Machine SERVER: the network database folder, empty for local work.
    static QString serverPath();
    // The folder a picker returned, without a trailing separator, with the platform's separators.
    static QString folderFromPicker(const QString& folder);
    // Whether two paths name the same folder; compared without regard to case, as on Windows.
    static bool samePath(const QString& a, const QString& b);

    enum class ServerFolder {
        Accepted,
        ThisDatabase, // DataDir or LocalDataDir: the program would be its own server
        NotARegister, // no complete Velmora database there
    };
    // Stores SERVER when the folder is accepted; the new mode takes effect at the next start.
    static ServerFolder connectServer(const QString& folder);
    // A server database's address instead of a folder: stored as SERVER when a connection to it
    // succeeds; otherwise nothing is stored and the user's message says why (it names the server).
    static QString connectServerAddress(const QString& address);
    static void disconnectServer();

    // Network mode: the database is not the local one, so only the server backs it up.
    static bool networkMode();

    // Machine CALESALVARI: the automatic-backup folder, "-" when automatic backup is off.
    static const QString BackupOff; // "-"
    static QString backupPath();
    enum class BackupFolder { Accepted, NotWritable };
    // Stores CALESALVARI when a file can be written in the folder.
    static BackupFolder setBackupFolder(const QString& folder);
    static void switchBackupOff();
    // Creates and deletes a test file in the folder; never touches a file already there.
    static bool canWriteIn(const QString& folder);

    // The automatic-backup folder at start-up. When none is stored, the first candidate that
    // exists or can be created is stored and returned; when none works, "-" is returned and
    // nothing is stored, so the search repeats at the next start.
    static QString startupBackupFolder();
    static QString startupBackupFolder(const QStringList& candidates);
    // Windows: "Salvari_Velmora" on drive D, E, F or G; elsewhere in the user's documents folder.
    static QStringList defaultBackupCandidates();
};
