#include "app/Validators.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isEmailChar(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || isAsciiDigit(c) || c == u'.' || c == u'_' ||
           c == u'-';
}

bool allEmailChars(QStringView part) {
    return std::all_of(part.begin(), part.end(), isEmailChar);
}

} // namespace

bool Validators::IsPhoneNumber(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    if (digits.size() != 10)
        return false;
    const QStringView prefix = QStringView(digits).left(2);
    return prefix == u"07" || prefix == u"03" || prefix == u"02" || prefix == u"01";
}

bool Validators::IsEmail(const QString& text) {
    if (text.count(u'@') != 1)
        return false;
    const qsizetype at = text.indexOf(u'@');
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    if (local.size() < 3 || domain.size() < 5)
        return false;
    if (!allEmailChars(local) || !allEmailChars(domain))
        return false;
    // The top-level domain is what follows the last dot, so "primaria@mai.gov.ro" passes.
    const qsizetype dot = domain.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const qsizetype tld = domain.size() - dot - 1;
    return tld == 2 || tld == 3;
}

bool Validators::IsValidCUI(const QString& text) {
    QString code = text;
    code.remove(u' ');
    code = code.trimmed();
    if (code.size() > 1) {
        if (code.startsWith(u"RO"))
            code.remove(0, 2);
        if (code.startsWith(u'R'))
            code.remove(0, 1);
        code = code.trimmed();
    }
    if (code.size() < 3 || code.size() > 10 || !std::all_of(code.cbegin(), code.cend(), isAsciiDigit))
        return false;

    code = code.rightJustified(10, u'0');
    static constexpr int Weights[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (code.at(i).unicode() - u'0') * Weights[i];
    const int check = code.at(9).unicode() - u'0';
    return sum * 10 % 11 % 10 == check;
}
