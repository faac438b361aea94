#include "reports/XlsxPack.h"

#include "reports/ParallelDeflate.h"
#include "reports/ZipErrorText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <zip.h>

namespace {

// Parts above this size (a list's sheet and its texts) are compressed on every core, fast: a list
// is written once and read once.
constexpr qsizetype kLargePart = 256 << 10;

// A part compressed beforehand, handed to the zip as deflate data with its size and CRC, so the
// zip copies it as it is.
struct Precompressed {
    ParallelDeflate deflated;
    zip_uint64_t at = 0;
    zip_error_t error;
};

zip_int64_t precompressedSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* p = static_cast<Precompressed*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        p->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t left = zip_uint64_t(p->deflated.raw.size()) - p->at;
        const zip_uint64_t n = std::min(length, left);
        std::copy_n(p->deflated.raw.constData() + p->at, n, static_cast<char*>(data));
        p->at += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &p->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        st->size = zip_uint64_t(p->deflated.size);
        st->comp_size = zip_uint64_t(p->deflated.raw.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = p->deflated.crc;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&p->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&p->error);
        delete p;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&p->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The part as a zip source: a large one compressed beforehand, the others as they are.
zip_source_t* sourceOf(zip_t* zip, const QByteArray& data, bool precompress) {
    if (!precompress)
        return zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
    auto* p = new Precompressed{ParallelDeflate::of(data, 1), 0, {}};
    zip_error_init(&p->error);
    zip_source_t* s = p->deflated.ok ? zip_source_function(zip, precompressedSource, p) : nullptr;
    if (!s) {
        zip_error_fini(&p->error);
        delete p;
    }
    return s;
}

} // namespace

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
        const bool large = compress && data.size() > kLargePart;
        zip_source_t* s = sourceOf(zip, data, large);
        const zip_int64_t index = s ? zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            error = ZipErrorText::text(zip_error_code_zip(zip_get_error(zip)));
            zip_discard(zip);
            zip_source_free(target);
            return {};
        }
        if (large)
            ; // already deflated
        else if (compress)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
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
