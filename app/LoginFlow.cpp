#include "app/LoginFlow.h"

#include "app/AdminPassword.h"
#include "app/AppState.h"

#include <QDir>

namespace {

UserMessage box(MessageKind kind, const QString& title, const QString& text) {
    return UserMessage::box(kind, title, text);
}

void logIn(bool readOnly) {
    AppState& s = AppState::current();
    s.ReadOnlyMode = readOnly;
    s.LoginPassed = true;
}

} // namespace

LoginFlow::Outcome LoginFlow::click(const AskPassword& askPassword) {
    AppState& s = AppState::current();
    if (s.LoginPassed)
        return {s.ReadOnlyMode ? Action::None : Action::OpenAdministration, std::nullopt, false};

    const QString stored = AdminPassword::stored();
    if (stored.isEmpty()) {
        logIn(false);
        return {Action::Unlock,
                box(MessageKind::Warning, QStringLiteral("Administrare"),
                    QStringLiteral("        ATENTIE!\r\nNu aveti nicio parola!")),
                true};
    }

    const std::optional<QString> typed = askPassword ? askPassword() : std::nullopt;
    if (!typed)
        return {};
    // An empty password is the read-only log-in, whatever the stored value looks like, so a
    // database from the older program can still be looked at before its password is reset.
    if (typed->isEmpty()) {
        logIn(true);
        return {Action::Unlock,
                box(MessageKind::Warning, QStringLiteral("Bine ati venit!"),
                    QStringLiteral("Nu aveti dreptul sa modificati datele!")),
                false};
    }
    switch (AdminPassword::verify(stored, *typed)) {
    case AdminPassword::Check::Ok:
        logIn(false);
        return {Action::Unlock, std::nullopt, false};
    case AdminPassword::Check::UnknownFormat:
        return {Action::None, unknownFormatMessage(s.DataDir), false};
    case AdminPassword::Check::Wrong:
        break;
    }
    return {Action::None, box(MessageKind::Error, QStringLiteral("Greseala!"), QStringLiteral("PAROLA INCORECTA !")),
            false};
}

UserMessage LoginFlow::unknownFormatMessage(const QString& dataDir) {
    QString dir = QDir::toNativeSeparators(dataDir);
    if (dir.contains(u' '))
        dir = u'"' + dir + u'"';
    return box(MessageKind::Error, QStringLiteral("Parola nu poate fi verificata"),
               QStringLiteral("Parola de administrator a acestei baze de date a fost pusa de un program mai vechi "
                              "si nu poate fi verificata.\r"
                              "Stergeti parola veche cu comanda:\r"
                              "velmora --reset-password --data %1\r"
                              "apoi porniti programul, intrati fara parola la Administrare si puneti o parola noua.")
                   .arg(dir));
}
