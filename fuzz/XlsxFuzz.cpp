#include "fuzz/PackedInput.h"
#include "reports/ReportRows.h"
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
// A packed input (PackedInput.h) holds the XML of the sheet, the shared texts, the workbook part,
// a table, a drawing and a note part.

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

XlsxPack::Parts parts(const QList<QByteArray>& xml) {
    using PackedInput::relationship;
    return {
        {"[Content_Types].xml", R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"_rels/.rels", PackedInput::relationships({relationship("r1", "officeDocument", "xl/workbook.xml")})},
        {"xl/workbook.xml", xml.value(2)},
        {"xl/_rels/workbook.xml.rels",
         PackedInput::relationships({relationship("rIdS1", "worksheet", "worksheets/sheet1.xml"),
                                     relationship("r2", "sharedStrings", "sharedStrings.xml")})},
        {"xl/sharedStrings.xml", xml.value(1)},
        {"xl/worksheets/sheet1.xml", xml.value(0)},
        {"xl/worksheets/_rels/sheet1.xml.rels",
         PackedInput::relationships({relationship("t1", "table", "../tables/table1.xml"),
                                     relationship("d1", "drawing", "../drawings/drawing1.xml"),
                                     relationship("c1", "comments", "../comments1.xml"),
                                     relationship("v1", "vmlDrawing", "../drawings/vmlDrawing1.vml")})},
        {"xl/tables/table1.xml", xml.value(3)},
        {"xl/drawings/drawing1.xml", xml.value(4)},
        {"xl/comments1.xml", xml.value(5)},
        {"xl/drawings/vmlDrawing1.vml", xml.value(6)},
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<QByteArray> bytes = PackedInput::file(data, size, parts);
    if (!bytes)
        return 0;
    XlsxWorkbook book;
    QString error;
    if (!book.open(*bytes, error))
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
