#pragma once

#include <QString>

// Fixed rules of the ".vm1" backup archive. An archive is an int32 count followed by that many
// entries: int32 name length, the name in code page 1250, int32 size, then one zlib stream
// inflating to exactly size bytes. All integers are signed little-endian; nothing records where
// a stream ends, so a reader inflates each one to its end.
//
// The limits bound what a reader accepts from an untrusted file; the writer holds to them too,
// so every archive we write can be read back.
namespace ArchiveFormat {

constexpr int MaxEntries = 100000;
constexpr int MaxNameBytes = 255; // the longest file name Windows allows
// Name length, one name byte, size, and the shortest zlib stream (header, empty block, checksum).
constexpr int MinEntryBytes = 4 + 1 + 4 + 8;
constexpr int ZlibLevel = 9; // best compression, as the archives of the previous program

// Why a name cannot be the file name of an entry, or empty when it can. An entry is unpacked
// into one folder, so its name may not reach outside that folder nor mean something special
// to Windows (devices, streams, names Windows silently shortens).
QString nameProblem(const QString& name);

// A name fit to show in a message: control characters become '?'.
QString printableName(const QString& name);

} // namespace ArchiveFormat
