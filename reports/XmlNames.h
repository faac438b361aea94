#pragma once

#include <pugixml.hpp>
#include <string_view>

// Elements of the workbook's parts by their local name, whatever namespace prefix a writer used.
namespace XmlNames {

inline std::string_view localName(const char* name) {
    std::string_view n(name);
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

inline pugi::xml_node child(pugi::xml_node parent, std::string_view local) {
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && localName(c.name()) == local)
            return c;
    return {};
}

} // namespace XmlNames
