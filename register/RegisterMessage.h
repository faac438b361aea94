#pragma once

#include <QString>
#include <functional>

// The control of the volume or position dialog (or of the record window) a remark points at.
enum class RegisterField {
    None,
    Locality,       // LocalitC
    RegisterType,   // TipRAC
    Siruta,         // SirutaC
    Volume,         // VolumE of the volume dialog, VolumC of the position dialog
    NrFile,         // NrFileE
    PozStart,       // PozStartE
    Roll,           // ROLE
    Position,       // PozitiaE
    Page,           // PagE
    PositionsList,  // the record window's list of positions
    AddVolumeButton // the record window's "&Adauga Volum"
};

// The look of a message box: warning, error, information, confirmation (as the message dialog numbers them).
enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// What the register tells the user: a balloon hint on a field (no title), or a message box with a
// title. Texts are the program's own; "\r" separates lines. An empty text means nothing to show.
struct RegisterMessage {
    QString title;
    QString text;
    RegisterField field = RegisterField::None;
    MessageKind kind = MessageKind::Warning;

    static RegisterMessage hint(RegisterField field, const QString& text) {
        return {QString(), text, field, MessageKind::Error};
    }
    static RegisterMessage box(MessageKind kind, const QString& title, const QString& text) {
        return {title, text, RegisterField::None, kind};
    }
    bool isEmpty() const { return text.isEmpty(); }
    bool isHint() const { return field != RegisterField::None; }
};

// A yes/no question put to the user ("&Da"/"&Nu"); true only for yes. An empty function answers no.
using Ask = std::function<bool(const RegisterMessage& question)>;

inline bool askUser(const Ask& ask, const RegisterMessage& question) {
    return ask && ask(question);
}
