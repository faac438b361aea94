#pragma once

#include <QString>

// The two settings files: "HLX.dII" of this machine (section "42") and "Velmora.set" of the
// database in DataDir, and the identifier counters kept in the latter. Each call opens the file,
// reads or writes one value and closes it; DataDir is read at each call.
class Settings {
public:
    static const QString MachineSection; // "42"

    static QString ReadMachineSetting(const QString& key);
    static void WriteMachineSetting(const QString& key, const QString& text);
    // Another section of "HLX.dII" (the next edition's "67"/"68" are read this way).
    static QString ReadMachineSettingIn(const QString& section, const QString& key);
    static void WriteMachineSettingIn(const QString& section, const QString& key, const QString& text);

    static QString ReadDbSetting(const QString& section, const QString& key);
    static void WriteDbSetting(const QString& section, const QString& key, const QString& text);
    static double ReadDbNumber(const QString& section, const QString& key);
    static void WriteDbNumber(const QString& section, const QString& key, double number);
    static void EraseDbSection(const QString& section);

    // Counters of section INDEX. The file stays locked between reading and advancing a counter,
    // so two workstations never receive the same identifier.
    static qint64 NextId(const QString& name);
    static QString NextIdText(const QString& name);
    // Takes `count` consecutive identifiers at once under the same lock (fewer when the counter's
    // column cannot hold them all, at least one): returns the first; the counter moves past them.
    static qint64 ReserveIds(const QString& name, qint64 count, qint64* reserved = nullptr);
    static qint64 PeekId(const QString& name);
    static QString PeekIdText(const QString& name);
    static void SetId(const QString& name, qint64 next);
    static void SetIdText(const QString& name, const QString& next);

    // The number format of both files: '.' as decimal separator, no thousands separator,
    // the shortest form (12, 1.0138, 40544). Anything that is not a number reads as 0.
    static QString FormatNumber(double number);
    static double ParseNumber(const QString& text);
};
