#include "store/Dbf.h"

#include "store/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kFlagOffset = 28;

[[noreturn]] void failWith(const QString& text) {
    throw DbError(text);
}

} // namespace

void Dbf::DropProductionIndex(const QString& tableFile) {
    const QString shown = QDir::toNativeSeparators(tableFile);
    QFile file(tableFile);
    if (!file.open(QIODevice::ReadOnly))
        failWith(QStringLiteral("Fisierul %1 nu poate fi deschis: %2").arg(shown, file.errorString()));
    const QByteArray head = file.read(32);
    file.close();
    // Only the two dBase layouts (III/IV/5 and 7) keep the flag at this offset.
    const int level = head.size() == 32 ? (static_cast<quint8>(head.at(0)) & 0x07) : 0;
    if (level != 3 && level != 4)
        failWith(QStringLiteral("Fisierul %1 nu este un tabel dBase.").arg(shown));
    // Opened for writing only when there is something to clear, so a read-only copy passes.
    if (head.at(kFlagOffset) != '\0') {
        const char zero = '\0';
        if (!file.open(QIODevice::ReadWrite) || !file.seek(kFlagOffset) || file.write(&zero, 1) != 1 || !file.flush())
            failWith(QStringLiteral("Fisierul %1 nu poate fi modificat: %2").arg(shown, file.errorString()));
        file.close();
    }

    const QFileInfo info(tableFile);
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString indexName = stem + QStringLiteral(".mdx");
    QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        if (!dir.remove(entry))
            failWith(
                QStringLiteral("Indexul %1 nu poate fi sters.").arg(QDir::toNativeSeparators(dir.filePath(entry))));
    }
}
