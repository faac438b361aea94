#pragma once

#include <QString>

// The administrator password of a database, kept in "Velmora.set" (INIT/WIN) as a salted
// Argon2id hash: the settings file travels with every backup, so what it holds must not give
// the password back. Empty means that no password is set.
class AdminPassword {
public:
    AdminPassword() = delete;

    enum class Check {
        Ok,           // the typed text is the password
        Wrong,        // it is not
        UnknownFormat // the stored value is not one of our hashes (an older program's), nothing can be verified
    };

    // A self-describing "$argon2id$..." string with a fresh salt; empty when the hash could not be
    // computed (not enough memory).
    static QString hash(const QString& password);
    // Checks a typed text against a stored value. An empty stored value matches nothing.
    static Check verify(const QString& stored, const QString& typed);
    static bool isOurFormat(const QString& stored);

    // The stored value of the database in DataDir.
    static QString stored();
    static bool isSet();
    // Stores the hash of a non-empty password; false when it could not be computed.
    static bool set(const QString& password);
    // No password: the next log-in needs none.
    static void clear();

    // Clears the password of the database in another folder (the command-line repair for a
    // value that cannot be verified). Throws CommandFailure when the folder holds no
    // "Velmora.set", SettingsError when the file cannot be written.
    static void reset(const QString& dataDir);
};
