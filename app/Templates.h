#pragma once

#include <QList>
#include <QString>

// The templates the program carries inside itself and writes out
// beside the data or the program when they are needed.
class Templates {
public:
    enum class Folder { Program, Data };
    struct Entry {
        QString file;     // name of the written file
        Folder folder;    // where it is written
        QString resource; // built-in resource path
        bool always;      // rewritten at every extraction (the user must not edit it)
    };

    static const QList<Entry>& entries();
    // Writes every entry whose resource is built in: the "always" ones anew (an old file that
    // cannot be deleted stays), the others only when missing. What cannot be written is skipped.
    static void ExtractTemplates();
    static QString pathOf(const Entry& e);
};
