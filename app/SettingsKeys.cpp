#include "app/SettingsKeys.h"

#include "app/Settings.h"

QString SettingKey::read() const {
    const QString text =
        file == File::Machine ? Settings::ReadMachineSettingIn(section, key) : Settings::ReadDbSetting(section, key);
    return text.isEmpty() ? fallback : text;
}

void SettingKey::write(const QString& text) const {
    if (file == File::Machine)
        Settings::WriteMachineSettingIn(section, key, text);
    else
        Settings::WriteDbSetting(section, key, text);
}

double SettingKey::number() const {
    return Settings::ParseNumber(read());
}

void SettingKey::writeNumber(double value) const {
    write(Settings::FormatNumber(value));
}

namespace SettingsKeys {

namespace {
SettingKey machine(const char* key, const char* fallback = "") {
    // The machine file keeps the program's values in section "42".
    return {SettingKey::File::Machine, QStringLiteral("42"), QString::fromLatin1(key), QString::fromLatin1(fallback)};
}
SettingKey db(const char* section, const char* key, const char* fallback = "") {
    return {SettingKey::File::Database, QString::fromLatin1(section), QString::fromLatin1(key),
            QString::fromLatin1(fallback)};
}
} // namespace

const SettingKey Cale = machine("CALE");
const SettingKey Ver = machine("VER");
const SettingKey Upgrade = machine("UPGRADE");
const SettingKey Server = machine("SERVER");
const SettingKey CaleSalvari = machine("CALESALVARI");
const SettingKey UltimaPoz = machine("ULTIMAPOZ");
const SettingKey NextEditionCale67{SettingKey::File::Machine, QStringLiteral("67"), QStringLiteral("CALE"), QString()};
const SettingKey NextEditionCale68{SettingKey::File::Machine, QStringLiteral("68"), QStringLiteral("CALE"), QString()};
const SettingKey SugestiiURL = machine("SugestiiURL");
const SettingKey SugestieNume = machine("SugestieNume");
const SettingKey TelefonFax = machine("Telefon_fax");
const SettingKey Mail = machine("Mail");
const SettingKey SugestieComuna = machine("SugestieComuna");
const SettingKey NovamoraURL = machine("NovamoraURL");
const SettingKey ManualVer = machine("ManualVer");
const SettingKey ServerFiles = machine("FISIERESERVER");

const SettingKey DbVer = db("42", "VER");
const SettingKey Anul = db("CONST", "ANUL");
const SettingKey LastPack = db("CONST", "LASTPACK");
const SettingKey TipLoc = db("CONST", "TIPLOC");
const SettingKey Comuna = db("CONST", "COMUNA");
const SettingKey Judet = db("CONST", "JUDET");
const SettingKey Cfe = db("CONST", "CFE");
const SettingKey Primar = db("CONST", "PRIMAR");
const SettingKey Secretar = db("CONST", "SECRETAR");
const SettingKey AutoArenda = db("CONST", "AUTOARENDA", "DA");
const SettingKey Cap2aRecalc = db("CONST", "CAP2ARECALC", "DA");
const SettingKey Cap3Recalc = db("CONST", "CAP3RECALC", "DA");
const SettingKey Win = db("INIT", "WIN");
const SettingKey Alonja1 = db("VAR", "ALONJA1");
const SettingKey VenitHcl = db("VENIT", "HCL");
const SettingKey VenitTI[5] = {db("VENIT", "TI1"), db("VENIT", "TI2"), db("VENIT", "TI3"), db("VENIT", "TI4"),
                               db("VENIT", "TI5")};
const SettingKey VenitTE[5] = {db("VENIT", "TE1"), db("VENIT", "TE2"), db("VENIT", "TE3"), db("VENIT", "TE4"),
                               db("VENIT", "TE5")};
const SettingKey VenitA[6] = {db("VENIT", "A1"), db("VENIT", "A2"), db("VENIT", "A3"),
                              db("VENIT", "A4"), db("VENIT", "A5"), db("VENIT", "A6")};
const SettingKey RAIntocmit = machine("RAIntocmit");

const SettingKey Velmora9Cale{SettingKey::File::Machine, QStringLiteral("Velmora9"), QStringLiteral("CALE"), QString()};
const SettingKey ImportCriteriu = db("IMPORT", "CRITERIU");
const SettingKey ImportLocalit = db("IMPORT", "LOCALIT");
const SettingKey ImportTipra = db("IMPORT", "TIPRA");
const SettingKey ImportVol = db("IMPORT", "VOL");
const SettingKey ImportPozPreluate = db("IMPORT", "POZPRELUATE");
const SettingKey ImportIdidCurent = db("IMPORT", "IDIDCURENT");

} // namespace SettingsKeys
