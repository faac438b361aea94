#include "reports/ReportRows.h"
#include "reports/XlsxPack.h"
#include "reports/XlsxWorkbook.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

// Reads any bytes as a spreadsheet template and does what a report does with it: replace
// markers, repeat the detail row, copy a row and a column, and save. Whatever the bytes, the
// filler must end with a workbook or an error: no crash, no read past the input, no endless
// loop.
//
// The first byte chooses the input's shape. 'Z': the rest is an .xlsx file as it is. Anything
// else: the rest is the XML of the sheet, the shared texts, the workbook part, a table, a
// drawing and a note part, separated by NUL bytes, packed into a valid package, so the fuzzer
// works on the XML rather than on the zip's checksums.

namespace {

class Records : public ReportRows {
public:
    explicit Records(int count) : m_count(count) {}
    QStringList columns() const override { return {QStringLiteral("NUME"), QStringLiteral("SUP")}; }
    bool next() override { return ++m_at < m_count; }
    QVariant value(int column) const override {
        return column == 0 ? QVariant(QStringLiteral("Popescu _x0041_ <&>")) : QVariant(m_at * 1.5);
    }

private:
    int m_count;
    int m_at = -1;
};

const char kRels[] = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
const char kType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

QByteArray packedParts(const QList<QByteArray>& xml) {
    const auto rel = [](const char* id, const char* type, const char* target) {
        return QByteArray("<Relationship Id=\"") + id + "\" Type=\"" + kType + type + "\" Target=\"" + target + "\"/>";
    };
    XlsxPack::Parts parts{
        {"[Content_Types].xml", R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"_rels/.rels", kRels + rel("r1", "officeDocument", "xl/workbook.xml") + "</Relationships>"},
        {"xl/workbook.xml", xml.value(2)},
        {"xl/_rels/workbook.xml.rels", kRels + rel("rIdS1", "worksheet", "worksheets/sheet1.xml") +
                                           rel("r2", "sharedStrings", "sharedStrings.xml") + "</Relationships>"},
        {"xl/sharedStrings.xml", xml.value(1)},
        {"xl/worksheets/sheet1.xml", xml.value(0)},
        {"xl/worksheets/_rels/sheet1.xml.rels",
         kRels + rel("t1", "table", "../tables/table1.xml") + rel("d1", "drawing", "../drawings/drawing1.xml") +
             rel("c1", "comments", "../comments1.xml") + rel("v1", "vmlDrawing", "../drawings/vmlDrawing1.vml") +
             "</Relationships>"},
        {"xl/tables/table1.xml", xml.value(3)},
        {"xl/drawings/drawing1.xml", xml.value(4)},
        {"xl/comments1.xml", xml.value(5)},
        {"xl/drawings/vmlDrawing1.vml", xml.value(6)},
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
    XlsxWorkbook book;
    QString error;
    if (!book.open(bytes, error))
        return 0;
    for (int i = 0; i < book.sheetCount(); ++i) {
        XlsxSheet* sheet = book.sheet(i, error);
        if (!sheet)
            continue;
        sheet->replaceText(QStringLiteral("#TITLU"), QStringLiteral("Lista _xlfn. \u0218"), book.strings());
        sheet->replaceNumber(QStringLiteral("#NR"), 12.5, book.strings());
        Records records(size % 4);
        const XlsxSheet::FillResult r =
            sheet->fill(records, book.strings(), {}, [&](int q) { return book.refersToRowAlone(sheet->name(), q); });
        if (r.detailRowFound)
            book.followSheet(sheet->name(), r.shift);
        book.followSheet(sheet->name(), sheet->insertRowCopy(2, book.strings()));
        book.followSheet(sheet->name(), sheet->insertColumnCopy(2, 3, 2));
    }
    book.saved(error, false);
    return 0;
}
