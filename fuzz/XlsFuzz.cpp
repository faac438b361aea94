#include "import/XlsReader.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Reads any bytes as a spreadsheet of the old binary format, as the import does: the sheet list and
// every cell of every sheet. The reader (and the library under it) must end with the cells or an
// error whatever the bytes: no crash, no read past the input, no endless loop.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The library reads files only; one file of the run, written anew for each input.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input.xls"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    XlsReader reader;
    QString error;
    if (!reader.open(path, error))
        return 0;
    for (int i = 0; i < reader.sheetCount() && i < 32; ++i) {
        SheetRows rows;
        reader.readSheet(i, 60, rows, error);
    }
    return 0;
}
