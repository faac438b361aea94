#include "app/Platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace {
Platform::Opener& opener() {
    static Platform::Opener o;
    return o;
}
Platform::OpenFailureNotice& openFailureNotice() {
    static Platform::OpenFailureNotice n;
    return n;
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
    // A web address (a download page) goes to the browser; anything else is a local file.
    const QUrl url = file.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                             file.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
                         ? QUrl(file)
                         : QUrl::fromLocalFile(file);
    const bool opened = opener() ? opener()(file) : QDesktopServices::openUrl(url);
    if (!opened) {
        const UserMessage message = openFailure(file);
        if (openFailureNotice())
            openFailureNotice()(message);
        else
            qWarning("%s", qUtf8Printable(QString(message.text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    }
    return opened;
}

void Platform::setOpener(Opener o) {
    opener() = std::move(o);
}

void Platform::setOpenFailureNotice(OpenFailureNotice notice) {
    openFailureNotice() = std::move(notice);
}

UserMessage Platform::openFailure(const QString& file) {
    const QFileInfo info(file);
    const QString kind =
        info.suffix().isEmpty() ? QStringLiteral("de acest fel") : QStringLiteral(".") + info.suffix().toLower();
    return UserMessage::box(MessageKind::Error, QStringLiteral("Deschidere fisier"),
                            QStringLiteral("Nu am gasit niciun program care sa deschida fisierul\r%1\r"
                                           "Instalati un program pentru fisierele %2 sau deschideti fisierul "
                                           "din directorul lui.")
                                .arg(QDir::toNativeSeparators(info.absoluteFilePath()), kind));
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
