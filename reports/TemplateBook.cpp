#include "reports/TemplateBook.h"

#include "reports/CellRef.h"
#include "reports/XmlText.h"

#include <QHash>

namespace {

const char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QByteArray cellRef(int row, int column) {
    return CellRef::columnName(column) + QByteArray::number(row);
}

QByteArray escaped(const QString& text) {
    QByteArray out;
    XmlText::appendEscaped(out, text);
    return out;
}

QByteArray sheetName(const QString& name) {
    // A name with other characters than letters and digits is quoted in references.
    return "'" + escaped(QString(name).replace(QLatin1Char('\''), QStringLiteral("''"))) + "'";
}

// Fonts, borders and number formats of the Style values, in their order.
const char kStyles[] = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
  <numFmts count="4">
    <numFmt numFmtId="164" formatCode="#,##0.0000"/>
    <numFmt numFmtId="165" formatCode="#,##0.000"/>
    <numFmt numFmtId="166" formatCode="#,##0.00"/>
    <numFmt numFmtId="167" formatCode="#,##0"/>
  </numFmts>
  <fonts count="7">
    <font><sz val="10"/><name val="Arial"/><family val="2"/><charset val="238"/></font>
    <font><b/><sz val="12"/><name val="Arial"/><family val="2"/><charset val="238"/></font>
    <font><b/><sz val="10"/><name val="Arial"/><family val="2"/><charset val="238"/></font>
    <font><b/><sz val="8"/><name val="Arial"/><family val="2"/><charset val="238"/></font>
    <font><i/><sz val="7"/><name val="Arial"/><family val="2"/><charset val="238"/></font>
    <font><sz val="8"/><name val="Arial"/><family val="2"/><charset val="238"/></font>
    <font><sz val="7"/><color rgb="FFA6A6A6"/><name val="Arial"/><family val="2"/><charset val="238"/></font>
  </fonts>
  <fills count="3">
    <fill><patternFill patternType="none"/></fill>
    <fill><patternFill patternType="gray125"/></fill>
    <fill><patternFill patternType="solid"><fgColor rgb="FFE7E6E6"/><bgColor indexed="64"/></patternFill></fill>
  </fills>
  <borders count="2">
    <border><left/><right/><top/><bottom/><diagonal/></border>
    <border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right><top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border>
  </borders>
  <cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
  <cellXfs count="15">
    <xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
    <xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1"/></xf>
    <xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1"/>
    <xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment horizontal="right"/></xf>
    <xf numFmtId="0" fontId="3" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1"/></xf>
    <xf numFmtId="0" fontId="4" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center"/></xf>
    <xf numFmtId="0" fontId="5" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="top" wrapText="1"/></xf>
    <xf numFmtId="0" fontId="5" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="top"/></xf>
    <xf numFmtId="164" fontId="5" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right" vertical="top"/></xf>
    <xf numFmtId="166" fontId="5" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right" vertical="top"/></xf>
    <xf numFmtId="165" fontId="5" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right" vertical="top"/></xf>
    <xf numFmtId="167" fontId="5" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right" vertical="top"/></xf>
    <xf numFmtId="0" fontId="6" fillId="0" borderId="0" xfId="0" applyFont="1"/>
    <xf numFmtId="0" fontId="3" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right"/></xf>
    <xf numFmtId="167" fontId="3" fillId="2" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1"/>
  </cellXfs>
  <cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>
)";

} // namespace

void TemplateBook::Sheet::column(int column, double width, bool hidden) {
    m_columns.append(Column{column, width, hidden});
}

void TemplateBook::Sheet::text(int row, int column, const QString& text, Style style) {
    m_cells[row][column] = Cell{text, false, style};
}

void TemplateBook::Sheet::formula(int row, int column, const QString& formula, Style style) {
    m_cells[row][column] = Cell{formula, true, style};
}

void TemplateBook::Sheet::blank(int row, int column, Style style) {
    m_cells[row][column] = Cell{QString(), false, style};
}

void TemplateBook::Sheet::merge(int row, int firstColumn, int lastColumn) {
    m_merges << QString::fromLatin1(cellRef(row, firstColumn) + ':' + cellRef(row, lastColumn));
}

void TemplateBook::Sheet::height(int row, double points) {
    m_heights[row] = points;
}

void TemplateBook::Sheet::repeatRows(int first, int last) {
    m_repeatFirst = first;
    m_repeatLast = last;
}

void TemplateBook::Sheet::freezeRows(int rows) {
    m_frozen = rows;
}

TemplateBook::Sheet& TemplateBook::addSheet(const QString& name) {
    m_sheets.emplace_back();
    m_sheets.back().name = name;
    return m_sheets.back();
}

XlsxPack::Parts TemplateBook::parts() const {
    static_assert(StyleCount == 15, "kStyles lists one format per Style");
    QList<QString> strings;
    QHash<QString, int> stringIndex;
    const auto stringOf = [&](const QString& s) {
        auto it = stringIndex.constFind(s);
        if (it != stringIndex.cend())
            return it.value();
        stringIndex.insert(s, int(strings.size()));
        strings << s;
        return int(strings.size()) - 1;
    };

    XlsxPack::Parts sheetParts;
    QByteArray names;
    QByteArray relations;
    QByteArray overrides;
    QByteArray defined;
    int n = 0;
    for (const Sheet& s : m_sheets) {
        ++n;
        int lastRow = 1;
        int lastColumn = 1;
        for (const auto& [row, cells] : s.m_cells) {
            lastRow = std::max(lastRow, row);
            if (!cells.empty())
                lastColumn = std::max(lastColumn, cells.rbegin()->first);
        }
        QByteArray x = kXmlHead;
        x += QByteArray("<worksheet xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel + "\">\n";
        x += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>\n";
        x += "<dimension ref=\"A1:" + cellRef(lastRow, lastColumn) + "\"/>\n";
        x += "<sheetViews><sheetView workbookViewId=\"0\"" + QByteArray(n == 1 ? " tabSelected=\"1\"" : "") + ">";
        if (s.m_frozen > 0)
            x += "<pane ySplit=\"" + QByteArray::number(s.m_frozen) + "\" topLeftCell=\"A" +
                 QByteArray::number(s.m_frozen + 1) + "\" activePane=\"bottomLeft\" state=\"frozen\"/>";
        x += "</sheetView></sheetViews>\n<sheetFormatPr defaultRowHeight=\"12.75\"/>\n<cols>";
        for (const Sheet::Column& c : s.m_columns)
            x += "<col min=\"" + QByteArray::number(c.index) + "\" max=\"" + QByteArray::number(c.index) +
                 "\" width=\"" + QByteArray::number(c.width) + "\" customWidth=\"1\"" +
                 (c.hidden ? " hidden=\"1\"" : "") + "/>";
        x += "</cols>\n<sheetData>\n";
        for (const auto& [row, cells] : s.m_cells) {
            x += "<row r=\"" + QByteArray::number(row) + "\"";
            if (auto h = s.m_heights.find(row); h != s.m_heights.end())
                x += " ht=\"" + QByteArray::number(h->second) + "\" customHeight=\"1\"";
            x += ">";
            for (const auto& [column, cell] : cells) {
                x += "<c r=\"" + cellRef(row, column) + "\" s=\"" + QByteArray::number(int(cell.style)) + "\"";
                if (cell.isFormula) {
                    x += "><f>";
                    XmlText::appendFormula(x, cell.value.toStdString());
                    x += "</f></c>";
                } else if (!cell.value.isEmpty()) {
                    x += " t=\"s\"><v>" + QByteArray::number(stringOf(cell.value)) + "</v></c>";
                } else {
                    x += "/>";
                }
            }
            x += "</row>\n";
        }
        x += "</sheetData>\n";
        if (!s.m_merges.isEmpty()) {
            x += "<mergeCells count=\"" + QByteArray::number(s.m_merges.size()) + "\">";
            for (const QString& m : s.m_merges)
                x += "<mergeCell ref=\"" + m.toLatin1() + "\"/>";
            x += "</mergeCells>\n";
        }
        x += "<printOptions horizontalCentered=\"1\"/>\n";
        x += "<pageMargins left=\"0.5\" right=\"0.4\" top=\"0.7\" bottom=\"0.7\" header=\"0.3\" footer=\"0.3\"/>\n";
        x += QByteArray("<pageSetup paperSize=\"9\" orientation=\"") + (s.landscape ? "landscape" : "portrait") +
             "\" fitToWidth=\"1\" fitToHeight=\"0\"/>\n";
        x += "<headerFooter><oddHeader>" + escaped(s.header) +
             "</oddHeader><oddFooter>&amp;C&amp;8Pagina &amp;P din &amp;N</oddFooter></headerFooter>\n";
        x += "</worksheet>\n";
        const QByteArray part = "worksheets/sheet" + QByteArray::number(n) + ".xml";
        sheetParts.emplace_back("xl/" + part.toStdString(), x);

        names += "<sheet name=\"" + escaped(s.name) + "\" sheetId=\"" + QByteArray::number(n) + "\" r:id=\"rId" +
                 QByteArray::number(n) + "\"/>";
        relations += "<Relationship Id=\"rId" + QByteArray::number(n) +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                     "Target=\"" +
                     part + "\"/>\n";
        overrides += "<Override PartName=\"/xl/" + part +
                     "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>\n";
        const QByteArray quotedName = sheetName(s.name);
        defined += "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" + QByteArray::number(n - 1) + "\">" +
                   quotedName + "!$A$1:$" + CellRef::columnName(lastColumn) + "$" + QByteArray::number(lastRow) +
                   "</definedName>";
        if (s.m_repeatFirst > 0)
            defined += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" + QByteArray::number(n - 1) + "\">" +
                       quotedName + "!$" + QByteArray::number(s.m_repeatFirst) + ":$" +
                       QByteArray::number(s.m_repeatLast) + "</definedName>";
    }
    const int count = n;

    QByteArray types = kXmlHead;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>\n" +
             overrides +
             "<Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>\n"
             "<Override PartName=\"/xl/sharedStrings.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>\n"
             "<Override PartName=\"/docProps/app.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>\n"
             "</Types>\n";
    QByteArray rootRels = kXmlHead;
    rootRels += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                "<Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"xl/workbook.xml\"/>\n"
                "<Relationship Id=\"rId2\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
                "Target=\"docProps/app.xml\"/>\n"
                "</Relationships>\n";
    QByteArray app = kXmlHead;
    app += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
           "<Application>Velmora</Application></Properties>\n";
    QByteArray workbook = kXmlHead;
    workbook += QByteArray("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel +
                "\">\n<bookViews><workbookView activeTab=\"0\"/></bookViews>\n<sheets>" + names +
                "</sheets>\n<definedNames>" + defined +
                "</definedNames>\n<calcPr calcId=\"0\" fullCalcOnLoad=\"1\"/>\n"
                "</workbook>\n";
    QByteArray bookRels = kXmlHead;
    bookRels += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n" + relations +
                "<Relationship Id=\"rId" + QByteArray::number(count + 1) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                "Target=\"styles.xml\"/>\n<Relationship Id=\"rId" +
                QByteArray::number(count + 2) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                "Target=\"sharedStrings.xml\"/>\n</Relationships>\n";
    QByteArray shared = kXmlHead;
    shared += QByteArray("<sst xmlns=\"") + kMain + "\" count=\"" + QByteArray::number(strings.size()) +
              "\" uniqueCount=\"" + QByteArray::number(strings.size()) + "\">\n";
    for (const QString& s : strings) {
        const bool spaced = s.startsWith(QLatin1Char(' ')) || s.endsWith(QLatin1Char(' '));
        shared += QByteArray("<si><t") + (spaced ? " xml:space=\"preserve\"" : "") + ">" + escaped(s) + "</t></si>\n";
    }
    shared += "</sst>\n";
    QByteArray styles = kXmlHead;
    styles += kStyles;

    XlsxPack::Parts parts;
    parts.emplace_back("[Content_Types].xml", types);
    parts.emplace_back("_rels/.rels", rootRels);
    parts.emplace_back("docProps/app.xml", app);
    parts.emplace_back("xl/_rels/workbook.xml.rels", bookRels);
    parts.emplace_back("xl/sharedStrings.xml", shared);
    parts.emplace_back("xl/styles.xml", styles);
    parts.emplace_back("xl/workbook.xml", workbook);
    for (auto& p : sheetParts)
        parts.push_back(std::move(p));
    return parts;
}
