#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <functional>

class Database;
struct ParcelRow;

// One picture attached to a parcel of chapter 2b or to the buildings of chapter 11: the program
// keeps the full path of the file the user chose, never a copy, and never deletes the file.
class Pictures {
public:
    Pictures() = delete;

    enum class Place { Found, FileMissing, FolderMissing };
    // Where a stored path stands now (the path is trimmed first).
    static Place locate(const QString& path);

    // An OK message (a refusal, a report).
    using Tell = std::function<void(const UserMessage&)>;

    // A path longer than the column (240 characters) is refused, told, and nothing changes:
    // cut, it would name a file that does not exist. True when the path was stored.
    static bool attachParcel(Database& db, qint64 idid, int year, int rand, const QString& path, const Tell& tell);
    // Asks first; false when the user said no.
    static bool detachParcel(Database& db, qint64 idid, int year, int rand, const Ask& ask);

    static QString cap11File(Database& db, qint64 idid, int year);
    static bool attachCap11(Database& db, qint64 idid, int year, const QString& path, const Tell& tell);
    static bool detachCap11(Database& db, qint64 idid, int year, const Ask& ask);

    // Every parcel picture of every year that lies in `oldFolder` (or below it) is pointed at the
    // same file under `newFolder`, in one transaction. Pictures of other folders, even of a folder
    // whose name only begins the same, are left alone. Returns how many parcels changed; -1 (and
    // nothing changed) when a new path would be too long for its column, which is told.
    static int repointFolder(Database& db, const QString& oldFolder, const QString& newFolder, const Tell& tell);

    // What "Arata poza" needs of the window around it.
    struct Dialogs {
        Ask ask;                                         // a Da/Nu question
        Tell tell;                                       // an OK message
        std::function<QString(const QString&)> pickFile; // the file dialog, with a preset path; empty: cancelled
        std::function<bool(const QString&)> open;        // hands a file to the system
    };
    // Shows the parcel's picture; when its folder is gone, lets the user point at it again and
    // repair the path of this parcel or of the whole folder. True when a stored path changed.
    static bool viewParcel(Database& db, const ParcelRow& parcel, const Dialogs& dialogs);
    // Shows chapter 11's picture, or says it is missing.
    static void viewCap11(const QString& path, const Dialogs& dialogs);

    static inline const QString PickTitle = QStringLiteral("Alegeti o poza");
};
