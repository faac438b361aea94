#pragma once

#include <QString>
#include <QStringList>

// Which files of a data folder a backup leaves out, and an unpacking leaves alone. Names are
// compared without regard to case, as Windows does.
class ArchiveFilter {
public:
    // The live database and its journals (copying an open database gives a torn copy, and a
    // journal unpacked beside another database would be played back into it), and the old
    // engine's production indexes (".mdx"), which are rebuilt from the tables.
    static ArchiveFilter defaults();

    void excludeName(const QString& fileName);
    void excludeSuffix(const QString& suffix); // with its dot: ".mdx"
    bool excludes(const QString& fileName) const;

private:
    QStringList m_names;
    QStringList m_suffixes;
};
