#pragma once

#include <QString>

// Checks of the codes and contact details users type into the identification and
// suggestion forms.
class Validators {
public:
    Validators() = delete;

    // Ten digits once everything else is removed, starting with 07, 03, 02 or 01.
    static bool IsPhoneNumber(const QString& text);

    // name@domain.tld: at least three characters before the single '@', at least five after it,
    // both parts made of A-Z, a-z, 0-9, '.', '_' and '-', and a top-level domain of 2 or 3 characters.
    static bool IsEmail(const QString& text);

    // Romanian fiscal code (CUI): blanks ignored, an optional leading "RO" or "R", 3 to 10 digits
    // whose last one is the check digit of the first nine weighted 7, 5, 3, 2, 1, 7, 5, 3, 2.
    static bool IsValidCUI(const QString& text);
};
