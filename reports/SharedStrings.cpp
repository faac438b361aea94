#include "reports/SharedStrings.h"

#include "reports/XmlNames.h"
#include "reports/XmlText.h"

#include <pugixml.hpp>

namespace {

using XmlNames::localName;

struct ByteWriter : pugi::xml_writer {
    QByteArray& out;
    explicit ByteWriter(QByteArray& o) : out(o) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), qsizetype(size)); }
};

// The visible text of an <si> or <is>: its own <t> or the <t> of each run; phonetic hints left out.
QString itemText(const pugi::xml_node& item) {
    QString text;
    for (const pugi::xml_node child : item.children()) {
        const auto name = localName(child.name());
        if (name == "t")
            text += QString::fromUtf8(child.text().get());
        else if (name == "r")
            for (const pugi::xml_node t : child.children())
                if (localName(t.name()) == "t")
                    text += QString::fromUtf8(t.text().get());
    }
    return XmlText::unescapeOoxml(text);
}

} // namespace

bool SharedStrings::load(const QByteArray& xml, QString& error) {
    m_texts.clear();
    m_items.clear();
    m_index.clear();
    m_added = 0;
    m_prefix.clear();
    m_rootOpen = QByteArrayLiteral("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");
    if (xml.isEmpty())
        return true;
    pugi::xml_document doc;
    const auto result =
        doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        error = QString::fromUtf8(result.description());
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    m_rootOpen = '<' + QByteArray(root.name());
    m_prefix = QByteArray(root.name()).chopped(qsizetype(localName(root.name()).size()));
    m_itemOpen.clear(); // made again with this prefix at the next added text
    for (const pugi::xml_attribute a : root.attributes()) {
        const std::string_view n = a.name();
        if (n == "count" || n == "uniqueCount")
            continue;
        m_rootOpen += ' ' + QByteArray(a.name()) + "=\"" + XmlText::escaped(QString::fromUtf8(a.value())) + '"';
    }
    for (const pugi::xml_node si : root.children()) {
        if (localName(si.name()) != "si")
            continue;
        QByteArray raw;
        ByteWriter w(raw);
        si.print(w, "", pugi::format_raw);
        const QString text = itemText(si);
        bool plain = true;
        for (const pugi::xml_node child : si.children())
            if (localName(child.name()) == "r")
                plain = false;
        if (plain && !m_index.contains(text))
            m_index.insert(text, int(m_texts.size()));
        m_texts.push_back(text);
        m_items.push_back(raw);
    }
    return true;
}

QString SharedStrings::text(int index) const {
    return index >= 0 && index < int(m_texts.size()) ? m_texts[size_t(index)] : QString();
}

int SharedStrings::add(const QString& text) {
    const auto found = m_index.constFind(text);
    if (found != m_index.constEnd())
        return *found;
    if (m_itemOpen.isEmpty()) {
        m_itemOpen = '<' + m_prefix + "si><" + m_prefix + 't';
        m_itemClose = "</" + m_prefix + "t></" + m_prefix + "si>";
    }
    const int index = int(m_texts.size());
    QByteArray raw;
    raw.reserve(m_itemOpen.size() + 24 + text.size() * 2 + m_itemClose.size());
    raw += m_itemOpen;
    raw += XmlText::needsPreserve(text) ? QByteArrayView(" xml:space=\"preserve\">") : QByteArrayView(">");
    XmlText::appendEscaped(raw, text);
    raw += m_itemClose;
    m_texts.push_back(text);
    m_items.push_back(std::move(raw));
    m_index.insert(text, index);
    ++m_added;
    return index;
}

QByteArray SharedStrings::save() const {
    QByteArray out = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    qsizetype total = out.size() + m_rootOpen.size() + 64;
    for (const QByteArray& item : m_items)
        total += item.size();
    out.reserve(total);
    out += m_rootOpen;
    out += " uniqueCount=\"" + QByteArray::number(qsizetype(m_items.size())) + "\">";
    for (const QByteArray& item : m_items)
        out += item;
    // The closing tag carries the same prefix as the opening one.
    const qsizetype space = m_rootOpen.indexOf(' ');
    out += "</" + m_rootOpen.mid(1, space < 0 ? -1 : space - 1) + '>';
    return out;
}
