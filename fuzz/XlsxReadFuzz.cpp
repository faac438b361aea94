#include "import/XlsxReader.h"
#include "reports/XlsxPack.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

// Reads any bytes as a filled spreadsheet model, as the import does: the sheet list, the shared
// texts and every cell of every sheet. Whatever the bytes, the reader must end with the cells or an
// error: no crash, no read past the input, no endless loop.
//
// The first byte chooses the input's shape. 'Z': the rest is an .xlsx file as it is. Anything else:
// the rest is the XML of the workbook part, a sheet and the shared texts, separated by NUL bytes,
// packed into a valid package, so the fuzzer works on the XML rather than on the zip's checksums.

namespace {

const char kRels[] = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
const char kType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

QByteArray packedParts(const QList<QByteArray>& xml) {
    const auto rel = [](const char* id, const char* type, const char* target) {
        return QByteArray("<Relationship Id=\"") + id + "\" Type=\"" + kType + type + "\" Target=\"" + target + "\"/>";
    };
    XlsxPack::Parts parts{
        {"_rels/.rels", kRels + rel("r1", "officeDocument", "xl/workbook.xml") + "</Relationships>"},
        {"xl/workbook.xml", xml.value(0)},
        {"xl/_rels/workbook.xml.rels", kRels + rel("rId1", "worksheet", "worksheets/sheet1.xml") +
                                           rel("rId2", "worksheet", "/xl/worksheets/../worksheets/sheet1.xml") +
                                           rel("r2", "sharedStrings", "sharedStrings.xml") + "</Relationships>"},
        {"xl/worksheets/sheet1.xml", xml.value(1)},
        {"xl/sharedStrings.xml", xml.value(2)},
    };
    QString error;
    return XlsxPack::pack(parts, error, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const QByteArray bytes = data[0] == 'Z' ? rest : packedParts(rest.split('\0'));
    XlsxReader reader;
    QString error;
    if (!reader.open(bytes, error))
        return 0;
    for (int i = 0; i < reader.sheetCount() && i < 32; ++i) {
        SheetRows rows;
        reader.sheetName(i);
        reader.readSheet(i, 60, rows, error);
    }
    return 0;
}
