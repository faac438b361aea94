#include "support/NewEditionNotice.h"

#include "app/AppState.h"
#include "app/SettingsKeys.h"

bool NewEditionNotice::takePending() {
    AppState& s = AppState::current();
    const bool pending = s.NewEditionNoticePending;
    s.NewEditionNoticePending = false;
    return pending;
}

QString NewEditionNotice::downloadLocation() {
    return SettingsKeys::NovamoraURL.read().trimmed();
}

UserMessage NewEditionNotice::noDownloadLocation() {
    return UserMessage::box(MessageKind::Warning, QStringLiteral("Novamora"),
                            QStringLiteral("Nu stiu de unde se descarca noul program pe acest calculator.\r"
                                           "Cereti kitul de instalare furnizorului dvs. de Registru Agricol, sau "
                                           "cereti administratorului sa treaca adresa lui la cheia NovamoraURL din "
                                           "sectiunea 42 a fisierului HLX.dII."));
}
