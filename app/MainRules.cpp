#include "app/MainRules.h"

#include "app/AppState.h"
#include "app/CommandFailure.h"
#include "app/SettingsKeys.h"

#include <QStringList>

std::optional<UserMessage> MainRules::roCheck(const QString& title) {
    if (!AppState::current().ReadOnlyMode)
        return std::nullopt;
    return UserMessage::box(MessageKind::Error, title, ReadOnlyText);
}

void MainRules::requireRights(const QString& title) {
    if (const auto refusal = roCheck(title))
        throw CommandFailure(*refusal);
}

std::optional<UserMessage> MainRules::loginCheck() {
    if (AppState::current().LoginPassed)
        return std::nullopt;
    return UserMessage::box(MessageKind::Error, QStringLiteral("Copiere An"),
                            QStringLiteral("Nu aveti dreptul sa va jucati aici!"));
}

std::optional<UserMessage> MainRules::settingsCheck(const QString& adminCaption) {
    if (AppState::current().ReadOnlyMode)
        return std::nullopt;
    if (!SettingsKeys::Comuna.read().trimmed().isEmpty())
        return std::nullopt;
    return UserMessage::box(MessageKind::Error, QStringLiteral("Problema"),
                            QStringLiteral("Nu ati completat denumirea primariei la ") + adminCaption +
                                QStringLiteral("!\rCompletati-o si mai discutam!"));
}

bool MainRules::decideSaveOnExit(const CloseState& s, const std::function<bool(const QString&, const QString&)>& ask) {
    if (s.archiveOpen && s.recordButtonVisible)
        return ask(QStringLiteral("Salvare modificari"), QStringLiteral("Doriti sa salvati modificarile ?"));
    if (!s.recordButtonVisible || !s.localWork || !s.backupDirExists || s.archiveOpen)
        return false;
    return ask(QStringLiteral("Salvare Automata"), QStringLiteral("Doriti sa facem o copie la datele de azi?"));
}

QStringList MainRules::years() {
    return {QStringLiteral("2010"), QStringLiteral("2011"), QStringLiteral("2012"), QStringLiteral("2013"),
            QStringLiteral("2014")};
}
