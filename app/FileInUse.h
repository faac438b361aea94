#pragma once

#include <QString>

// Whether a document the program wrote earlier may be replaced by a new one: not while an
// office program has it open. Windows refuses to open such a file for writing; on Linux an
// open file can be deleted under the program that shows it, so the signs are looked for:
// the lock files LibreOffice and Microsoft Office leave beside it, a lock on the file, and
// another process that holds it open.
namespace FileInUse {
// True when the file is not there, or is there and no other program holds it.
bool canReplace(const QString& path);
} // namespace FileInUse
