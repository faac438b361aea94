#pragma once

#include <QString>

// One value of a settings file, declared once with its file, section, key and default, and
// read or written only through this declaration.
struct SettingKey {
    enum class File {
        Machine, // "HLX.dII" of this machine
        Database // "Velmora.set" beside the tables
    };
    File file;
    QString section;
    QString key;
    QString fallback; // what an absent or empty value reads as

    QString read() const;
    void write(const QString& text) const;
    // Numbers in the settings files' own format ('.' decimals); anything else reads as 0.
    double number() const;
    void writeNumber(double number) const;
};
