#pragma once

#include "register/RuleResult.h"

#include <QDate>
#include <QString>

class Database;

// The member dialog's controls a remark points at, by their object names.
namespace MemberField {
inline const QString NrRand = QStringLiteral("NrRand");
inline const QString Nume = QStringLiteral("Nume");
inline const QString Init = QStringLiteral("Init");
inline const QString Prenume = QStringLiteral("Prenume");
inline const QString Cnp = QStringLiteral("CNP");
inline const QString Sex = QStringLiteral("Sex");
inline const QString DataN = QStringLiteral("DataN");
inline const QString Denum = QStringLiteral("Denum");
inline const QString Decedat = QStringLiteral("Decedat");
inline const QString Mentiuni = QStringLiteral("Mentiuni");
inline const QString Grid = QStringLiteral("SMDBGrid1");
} // namespace MemberField

// What the member dialog collects about one person.
struct MemberInput {
    QString nrRand;            // the row number as typed
    bool nrRandEnabled = true; // row 1 keeps its number
    QString nume;
    QString init;
    QString prenume;
    QString cnp;
    QString sex = QStringLiteral("M"); // "M" or "F"
    QDate datan;                       // invalid: not known
    QString denum;
    QString decedat = QStringLiteral("NU"); // "NU" or "DA"
    QString mentiuni;

    int row() const { return nrRand.trimmed().toInt(); }
    QString codSex() const { return sex == QLatin1String("F") ? QStringLiteral("2") : QStringLiteral("1"); }
};

// For whom the dialog was opened.
struct MemberDialogState {
    qint64 idid = 0;
    int year = 0;
    QString row;                  // the row the dialog was opened for, as text
    bool headMayBeChosen = false; // no other member is a living head
    QString oldCod;               // the relationship code of the row being changed; empty when adding
};

// The checks of the member dialog's "&Memoreaza", in the order the user meets them. The names
// are cleaned on the way and row 1's relationship is put back to the head's.
class MemberRules {
public:
    static RuleResult check(Database& db, MemberInput& input, const MemberDialogState& state, const Ask& ask,
                            const QDate& today = QDate::currentDate());
    // The checks that need nothing but the dialog (the numbers, names, code, birth date and the
    // single living head), with the cleaning; `check` runs them first.
    static RuleResult checkFields(MemberInput& input, const MemberDialogState& state,
                                  const QDate& today = QDate::currentDate());
    // The cleaning alone: family name and initial cleaned, first names capitalised.
    static void clean(MemberInput& input);
};
