#include "import/XlsxReader.h"

#include "reports/ZipBuffer.h"
#include "reports/ZipErrorText.h"

#include <QFile>
#include <algorithm>
#include <pugixml.hpp>
#include <zip.h>

namespace {

// A part larger than this is refused rather than read: no sheet of the model comes near it.
constexpr qint64 kMaxPart = qint64(512) * 1024 * 1024;
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

const QString kNotXlsx = QStringLiteral("fisierul nu este un registru de calcul .xlsx");

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A relationship's target, relative to the folder of the part that names it, as a zip entry name.
std::string resolve(const std::string& fromFolder, std::string target) {
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    std::string path = fromFolder + target;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string piece = path.substr(start, slash - start);
        if (piece == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// Excel writes characters XML cannot carry as _xHHHH_.
QString unescaped(const char* text) {
    QString s = QString::fromUtf8(text);
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('_') && i + 6 < s.size() && s.at(i + 1) == QLatin1Char('x') &&
            s.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s.at(i);
    }
    return out;
}

// The text of a shared or inline string: its runs' texts, without the phonetic hints.
QString runText(const pugi::xml_node& si) {
    std::string text;
    for (const pugi::xml_node n : si.children()) {
        if (std::string_view(n.name()) == "t")
            text += n.child_value();
        else if (std::string_view(n.name()) == "r")
            text += n.child_value("t");
    }
    return unescaped(text.c_str());
}

// "AB12" -> column 28 (and row 12); 0 when the reference is not one.
int columnOf(const char* ref, int* row = nullptr) {
    int column = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        column = column * 26 + (*p - 'A' + 1);
        if (column > kMaxColumn)
            return 0;
    }
    if (row) {
        int r = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            r = r * 10 + (*p - '0');
            if (r > kMaxRow)
                return 0;
        }
        *row = r;
    }
    return column;
}

// A whole number of at most `most`; -1 for anything else.
int wholeNumber(const char* text, int most) {
    long long n = 0;
    if (!*text)
        return -1;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return -1;
        n = n * 10 + (*p - '0');
        if (n > most)
            return -1;
    }
    return int(n);
}

} // namespace

XlsxReader::XlsxReader() = default;

XlsxReader::~XlsxReader() {
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxReader::open(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return open(file.readAll(), error);
}

bool XlsxReader::open(const QByteArray& bytes, QString& error) {
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_sheets.clear();
    m_strings.clear();
    m_bytes = bytes;
    m_zip = ZipBuffer::open(m_bytes, error);
    return m_zip && load(error);
}

bool XlsxReader::entry(const std::string& name, QByteArray& data, QString& error) const {
    data.clear();
    zip_file_t* f = zip_fopen(m_zip, name.c_str(), 0);
    if (!f) {
        error = kNotXlsx;
        return false;
    }
    // Read as it inflates, so a part that claims a false size costs only what it holds.
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
        if (n < 0) {
            error = ZipErrorText::text(zip_error_code_zip(zip_file_get_error(f)));
            zip_fclose(f);
            return false;
        }
        if (n == 0)
            break;
        if (data.size() + n > kMaxPart) {
            error = QStringLiteral("o foaie a fisierului este prea mare");
            zip_fclose(f);
            return false;
        }
        data.append(chunk, qsizetype(n));
    }
    zip_fclose(f);
    return true;
}

bool XlsxReader::load(QString& error) {
    QByteArray data;
    std::string workbookPart = "xl/workbook.xml";
    if (entry("_rels/.rels", data, error)) {
        pugi::xml_document doc;
        doc.load_buffer(data.constData(), size_t(data.size()));
        for (const pugi::xml_node r : doc.document_element().children())
            if (endsWith(r.attribute("Type").value(), "/officeDocument"))
                workbookPart = resolve("", r.attribute("Target").value());
    }
    error.clear();
    if (!entry(workbookPart, data, error))
        return false;
    pugi::xml_document workbook;
    if (!workbook.load_buffer(data.constData(), size_t(data.size()))) {
        error = kNotXlsx;
        return false;
    }
    const size_t slash = workbookPart.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : workbookPart.substr(0, slash + 1);
    const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";
    std::vector<std::pair<std::string, std::string>> targets; // id, part
    std::string stringsPart;
    if (entry(relsPart, data, error)) {
        pugi::xml_document rels;
        rels.load_buffer(data.constData(), size_t(data.size()));
        for (const pugi::xml_node r : rels.document_element().children()) {
            const std::string part = resolve(folder, r.attribute("Target").value());
            targets.emplace_back(r.attribute("Id").value(), part);
            if (endsWith(r.attribute("Type").value(), "/sharedStrings"))
                stringsPart = part;
        }
    }
    error.clear();
    for (const pugi::xml_node s : workbook.document_element().child("sheets").children("sheet")) {
        const std::string id = s.attribute("r:id").value();
        std::string part;
        for (const auto& [rid, target] : targets)
            if (rid == id)
                part = target;
        m_sheets.push_back({QString::fromUtf8(s.attribute("name").value()), part});
    }
    if (!stringsPart.empty() && entry(stringsPart, data, error)) {
        pugi::xml_document sst;
        sst.load_buffer(data.constData(), size_t(data.size()));
        for (const pugi::xml_node si : sst.document_element().children("si"))
            m_strings.push_back(runText(si));
    }
    error.clear();
    return true;
}

QString XlsxReader::sheetName(int index) const {
    return index >= 0 && index < sheetCount() ? m_sheets[size_t(index)].name : QString();
}

bool XlsxReader::readSheet(int index, int columns, SheetRows& rows, QString& error) {
    rows = SheetRows();
    if (index < 0 || index >= sheetCount()) {
        error = QStringLiteral("foaia %1 lipseste").arg(index + 1);
        return false;
    }
    rows.name = m_sheets[size_t(index)].name;
    QByteArray data;
    if (!entry(m_sheets[size_t(index)].part, data, error))
        return false;
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(data.data(), size_t(data.size()))) {
        error = QStringLiteral("foaia %1 nu poate fi citita").arg(rows.name);
        return false;
    }
    int lastNumber = 0;
    bool ordered = true;
    for (const pugi::xml_node row : doc.document_element().child("sheetData").children("row")) {
        const char* r = row.attribute("r").value();
        const int number = *r ? wholeNumber(r, kMaxRow) : lastNumber + 1;
        if (number <= 0)
            continue;
        ordered = ordered && number > lastNumber;
        lastNumber = number;
        SheetRow out;
        out.number = number;
        int column = 0;
        bool any = false;
        for (const pugi::xml_node c : row.children("c")) {
            const char* ref = c.attribute("r").value();
            column = *ref ? columnOf(ref) : column + 1;
            if (column <= 0 || column > columns)
                continue;
            const std::string_view type = c.attribute("t").value();
            QString text;
            if (type == "inlineStr") {
                text = runText(c.child("is"));
            } else {
                const char* v = c.child_value("v");
                if (type == "s") {
                    const int i = wholeNumber(v, int(m_strings.size()));
                    if (i >= 0 && size_t(i) < m_strings.size())
                        text = m_strings[size_t(i)];
                } else {
                    text = type == "str" ? unescaped(v) : QString::fromUtf8(v);
                }
            }
            if (text.isEmpty())
                continue;
            if (out.cells.isEmpty())
                out.cells.resize(columns);
            out.cells[column - 1] = text;
            any = true;
        }
        if (!any)
            continue;
        rows.lastRow = std::max(rows.lastRow, number);
        rows.rows.push_back(std::move(out));
    }
    if (!ordered)
        std::stable_sort(rows.rows.begin(), rows.rows.end(),
                         [](const SheetRow& a, const SheetRow& b) { return a.number < b.number; });
    return true;
}
