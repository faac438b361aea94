#include "import/SheetBook.h"

#include "import/XlsReader.h"
#include "import/XlsxReader.h"

#include <QFile>

std::unique_ptr<SheetBook> SheetBook::open(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return nullptr;
    }
    // A zip is the new format, whatever the file's extension says; anything else is tried as the old.
    const bool zipped = file.peek(2) == QByteArrayLiteral("PK");
    file.close();
    if (zipped) {
        auto book = std::make_unique<XlsxReader>();
        if (!book->open(path, error))
            return nullptr;
        return book;
    }
    auto book = std::make_unique<XlsReader>();
    if (!book->open(path, error))
        return nullptr;
    return book;
}
