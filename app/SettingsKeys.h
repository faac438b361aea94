#pragma once

#include "app/SettingKey.h"

// Every key of the two settings files, with its section and default. Add a key here, never as
// a literal at the place that uses it.
namespace SettingsKeys {

// "HLX.dII", section "42".
extern const SettingKey Cale;        // CALE: the program's folder, for the updater
extern const SettingKey Ver;         // VER: the program's version
extern const SettingKey Upgrade;     // UPGRADE: DA/NU, the upgrade package runs once
extern const SettingKey Server;      // SERVER: shared folder of a network installation
extern const SettingKey CaleSalvari; // CALESALVARI: automatic backups; "-" when switched off
extern const SettingKey UltimaPoz;   // ULTIMAPOZ: number proposed for the next position
// The next edition of the program keeps its folder in sections "67" and "68".
extern const SettingKey NextEditionCale67;
extern const SettingKey NextEditionCale68;
// Suggestions to the makers: where they go, and the sender's details remembered after one arrived.
extern const SettingKey SugestiiURL;    // SugestiiURL: the full address of the suggestion script; empty: none
extern const SettingKey SugestieNume;   // SugestieNume
extern const SettingKey TelefonFax;     // Telefon_fax
extern const SettingKey Mail;           // Mail
extern const SettingKey SugestieComuna; // SugestieComuna
// NovamoraURL: where the next edition's installation kit is downloaded from; empty: not known.
extern const SettingKey NovamoraURL;
// ManualVer: the program version and source fingerprint the written manual was made from.
extern const SettingKey ManualVer;
// FISIERESERVER: with the register on a database server, the folder of the files kept beside a
// register (templates, pictures, certificates); empty: a folder in the user's data folder.
extern const SettingKey ServerFiles;

// "Velmora.set".
extern const SettingKey DbVer;       // [42] VER
extern const SettingKey Anul;        // [CONST] ANUL: index of the working year
extern const SettingKey LastPack;    // [CONST] LASTPACK: day of the last maintenance
extern const SettingKey TipLoc;      // [CONST] TIPLOC
extern const SettingKey Comuna;      // [CONST] COMUNA
extern const SettingKey Judet;       // [CONST] JUDET
extern const SettingKey Cfe;         // [CONST] CFE
extern const SettingKey Primar;      // [CONST] PRIMAR
extern const SettingKey Secretar;    // [CONST] SECRETAR
extern const SettingKey AutoArenda;  // [CONST] AUTOARENDA: DA/NU, lease totals follow the parcels
extern const SettingKey Cap2aRecalc; // [CONST] CAP2ARECALC: DA/NU, the bulk recalculation's last choice
extern const SettingKey Cap3Recalc;  // [CONST] CAP3RECALC: DA/NU, likewise for chapter 3
extern const SettingKey Win;         // [INIT] WIN: the administrator password's hash
extern const SettingKey Alonja1;     // [VAR] ALONJA1: chapter 2b rows from this code on go to the alonja
// Income rates of the certificates (section VENIT): the council decision, lei/ha intravilan (TI1..5)
// and extravilan (TE1..5) for arable land, hayfields, vineyards, orchards, forest, and lei per head
// (A1..6) for cattle, horses, sheep, pigs, poultry and bee families.
extern const SettingKey VenitHcl;
extern const SettingKey VenitTI[5];
extern const SettingKey VenitTE[5];
extern const SettingKey VenitA[6];
// "HLX.dII": who drew up the last certificate.
extern const SettingKey RAIntocmit;
// "HLX.dII", section "Velmora9": CALE, the previous edition's installation folder, where its
// registry value is missing (and on every system but Windows).
extern const SettingKey Velmora9Cale;
// "Velmora.set", section IMPORT: a take-over from the previous edition in progress.
extern const SettingKey ImportCriteriu;    // CRITERIU: the order chosen, 0 or 1
extern const SettingKey ImportLocalit;     // LOCALIT: the locality being worked on
extern const SettingKey ImportTipra;       // TIPRA: its register type
extern const SettingKey ImportVol;         // VOL: the last volume made for them
extern const SettingKey ImportPozPreluate; // POZPRELUATE: old households taken over
// IDIDCURENT: "<IDID>;<households taken with it>", the position of the household being converted,
// written before its transaction ends, so a resume knows whether that household got in although
// the counters above were not written after it.
extern const SettingKey ImportIdidCurent;

} // namespace SettingsKeys

// Names of the identifier counters of section INDEX of "Velmora.set".
namespace Counters {
inline const QString IdVol = QStringLiteral("IDVOL");
inline const QString IdId = QStringLiteral("IDID");
inline const QString IdAdev = QStringLiteral("IDADEV");
inline const QString IdLog = QStringLiteral("IDLOG");
inline const QString NrAdev = QStringLiteral("NRADEV"); // the next certificate number
} // namespace Counters
