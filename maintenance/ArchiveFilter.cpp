#include "maintenance/ArchiveFilter.h"

#include "store/Database.h"

ArchiveFilter ArchiveFilter::defaults() {
    ArchiveFilter filter;
    filter.excludeName(Database::FileName);
    for (const char* journal : {"-journal", "-wal", "-shm"})
        filter.excludeName(Database::FileName + QLatin1String(journal));
    filter.excludeSuffix(QStringLiteral(".mdx"));
    return filter;
}

void ArchiveFilter::excludeName(const QString& fileName) {
    m_names.append(fileName);
}

void ArchiveFilter::excludeSuffix(const QString& suffix) {
    m_suffixes.append(suffix);
}

bool ArchiveFilter::excludes(const QString& fileName) const {
    if (m_names.contains(fileName, Qt::CaseInsensitive))
        return true;
    for (const QString& suffix : m_suffixes) {
        if (fileName.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
