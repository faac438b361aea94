#pragma once

#include <QColor>
#include <QString>
#include <array>

// What the message dialog looks like for a kind and a button mask, kept apart from the dialog
// so that it can be checked and reused without a window.
class MessageLayout {
public:
    enum class Icon { Warning, Error, Information, Question };

    // Caption, header icon, band gradient and sound of a kind.
    struct Look {
        QString caption;
        QColor from;
        QColor to;
        Icon icon;
        bool beep;
    };

    struct Button {
        int bit;         // its bit in the button mask
        QString caption; // with its mnemonic
        int result;      // what the dialog returns when it is pressed
    };

    static constexpr int ButtonCount = 4;
    static constexpr int ButtonWidth = 73;
    // The width the buttons are spread over; slightly wider than the band, as the dialog
    // always placed them.
    static constexpr int SpreadWidth = 342;
    static constexpr int Hidden = -1;

    // Only the low byte of a kind counts; 0, 2 and 3 have their own look, any other is an error.
    static Look look(int kind);

    // The four buttons in the order they are laid out: "&Da", "&Nu", "&Renunt", "&OK".
    static const std::array<Button, ButtonCount>& buttons();

    // How many buttons a mask shows (bits other than the four buttons' are ignored).
    static int shownCount(int mask);

    // Horizontal position of each button, in layout order, or Hidden. The shown buttons get
    // equal gaps: g = (SpreadWidth - a*ButtonWidth) / (a + 1) for a shown buttons, the k-th of
    // them (from 1) at k*(g + ButtonWidth) - ButtonWidth.
    static std::array<int, ButtonCount> positions(int mask);
};
