#include "fuzz/PackedInput.h"
#include "import/XlsxReader.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

// Reads any bytes as a filled spreadsheet model, as the import does: the sheet list, the shared
// texts and every cell of every sheet. Whatever the bytes, the reader must end with the cells or an
// error: no crash, no read past the input, no endless loop.
//
// A packed input (PackedInput.h) holds the XML of the workbook part, a sheet and the shared texts.

namespace {

XlsxPack::Parts parts(const QList<QByteArray>& xml) {
    using PackedInput::relationship;
    return {
        {"_rels/.rels", PackedInput::relationships({relationship("r1", "officeDocument", "xl/workbook.xml")})},
        {"xl/workbook.xml", xml.value(0)},
        {"xl/_rels/workbook.xml.rels",
         PackedInput::relationships({relationship("rId1", "worksheet", "worksheets/sheet1.xml"),
                                     relationship("rId2", "worksheet", "/xl/worksheets/../worksheets/sheet1.xml"),
                                     relationship("r2", "sharedStrings", "sharedStrings.xml")})},
        {"xl/worksheets/sheet1.xml", xml.value(1)},
        {"xl/sharedStrings.xml", xml.value(2)},
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<QByteArray> bytes = PackedInput::file(data, size, parts);
    if (!bytes)
        return 0;
    XlsxReader reader;
    QString error;
    if (!reader.open(*bytes, error))
        return 0;
    for (int i = 0; i < reader.sheetCount() && i < 32; ++i) {
        SheetRows rows;
        reader.sheetName(i);
        reader.readSheet(i, 60, rows, error);
    }
    return 0;
}
