#include "households/NumericInput.h"

#include <QtMath>
#include <cstdlib>

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isNonZeroDigit(QChar c) {
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

NumericInput::Outcome accepted(const QString& text, int cursor, bool beep = false) {
    return {true, beep, text, cursor};
}

} // namespace

NumericInput NumericInput::withMasks(int maskInt, int maskZec, int maxLength) {
    NumericInput n;
    n.m_intDigits = std::abs(maskInt);
    n.m_decDigits = qMax(0, maskZec);
    n.m_unlimited = maskInt == 0 && maskZec == 0;
    n.m_allowMinus = maskInt <= 0;
    n.m_refuseSeparatorWithoutDecimals = true;
    n.m_maxLength = maxLength;
    return n;
}

NumericInput NumericInput::withMask(double mask, int maxLength) {
    NumericInput n;
    // The mask is a fixed-point number with four decimals: 8.2 means 8 and 2, 6.12 means 6 and 12.
    const QString digits = QString::number(std::abs(mask), 'f', 4);
    const qsizetype dot = digits.indexOf(Separator);
    QString fraction = digits.mid(dot + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    n.m_intDigits = digits.left(dot).toInt();
    n.m_decDigits = fraction.isEmpty() ? 0 : fraction.toInt();
    n.m_unlimited = mask == 0;
    n.m_allowMinus = mask <= 0;
    n.m_refuseSeparatorWithoutDecimals = false;
    n.m_maxLength = maxLength;
    return n;
}

bool NumericInput::fitsLimits(const QString& candidate) const {
    QStringView s(candidate);
    if (s.startsWith(Minus))
        s = s.mid(1);
    if (s.isEmpty())
        return true;
    if (s.startsWith(QLatin1String("00")))
        return false;
    if (m_unlimited)
        return true;
    const qsizetype p = s.indexOf(Separator);
    if (p >= 0)
        return p <= m_intDigits && s.size() - p - 1 <= m_decDigits;
    return s.size() <= m_intDigits;
}

NumericInput::Outcome NumericInput::type(const State& state, QChar key) const {
    const Outcome refused{false, true, state.text, state.cursor};
    const bool digit = isDigit(key);
    if (key != Backspace && key != Minus && key != Separator && !digit)
        return refused;

    // The key replaces the selection; a refused key leaves the selection and the text alone.
    QString text = state.text;
    int caret = qBound(0, state.cursor, int(text.size()));
    const int selStart = qBound(0, state.selectionStart, int(text.size()));
    const int selLength = qBound(0, state.selectionLength, int(text.size()) - selStart);
    if (selLength > 0) {
        text.remove(selStart, selLength);
        caret = selStart;
    }

    if (key == Backspace) {
        if (selLength > 0) {
            if (text.isEmpty())
                return accepted(QStringLiteral("0"), 1, true);
            return fitsLimits(text) ? accepted(text, caret) : refused;
        }
        if (caret == 0)
            return text.contains(Minus) ? refused : accepted(text, caret);
        text.remove(caret - 1, 1);
        // The field is never left empty: the last character gives way to a zero.
        if (text.isEmpty())
            return accepted(QStringLiteral("0"), 1, true);
        return fitsLimits(text) ? accepted(text, caret - 1) : refused;
    }

    if (key == Separator && m_refuseSeparatorWithoutDecimals && m_decDigits == 0)
        return refused;
    if ((key == Separator || key == Minus) && text.contains(key))
        return refused;
    if (key == Minus) {
        if (!m_allowMinus)
            return refused;
        if (caret != 0) {
            // Right after the zero the field starts with, the minus sign starts a new number.
            if (caret == 1 && text.startsWith(QLatin1Char('0')))
                return accepted(QString(Minus), 1);
            return refused;
        }
    }
    // A lone zero is replaced by the first digit or sign typed.
    if (text == QLatin1String("0") && (key == Minus || digit))
        return accepted(QString(key), 1);
    // Nothing may stand in front of the minus sign.
    if (caret == 0 && text.contains(Minus))
        return refused;
    if (key == QLatin1Char('0')) {
        const bool atStart = caret == 0 || (caret == 1 && text.startsWith(Minus));
        if (atStart && caret < text.size() && isNonZeroDigit(text.at(caret)))
            return refused;
    }

    QString candidate = text;
    candidate.insert(caret, key);
    // The separator is checked too: placed inside the digits it could leave more decimals than allowed.
    if ((digit || key == Separator) && !fitsLimits(candidate))
        return refused;
    if (m_maxLength > 0 && candidate.size() > m_maxLength)
        return refused;
    return accepted(candidate, caret + 1);
}

NumericInput::Outcome NumericInput::paste(const State& state, const QString& text) const {
    const Outcome refused{false, true, state.text, state.cursor};
    if (text.isEmpty())
        return refused;
    Outcome out{true, false, state.text, state.cursor};
    State s = state;
    for (QChar c : text) {
        if (c == Backspace)
            return refused;
        const Outcome step = type(s, c);
        if (!step.accepted)
            return refused;
        out = step;
        s = State{step.text, step.cursor, step.cursor, 0};
    }
    out.beep = false;
    return out;
}

double NumericInput::value(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(Separator))
        t.prepend(QLatin1Char('0'));
    else if (t.startsWith(QLatin1String("-.")))
        t.insert(1, QLatin1Char('0'));
    if (t.endsWith(Separator))
        t.append(QLatin1Char('0'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && qIsFinite(v) ? v : 0.0;
}
