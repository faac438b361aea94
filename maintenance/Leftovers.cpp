#include "maintenance/Leftovers.h"

#include "app/AppState.h"
#include "maintenance/BackupFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

namespace {

const QString kLock = QStringLiteral(".lock");
const QString kList = QStringLiteral(".txt");

QStringList readList(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void removePath(const QString& path) {
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink())
        BackupFolder::DelDir(path);
    else if (fi.exists() || fi.isSymLink())
        QFile::remove(path);
}

// A lock that counts as abandoned only when its process is gone, however long a run takes.
std::unique_ptr<QLockFile> lockFor(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString Leftovers::registryIn(const QString& scratchParent) {
    return scratchParent + QStringLiteral("/Neterminate");
}

QString Leftovers::defaultRegistry() {
    const QString windows = AppState::current().WindowsDir;
    return registryIn(windows.isEmpty() ? QDir::tempPath() + QStringLiteral("/Velmora")
                                        : windows + QStringLiteral("/Temp"));
}

Leftovers::Leftovers(const QString& registry) : m_registry(registry) {
    if (!QDir().mkpath(registry))
        return;
    for (int attempt = 0; attempt < 8 && !m_lock; ++attempt) {
        const QString id = QStringLiteral("%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        auto lock = lockFor(QDir(registry).filePath(id + kLock));
        if (lock->tryLock(0)) {
            m_id = id;
            m_lock = std::move(lock);
        }
    }
}

Leftovers::~Leftovers() {
    if (!m_lock)
        return;
    QFile::remove(QDir(m_registry).filePath(m_id + kList));
    m_lock->unlock();
}

void Leftovers::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (m_paths.contains(absolute))
        return;
    m_paths << absolute;
    save();
}

void Leftovers::release(const QString& path) {
    if (m_paths.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        save();
}

void Leftovers::save() {
    if (!m_lock)
        return;
    const QString list = QDir(m_registry).filePath(m_id + kList);
    if (m_paths.isEmpty()) {
        QFile::remove(list);
        return;
    }
    QSaveFile f(list);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(m_paths.join(QLatin1Char('\n')).toUtf8());
        f.commit();
    }
}

void Leftovers::sweep(const QString& registry) {
    const QDir dir(registry);
    if (!dir.exists())
        return;
    QSet<QString> ids;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(kLock))
            ids.insert(name.chopped(kLock.size()));
        else if (name.endsWith(kList))
            ids.insert(name.chopped(kList.size()));
    }
    for (const QString& id : ids) {
        auto lock = lockFor(dir.filePath(id + kLock));
        if (!lock->tryLock(0))
            continue; // a run that is still working
        const QString list = dir.filePath(id + kList);
        for (const QString& path : readList(list))
            removePath(path);
        QFile::remove(list);
        lock->unlock();
    }
}
