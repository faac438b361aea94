#pragma once

#include "reports/XlsxPack.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

// The spreadsheet fuzzers' input comes in one of two shapes, chosen by its first byte. 'Z': the
// rest is an .xlsx file as it is. Anything else: the rest is the XML of a few parts, separated by
// NUL bytes, packed into a valid package, so the fuzzer works on the XML rather than on the zip's
// checksums.
namespace PackedInput {

// A relationships part holding `relationships`, made by relationship().
inline QByteArray relationships(std::initializer_list<QByteArray> relationships) {
    QByteArray xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)");
    for (const QByteArray& r : relationships)
        xml += r;
    return xml + "</Relationships>";
}

// `type` is the last word of the officeDocument relationship type: "worksheet", "sharedStrings"...
inline QByteArray relationship(const char* id, const char* type, const char* target) {
    return QByteArray("<Relationship Id=\"") + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type + "\" Target=\"" +
           target + "\"/>";
}

// The file the input stands for; nothing for an empty input. `layOut` names the XML parts, as
// XlsxPack::Parts, from the list of them.
template <typename LayOut> std::optional<QByteArray> file(const uint8_t* data, size_t size, LayOut&& layOut) {
    if (size < 1)
        return std::nullopt;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    if (data[0] == 'Z')
        return rest;
    const XlsxPack::Parts parts = layOut(rest.split('\0'));
    QString error;
    return XlsxPack::pack(parts, error, false);
}

} // namespace PackedInput
