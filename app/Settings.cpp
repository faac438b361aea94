#include "app/Settings.h"

#include "app/AppState.h"
#include "app/IniFile.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/SettingsTable.h"

#include <QDir>

#include <QLocale>
#include <cmath>

const QString Settings::MachineSection = QStringLiteral("42");

namespace {

const QString kIndex = QStringLiteral("INDEX");

IniFile machineFile() {
    return IniFile(AppState::current().machineSettingsPath());
}
IniFile dbFile() {
    return IniFile(AppState::current().dbSettingsPath());
}

// A register on a server keeps its settings in a table of its database: there is no shared folder.
Database* serverDb() {
    Database* db = AppState::current().Db;
    return db && db->isServer() ? db : nullptr;
}

QString updateDbSetting(const QString& section, const QString& key,
                        const std::function<QString(const QString&)>& change) {
    if (Database* db = serverDb())
        return SettingsTable(*db).update(section, key, change);
    return dbFile().update(section, key, change);
}

double roundTo4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// The largest identifier a counter may hand out: what its column holds, or what a double
// carries exactly for a counter of no table.
qint64 counterLimit(const QString& name) {
    static const struct {
        const char* counter;
        const char* table;
    } owners[] = {{"IDVOL", "VOLUME"}, {"IDID", "IDENTIFICARE"}, {"IDADEV", "ADEVERINTE"}, {"IDLOG", "LOG"}};
    for (const auto& o : owners) {
        if (name.compare(QLatin1String(o.counter), Qt::CaseInsensitive) != 0)
            continue;
        if (const Table* t = Schema::find(QString::fromLatin1(o.table)))
            if (const Column* c = t->column(name); c && c->width < 18)
                return static_cast<qint64>(std::pow(10.0, c->width)) - 1;
    }
    return (qint64(1) << 53) - 1;
}

// A counter's value as kept in the file. A number the counter may not hand out (negative, or
// beyond what its column holds) is refused before anything is taken or written, so a damaged
// file never advances (or wraps) a counter.
qint64 counterValue(const QString& name, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 1;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Text that is no number at all reads as 0, as every number of the file does.
    if (!ok)
        return 1;
    const qint64 limit = counterLimit(name);
    if (!std::isfinite(v) || v < 0 || v >= static_cast<double>(limit) + 0.5)
        throw SettingsError(QStringLiteral("Contorul %1 din fisierul %2 are valoarea \"%3\", care nu este un numar "
                                           "de identificare valid (cel mult %4).\r"
                                           "Corectati valoarea din sectiunea [INDEX] a fisierului (cel mai mare "
                                           "numar folosit + 1) si porniti din nou programul.")
                                .arg(name, QDir::toNativeSeparators(AppState::current().dbSettingsPath()), t)
                                .arg(limit));
    const qint64 n = std::llround(v);
    return n == 0 ? 1 : n;
}

} // namespace

QString Settings::ReadMachineSetting(const QString& key) {
    return machineFile().read(MachineSection, key);
}

void Settings::WriteMachineSetting(const QString& key, const QString& text) {
    machineFile().write(MachineSection, key, text);
}

QString Settings::ReadMachineSettingIn(const QString& section, const QString& key) {
    return machineFile().read(section, key);
}

void Settings::WriteMachineSettingIn(const QString& section, const QString& key, const QString& text) {
    machineFile().write(section, key, text);
}

QString Settings::ReadDbSetting(const QString& section, const QString& key) {
    if (Database* db = serverDb())
        return SettingsTable(*db).read(section, key);
    return dbFile().read(section, key);
}

void Settings::WriteDbSetting(const QString& section, const QString& key, const QString& text) {
    if (Database* db = serverDb())
        return SettingsTable(*db).write(section, key, text);
    dbFile().write(section, key, text);
}

double Settings::ReadDbNumber(const QString& section, const QString& key) {
    return roundTo4(ParseNumber(ReadDbSetting(section, key)));
}

void Settings::WriteDbNumber(const QString& section, const QString& key, double number) {
    WriteDbSetting(section, key, FormatNumber(number));
}

void Settings::EraseDbSection(const QString& section) {
    if (Database* db = serverDb())
        return SettingsTable(*db).eraseSection(section);
    dbFile().eraseSection(section);
}

qint64 Settings::NextId(const QString& name) {
    qint64 taken = 0;
    updateDbSetting(kIndex, name, [&](const QString& old) {
        taken = counterValue(name, old);
        return FormatNumber(static_cast<double>(taken + 1));
    });
    return taken;
}

qint64 Settings::ReserveIds(const QString& name, qint64 count, qint64* reserved) {
    qint64 taken = 0;
    qint64 got = 0;
    updateDbSetting(kIndex, name, [&](const QString& old) {
        taken = counterValue(name, old);
        // The last block stops at what the column holds; the counter then refuses the next one.
        got = std::max<qint64>(1, std::min(count, counterLimit(name) + 1 - taken));
        return FormatNumber(static_cast<double>(taken + got));
    });
    if (reserved)
        *reserved = got;
    return taken;
}

QString Settings::NextIdText(const QString& name) {
    return QString::number(NextId(name));
}

qint64 Settings::PeekId(const QString& name) {
    return counterValue(name, ReadDbSetting(kIndex, name));
}

QString Settings::PeekIdText(const QString& name) {
    return QString::number(PeekId(name));
}

void Settings::SetId(const QString& name, qint64 next) {
    WriteDbSetting(kIndex, name, FormatNumber(static_cast<double>(next)));
}

void Settings::SetIdText(const QString& name, const QString& next) {
    WriteDbSetting(kIndex, name, next.trimmed());
}

QString Settings::FormatNumber(double number) {
    if (!std::isfinite(number))
        return QStringLiteral("0");
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        return QString::number(static_cast<qint64>(number));
    // Up to 15 significant digits, without an exponent and without trailing zeros.
    QString s = QLocale::c().toString(number, 'f', 10);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s;
}

double Settings::ParseNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}
