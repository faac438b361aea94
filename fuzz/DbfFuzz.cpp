#include "store/DbfError.h"
#include "store/DbfReader.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Reads any byte string as a dBase table, to its end. Whatever the bytes, the reader must end
// with rows or an error: no crash, no read past the input, no huge allocation, no endless loop.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Not copied: the sanitizer sees any read past the fuzzer's own buffer.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DbfReader reader;
    try {
        reader.open(&buffer, QStringLiteral("fuzz.dbf"));
        QVariantList row;
        while (reader.next(row)) {
        }
    } catch (const DbfError&) {
        return 0; // a refusal with its message is a proper end for bytes that are no table
    }
    return 0;
}
