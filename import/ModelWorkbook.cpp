#include "import/ModelWorkbook.h"

#include "import/ModelLayout.h"
#include "reports/TemplateBook.h"

#include <QSaveFile>

namespace {

using S = TemplateBook::Style;

S styleOf(ModelKind kind) {
    switch (kind) {
    case ModelKind::Number:
        return S::Hectares;
    case ModelKind::RequiredNumber:
    case ModelKind::RegisterType:
    case ModelKind::Year:
        return S::Whole;
    default:
        return S::Label;
    }
}

void addSheet(TemplateBook& book, const ModelSheet& m) {
    TemplateBook::Sheet& s = book.addSheet(m.name);
    bool grouped = false;
    for (const ModelColumn& c : m.columns)
        grouped = grouped || !c.group.isEmpty();
    for (int i = 0; i < m.columns.size(); ++i) {
        const ModelColumn& c = m.columns.at(i);
        const int column = i + 1;
        s.column(column, std::max<double>(10, std::min<qsizetype>(c.title().size() + 2, 24)));
        if (c.group.isEmpty()) {
            s.text(1, column, c.header, S::Header);
            if (grouped)
                s.blank(2, column, S::Header);
            continue;
        }
        // A group's title stands once over its columns.
        const bool first = i == 0 || m.columns.at(i - 1).group != c.group;
        if (first) {
            int last = i;
            while (last + 1 < m.columns.size() && m.columns.at(last + 1).group == c.group)
                ++last;
            s.text(1, column, c.group, S::Header);
            for (int j = i + 1; j <= last; ++j)
                s.blank(1, j + 1, S::Header);
            if (last > i)
                s.merge(1, column, last + 1);
        }
        s.text(2, column, c.header, S::Header);
    }
    // One empty row, formatted for typing.
    for (int i = 0; i < m.columns.size(); ++i)
        s.blank(m.firstDataRow, i + 1, styleOf(m.columns.at(i).kind));
    s.freezeRows(m.firstDataRow - 1);
    s.repeatRows(1, m.firstDataRow - 1);
    s.landscape = true;
}

QByteArray escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// The workbook's description carries the instructions: a sheet more would break the count the
// import checks.
void addInstructions(XlsxPack::Parts& parts) {
    const QByteArray core =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<cp:coreProperties "
                   "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                   "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                   "<dc:title>Model Registru Agricol</dc:title><dc:subject>Instructiuni</dc:subject>"
                   "<dc:description>") +
        escaped(ModelWorkbook::Instructions) + "</dc:description></cp:coreProperties>\n";
    for (auto& [name, data] : parts) {
        if (name == "[Content_Types].xml")
            data.replace("</Types>", "<Override PartName=\"/docProps/core.xml\" "
                                     "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>\n"
                                     "</Types>");
        else if (name == "_rels/.rels")
            data.replace("</Relationships>",
                         "<Relationship Id=\"rIdCore\" "
                         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                         "core-properties\" Target=\"docProps/core.xml\"/>\n</Relationships>");
    }
    parts.emplace(parts.begin() + 3, "docProps/core.xml", core);
}

} // namespace

const QString ModelWorkbook::FileName = QStringLiteral("Model2010.xlsx");

const QString ModelWorkbook::Instructions = QStringLiteral(
    "Instructiuni: completati foile VOLUME, IDENTIFICARE, CAP1, CAP2A si CAP11 incepand cu primul rand gol de sub "
    "capul de tabel; nu adaugati, nu stergeti si nu mutati foi (modelul are 23 de foi). Localitatea se scrie cu "
    "majuscule, la fel in toate foile. TIP este 1, 2, 3 sau 4. Suprafetele din CAP2A sunt in hectare, cu punct "
    "zecimal; Totalul fiecarui rand este Localitate + Alte loc. Suprafetele din CAP11 sunt in metri patrati; codul "
    "materialului este intre 0 si 5. Datele se scriu zz.ll.aaaa. Anul este unul din anii registrului (2010-2014).");

QByteArray ModelWorkbook::bytes(QString& error) {
    TemplateBook book;
    for (const ModelSheet& m : ModelLayout::sheets())
        addSheet(book, m);
    XlsxPack::Parts parts = book.parts();
    addInstructions(parts);
    return XlsxPack::pack(parts, error);
}

bool ModelWorkbook::write(const QString& path, QString& error) {
    const QByteArray data = bytes(error);
    if (data.isEmpty())
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}
