#pragma once

#include <QString>

// Operations on a dBase table file as a whole. Reading and writing rows: DbfReader, DbfWriter.
namespace Dbf {

// Clears the header byte (offset 28) that announces a production index and deletes the
// index file of the same name with the extension ".mdx" (names compared without regard to
// case, as on Windows), so a copied table no longer asks for an index that is not beside it.
// A file that is not a dBase table is left untouched and refused. A failure throws DbError
// with a message naming the file.
void DropProductionIndex(const QString& tableFile);

} // namespace Dbf
