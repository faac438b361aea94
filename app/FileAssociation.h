#pragma once

#include <QString>

// Double-clicking a ".vm1" backup opens it in the program (archive mode). The association is
// per user: on Windows the user's classes key, elsewhere a desktop entry and a MIME type in
// the user's data folder.
class FileAssociation {
public:
    static const QString MimeType; // "application/x-velmora-backup"

    // Writes the association when it is missing or points at another program; false when it
    // could not be written (the program goes on without it).
    static bool ensure(const QString& executablePath, const QString& iconPath);

    // Where the desktop entry and the MIME description go (per-user data folder).
    static QString desktopEntryPath();
    static QString mimePackagePath();
    static QString desktopEntry(const QString& executablePath, const QString& iconPath);
    static QString mimePackage();
};
