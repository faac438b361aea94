#pragma once

#include <QDate>
#include <QString>

// The Romanian personal numeric code (CNP): sex and century digit, birth date as yyMMdd, county,
// serial number and a check digit. Used by the member dialog, the identification dialogs and the
// search.
class CnpCheck {
public:
    CnpCheck() = delete;

    // Thirteen digits, a first digit of 1, 2, 5, 6, 7, 8 or 9, a real calendar date and the right
    // check digit. An empty text is valid exactly when `acceptEmpty` is set.
    static bool GetCorect(const QString& code, bool acceptEmpty = false);
    // "masculin" for a first digit of 1, 5, 7 or 9, "feminin" for any other, empty for no code.
    static QString GetSex(const QString& code);
    // The birth date the code names; an invalid date (the program's "unknown") when the code is
    // too short or its digits do not form a date.
    static QDate GetNascutLa(const QString& code);
    // The check digit of the first twelve digits.
    static int checkDigit(const QString& first12);
};
