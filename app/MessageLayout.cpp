#include "app/MessageLayout.h"

MessageLayout::Look MessageLayout::look(int kind) {
    switch (kind & 0xFF) {
    case 0:
        return {QStringLiteral("Atentie !"), QColor(183, 177, 138), QColor(56, 54, 35), Icon::Warning, false};
    case 2:
        return {QStringLiteral("Informatie"), QColor(225, 222, 250), QColor(0, 0, 187), Icon::Information, false};
    case 3:
        return {QStringLiteral("Confirmare"), QColor(129, 162, 211), QColor(54, 95, 156), Icon::Question, false};
    default:
        return {QStringLiteral("Eroare"), QColor(255, 213, 213), QColor(255, 0, 0), Icon::Error, true};
    }
}

const std::array<MessageLayout::Button, MessageLayout::ButtonCount>& MessageLayout::buttons() {
    static const std::array<Button, ButtonCount> list{{
        {1, QStringLiteral("&Da"), 6},
        {2, QStringLiteral("&Nu"), 7},
        {8, QStringLiteral("&Renunt"), 2},
        {4, QStringLiteral("&OK"), 1},
    }};
    return list;
}

int MessageLayout::shownCount(int mask) {
    int count = 0;
    for (const Button& b : buttons())
        if (mask & b.bit)
            ++count;
    return count;
}

std::array<int, MessageLayout::ButtonCount> MessageLayout::positions(int mask) {
    std::array<int, ButtonCount> x{};
    x.fill(Hidden);
    const int shown = shownCount(mask);
    if (shown == 0)
        return x;
    const int gap = (SpreadWidth - shown * ButtonWidth) / (shown + 1);
    int k = 0;
    for (int i = 0; i < ButtonCount; ++i)
        if (mask & buttons()[i].bit)
            x[i] = ++k * (gap + ButtonWidth) - ButtonWidth;
    return x;
}
