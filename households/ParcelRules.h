#pragma once

#include "register/RuleResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The parcel dialog's controls a remark points at, by their object names.
namespace ParcelField {
inline const QString Rand = QStringLiteral("Rand");
inline const QString Act = QStringLiteral("Act");
inline const QString NrAct = QStringLiteral("NrAct");
inline const QString DataElib = QStringLiteral("DataElib");
inline const QString Titulari = QStringLiteral("Titulari");
inline const QString Mentiuni = QStringLiteral("Mentiuni");
inline const QString Tarla = QStringLiteral("Tarla");
inline const QString NrTarla = QStringLiteral("NrTarla");
inline const QString NrParc = QStringLiteral("NrParc");
inline const QString Categ = QStringLiteral("Categ");
inline const QString NrCad = QStringLiteral("NrCad");
inline const QString BlocF = QStringLiteral("BlocF");
inline const QString VecN = QStringLiteral("VecN");
inline const QString VecS = QStringLiteral("VecS");
inline const QString VecE = QStringLiteral("VecE");
inline const QString VecV = QStringLiteral("VecV");
inline const QString Incadrare = QStringLiteral("Incadrare");
inline const QString Ha = QStringLiteral("Ha");
inline const QString Ari = QStringLiteral("Ari");
inline const QString Mp = QStringLiteral("mp");
inline const QString Grid = QStringLiteral("SMDBGrid2");
} // namespace ParcelField

// What the parcel dialog collects about one parcel.
struct ParcelInput {
    QString rand; // the row code as typed
    QString act;
    QString nrAct;
    QDate dataElib;       // invalid: no date
    QStringList titulari; // one holder a line
    QString mentiuni;
    QString tarla;
    QString nrTarla;
    QString nrParc;
    int categ = 1; // 1..11
    QString nrCad;
    QString blocF;
    QString vecN;
    QString vecS;
    QString vecE;
    QString vecV;
    bool intravilan = true;
    double ha = 0;
    double ari = 0;
    qint64 mp = 0;
    qint64 lessee = -1; // the lessee's position, -1 when not leased

    int row() const { return rand.trimmed().toInt(); }
    // The three area fields add up: 1.5 ha, 150 ari and 15000 mp are the same parcel.
    qint64 area() const;
    // Spreads a stored area over the three fields: whole hectares, whole ares, square metres.
    void setArea(qint64 supin, qint64 supex);
    qint64 supin() const { return intravilan ? area() : 0; }
    qint64 supex() const { return intravilan ? 0 : area(); }
};

// For whom the dialog was opened.
struct ParcelDialogState {
    bool adding = true;
    qint64 idid = 0;
    int year = 0;
    int oldRand = 0;      // the parcel being changed; 0 when adding
    QList<int> usedCodes; // the row codes of the position's other parcels
};

// The checks of the parcel dialog's "&Memoreaza", in the order the user meets them; the texts
// that are cleaned are cleaned on the way. The deed, parcel and cadastral numbers and the block
// are kept as typed.
class ParcelRules {
public:
    static RuleResult check(ParcelInput& input, const ParcelDialogState& state);
    // The date the register's old files use for "no date"; earlier dates are refused.
    static QDate zeroDate() { return {1899, 12, 30}; }
};
