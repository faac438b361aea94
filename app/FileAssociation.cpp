#include "app/FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

const QString FileAssociation::MimeType = QStringLiteral("application/x-velmora-backup");

namespace {

QString dataHome() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return dir.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : dir;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file only when its content differs; true when it now holds the content.
bool writeIfChanged(const QString& path, const QByteArray& content, bool* changed) {
    if (readAll(path) == content)
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.commit())
        return false;
    *changed = true;
    return true;
}

// Paths in a desktop entry's Exec line are quoted, with the characters the format reserves escaped.
QString quotedExec(const QString& path) {
    QString p = path;
    p.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\"")).replace('`', QStringLiteral("\\`"));
    p.replace('$', QStringLiteral("\\$"));
    return '"' + p + '"';
}

} // namespace

QString FileAssociation::desktopEntryPath() {
    return dataHome() + QStringLiteral("/applications/velmora.desktop");
}

QString FileAssociation::mimePackagePath() {
    return dataHome() + QStringLiteral("/mime/packages/velmora-vm1.xml");
}

QString FileAssociation::desktopEntry(const QString& executablePath, const QString& iconPath) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Velmora\n"
                          "Comment=Registrul agricol 2010-2014\n"
                          "Exec=%1 %f\n"
                          "Icon=%2\n"
                          "MimeType=%3;\n"
                          "Categories=Office;\n"
                          "Terminal=false\n")
        .arg(quotedExec(executablePath), iconPath, MimeType);
}

QString FileAssociation::mimePackage() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Salvare Velmora</comment>\n"
                          "    <glob pattern=\"*.vm1\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(MimeType);
}

bool FileAssociation::ensure(const QString& executablePath, const QString& iconPath) {
#ifdef Q_OS_WIN
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    if (classes.value(QStringLiteral(".vm1/.")).toString() == QLatin1String("vm1file"))
        return true;
    classes.setValue(QStringLiteral(".vm1/."), QStringLiteral("vm1file"));
    classes.setValue(QStringLiteral("vm1file/DefaultIcon/."),
                     QDir::toNativeSeparators(iconPath) + QStringLiteral(",0"));
    classes.setValue(QStringLiteral("vm1file/shell/open/command/."),
                     '"' + QDir::toNativeSeparators(executablePath) + QStringLiteral("\" \"%1\""));
    classes.sync();
    return classes.status() == QSettings::NoError;
#else
    bool changed = false;
    const bool ok = writeIfChanged(desktopEntryPath(), desktopEntry(executablePath, iconPath).toUtf8(), &changed) &&
                    writeIfChanged(mimePackagePath(), mimePackage().toUtf8(), &changed);
    if (ok && changed) {
        // Tell the desktop about the new type, when its tools are installed.
        const QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (!mimeTool.isEmpty())
            QProcess::startDetached(mimeTool, {dataHome() + QStringLiteral("/mime")});
        const QString desktopTool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
        if (!desktopTool.isEmpty())
            QProcess::startDetached(desktopTool, {dataHome() + QStringLiteral("/applications")});
    }
    return ok;
#endif
}
