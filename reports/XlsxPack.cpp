#include "reports/XlsxPack.h"

#include "reports/ZipErrorText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <zip.h>

QByteArray XlsxPack::pack(const Parts& parts, QString& error, bool compress) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_t* zip = target ? zip_open_from_source(target, ZIP_TRUNCATE, &zerr) : nullptr;
    if (!zip) {
        error = ZipErrorText::text(zip_error_code_zip(&zerr));
        zip_error_fini(&zerr);
        if (target)
            zip_source_free(target);
        return {};
    }
    zip_error_fini(&zerr);
    zip_source_keep(target);
    for (const auto& [name, data] : parts) {
        zip_source_t* s = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = s ? zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            error = ZipErrorText::text(zip_error_code_zip(zip_get_error(zip)));
            zip_discard(zip);
            zip_source_free(target);
            return {};
        }
        // Large sheets are compressed fast: a list is written once and read once.
        if (compress)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, data.size() > (4 << 20) ? 1 : 6);
        else
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        zip_file_set_mtime(zip, zip_uint64_t(index), 315619200, 0); // 2 January 1980
    }
    if (zip_close(zip) != 0) {
        error = ZipErrorText::text(zip_error_code_zip(zip_get_error(zip)));
        zip_discard(zip);
        zip_source_free(target);
        return {};
    }
    QByteArray out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_open(target) == 0) {
        if (zip_source_stat(target, &st) == 0) {
            out.resize(qsizetype(st.size));
            if (zip_source_read(target, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    if (out.isEmpty())
        error = QStringLiteral("arhiva zip nu a putut fi scrisa");
    return out;
}

bool XlsxPack::readFolder(const QString& folder, Parts& parts, QString& error) {
    parts.clear();
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext())
        names << root.relativeFilePath(it.next());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const bool ta = a == QLatin1String("[Content_Types].xml"), tb = b == QLatin1String("[Content_Types].xml");
        return ta != tb ? ta : a < b;
    });
    for (const QString& name : names) {
        QFile f(root.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            error = f.fileName() + QStringLiteral(": ") + f.errorString();
            return false;
        }
        parts.emplace_back(name.toStdString(), f.readAll());
    }
    if (parts.empty()) {
        error = folder + QStringLiteral(": nu are fisiere");
        return false;
    }
    return true;
}
