#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <functional>
#include <optional>

// What the main window allows, refuses and asks, decided without the window.
class MainRules {
public:
    // The one refusal of work that changes data without the password: the command's title and
    // the standard text. Every such command asks it (the command table for its entries, each
    // logic function for itself), so none is refused in other words or silently.
    static std::optional<UserMessage> roCheck(const QString& title);
    // The same check for logic that throws: a CommandFailure carrying that refusal.
    static void requireRights(const QString& title);
    static inline const QString ReadOnlyText = QStringLiteral("\rNu puteti umbla aici fara parola!");
    // Refused before the first log-in.
    static std::optional<UserMessage> loginCheck();
    // The town hall's name must be filled in before the record window opens; the message
    // names the administration button.
    static std::optional<UserMessage> settingsCheck(const QString& adminCaption);

    struct CloseState {
        bool archiveOpen = false;
        bool recordButtonVisible = false; // "Evidenta" is shown: the user logged in
        bool localWork = false;           // DataDir is LocalDataDir
        bool backupDirExists = false;
    };
    // Whether to write a backup on exit; `ask` shows a question and returns true for "Da".
    static bool decideSaveOnExit(const CloseState& state,
                                 const std::function<bool(const QString& title, const QString& text)>& ask);

    static QStringList years(); // 2010 .. 2014
};
