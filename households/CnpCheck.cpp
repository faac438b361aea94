#include "households/CnpCheck.h"

namespace {

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int digitsAt(const QString& code, int from, int count) {
    return code.mid(from, count).toInt();
}

// Codes of people born 2000 and later start with 5 (men) or 6 (women); every other code counts
// from 1900. Residents' codes (7, 8) and foreigners' (9) follow the older rule.
QDate dateOf(const QString& code) {
    const int century = (code.at(0) == QLatin1Char('5') || code.at(0) == QLatin1Char('6')) ? 2000 : 1900;
    return QDate(century + digitsAt(code, 1, 2), digitsAt(code, 3, 2), digitsAt(code, 5, 2));
}

} // namespace

int CnpCheck::checkDigit(const QString& first12) {
    static const char weights[] = "279146358279";
    int sum = 0;
    for (int i = 0; i < 12 && i < first12.size(); ++i)
        sum += first12.at(i).digitValue() * (weights[i] - '0');
    const int r = sum % 11;
    return r == 10 ? 1 : r;
}

bool CnpCheck::GetCorect(const QString& code, bool acceptEmpty) {
    if (code.isEmpty())
        return acceptEmpty;
    if (code.size() != 13 || !allDigits(code))
        return false;
    // 3 and 4 were the 19th century's digits; nobody living carries them.
    if (!QStringLiteral("1256789").contains(code.at(0)))
        return false;
    if (!dateOf(code).isValid())
        return false;
    return code.at(12).digitValue() == checkDigit(code.left(12));
}

QString CnpCheck::GetSex(const QString& code) {
    if (code.isEmpty())
        return {};
    return QStringLiteral("1579").contains(code.at(0)) ? QStringLiteral("masculin") : QStringLiteral("feminin");
}

QDate CnpCheck::GetNascutLa(const QString& code) {
    if (code.size() <= 6 || !allDigits(code.left(7)))
        return {};
    return dateOf(code);
}
