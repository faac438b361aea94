#include "reports/ZipBuffer.h"

#include "reports/ZipErrorText.h"

zip_t* ZipBuffer::open(const QByteArray& bytes, QString& error) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerr);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &zerr) : nullptr;
    if (!zip) {
        error = ZipErrorText::text(zip_error_code_zip(&zerr));
        // The archive owns its source once open; a source it refused is still ours.
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&zerr);
    return zip;
}
