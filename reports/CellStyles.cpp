#include "reports/CellStyles.h"

#include "reports/XmlNames.h"

#include <pugixml.hpp>

CellStyles CellStyles::parse(const QByteArray& stylesXml) {
    using XmlNames::child;
    using XmlNames::localName;
    CellStyles out;
    pugi::xml_document doc;
    if (!doc.load_buffer(stylesXml.constData(), size_t(stylesXml.size())))
        return out;
    const pugi::xml_node root = doc.document_element();
    std::vector<double> fontSizes;
    for (const pugi::xml_node f : child(root, "fonts").children())
        if (localName(f.name()) == "font")
            fontSizes.push_back(child(f, "sz").attribute("val").as_double(10));
    for (const pugi::xml_node xf : child(root, "cellXfs").children()) {
        if (localName(xf.name()) != "xf")
            continue;
        Style s;
        s.wrap = child(xf, "alignment").attribute("wrapText").as_bool();
        const int font = xf.attribute("fontId").as_int();
        if (font >= 0 && font < int(fontSizes.size()) && fontSizes[size_t(font)] > 0)
            s.fontSize = fontSizes[size_t(font)];
        out.styles.push_back(s);
    }
    return out;
}
