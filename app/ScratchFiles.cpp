#include "app/ScratchFiles.h"

#include "app/AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool copyInto(QFile& in, QSaveFile& out) {
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (out.write(buffer, n) != n)
            return false;
    }
}

} // namespace

QString ScratchFiles::UniqueTempFile(const QString& prefix, const QString& extension) {
    const QString dir = AppState::current().WindowsDir + QStringLiteral("/Temp/TmpVM");
    if (!QDir().mkpath(dir))
        return {};
    for (int n = 0; n <= 999; ++n) {
        const QString path = dir + '/' + prefix + QString::number(n) + extension;
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return path;
    }
    return {};
}

QString ScratchFiles::FreshSlot(const QString& parent, const QString& prefix, int first, int last) {
    if (!QDir().mkpath(parent))
        return {};
    for (int n = first; n <= last; ++n) {
        const QString path = parent + '/' + prefix + QString::number(n);
        QDir d(path);
        if (d.exists() && !d.removeRecursively())
            continue;
        if (QDir().mkpath(path))
            return path;
    }
    return {};
}

QString ScratchFiles::FreshScratchDir() {
    return FreshSlot(AppState::current().ProgramDir + QStringLiteral("/Temp"), QStringLiteral("HLX"), 0, 49);
}

void ScratchFiles::DeleteScratchDirs() {
    const QString parent = AppState::current().WindowsDir + QStringLiteral("/Temp");
    for (int n = 0; n <= 100; ++n) {
        QDir d(parent + QStringLiteral("/HLX") + QString::number(n));
        if (d.exists())
            d.removeRecursively();
    }
}

bool ScratchFiles::MoveFileByCopy(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!copyInto(in, out) || !out.commit())
        return false;
    in.close();
    return QFile::remove(source);
}

bool ScratchFiles::ExtractResource(const QString& resource, const QString& path) {
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    return copyInto(in, out) && out.commit();
}
