#include "app/AdminSettings.h"

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "app/TextFormat.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

const QString AdminSettings::BackupOff = QStringLiteral("-");

namespace {

const QString kBackupFolderName = QStringLiteral("Salvari_Velmora");

int indexIn(const QStringList& list, double stored) {
    const int i = static_cast<int>(stored);
    return i >= 0 && i < list.size() && i == stored ? i : 0;
}

QString normalised(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
}

} // namespace

const QStringList& AdminSettings::LocalityTypes() {
    static const QStringList list{QStringLiteral("COMUNA"), QStringLiteral("ORASUL"), QStringLiteral("MUNICIPIUL")};
    return list;
}

const QStringList& AdminSettings::Counties() {
    static const QStringList list{"ALBA",     "ARAD",      "ARGES",     "BACAU",     "BIHOR",         "BISTRITA-NASAUD",
                                  "BOTOSANI", "BRASOV",    "BRAILA",    "BUZAU",     "CARAS-SEVERIN", "CALARASI",
                                  "CLUJ",     "CONSTANTA", "COVASNA",   "DAMBOVITA", "DOLJ",          "GALATI",
                                  "GIURGIU",  "GORJ",      "HARGHITA",  "HUNEDOARA", "IALOMITA",      "IASI",
                                  "ILFOV",    "MARAMURES", "MEHEDINTI", "MURES",     "NEAMT",         "OLT",
                                  "PRAHOVA",  "SATU-MARE", "SALAJ",     "SIBIU",     "SUCEAVA",       "TELEORMAN",
                                  "TIMIS",    "TULCEA",    "VASLUI",    "VALCEA",    "VRANCEA",       "BUCURESTI",
                                  "SECTOR 1", "SECTOR 2",  "SECTOR 3",  "SECTOR 4",  "SECTOR 5",      "SECTOR 6"};
    return list;
}

AdminSettings AdminSettings::load() {
    AdminSettings s;
    s.TipLoc = indexIn(LocalityTypes(), SettingsKeys::TipLoc.number());
    s.Comuna = SettingsKeys::Comuna.read();
    s.Judet = indexIn(Counties(), SettingsKeys::Judet.number());
    s.CFE = SettingsKeys::Cfe.read();
    s.Primar = SettingsKeys::Primar.read();
    s.Secretar = SettingsKeys::Secretar.read();
    s.AutoArenda = SettingsKeys::AutoArenda.read() != QStringLiteral("NU");
    return s;
}

void AdminSettings::save() const {
    SettingsKeys::TipLoc.writeNumber(TipLoc);
    SettingsKeys::Judet.writeNumber(Judet);
    SettingsKeys::Comuna.write(TextFormat::CleanText(Comuna).toUpper());
    SettingsKeys::Cfe.write(TextFormat::CleanText(CFE));
    SettingsKeys::Primar.write(TextFormat::CleanText(Primar));
    SettingsKeys::Secretar.write(TextFormat::CleanText(Secretar));
    SettingsKeys::AutoArenda.write(AutoArenda ? QStringLiteral("DA") : QStringLiteral("NU"));
}

QString AdminSettings::serverPath() {
    return SettingsKeys::Server.read();
}

QString AdminSettings::folderFromPicker(const QString& folder) {
    const QString clean = normalised(folder);
    return clean.isEmpty() ? QString() : QDir::toNativeSeparators(clean);
}

bool AdminSettings::samePath(const QString& a, const QString& b) {
    const QString na = normalised(a);
    const QString nb = normalised(b);
    if (na.isEmpty() || nb.isEmpty())
        return false;
    if (na.compare(nb, Qt::CaseInsensitive) == 0)
        return true;
    // The same folder reached through a link or a relative spelling.
    const QString ca = QFileInfo(na).canonicalFilePath();
    return !ca.isEmpty() && ca.compare(QFileInfo(nb).canonicalFilePath(), Qt::CaseInsensitive) == 0;
}

AdminSettings::ServerFolder AdminSettings::connectServer(const QString& folder) {
    const AppState& s = AppState::current();
    if (samePath(folder, s.DataDir) || samePath(folder, s.LocalDataDir))
        return ServerFolder::ThisDatabase;
    if (!TableCreator::isCompleteRegister(normalised(folder)))
        return ServerFolder::NotARegister;
    SettingsKeys::Server.write(folderFromPicker(folder));
    return ServerFolder::Accepted;
}

QString AdminSettings::connectServerAddress(const QString& address) {
    try {
        Database probe(address.trimmed());
    } catch (const DbError& e) {
        return e.message();
    }
    SettingsKeys::Server.write(address.trimmed());
    return {};
}

void AdminSettings::disconnectServer() {
    SettingsKeys::Server.write(QString());
}

bool AdminSettings::networkMode() {
    const AppState& s = AppState::current();
    return !samePath(s.DataDir, s.LocalDataDir);
}

QString AdminSettings::backupPath() {
    return SettingsKeys::CaleSalvari.read();
}

bool AdminSettings::canWriteIn(const QString& folder) {
    const QDir dir(normalised(folder));
    if (!dir.exists())
        return false;
    QFile test(dir.filePath(QStringLiteral("test.txt")));
    if (test.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const bool written = test.write("test", 4) == 4 && test.flush();
        test.close();
        return test.remove() && written;
    }
    if (!test.exists())
        return false;
    // A "test.txt" of the user's is there: test with a name of our own instead of overwriting it.
    QTemporaryFile other(dir.filePath(QStringLiteral("test-XXXXXX.txt")));
    return other.open() && other.write("test", 4) == 4 && other.flush();
}

AdminSettings::BackupFolder AdminSettings::setBackupFolder(const QString& folder) {
    if (!canWriteIn(folder))
        return BackupFolder::NotWritable;
    SettingsKeys::CaleSalvari.write(folderFromPicker(folder));
    return BackupFolder::Accepted;
}

void AdminSettings::switchBackupOff() {
    SettingsKeys::CaleSalvari.write(BackupOff);
}

QString AdminSettings::startupBackupFolder() {
    return startupBackupFolder(defaultBackupCandidates());
}

QString AdminSettings::startupBackupFolder(const QStringList& candidates) {
    const QString current = backupPath();
    if (!current.isEmpty())
        return current;
    for (const QString& candidate : candidates) {
        if (QDir().mkpath(candidate)) { // true as well when the folder exists
            const QString folder = folderFromPicker(candidate);
            SettingsKeys::CaleSalvari.write(folder);
            return folder;
        }
    }
    return BackupOff;
}

QStringList AdminSettings::defaultBackupCandidates() {
#ifdef Q_OS_WIN
    QStringList list;
    for (const char drive : {'D', 'E', 'F', 'G'})
        list << QStringLiteral("%1:/%2").arg(QChar::fromLatin1(drive), kBackupFolderName);
    return list;
#else
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return {};
    return {QDir(documents).filePath(kBackupFolderName)};
#endif
}
