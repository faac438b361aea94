#include "app/Settings.h"

#include "app/AppState.h"
#include "app/IniFile.h"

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

double roundTo4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

qint64 counterValue(const QString& text) {
    const qint64 v = static_cast<qint64>(std::llround(Settings::ParseNumber(text)));
    return v == 0 ? 1 : v;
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
    return dbFile().read(section, key);
}

void Settings::WriteDbSetting(const QString& section, const QString& key, const QString& text) {
    dbFile().write(section, key, text);
}

double Settings::ReadDbNumber(const QString& section, const QString& key) {
    return roundTo4(ParseNumber(ReadDbSetting(section, key)));
}

void Settings::WriteDbNumber(const QString& section, const QString& key, double number) {
    WriteDbSetting(section, key, FormatNumber(number));
}

void Settings::EraseDbSection(const QString& section) {
    dbFile().eraseSection(section);
}

qint64 Settings::NextId(const QString& name) {
    qint64 taken = 0;
    dbFile().update(kIndex, name, [&](const QString& old) {
        taken = counterValue(old);
        return FormatNumber(static_cast<double>(taken + 1));
    });
    return taken;
}

QString Settings::NextIdText(const QString& name) {
    return QString::number(NextId(name));
}

qint64 Settings::PeekId(const QString& name) {
    return counterValue(ReadDbSetting(kIndex, name));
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
