#pragma once

#include <QString>
#include <functional>

// The look of a message box: warning, error, information, confirmation (as the message dialog
// numbers them).
enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// What the logic tells the user; a window only shows it. Either a balloon hint on a control of
// the dialog (`field` is the control's object name, as "LocalitC"; no title), or a message box
// with a title and buttons (1 "&Da", 2 "&Nu", 4 "&OK", 8 "&Renunt"). Texts are the program's
// own; "\r" separates lines. An empty text means nothing to show.
struct UserMessage {
    QString title;
    QString text;
    int buttons = 4;
    MessageKind kind = MessageKind::Error;
    QString field;

    static UserMessage hint(const QString& field, const QString& text) {
        return {QString(), text, 4, MessageKind::Error, field};
    }
    static UserMessage box(MessageKind kind, const QString& title, const QString& text, int buttons = 4) {
        return {title, text, buttons, kind, QString()};
    }
    bool isEmpty() const { return text.isEmpty(); }
    bool isHint() const { return !field.isEmpty(); }
};

// A yes/no question put to the user ("&Da"/"&Nu"); true only for yes. An empty function answers no.
using Ask = std::function<bool(const UserMessage& question)>;

inline bool askUser(const Ask& ask, const UserMessage& question) {
    return ask && ask(question);
}
