#include "reports/XlsxWorkbook.h"

#include "reports/XlsxPack.h"
#include "reports/XmlNames.h"
#include "reports/ZipBuffer.h"
#include "reports/ZipErrorText.h"

#include "reports/CellRef.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <array>
#include <set>
#include <zip.h>

namespace {

using XmlNames::child;
using XmlNames::localName;

// A template is small; anything that unpacks beyond this is not one.
constexpr qint64 kMaxUnpacked = 512LL * 1024 * 1024;

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct ByteWriter : pugi::xml_writer {
    QByteArray& out;
    explicit ByteWriter(QByteArray& o) : out(o) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), qsizetype(size)); }
};

QByteArray serialize(const pugi::xml_document& doc) {
    QByteArray out;
    ByteWriter w(out);
    doc.save(w, "", pugi::format_raw);
    return out;
}

// "xl/workbook.xml" + "worksheets/sheet1.xml" -> "xl/worksheets/sheet1.xml"; "/xl/.." is absolute.
std::string resolve(const std::string& fromPart, std::string target) {
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    std::string dir = fromPart.substr(0, fromPart.rfind('/') + 1);
    while (target.rfind("../", 0) == 0) {
        target.erase(0, 3);
        if (!dir.empty())
            dir.erase(dir.rfind('/', dir.size() - 2) == std::string::npos ? 0 : dir.rfind('/', dir.size() - 2) + 1);
    }
    return dir + target;
}

std::string relsOf(const std::string& partName) {
    const size_t slash = partName.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : partName.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? partName : partName.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

const char* idAttribute(const pugi::xml_node& sheet) {
    for (const pugi::xml_attribute a : sheet.attributes())
        if (localName(a.name()) == "id" && std::string_view(a.name()).find(':') != std::string_view::npos)
            return a.value();
    return "";
}

} // namespace

XlsxWorkbook::XlsxWorkbook() = default;
XlsxWorkbook::~XlsxWorkbook() = default;

XlsxWorkbook::Part* XlsxWorkbook::part(const std::string& name) {
    for (Part& p : m_parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

bool XlsxWorkbook::open(const QString& path, QString& error) {
    m_parts.clear();
    m_sheets.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return open(file.readAll(), error);
}

bool XlsxWorkbook::open(const QByteArray& bytes, QString& error) {
    m_parts.clear();
    m_sheets.clear();
    zip_t* zip = ZipBuffer::open(bytes, error);
    if (!zip)
        return false;
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count && error.isEmpty(); ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0) {
            error = ZipErrorText::text(zip_error_code_zip(zip_get_error(zip)));
            break;
        }
        total += qint64(st.size);
        if (total > kMaxUnpacked) {
            error = QStringLiteral("fisierul este prea mare pentru un model");
            break;
        }
        Part p{st.name, QByteArray()};
        if (endsWith(p.name, "/"))
            continue;
        p.data.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, p.data.data(), st.size) != zip_int64_t(st.size)) {
            error = ZipErrorText::text(f ? zip_error_code_zip(zip_file_get_error(f))
                                         : zip_error_code_zip(zip_get_error(zip)));
            if (f)
                zip_fclose(f);
            break;
        }
        zip_fclose(f);
        m_parts.push_back(std::move(p));
    }
    zip_discard(zip);
    if (!error.isEmpty())
        return false;

    // The package's relationships name the workbook part; the workbook's name its sheets.
    m_workbookPart = "xl/workbook.xml";
    if (Part* rels = part("_rels/.rels")) {
        pugi::xml_document doc;
        doc.load_buffer(rels->data.constData(), size_t(rels->data.size()));
        for (const pugi::xml_node r : doc.document_element().children())
            if (endsWith(r.attribute("Type").value(), "/officeDocument"))
                m_workbookPart = resolve("", r.attribute("Target").value());
    }
    Part* wb = part(m_workbookPart);
    if (!wb) {
        error = QStringLiteral("fisierul nu este un registru de calcul .xlsx");
        return false;
    }
    const auto parsed = m_workbook.load_buffer(wb->data.constData(), size_t(wb->data.size()),
                                               pugi::parse_default | pugi::parse_declaration);
    if (!parsed) {
        error = QStringLiteral("XML: ") + QString::fromUtf8(parsed.description());
        return false;
    }
    std::vector<std::pair<std::string, std::string>> targets; // id -> part
    m_stringsPart.clear();
    m_calcChainPart.clear();
    std::string stylesPart;
    if (Part* rels = part(relsOf(m_workbookPart))) {
        pugi::xml_document doc;
        doc.load_buffer(rels->data.constData(), size_t(rels->data.size()));
        for (const pugi::xml_node r : doc.document_element().children()) {
            const std::string target = resolve(m_workbookPart, r.attribute("Target").value());
            const std::string_view type = r.attribute("Type").value();
            targets.emplace_back(r.attribute("Id").value(), target);
            if (endsWith(type, "/sharedStrings"))
                m_stringsPart = target;
            else if (endsWith(type, "/calcChain"))
                m_calcChainPart = target;
            else if (endsWith(type, "/styles"))
                stylesPart = target;
        }
    }
    for (const pugi::xml_node s : child(m_workbook.document_element(), "sheets").children()) {
        SheetEntry e;
        e.name = QString::fromUtf8(s.attribute("name").value());
        const std::string id = idAttribute(s);
        for (const auto& [rid, target] : targets)
            if (rid == id)
                e.part = target;
        m_sheets.push_back(std::move(e));
    }
    if (m_sheets.empty()) {
        error = QStringLiteral("registrul nu are nicio foaie");
        return false;
    }
    const Part* styles = stylesPart.empty() ? nullptr : part(stylesPart);
    m_styles = styles ? CellStyles::parse(styles->data) : CellStyles();
    const Part* strings = m_stringsPart.empty() ? nullptr : part(m_stringsPart);
    if (!m_stringsPart.empty() && !strings) {
        // The cells' texts are numbers into that part: without it they cannot be read.
        error = QStringLiteral("lipseste partea cu textele celulelor (%1)").arg(QString::fromStdString(m_stringsPart));
        return false;
    }
    if (!m_strings.load(strings ? strings->data : QByteArray(), error)) {
        error = QStringLiteral("textele celulelor nu pot fi citite: ") + error;
        return false;
    }
    return true;
}

XlsxSheet* XlsxWorkbook::sheet(int index, QString& error) {
    if (index < 0 || index >= int(m_sheets.size()))
        return nullptr;
    SheetEntry& e = m_sheets[size_t(index)];
    if (!e.loaded) {
        Part* p = part(e.part);
        if (!p) {
            error = QStringLiteral("lipseste foaia ") + e.name;
            return nullptr;
        }
        auto s = std::make_unique<XlsxSheet>();
        if (!s->load(p->data, e.name, error))
            return nullptr;
        e.loaded = std::move(s);
    }
    return e.loaded.get();
}

void XlsxWorkbook::followSheet(const std::string& sheetName, const RefShift& shift) {
    for (const SheetEntry& e : m_sheets)
        if (e.name.toStdString() == sheetName)
            followParts(e.part, shift);
    const pugi::xml_node names = child(m_workbook.document_element(), "definedNames");
    for (pugi::xml_node n : names.children()) {
        const std::string moved = shiftFormula(n.text().get(), shift, sheetName, false);
        n.text().set(moved.c_str());
    }
    const QByteArray name = QByteArray::fromStdString(sheetName);
    for (int i = 0; i < int(m_sheets.size()); ++i) {
        SheetEntry& e = m_sheets[size_t(i)];
        if (e.name.toStdString() == sheetName)
            continue;
        // Only a sheet whose text names the moved sheet can refer to it.
        const Part* p = part(e.part);
        if (!e.loaded && (!p || !p->data.contains(name)))
            continue;
        QString error;
        if (XlsxSheet* other = sheet(i, error))
            other->shiftReferencesTo(sheetName, shift);
    }
}

std::vector<std::string> XlsxWorkbook::relatedParts(const std::string& sheetPart, std::string_view type) {
    std::vector<std::string> out;
    const Part* rels = part(relsOf(sheetPart));
    if (!rels)
        return out;
    pugi::xml_document doc;
    doc.load_buffer(rels->data.constData(), size_t(rels->data.size()));
    const std::string tail = "/" + std::string(type);
    for (const pugi::xml_node r : doc.document_element().children())
        if (endsWith(r.attribute("Type").value(), tail) &&
            std::string_view(r.attribute("TargetMode").value()) != "External")
            out.push_back(resolve(sheetPart, r.attribute("Target").value()));
    return out;
}

namespace {

// A drawing's or a note shape's row or column, counted from 0; a row that is gone keeps
// its place (what was below it now stands there).
int shiftedFromZero(int index, const RefShift& shift) {
    const int moved = shift.single(index + 1);
    return moved == 0 ? index : moved - 1;
}

bool loadPart(pugi::xml_document& doc, const QByteArray& data) {
    return bool(doc.load_buffer(data.constData(), size_t(data.size()), pugi::parse_default | pugi::parse_declaration));
}

} // namespace

void XlsxWorkbook::followParts(const std::string& sheetPart, const RefShift& shift) {
    const bool rows = shift.axis == RefShift::Axis::Rows;
    // Tables: their area grows with the record rows like any range, and moves when below.
    for (const std::string& name : relatedParts(sheetPart, "table")) {
        Part* p = part(name);
        pugi::xml_document doc;
        if (!p || !loadPart(doc, p->data))
            continue;
        struct Walker : pugi::xml_tree_walker {
            std::vector<pugi::xml_node> nodes;
            bool for_each(pugi::xml_node& n) override {
                if (n.type() == pugi::node_element && n.attribute("ref"))
                    nodes.push_back(n);
                return true;
            }
        } walker;
        doc.traverse(walker);
        for (pugi::xml_node n : walker.nodes) {
            const std::string moved = shiftArea(n.attribute("ref").value(), shift);
            if (!moved.empty())
                n.attribute("ref").set_value(moved.c_str());
        }
        p->data = serialize(doc);
    }
    // Pictures and charts: the cells their corners are anchored to.
    for (const std::string& name : relatedParts(sheetPart, "drawing")) {
        Part* p = part(name);
        pugi::xml_document doc;
        if (!p || !loadPart(doc, p->data))
            continue;
        for (pugi::xml_node anchor : doc.document_element().children())
            for (pugi::xml_node corner : anchor.children()) {
                const std::string_view local = localName(corner.name());
                if (local != "from" && local != "to")
                    continue;
                if (pugi::xml_node at = child(corner, rows ? "row" : "col"))
                    at.text().set(shiftedFromZero(at.text().as_int(), shift));
            }
        p->data = serialize(doc);
    }
    // Notes: the cell each belongs to; a note whose cell is gone goes with it.
    std::set<std::pair<int, int>> goneNotes; // (row, column), from 0
    for (const std::string& name : relatedParts(sheetPart, "comments")) {
        Part* p = part(name);
        pugi::xml_document doc;
        if (!p || !loadPart(doc, p->data))
            continue;
        pugi::xml_node list = child(doc.document_element(), "commentList");
        for (pugi::xml_node c = list.first_child(); c;) {
            const pugi::xml_node next = c.next_sibling();
            const std::string ref = c.attribute("ref").value();
            const std::string moved = shiftArea(ref, shift);
            if (moved.empty()) {
                int column = 0, row = 0;
                if (CellRef::parse(QByteArrayView(ref), column, row))
                    goneNotes.insert({row - 1, column - 1});
                list.remove_child(c);
            } else {
                c.attribute("ref").set_value(moved.c_str());
            }
            c = next;
        }
        p->data = serialize(doc);
    }
    // The notes' shapes (VML, not always well-formed XML): each names its cell by row and
    // column and is anchored by "column, offset, row, offset, column, offset, row, offset".
    for (const std::string& name : relatedParts(sheetPart, "vmlDrawing")) {
        Part* p = part(name);
        if (!p)
            continue;
        QString text = QString::fromUtf8(p->data);
        static const QRegularExpression shapeRe(QStringLiteral("<v:shape\\b.*?</v:shape>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression rowRe(QStringLiteral("<x:Row>\\s*(\\d+)\\s*</x:Row>"));
        static const QRegularExpression columnRe(QStringLiteral("<x:Column>\\s*(\\d+)\\s*</x:Column>"));
        static const QRegularExpression anchorRe(QStringLiteral("<x:Anchor>([^<]*)</x:Anchor>"));
        QString out;
        qsizetype from = 0;
        for (auto it = shapeRe.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(text).sliced(from, m.capturedStart() - from);
            from = m.capturedEnd();
            QString shape = m.captured();
            const QRegularExpressionMatch r = rowRe.match(shape);
            const QRegularExpressionMatch c = columnRe.match(shape);
            const int row = r.hasMatch() ? r.captured(1).toInt() : -1;
            const int column = c.hasMatch() ? c.captured(1).toInt() : -1;
            if (goneNotes.count({row, column}))
                continue;
            const QRegularExpressionMatch own = rows ? r : c;
            if (own.hasMatch())
                shape.replace(own.capturedStart(1), own.capturedLength(1),
                              QString::number(shiftedFromZero(own.captured(1).toInt(), shift)));
            const QRegularExpressionMatch a = anchorRe.match(shape);
            if (a.hasMatch()) {
                QStringList parts = a.captured(1).split(',');
                if (parts.size() == 8) {
                    // The anchor's row (or column) places; a named array, since an initializer list
                    // chosen by ?: would not outlive the loop's first line.
                    const std::array<int, 2> places = rows ? std::array<int, 2>{2, 6} : std::array<int, 2>{0, 4};
                    for (const int i : places)
                        parts[i] = QStringLiteral(" %1").arg(shiftedFromZero(parts[i].trimmed().toInt(), shift));
                    shape.replace(a.capturedStart(1), a.capturedLength(1), parts.join(',').trimmed());
                }
            }
            out += shape;
        }
        out += QStringView(text).sliced(from);
        p->data = out.toUtf8();
    }
}

bool XlsxWorkbook::refersToRowAlone(const std::string& sheetName, int row) {
    const RefShift gone = RefShift::fillOutside(row, 0);
    for (const pugi::xml_node n : child(m_workbook.document_element(), "definedNames").children())
        if (formulaLosesRow(n.text().get(), gone, sheetName, false))
            return true;
    const QByteArray name = QByteArray::fromStdString(sheetName);
    for (int i = 0; i < int(m_sheets.size()); ++i) {
        SheetEntry& e = m_sheets[size_t(i)];
        const bool own = e.name.toStdString() == sheetName;
        const Part* p = part(e.part);
        if (!own && !e.loaded && (!p || !p->data.contains(name)))
            continue;
        QString error;
        XlsxSheet* s = sheet(i, error);
        if (s && s->refersToRowAlone(row, sheetName, own))
            return true;
        if (!own)
            continue;
        // A table needs its head row and at least one row of data.
        for (const std::string& t : relatedParts(e.part, "table")) {
            const Part* tp = part(t);
            pugi::xml_document doc;
            if (!tp || !loadPart(doc, tp->data))
                continue;
            const std::string_view ref = doc.document_element().attribute("ref").value();
            const size_t colon = ref.find(':');
            int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
            if (colon != std::string_view::npos && CellRef::parse(QByteArrayView(ref.substr(0, colon)), c1, r1) &&
                CellRef::parse(QByteArrayView(ref.substr(colon + 1)), c2, r2) && r2 == row && r1 >= row - 1)
                return true;
        }
    }
    return false;
}

QByteArray XlsxWorkbook::packed(QString& error, bool compress) const {
    XlsxPack::Parts parts;
    parts.reserve(m_parts.size());
    for (const Part& p : m_parts)
        parts.emplace_back(p.name, p.data);
    return XlsxPack::pack(parts, error, compress);
}

bool XlsxWorkbook::save(const QString& path, QString& error) {
    const QByteArray bytes = saved(error);
    if (bytes.isEmpty())
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

QByteArray XlsxWorkbook::saved(QString& error, bool compress) {
    for (SheetEntry& e : m_sheets)
        if (e.loaded)
            if (Part* p = part(e.part))
                p->data = e.loaded->save();
    if (m_strings.changed()) {
        if (m_stringsPart.empty()) {
            // A workbook without shared texts gets the part, its relationship and its type.
            m_stringsPart = resolve(m_workbookPart, "sharedStrings.xml");
            m_parts.push_back({m_stringsPart, {}});
            if (Part* rels = part(relsOf(m_workbookPart))) {
                pugi::xml_document doc;
                doc.load_buffer(rels->data.constData(), size_t(rels->data.size()),
                                pugi::parse_default | pugi::parse_declaration);
                pugi::xml_node r = doc.document_element().append_child("Relationship");
                r.append_attribute("Id").set_value("rIdVelmoraSst");
                r.append_attribute("Type").set_value(
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings");
                r.append_attribute("Target").set_value("sharedStrings.xml");
                rels->data = serialize(doc);
            }
            if (Part* types = part("[Content_Types].xml")) {
                pugi::xml_document doc;
                doc.load_buffer(types->data.constData(), size_t(types->data.size()),
                                pugi::parse_default | pugi::parse_declaration);
                pugi::xml_node o = doc.document_element().append_child("Override");
                o.append_attribute("PartName").set_value(("/" + m_stringsPart).c_str());
                o.append_attribute("ContentType")
                    .set_value("application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
                types->data = serialize(doc);
            }
        }
        part(m_stringsPart)->data = m_strings.save();
    }
    // The stored calculation order no longer matches moved formulas: drop it and have the
    // spreadsheet program compute everything when it opens the file.
    if (!m_calcChainPart.empty()) {
        std::erase_if(m_parts, [&](const Part& p) { return p.name == m_calcChainPart; });
        if (Part* rels = part(relsOf(m_workbookPart))) {
            pugi::xml_document doc;
            doc.load_buffer(rels->data.constData(), size_t(rels->data.size()),
                            pugi::parse_default | pugi::parse_declaration);
            for (pugi::xml_node r = doc.document_element().first_child(); r;) {
                const pugi::xml_node next = r.next_sibling();
                if (endsWith(r.attribute("Type").value(), "/calcChain"))
                    doc.document_element().remove_child(r);
                r = next;
            }
            rels->data = serialize(doc);
        }
        if (Part* types = part("[Content_Types].xml")) {
            pugi::xml_document doc;
            doc.load_buffer(types->data.constData(), size_t(types->data.size()),
                            pugi::parse_default | pugi::parse_declaration);
            for (pugi::xml_node o = doc.document_element().first_child(); o;) {
                const pugi::xml_node next = o.next_sibling();
                if (std::string_view(o.attribute("PartName").value()) == "/" + m_calcChainPart)
                    doc.document_element().remove_child(o);
                o = next;
            }
            types->data = serialize(doc);
        }
        m_calcChainPart.clear();
    }
    pugi::xml_node root = m_workbook.document_element();
    pugi::xml_node calc = child(root, "calcPr");
    if (!calc) {
        // calcPr comes after the defined names and before anything else that may follow.
        std::string prefix(root.name());
        prefix.resize(prefix.size() - localName(root.name()).size());
        pugi::xml_node after = child(root, "definedNames");
        if (!after)
            after = child(root, "sheets");
        calc = root.insert_child_after((prefix + "calcPr").c_str(), after);
    }
    (calc.attribute("fullCalcOnLoad") ? calc.attribute("fullCalcOnLoad") : calc.append_attribute("fullCalcOnLoad"))
        .set_value("1");
    part(m_workbookPart)->data = serialize(m_workbook);

    const QByteArray bytes = packed(error, compress);
    if (bytes.isEmpty() && error.isEmpty())
        error = QStringLiteral("arhiva zip nu a putut fi scrisa");
    return bytes;
}
