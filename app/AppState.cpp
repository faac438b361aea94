#include "app/AppState.h"

AppState& AppState::current() {
    static AppState state;
    return state;
}

QString AppState::machineSettingsPath() const {
    return WindowsDir + QStringLiteral("/HLX.dII");
}

QString AppState::dbSettingsPath() const {
    return DataDir + QStringLiteral("/Velmora.set");
}
