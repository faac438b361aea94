#include "app/Platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace {
Platform::Opener& opener() {
    static Platform::Opener o;
    return o;
}
} // namespace

QString Platform::ComputerName() {
    QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        name = qEnvironmentVariable("COMPUTERNAME");
    if (name.isEmpty())
        return QStringLiteral("Unknown");
    return name.left(15);
}

QString Platform::UserName() {
    QString name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString Platform::OperatorName() {
    return ComputerName() + QStringLiteral(" - ") + UserName();
}

bool Platform::ShellOpen(const QString& file) {
    if (opener())
        return opener()(file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void Platform::setOpener(Opener o) {
    opener() = std::move(o);
}

QString Platform::ConfigDir() {
    // An administrator (or a test) may keep the machine settings elsewhere.
    const QString forced = qEnvironmentVariable("VELMORA_CONFIG_DIR");
    if (!forced.isEmpty())
        return forced;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.velmora");
    return dir;
}

QString Platform::UserDataDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/Velmora");
    return dir;
}
