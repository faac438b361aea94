#pragma once

#include "maintenance/ArchiveProgress.h"

#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

// Writes a ".vm1" archive to a device: each file's content is deflated straight into the
// output, chunk by chunk, so no scratch file is needed and memory stays small whatever the
// size of the tables.
class ArchiveWriter {
public:
    explicit ArchiveWriter(QIODevice& out);

    // Writes the files in the order given, each under its own file name. Stops at the first
    // file that cannot be stored; the device then holds a partial archive the caller discards.
    bool write(const QStringList& files, const ArchiveProgress& progress = {});
    const QString& errorString() const { return m_error; }

private:
    bool writeInt32(qint32 value);
    bool writeEntry(const QString& path);
    bool fail(const QString& message);

    QIODevice& m_out;
    QString m_error;
    std::vector<char> m_plain;
    std::vector<char> m_packed;
};
