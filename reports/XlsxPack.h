#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <utility>
#include <vector>

// Packs the parts of an Office document into a zip, in the given order and with a fixed
// date, so the same parts always give the same bytes. Empty (with the reason) on failure.
namespace XlsxPack {
using Parts = std::vector<std::pair<std::string, QByteArray>>;
// Without `compress` the parts are stored as they are (quick, for checks that write many).
QByteArray pack(const Parts& parts, QString& error, bool compress = true);
// Every file under a folder, "[Content_Types].xml" first and the rest sorted by path.
bool readFolder(const QString& folder, Parts& parts, QString& error);
} // namespace XlsxPack
