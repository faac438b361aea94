#include "reports/XlsxSheet.h"

#include "reports/CellRef.h"
#include "reports/CellStyles.h"
#include "reports/ReportRows.h"
#include "reports/SharedStrings.h"
#include "reports/XmlNames.h"
#include "reports/XmlText.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace {

using XmlNames::child;
using XmlNames::localName;

constexpr char kRowsPlace[] = "<!--velmora-rows-->";
constexpr char kFormulaPlace[] = "@velmora-formula@";
constexpr char kArrayRefPlace[] = "@velmora-ref@";
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

struct ByteWriter : pugi::xml_writer {
    QByteArray& out;
    explicit ByteWriter(QByteArray& o) : out(o) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), qsizetype(size)); }
};

QByteArray serialize(const pugi::xml_node& node) {
    QByteArray out;
    ByteWriter w(out);
    node.print(w, "", pugi::format_raw);
    return out;
}

bool parseRow(const QByteArray& xml, pugi::xml_document& doc) {
    return bool(doc.load_buffer(xml.constData(), size_t(xml.size()), kParse));
}

int cellColumn(const pugi::xml_node& c) {
    int column = 0, row = 0;
    const char* r = c.attribute("r").value();
    return CellRef::parse(QByteArrayView(r), column, row) ? column : 0;
}

void setCellAddress(pugi::xml_node c, int column, int row) {
    const QByteArray a = CellRef::address(column, row);
    pugi::xml_attribute r = c.attribute("r");
    if (!r)
        r = c.prepend_attribute("r");
    r.set_value(a.constData());
}

QString cellValueText(const pugi::xml_node& c, const SharedStrings& strings) {
    const std::string_view type = c.attribute("t").value();
    if (type == "s") {
        const pugi::xml_node v = child(c, "v");
        return strings.text(v.text().as_int(-1));
    }
    if (type == "inlineStr") {
        QString text;
        const pugi::xml_node is = child(c, "is");
        for (const pugi::xml_node part : is.children()) {
            const auto name = localName(part.name());
            if (name == "t")
                text += QString::fromUtf8(part.text().get());
            else if (name == "r")
                text += QString::fromUtf8(child(part, "t").text().get());
        }
        return XmlText::unescapeOoxml(text);
    }
    return QString::fromUtf8(child(c, "v").text().get());
}

bool isMarker(const pugi::xml_node& c, const SharedStrings& strings, const QString& marker) {
    if (child(c, "f"))
        return false;
    return cellValueText(c, strings).trimmed().compare(marker, Qt::CaseInsensitive) == 0;
}

void clearValue(pugi::xml_node c) {
    c.remove_attribute("t");
    for (pugi::xml_node n = c.first_child(); n;) {
        const pugi::xml_node next = n.next_sibling();
        c.remove_child(n);
        n = next;
    }
}

void appendNumber(QByteArray& out, double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr - buf);
}

// A row's cells written through a raw pointer into one reused buffer: a list of twenty thousand
// rows of forty cells is millions of short pieces, each of which QByteArray would check.
class RowWriter {
public:
    void clear() { m_used = 0; }
    RowWriter& operator+=(QByteArrayView piece) {
        room(piece.size());
        std::memcpy(m_data + m_used, piece.data(), size_t(piece.size()));
        m_used += piece.size();
        return *this;
    }
    RowWriter& operator+=(const QByteArray& piece) { return *this += QByteArrayView(piece); }
    RowWriter& operator+=(const char* piece) { return *this += QByteArrayView(piece); }
    RowWriter& operator+=(char c) {
        room(1);
        m_data[m_used++] = c;
        return *this;
    }
    template <typename Number> void number(Number value) {
        room(32);
        m_used = std::to_chars(m_data + m_used, m_data + m_used + 32, value).ptr - m_data;
    }
    QByteArrayView view() const { return {m_data, m_used}; }

private:
    void room(qsizetype more) {
        if (m_used + more <= m_buffer.size())
            return;
        m_buffer.resize(std::max(m_used + more, m_buffer.size() * 2 + 4096));
        m_data = m_buffer.data();
    }
    QByteArray m_buffer;
    char* m_data = nullptr;
    qsizetype m_used = 0;
};

// Days since 30 December 1899, as spreadsheets count dates.
double daySerial(const QDate& d) {
    return double(QDate(1899, 12, 30).daysTo(d));
}

// What one value of a record becomes in a cell.
struct CellValue {
    enum Kind { Empty, Text, Number } kind = Empty;
    QString text;
    double number = 0;
};

CellValue toCellValue(const QVariant& v) {
    CellValue out;
    if (!v.isValid() || v.isNull())
        return out;
    switch (v.typeId()) {
    case QMetaType::QString:
        out.text = v.toString();
        out.kind = out.text.isEmpty() ? CellValue::Empty : CellValue::Text;
        return out;
    case QMetaType::QByteArray:
        out.text = QString::fromUtf8(v.toByteArray());
        out.kind = out.text.isEmpty() ? CellValue::Empty : CellValue::Text;
        return out;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        out.number = v.toDouble();
        break;
    case QMetaType::QDate:
        if (!v.toDate().isValid())
            return out;
        out.number = daySerial(v.toDate());
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return out;
        out.number = daySerial(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
        break;
    }
    default:
        out.text = v.toString();
        out.kind = out.text.isEmpty() ? CellValue::Empty : CellValue::Text;
        return out;
    }
    if (out.number != 0 && std::isfinite(out.number))
        out.kind = CellValue::Number;
    return out;
}

// How wide a character prints, in widths of a digit of the same font (Arial-like): capitals
// are wider than digits, small letters and blanks narrower.
double charWidth(QChar c) {
    if (c.isUpper())
        return 1.2;
    if (c == u'i' || c == u'l' || c == u'j' || c == u't' || c == u'f' || c == u'r')
        return 0.55;
    if (c.isLower())
        return 0.9;
    if (c.isDigit())
        return 1.0;
    return 0.6;
}

// The lines a text takes in a wrapping cell `capacity` digits wide, broken at blanks.
int wrappedLines(QStringView text, double capacity) {
    // A text that fits even in its widest letters is one line; most names are.
    if (double(text.size()) * 1.2 <= capacity && !text.contains(u'\n'))
        return 1;
    int lines = 0;
    const double blank = charWidth(u' ');
    for (const QStringView paragraph : text.split(u'\n')) {
        int count = 1;
        double used = 0;
        for (const QStringView word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            double width = 0;
            for (const QChar c : word)
                width += charWidth(c);
            if (used > 0 && used + blank + width <= capacity) {
                used += blank + width;
                continue;
            }
            if (used > 0)
                ++count;
            // A word wider than the cell is broken over as many lines as it needs.
            const int extra = int(std::ceil(width / capacity)) - 1;
            count += std::max(0, extra);
            used = width - std::max(0, extra) * capacity;
        }
        lines += count;
    }
    return lines;
}

QByteArray attributesExcept(const pugi::xml_node& node, std::initializer_list<std::string_view> skip) {
    QByteArray out;
    for (const pugi::xml_attribute a : node.attributes()) {
        if (std::find(skip.begin(), skip.end(), std::string_view(a.name())) != skip.end())
            continue;
        out += ' ';
        out += a.name();
        out += "=\"";
        XmlText::appendAttribute(out, a.value());
        out += '"';
    }
    return out;
}

} // namespace

bool XlsxSheet::load(const QByteArray& xml, const QString& name, QString& error) {
    m_name = name.toStdString();
    m_rows.clear();
    const auto result = m_doc.load_buffer(xml.constData(), size_t(xml.size()), kParse);
    if (!result) {
        error = QStringLiteral("XML: ") + QString::fromUtf8(result.description());
        return false;
    }
    pugi::xml_node root = m_doc.document_element();
    const std::string_view rootName = root.name();
    m_prefix = std::string(rootName.substr(0, rootName.size() - localName(root.name()).size()));
    pugi::xml_node data = child(root, "sheetData");
    if (!data) {
        error = QStringLiteral("foaia nu are celule");
        return false;
    }
    // Addresses made explicit, and shared formulas written out cell by cell, so that rows and
    // cells can be copied and moved on their own.
    struct Master {
        std::string text;
        int row, column;
    };
    std::map<std::string, Master> masters;
    int rowIndex = 0;
    for (pugi::xml_node row : data.children()) {
        if (localName(row.name()) != "row")
            continue;
        rowIndex = row.attribute("r") ? row.attribute("r").as_int() : rowIndex + 1;
        if (!row.attribute("r"))
            row.append_attribute("r").set_value(rowIndex);
        int column = 0;
        for (pugi::xml_node c : row.children()) {
            if (localName(c.name()) != "c")
                continue;
            const int col = cellColumn(c);
            column = col > 0 ? col : column + 1;
            if (col == 0)
                setCellAddress(c, column, rowIndex);
            pugi::xml_node f = child(c, "f");
            if (f && std::string_view(f.attribute("t").value()) == "shared" && f.attribute("ref") && *f.text().get())
                masters[f.attribute("si").value()] = {f.text().get(), rowIndex, column};
        }
    }
    for (pugi::xml_node row : data.children()) {
        if (localName(row.name()) != "row")
            continue;
        const int r = row.attribute("r").as_int();
        for (pugi::xml_node c : row.children()) {
            pugi::xml_node f = child(c, "f");
            if (!f || std::string_view(f.attribute("t").value()) != "shared")
                continue;
            const auto m = masters.find(f.attribute("si").value());
            if (m != masters.end() && !*f.text().get()) {
                const std::string text = shiftFormula(m->second.text, RefShift::none(RefShift::Axis::Rows), m_name,
                                                      true, r - m->second.row, cellColumn(c) - m->second.column);
                f.text().set(text.c_str());
            }
            f.remove_attribute("t");
            f.remove_attribute("ref");
            f.remove_attribute("si");
        }
    }
    for (pugi::xml_node row = data.first_child(); row;) {
        const pugi::xml_node next = row.next_sibling();
        if (localName(row.name()) == "row")
            m_rows.push_back({row.attribute("r").as_int(), serialize(row)});
        data.remove_child(row);
        row = next;
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.index < b.index; });
    data.append_child(pugi::node_comment).set_value("velmora-rows");
    return true;
}

QByteArray XlsxSheet::save() const {
    QByteArray frame;
    ByteWriter w(frame);
    m_doc.save(w, "", pugi::format_raw);
    const qsizetype at = frame.indexOf(kRowsPlace);
    qsizetype total = frame.size();
    for (const Row& r : m_rows)
        total += r.xml.size();
    QByteArray out;
    out.reserve(total);
    out.append(frame.constData(), at);
    for (const Row& r : m_rows)
        out += r.xml;
    out.append(frame.constData() + at + qsizetype(sizeof kRowsPlace) - 1,
               frame.size() - at - qsizetype(sizeof kRowsPlace) + 1);
    return out;
}

double XlsxSheet::columnWidth(int column) const {
    const pugi::xml_node root = m_doc.document_element();
    for (const pugi::xml_node c : child(root, "cols").children())
        if (column >= c.attribute("min").as_int() && column <= c.attribute("max").as_int() && c.attribute("width"))
            return c.attribute("width").as_double();
    const pugi::xml_node format = child(root, "sheetFormatPr");
    if (format.attribute("defaultColWidth"))
        return format.attribute("defaultColWidth").as_double();
    return format.attribute("baseColWidth").as_double(8) + 0.71;
}

qsizetype XlsxSheet::rowPosition(int index) const {
    return std::lower_bound(m_rows.begin(), m_rows.end(), index, [](const Row& r, int i) { return r.index < i; }) -
           m_rows.begin();
}

QString XlsxSheet::cellText(int row, int column, const SharedStrings& strings) const {
    const qsizetype at = rowPosition(row);
    if (at >= qsizetype(m_rows.size()) || m_rows[size_t(at)].index != row)
        return {};
    pugi::xml_document doc;
    if (!parseRow(m_rows[size_t(at)].xml, doc))
        return {};
    for (const pugi::xml_node c : doc.document_element().children())
        if (localName(c.name()) == "c" && cellColumn(c) == column)
            return cellValueText(c, strings).trimmed();
    return {};
}

QString XlsxSheet::cellFormula(int row, int column) const {
    const qsizetype at = rowPosition(row);
    if (at >= qsizetype(m_rows.size()) || m_rows[size_t(at)].index != row)
        return {};
    pugi::xml_document doc;
    if (!parseRow(m_rows[size_t(at)].xml, doc))
        return {};
    for (const pugi::xml_node c : doc.document_element().children())
        if (localName(c.name()) == "c" && cellColumn(c) == column)
            return QString::fromUtf8(child(c, "f").text().get());
    return {};
}

namespace {

// Rows that may hold the marker: every row that has text cells, unless the marker's text is
// in neither the shared table nor the row itself.
struct MarkerFilter {
    QList<QByteArray> sharedValues; // "<v>12</v>" for each shared text equal to the marker
    bool maybeIn(const QByteArray& xml) const {
        if (xml.contains("inlineStr") || xml.contains("t=\"str\""))
            return true;
        for (const QByteArray& v : sharedValues)
            if (xml.contains(v))
                return true;
        return false;
    }
};

MarkerFilter markerFilter(const QString& marker, const SharedStrings& strings, const std::string& prefix) {
    MarkerFilter f;
    for (int i = 0; i < strings.size(); ++i)
        if (strings.text(i).trimmed().compare(marker, Qt::CaseInsensitive) == 0)
            f.sharedValues << QByteArray("<" + QByteArray::fromStdString(prefix) + "v>" + QByteArray::number(i) + "</");
    return f;
}

} // namespace

int XlsxSheet::replaceMarker(const QString& marker, SharedStrings& strings,
                             const std::function<void(pugi::xml_node)>& write) {
    const QString wanted = marker.trimmed();
    if (wanted.isEmpty())
        return 0; // an empty marker would match every blank cell
    const MarkerFilter filter = markerFilter(wanted, strings, m_prefix);
    int replaced = 0;
    for (Row& r : m_rows) {
        if (!filter.maybeIn(r.xml))
            continue;
        pugi::xml_document doc;
        if (!parseRow(r.xml, doc))
            continue;
        bool changed = false;
        for (pugi::xml_node c : doc.document_element().children()) {
            if (localName(c.name()) != "c" || !isMarker(c, strings, wanted))
                continue;
            clearValue(c);
            write(c);
            changed = true;
            ++replaced;
        }
        if (changed)
            r.xml = serialize(doc.document_element());
    }
    return replaced;
}

int XlsxSheet::replaceText(const QString& marker, const QString& text, SharedStrings& strings) {
    return replaceMarker(marker, strings, [&](pugi::xml_node c) {
        if (!text.isEmpty()) {
            c.append_attribute("t").set_value("s");
            c.append_child((m_prefix + "v").c_str()).text().set(strings.add(text));
        }
    });
}

int XlsxSheet::replaceNumber(const QString& marker, double number, SharedStrings& strings) {
    return replaceMarker(marker, strings, [&](pugi::xml_node c) {
        if (std::isfinite(number)) {
            QByteArray v;
            appendNumber(v, number);
            c.append_child((m_prefix + "v").c_str()).text().set(v.constData());
        }
    });
}

bool XlsxSheet::setCell(int row, int column, const QVariant& value, SharedStrings& strings) {
    const qsizetype at = rowPosition(row);
    if (column < 1 || at >= qsizetype(m_rows.size()) || m_rows[size_t(at)].index != row)
        return false;
    pugi::xml_document doc;
    if (!parseRow(m_rows[size_t(at)].xml, doc))
        return false;
    pugi::xml_node node = doc.document_element();
    pugi::xml_node cell;
    pugi::xml_node after; // the first cell right of the column, so a new one keeps the order
    for (pugi::xml_node c : node.children()) {
        if (localName(c.name()) != "c")
            continue;
        const int col = cellColumn(c);
        if (col == column) {
            cell = c;
            break;
        }
        if (col > column && !after)
            after = c;
    }
    if (!cell) {
        const std::string tag = m_prefix + "c";
        cell = after ? node.insert_child_before(tag.c_str(), after) : node.append_child(tag.c_str());
        setCellAddress(cell, column, row);
    }
    clearValue(cell);
    const CellValue v = toCellValue(value);
    if (v.kind == CellValue::Text) {
        cell.append_attribute("t").set_value("s");
        cell.append_child((m_prefix + "v").c_str()).text().set(strings.add(v.text));
    } else if (v.kind == CellValue::Number) {
        QByteArray text;
        appendNumber(text, v.number);
        cell.append_child((m_prefix + "v").c_str()).text().set(text.constData());
    }
    m_rows[size_t(at)].xml = serialize(node);
    return true;
}

bool XlsxSheet::shiftRowFormulas(pugi::xml_node row, const RefShift& shift) {
    bool changed = false;
    for (pugi::xml_node c : row.children()) {
        pugi::xml_node f = child(c, "f");
        if (!f)
            continue;
        const std::string before = f.text().get();
        const std::string after = shiftFormula(before, shift, m_name, true);
        if (after != before) {
            f.text().set(after.c_str());
            changed = true;
        }
        // The stored result may be stale even where the formula is not (its cells got values):
        // without one, every spreadsheet program computes it, whatever its recalculation setting.
        if (pugi::xml_node v = child(c, "v")) {
            c.remove_child(v);
            changed = true;
        }
        if (pugi::xml_attribute ref = f.attribute("ref")) {
            const std::string moved = shiftArea(ref.value(), shift);
            if (moved.empty())
                f.remove_attribute(ref);
            else if (moved != ref.value())
                ref.set_value(moved.c_str());
            changed = true;
        }
    }
    return changed;
}

void XlsxSheet::shiftReferencesTo(const std::string& sheet, const RefShift& shift) {
    for (Row& r : m_rows) {
        if (!r.xml.contains("f>"))
            continue;
        pugi::xml_document doc;
        if (!parseRow(r.xml, doc))
            continue;
        bool changed = false;
        for (pugi::xml_node c : doc.document_element().children()) {
            pugi::xml_node f = child(c, "f");
            if (!f)
                continue;
            const std::string before = f.text().get();
            const std::string after = shiftFormula(before, shift, sheet, false);
            if (after != before)
                f.text().set(after.c_str());
            // Its result may come from the filled sheet: computed afresh when opened.
            const pugi::xml_node v = child(c, "v");
            const bool stale = v && (after != before || before.find(sheet) != std::string::npos);
            if (stale)
                c.remove_child(v);
            changed = changed || after != before || stale;
        }
        if (changed)
            r.xml = serialize(doc.document_element());
    }
}

void XlsxSheet::shiftFrame(const RefShift& shift) {
    pugi::xml_node root = m_doc.document_element();
    const bool rows = shift.axis == RefShift::Axis::Rows;
    std::vector<pugi::xml_node> gone;
    // Every element of the frame, depth first: references sit in attributes and formula texts.
    struct Walker : pugi::xml_tree_walker {
        std::vector<pugi::xml_node> nodes;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element)
                nodes.push_back(n);
            return true;
        }
    } walker;
    m_doc.traverse(walker);
    for (pugi::xml_node n : walker.nodes) {
        const std::string_view name = localName(n.name());
        const std::string_view parent = localName(n.parent().name());
        if (name == "mergeCell" || name == "sheetData")
            continue;
        if (name == "brk") {
            if ((rows && parent == "rowBreaks") || (!rows && parent == "colBreaks")) {
                const int moved = shift.single(n.attribute("id").as_int());
                if (moved == 0)
                    gone.push_back(n);
                else
                    n.attribute("id").set_value(moved);
            }
            continue;
        }
        if (name == "formula" || name == "formula1" || name == "formula2") {
            const std::string moved = shiftFormula(n.text().get(), shift, m_name, true);
            n.text().set(moved.c_str());
            continue;
        }
        if (pugi::xml_attribute ref = n.attribute("ref")) {
            const std::string moved = shiftArea(ref.value(), shift);
            if (!moved.empty())
                ref.set_value(moved.c_str());
            else if (name == "dimension")
                ref.set_value("A1");
            else
                gone.push_back(n);
        }
        if (pugi::xml_attribute sqref = n.attribute("sqref")) {
            // Formats and validations of single cells on a repeated row cover every copy.
            const bool grow = name == "conditionalFormatting" || name == "dataValidation";
            const std::string moved = shiftAreaList(sqref.value(), shift, grow);
            if (!moved.empty())
                sqref.set_value(moved.c_str());
            else if (name != "selection")
                gone.push_back(n);
        }
    }
    for (pugi::xml_node n : gone)
        n.parent().remove_child(n);
    // Containers left without content would make the file invalid.
    for (const char* container : {"hyperlinks", "rowBreaks", "colBreaks", "dataValidations"}) {
        pugi::xml_node c = child(root, container);
        if (c && !c.first_child())
            root.remove_child(c);
        else if (c && c.attribute("count"))
            c.attribute("count").set_value(int(std::distance(c.children().begin(), c.children().end())));
    }
}

void XlsxSheet::shiftMerges(const RefShift& shift, int copyFrom, const std::vector<int>& copyTo) {
    pugi::xml_node root = m_doc.document_element();
    pugi::xml_node merges = child(root, "mergeCells");
    if (!merges)
        return;
    const bool rows = shift.axis == RefShift::Axis::Rows;
    std::vector<std::string> result;
    for (const pugi::xml_node m : merges.children()) {
        const std::string_view ref = m.attribute("ref").value();
        const size_t colon = ref.find(':');
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        if (colon == std::string_view::npos || !CellRef::parse(QByteArrayView(ref.substr(0, colon)), c1, r1) ||
            !CellRef::parse(QByteArrayView(ref.substr(colon + 1)), c2, r2)) {
            result.emplace_back(ref);
            continue;
        }
        const int lo = rows ? r1 : c1, hi = rows ? r2 : c2;
        if (lo == copyFrom && hi == copyFrom) {
            for (const int to : copyTo) {
                const QByteArray a = rows ? CellRef::address(c1, to) + ':' + CellRef::address(c2, to)
                                          : CellRef::address(to, r1) + ':' + CellRef::address(to, r2);
                result.push_back(a.toStdString());
            }
            continue;
        }
        const std::string moved = shiftArea(ref, shift);
        if (!moved.empty() && moved.find(':') != std::string::npos)
            result.push_back(moved);
    }
    while (merges.first_child())
        merges.remove_child(merges.first_child());
    const std::string tag = m_prefix + "mergeCell";
    for (const std::string& ref : result)
        merges.append_child(tag.c_str()).append_attribute("ref").set_value(ref.c_str());
    if (result.empty())
        root.remove_child(merges);
    else
        merges.attribute("count") ? merges.attribute("count").set_value(qsizetype(result.size()))
                                  : merges.append_attribute("count").set_value(qsizetype(result.size()));
}

RefShift XlsxSheet::insertRowCopy(int row, SharedStrings&) {
    const RefShift shift = RefShift::insert(RefShift::Axis::Rows, row, 1);
    const qsizetype at = rowPosition(row);
    QByteArray copy;
    if (at < qsizetype(m_rows.size()) && m_rows[size_t(at)].index == row) {
        pugi::xml_document doc;
        if (parseRow(m_rows[size_t(at)].xml, doc)) {
            pugi::xml_node r = doc.document_element();
            for (pugi::xml_node c : r.children()) {
                pugi::xml_node f = child(c, "f");
                if (f) {
                    f.text().set(
                        shiftFormula(f.text().get(), RefShift::insertedCopy(RefShift::Axis::Rows, row, 1), m_name, true)
                            .c_str());
                    if (pugi::xml_node v = child(c, "v"))
                        c.remove_child(v);
                }
            }
            copy = serialize(r);
        }
    }
    for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i) {
        Row& r = m_rows[size_t(i)];
        const bool moves = i >= at;
        if (!moves && !r.xml.contains("f>"))
            continue;
        pugi::xml_document doc;
        if (!parseRow(r.xml, doc))
            continue;
        pugi::xml_node node = doc.document_element();
        shiftRowFormulas(node, shift);
        if (moves) {
            r.index += 1;
            node.attribute("r").set_value(r.index);
            for (pugi::xml_node c : node.children())
                if (localName(c.name()) == "c")
                    setCellAddress(c, cellColumn(c), r.index);
        }
        r.xml = serialize(node);
    }
    if (!copy.isEmpty())
        m_rows.insert(m_rows.begin() + at, Row{row, copy});
    shiftMerges(shift, row, {row, row + 1});
    shiftFrame(shift);
    return shift;
}

RefShift XlsxSheet::insertColumnCopy(int column, int at, int count) {
    RefShift shift = RefShift::insert(RefShift::Axis::Columns, at, count);
    if (count <= 0)
        return RefShift::none(RefShift::Axis::Columns);
    const int source = column >= at ? column + count : column;
    for (Row& r : m_rows) {
        pugi::xml_document doc;
        if (!parseRow(r.xml, doc))
            continue;
        pugi::xml_node node = doc.document_element();
        pugi::xml_node original;
        std::vector<std::pair<int, pugi::xml_node>> cells;
        for (pugi::xml_node c : node.children()) {
            if (localName(c.name()) != "c")
                continue;
            const int col = cellColumn(c);
            if (col == column)
                original = c;
            cells.emplace_back(col, c);
        }
        std::string sourceFormula;
        if (original && child(original, "f"))
            sourceFormula = child(original, "f").text().get();
        for (auto& [col, c] : cells) {
            if (pugi::xml_node f = child(c, "f")) {
                const std::string moved = shiftFormula(f.text().get(), shift, m_name, true);
                if (moved != f.text().get()) {
                    f.text().set(moved.c_str());
                    if (pugi::xml_node v = child(c, "v"))
                        c.remove_child(v);
                }
            }
            if (col >= at) {
                col += count;
                setCellAddress(c, col, r.index);
            }
        }
        if (original) {
            for (int j = 0; j < count; ++j) {
                pugi::xml_node c = node.append_copy(original);
                setCellAddress(c, at + j, r.index);
                if (pugi::xml_node f = child(c, "f")) {
                    f.text().set(shiftFormula(sourceFormula, shift, m_name, true, 0, at + j - source).c_str());
                    if (pugi::xml_node v = child(c, "v"))
                        c.remove_child(v);
                }
                cells.emplace_back(at + j, c);
            }
        }
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [col, c] : cells)
            node.append_move(c);
        r.xml = serialize(node);
    }
    // Column widths: the copies take the width of the column they copy.
    pugi::xml_node root = m_doc.document_element();
    if (pugi::xml_node cols = child(root, "cols")) {
        std::map<int, QByteArray> widths; // column -> attributes besides min and max
        int last = 0;
        for (const pugi::xml_node c : cols.children()) {
            const int lo = c.attribute("min").as_int(), hi = std::min(c.attribute("max").as_int(), CellRef::MaxColumn);
            const QByteArray attrs = attributesExcept(c, {"min", "max"});
            for (int k = lo; k <= hi && k >= 1; ++k)
                widths[k] = attrs;
            last = std::max(last, hi);
        }
        std::map<int, QByteArray> moved;
        for (const auto& [k, attrs] : widths) {
            const int to = k >= at ? k + count : k;
            if (to <= CellRef::MaxColumn)
                moved[to] = attrs;
        }
        if (widths.count(column))
            for (int j = 0; j < count; ++j)
                moved[at + j] = widths[column];
        while (cols.first_child())
            cols.remove_child(cols.first_child());
        QByteArray xml = "<cols>";
        for (auto it = moved.begin(); it != moved.end();) {
            auto end = it;
            int hi = it->first;
            while (std::next(end) != moved.end() && std::next(end)->first == hi + 1 &&
                   std::next(end)->second == it->second) {
                ++end;
                ++hi;
            }
            xml += "<" + QByteArray::fromStdString(m_prefix) + "col min=\"" + QByteArray::number(it->first) +
                   "\" max=\"" + QByteArray::number(hi) + "\"" + it->second + "/>";
            it = std::next(end);
        }
        xml += "</cols>";
        pugi::xml_document fresh;
        if (fresh.load_buffer(xml.constData(), size_t(xml.size())))
            for (const pugi::xml_node c : fresh.document_element().children())
                cols.append_copy(c);
    }
    std::vector<int> targets{source};
    for (int j = 0; j < count; ++j)
        targets.push_back(at + j);
    shiftMerges(shift, column, targets);
    shiftFrame(shift);
    return shift;
}

bool XlsxSheet::refersToRowAlone(int row, const std::string& sheet, bool onSheet) const {
    const RefShift gone = RefShift::fillOutside(row, 0);
    for (const Row& r : m_rows) {
        // The row's own formulas go with it.
        if (!r.xml.contains("f>") || (onSheet && r.index == row))
            continue;
        pugi::xml_document doc;
        if (!parseRow(r.xml, doc))
            continue;
        for (const pugi::xml_node c : doc.document_element().children())
            if (const pugi::xml_node f = child(c, "f"); f && formulaLosesRow(f.text().get(), gone, sheet, onSheet))
                return true;
    }
    return false;
}

XlsxSheet::FillResult XlsxSheet::fill(ReportRows& records, SharedStrings& strings, const Progress& progress,
                                      const KeepRow& keepRow, const CellStyles* styles) {
    FillResult result;
    result.shift = RefShift::none(RefShift::Axis::Rows);
    // The detail row is the last row with a "#DBF" cell; every "#DBF" cell is emptied.
    const QString dbf = QStringLiteral("#DBF");
    const MarkerFilter dbfFilter = markerFilter(dbf, strings, m_prefix);
    qsizetype detail = -1;
    for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i) {
        Row& r = m_rows[size_t(i)];
        if (!dbfFilter.maybeIn(r.xml))
            continue;
        pugi::xml_document doc;
        if (!parseRow(r.xml, doc))
            continue;
        bool found = false;
        for (pugi::xml_node c : doc.document_element().children()) {
            if (localName(c.name()) == "c" && isMarker(c, strings, dbf)) {
                clearValue(c);
                found = true;
            }
        }
        if (found) {
            r.xml = serialize(doc.document_element());
            detail = i;
        }
    }
    if (detail < 0)
        return result;
    result.detailRowFound = true;
    const int q = m_rows[size_t(detail)].index;

    // The detail row as a pattern: what each cell becomes in a record row.
    pugi::xml_document detailDoc;
    parseRow(m_rows[size_t(detail)].xml, detailDoc);
    const pugi::xml_node detailRow = detailDoc.document_element();
    const QStringList names = records.columns();
    QHash<QString, int> columnOf;
    for (int i = 0; i < names.size(); ++i)
        columnOf.insert(QLatin1Char('#') + names[i].trimmed().toUpper(), i);
    struct Pattern {
        enum Kind { Fixed, Counter, Field, Formula } kind = Fixed;
        QByteArray open;  // "<c r=\"B" (the row number follows)
        QByteArray rest;  // attributes and content after the address, or content around the formula
        QByteArray rest2; // after the formula text
        int field = -1;
        std::string formula;
        std::string arrayRef;           // an array formula's own cells, moved to each record's row
        bool formulaNeedsCount = false; // refers below the list: known only once the records are counted
        double wrapWidth = 0;           // a field that wraps its text: how many digits wide a line is
        double lineHeight = 0;          // and the height of a line, in points
    };
    std::vector<Pattern> patterns;
    const QByteArray prefix = QByteArray::fromStdString(m_prefix);
    const QByteArray cTag = '<' + prefix + 'c';
    const QByteArray vOpen = '<' + prefix + "v>", vClose = "</" + prefix + "v>";
    const QByteArray cEnd = "</" + prefix + "c>";
    for (pugi::xml_node c : detailRow.children()) {
        if (localName(c.name()) != "c")
            continue;
        Pattern p;
        const int col = cellColumn(c);
        p.open = cTag + " r=\"" + CellRef::columnName(col);
        const QString text = child(c, "f") ? QString() : cellValueText(c, strings).trimmed().toUpper();
        if (text == QLatin1String("%NRCRT") || columnOf.contains(text)) {
            p.kind = text == QLatin1String("%NRCRT") ? Pattern::Counter : Pattern::Field;
            p.field = columnOf.value(text, -1);
            p.rest = '"' + attributesExcept(c, {"r", "t"});
            if (const CellStyles::Style st = styles ? styles->at(c.attribute("s").as_int()) : CellStyles::Style{};
                st.wrap) {
                // Column widths count digits of the default 10-point font; lines with their leading.
                p.wrapWidth = std::max(1.0, (columnWidth(col) - 0.6) * 10.0 / st.fontSize);
                p.lineHeight = st.fontSize * 1.3;
            }
        } else if (pugi::xml_node f = child(c, "f")) {
            p.kind = Pattern::Formula;
            p.formula = f.text().get();
            p.formulaNeedsCount = shiftFormula(p.formula, RefShift::fillInside(q, 1), m_name, true) !=
                                  shiftFormula(p.formula, RefShift::fillInside(q, 2), m_name, true);
            if (pugi::xml_node v = child(c, "v"))
                c.remove_child(v);
            f.text().set(kFormulaPlace);
            if (pugi::xml_attribute ref = f.attribute("ref")) {
                p.arrayRef = ref.value();
                ref.set_value(kArrayRefPlace);
            }
            c.remove_attribute("r");
            const QByteArray whole = serialize(c);
            const qsizetype mark = whole.indexOf(kFormulaPlace);
            p.rest = '"' + whole.mid(cTag.size(), mark - cTag.size());
            p.rest2 = whole.mid(mark + qsizetype(sizeof kFormulaPlace) - 1);
        } else {
            c.remove_attribute("r");
            p.rest = '"' + serialize(c).mid(cTag.size());
        }
        patterns.push_back(std::move(p));
    }
    const QByteArray rowOpen = '<' + prefix + "row r=\"";
    const QByteArray rowAttrs = '"' + attributesExcept(detailRow, {"r", "ht", "customHeight"});
    QByteArray rowHeight; // the detail row's own height, kept where the texts fit
    for (const char* a : {"ht", "customHeight"})
        if (const pugi::xml_attribute at = detailRow.attribute(a))
            rowHeight += QByteArray(" ") + a + "=\"" + at.value() + '"';
    const double baseHeight = detailRow.attribute("ht").as_double(
        child(m_doc.document_element(), "sheetFormatPr").attribute("defaultRowHeight").as_double(12.75));
    const QByteArray rowClose = "</" + prefix + "row>";

    std::vector<Row> written;
    // The cells of a row are written first; the row's tag, whose height depends on them, goes
    // before them as the row is copied out at its exact size.
    RowWriter xml;
    bool anyCountFormula = false;
    qsizetype k = 0;
    QByteArray formula;
    while (records.next()) {
        const int rowNumber = q + int(k);
        char rowDigits[16];
        const QByteArrayView rowText(rowDigits,
                                     std::to_chars(rowDigits, rowDigits + sizeof rowDigits, rowNumber).ptr - rowDigits);
        xml.clear();
        double height = 0;
        for (const Pattern& p : patterns) {
            xml += p.open;
            xml += rowText;
            switch (p.kind) {
            case Pattern::Fixed:
                xml += p.rest;
                break;
            case Pattern::Counter:
                xml += p.rest;
                xml += '>';
                xml += vOpen;
                xml.number(k + 1);
                xml += vClose;
                xml += cEnd;
                break;
            case Pattern::Field: {
                xml += p.rest;
                const CellValue v = toCellValue(records.value(p.field));
                if (v.kind == CellValue::Empty) {
                    xml += "/>";
                } else if (v.kind == CellValue::Text) {
                    if (p.wrapWidth > 0)
                        height = std::max(height, wrappedLines(v.text, p.wrapWidth) * p.lineHeight + 2);
                    xml += " t=\"s\">";
                    xml += vOpen;
                    xml.number(strings.add(v.text));
                    xml += vClose;
                    xml += cEnd;
                } else {
                    xml += '>';
                    xml += vOpen;
                    xml.number(v.number);
                    xml += vClose;
                    xml += cEnd;
                }
                break;
            }
            case Pattern::Formula:
                if (p.arrayRef.empty()) {
                    xml += p.rest;
                } else {
                    const qsizetype at = p.rest.indexOf(kArrayRefPlace);
                    xml += QByteArrayView(p.rest).first(at);
                    xml += QByteArray::fromStdString(
                        shiftArea(p.arrayRef, RefShift::insert(RefShift::Axis::Rows, 1, int(k))));
                    xml += QByteArrayView(p.rest).sliced(at + qsizetype(sizeof kArrayRefPlace) - 1);
                }
                if (p.formulaNeedsCount) {
                    xml += '\x01';
                    xml.number(&p - patterns.data());
                    xml += '\x01';
                    anyCountFormula = true;
                } else {
                    formula.truncate(0);
                    XmlText::appendFormula(
                        formula, shiftFormula(p.formula, RefShift::fillInside(q, 1), m_name, true, int(k), 0));
                    xml += formula;
                }
                xml += p.rest2;
                break;
            }
        }
        QByteArray taller;
        if (height > baseHeight) {
            taller = " ht=\"";
            appendNumber(taller, std::ceil(height * 4) / 4);
            taller += "\" customHeight=\"1\"";
        }
        const QByteArray& heightAttrs = height > baseHeight ? taller : rowHeight;
        const QByteArrayView cells = xml.view();
        QByteArray row;
        row.reserve(rowOpen.size() + rowText.size() + rowAttrs.size() + heightAttrs.size() + 1 + cells.size() +
                    rowClose.size());
        row += rowOpen;
        row += rowText;
        row += rowAttrs;
        row += heightAttrs;
        row += '>';
        row += cells;
        row += rowClose;
        written.push_back({rowNumber, std::move(row)});
        ++k;
        if (progress && k % 1000 == 0)
            progress(k);
    }
    int n = int(k);
    result.records = k;
    if (anyCountFormula) {
        const RefShift inside = RefShift::fillInside(q, n);
        for (qsizetype i = 0; i < qsizetype(written.size()); ++i) {
            QByteArray& x = written[size_t(i)].xml;
            qsizetype from = 0;
            while ((from = x.indexOf('\x01', from)) >= 0) {
                const qsizetype to = x.indexOf('\x01', from + 1);
                const int which = x.mid(from + 1, to - from - 1).toInt();
                QByteArray f;
                XmlText::appendFormula(f,
                                       shiftFormula(patterns[size_t(which)].formula, inside, m_name, true, int(i), 0));
                x.replace(from, to - from + 1, f);
                from += f.size();
            }
        }
    }

    // With no records, a formula, name or table that refers to the detail row alone would lose
    // its reference: the row stays, empty but for its formats, so the reference stays valid.
    if (n == 0 && keepRow && keepRow(q)) {
        pugi::xml_document blank;
        parseRow(m_rows[size_t(detail)].xml, blank);
        for (pugi::xml_node c : blank.document_element().children()) {
            while (c.first_child())
                c.remove_child(c.first_child());
            for (pugi::xml_attribute a = c.first_attribute(); a;) {
                const pugi::xml_attribute next = a.next_attribute();
                if (std::string_view(a.name()) != "r" && std::string_view(a.name()) != "s")
                    c.remove_attribute(a);
                a = next;
            }
        }
        written.push_back({q, serialize(blank.document_element())});
        n = 1;
    }

    // The rest of the sheet follows: rows below move by n - 1, and references reaching the
    // detail row cover the record rows.
    const RefShift outside = RefShift::fillOutside(q, n);
    for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i) {
        if (i == detail)
            continue;
        Row& r = m_rows[size_t(i)];
        const bool below = i > detail;
        if (!below && !r.xml.contains("f>"))
            continue;
        pugi::xml_document doc;
        if (!parseRow(r.xml, doc))
            continue;
        pugi::xml_node node = doc.document_element();
        shiftRowFormulas(node, outside);
        if (below && n != 1) {
            r.index += n - 1;
            node.attribute("r").set_value(r.index);
            for (pugi::xml_node c : node.children())
                if (localName(c.name()) == "c")
                    setCellAddress(c, cellColumn(c), r.index);
        }
        r.xml = serialize(node);
    }
    m_rows.erase(m_rows.begin() + detail);
    m_rows.insert(m_rows.begin() + detail, std::make_move_iterator(written.begin()),
                  std::make_move_iterator(written.end()));
    std::vector<int> targets;
    targets.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        targets.push_back(q + i);
    shiftMerges(outside, q, targets);
    shiftFrame(outside);
    result.shift = outside;
    return result;
}
