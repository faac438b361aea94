#pragma once

#include <QString>

// Scratch files and folders of long operations, and the file moves that replace data files.
class ScratchFiles {
public:
    // <WindowsDir>/Temp/TmpVM/<prefix><n><extension> for the first n (0..999) whose file does
    // not exist or can be deleted; empty when none can be had.
    static QString UniqueTempFile(const QString& prefix, const QString& extension);
    // <ProgramDir>/Temp/HLX<n> for the first n (0..49) that can be (re)created empty; empty
    // when none works.
    static QString FreshScratchDir();
    // <parent>/<prefix><n> for the first n in first..last that is missing, or can be deleted
    // whole, and can then be created empty; empty when none works.
    static QString FreshSlot(const QString& parent, const QString& prefix, int first, int last);
    // Deletes <WindowsDir>/Temp/HLX0 .. HLX100 (left by archive snapshots), at exit.
    static void DeleteScratchDirs();
    // Copies the source to the target, then deletes the source. The target appears whole or
    // not at all: the copy goes to a temporary name beside it and is renamed into place.
    static bool MoveFileByCopy(const QString& source, const QString& target);
    // Writes a resource built into the program (a Qt resource path such as ":/templates/X")
    // to a file, atomically; false on any error.
    static bool ExtractResource(const QString& resource, const QString& path);
};
