#include "app/FileInUse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Another process's lock on the file (LibreOffice locks the documents it opens).
bool lockedElsewhere(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}
#endif

#ifdef Q_OS_LINUX
// Another process with the file open: every process's open files are listed under /proc.
bool openElsewhere(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == self || !pid.front().isDigit())
            continue;
        const QDir fds(QStringLiteral("/proc/") + pid + QStringLiteral("/fd"));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (QFile::symLinkTarget(fds.filePath(fd)) == target)
                return true;
    }
    return false;
}
#endif

} // namespace

bool FileInUse::canReplace(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString name = info.fileName();
    // LibreOffice's ".~lock.<name>#" and Microsoft Office's "~$<name>" (which drops the first
    // two letters of long names) beside the document.
    if (QFileInfo::exists(folder + QStringLiteral("/.~lock.") + name + '#') ||
        QFileInfo::exists(folder + QStringLiteral("/~$") + name) ||
        (name.size() > 7 && QFileInfo::exists(folder + QStringLiteral("/~$") + name.mid(2))))
        return false;
    if (!info.exists())
        return true;
    QFile probe(path);
    if (!probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    probe.close();
#ifdef Q_OS_UNIX
    if (lockedElsewhere(path))
        return false;
#endif
#ifdef Q_OS_LINUX
    if (openElsewhere(path))
        return false;
#endif
    return true;
}
