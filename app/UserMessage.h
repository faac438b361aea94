#pragma once

#include <QString>

// A message the logic decides on and a window shows through the message dialog:
// title, text, button mask (1 Da, 2 Nu, 4 OK, 8 Renunt) and kind (0 warning, 1 error,
// 2 information, 3 question).
struct UserMessage {
    QString title;
    QString text;
    int buttons = 4;
    int kind = 1;
};
