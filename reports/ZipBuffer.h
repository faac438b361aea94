#pragma once

#include <QByteArray>
#include <QString>
#include <zip.h>

// A zip archive opened for reading over bytes in memory, as the spreadsheet readers open a
// workbook. The bytes are not copied: they must outlive the archive.
namespace ZipBuffer {
// The archive, to be closed with zip_discard(); nullptr, with `error` told in Romanian, when the
// bytes are not a zip archive.
zip_t* open(const QByteArray& bytes, QString& error);
} // namespace ZipBuffer
