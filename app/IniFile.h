#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A settings file of "[section]" and "key=value" lines, read and written one value at a time.
// Sections and keys are case-insensitive; lines the program does not understand are kept as
// they are. Every write takes the file's lock, rewrites the file whole under a temporary name
// and renames it into place, so a reader (also on another workstation) sees the old file or the
// new one, never half of it, and two writers never lose each other's values.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    QString read(const QString& section, const QString& key) const; // missing -> empty
    void write(const QString& section, const QString& key, const QString& value);
    void eraseSection(const QString& section);

    // Reads a value and writes what `change` makes of it, with the file locked in between, so
    // no other process can read the old value meanwhile. Returns the value written.
    QString update(const QString& section, const QString& key, const std::function<QString(const QString&)>& change);

    // How long a writer waits for another one before giving up.
    static constexpr int LockWaitMs = 20000;

private:
    QStringList load() const;
    void save(const QStringList& lines) const;
    template <typename Fn> void locked(Fn&& fn);

    QString m_path;
};
