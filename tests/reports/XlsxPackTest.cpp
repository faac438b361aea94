#include "reports/XlsxPack.h"
#include "tests/TestRegistry.h"

#include <QTest>
#include <zip.h>

namespace {

// A sheet-like part larger than a piece of the parallel compression, with runs that compress well
// and a counter that does not, so a piece joined in the wrong place shows.
QByteArray largePart(int rows) {
    QByteArray xml = "<sheetData>";
    for (int r = 1; r <= rows; ++r)
        xml += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" s=\"3\"><v>" +
               QByteArray::number(r * 7919 % 100003) + "</v></c></row>";
    return xml + "</sheetData>";
}

// Every part of the zip, read back through libzip, which checks each part's CRC as it reads.
XlsxPack::Parts unpack(const QByteArray& zipBytes, QString& error) {
    XlsxPack::Parts parts;
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(zipBytes.constData(), zip_uint64_t(zipBytes.size()), 0, &zerr);
    zip_t* zip = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr) : nullptr;
    if (!zip) {
        error = QString::fromUtf8(zip_error_strerror(&zerr));
        if (src)
            zip_source_free(src);
        zip_error_fini(&zerr);
        return {};
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_file_t* f =
            zip_stat_index(zip, zip_uint64_t(i), 0, &st) == 0 ? zip_fopen_index(zip, zip_uint64_t(i), 0) : nullptr;
        QByteArray data(qsizetype(f ? st.size : 0), Qt::Uninitialized);
        const zip_int64_t got = f ? zip_fread(f, data.data(), st.size) : -1;
        // Reading past the end makes libzip compare the CRC.
        char more = 0;
        const zip_int64_t after = f ? zip_fread(f, &more, 1) : -1;
        if (!f || got != zip_int64_t(st.size) || after != 0) {
            error = QStringLiteral("part %1: %2").arg(i).arg(QString::fromUtf8(zip_strerror(zip)));
            if (f)
                zip_fclose(f);
            zip_discard(zip);
            zip_error_fini(&zerr);
            return {};
        }
        zip_fclose(f);
        parts.emplace_back(st.name, data);
    }
    zip_discard(zip);
    zip_error_fini(&zerr);
    return parts;
}

} // namespace

class XlsxPackTest : public QObject {
    Q_OBJECT
private slots:
    // Large parts are compressed in pieces on several cores; read back, every part is the same
    // bytes, and packing again gives the same file.
    void partsComeBackWhole_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("under the large size") << 2000;
        QTest::newRow("several pieces") << 200000;
        QTest::newRow("just over the large size") << 5000;
    }
    void partsComeBackWhole() {
        QFETCH(int, rows);
        const XlsxPack::Parts parts{{"[Content_Types].xml", "<Types/>"},
                                    {"xl/worksheets/sheet1.xml", largePart(rows)},
                                    {"xl/empty.xml", QByteArray()}};
        QString error;
        const QByteArray packed = XlsxPack::pack(parts, error);
        QVERIFY2(!packed.isEmpty(), qPrintable(error));
        const XlsxPack::Parts back = unpack(packed, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(back.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            QCOMPARE(back[i].first, parts[i].first);
            QVERIFY2(back[i].second == parts[i].second, parts[i].first.c_str());
        }
        QVERIFY(packed.size() < parts[1].second.size() / 3 + 1000);
        QCOMPARE(XlsxPack::pack(parts, error), packed);
    }
};

VELMORA_TEST(XlsxPackTest)
#include "XlsxPackTest.moc"
