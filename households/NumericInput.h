#pragma once

#include <QChar>
#include <QString>

// The key filter of the numeric edits: which typed character is accepted and what the text
// becomes, so that a field never holds anything but a well-formed number within its digit
// limits. Widget-free; the edits ask it for every key and beep when it refuses.
class NumericInput {
public:
    static constexpr QChar Separator = QLatin1Char('.');
    static constexpr QChar Minus = QLatin1Char('-');
    static constexpr QChar Backspace = QChar(0x08);

    // The newer edit: `maskInt` digits before the separator (greater than 0 forbids the minus
    // sign, 0 or less allows it), `maskZec` after it (0 forbids the separator). Both 0: no limit.
    static NumericInput withMasks(int maskInt, int maskZec, int maxLength = 10);
    // The older edit: one mask such as 8.2 (8 digits, then 2); greater than 0 forbids the minus
    // sign, 0 places no limit. Its separator is never refused for want of decimals.
    static NumericInput withMask(double mask, int maxLength = 16);

    // A field's content and caret; `selectionLength` characters from `selectionStart` are selected.
    struct State {
        QString text;
        int cursor = 0;
        int selectionStart = 0;
        int selectionLength = 0;
    };
    // What a key does: accepted (the field takes `text` and `cursor`), or refused with a beep.
    // A few accepted keys still beep (Backspace on the last character leaves "0").
    struct Outcome {
        bool accepted = false;
        bool beep = false;
        QString text;
        int cursor = 0;
    };

    // One typed character, or Backspace. A refused key leaves the field as it was.
    Outcome type(const State& state, QChar key) const;
    // Pasted text taken as if typed character by character; refused whole when any character is.
    Outcome paste(const State& state, const QString& text) const;
    // Whether a text (as it would be after a key) keeps to the digit limits.
    bool fitsLimits(const QString& candidate) const;

    // The number a text stands for: ".5" reads 0.5, "-.5" reads -0.5, anything else unreadable 0.
    static double value(const QString& text);

    int integerDigits() const { return m_intDigits; }
    int decimalDigits() const { return m_decDigits; }
    bool allowsMinus() const { return m_allowMinus; }
    int maxLength() const { return m_maxLength; }

private:
    NumericInput() = default;

    int m_intDigits = 0;
    int m_decDigits = 0;
    bool m_unlimited = true;
    bool m_allowMinus = true;
    bool m_refuseSeparatorWithoutDecimals = true;
    int m_maxLength = 10;
};
