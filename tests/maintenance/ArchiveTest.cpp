#include "maintenance/Archive.h"
#include "maintenance/ArchiveWriter.h"
#include "store/DbfWriter.h"
#include "store/Schema.h"
#include "tests/FailureOf.h"
#include "tests/TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

using FileMap = QMap<QString, QByteArray>;

QByteArray le32(qint32 value) {
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

// A zlib stream made by zlib's one-shot call, independent of the archive writer.
QByteArray zlibStream(const QByteArray& plain) {
    QByteArray out(static_cast<qsizetype>(compressBound(plain.size())), '\0');
    uLongf outSize = out.size();
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &outSize,
                             reinterpret_cast<const Bytef*>(plain.constData()), plain.size(), Z_BEST_COMPRESSION);
    Q_ASSERT(rc == Z_OK);
    out.truncate(static_cast<qsizetype>(outSize));
    return out;
}

QByteArray entryBytes(const QByteArray& name, qint32 size, const QByteArray& stream) {
    return le32(static_cast<qint32>(name.size())) + name + le32(size) + stream;
}

QByteArray entryBytes(const QByteArray& name, const QByteArray& content) {
    return entryBytes(name, static_cast<qint32>(content.size()), zlibStream(content));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under the folder, by path relative to it.
FileMap filesUnder(const QString& folder) {
    FileMap out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return out;
}

QByteArray pseudoRandom(qsizetype size, quint32 seed) {
    QByteArray out(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32*>(out.data()), size / 4);
    return out;
}

// Text that compresses well but not trivially, so streams span several blocks and chunks.
QByteArray tableLikeText(int rows) {
    QByteArray out;
    for (int i = 0; i < rows; ++i)
        out += "RAND " + QByteArray::number(i) + " POPESCU ION " + QByteArray::number(i * 7919 % 100003) + "\r\n";
    return out;
}

// One entry of an archive as an independent reader sees it: its header, its compressed stream
// (found by inflating until the stream says it ended) and what that inflates to.
struct RawEntry {
    QByteArray name;
    qint32 size = 0;
    QByteArray stream;
    QByteArray content;
};

// Reads every entry with zlib's own inflate, which checks the stream's Adler-32. Fails the test
// unless each entry is exactly one complete zlib stream at the best level, the next entry starting
// right after it and the last one ending the archive.
QList<RawEntry> rawEntries(const QByteArray& archive) {
    QList<RawEntry> entries;
    qsizetype at = 0;
    const auto int32 = [&]() {
        const qint32 v = qFromLittleEndian<qint32>(archive.constData() + at);
        at += 4;
        return v;
    };
    const qint32 count = int32();
    for (qint32 i = 0; i < count; ++i) {
        RawEntry e;
        const qint32 nameLength = int32();
        e.name = archive.mid(at, nameLength);
        at += nameLength;
        e.size = int32();
        z_stream zs{};
        if (inflateInit(&zs) != Z_OK)
            qFatal("inflateInit");
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archive.constData() + at));
        zs.avail_in = static_cast<uInt>(archive.size() - at);
        e.content = QByteArray(e.size + 1, '\0'); // one byte more: a stream that gives more is caught
        zs.next_out = reinterpret_cast<Bytef*>(e.content.data());
        zs.avail_out = static_cast<uInt>(e.content.size());
        const int rc = inflate(&zs, Z_FINISH);
        e.content.truncate(static_cast<qsizetype>(zs.total_out));
        e.stream = archive.mid(at, static_cast<qsizetype>(zs.total_in));
        inflateEnd(&zs);
        if (rc != Z_STREAM_END)
            qWarning("entry %s: inflate ended with %d", e.name.constData(), rc);
        if (rc != Z_STREAM_END || e.content.size() != e.size || !e.stream.startsWith("\x78\xDA"))
            return {};
        at += e.stream.size();
        entries << e;
    }
    if (at != archive.size())
        return {};
    return entries;
}

QByteArray packWith(const ArchiveWriter::Options& options, const QStringList& files, const QByteArray& pushed) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    ArchiveWriter writer(out, options);
    bool ok = writer.begin(static_cast<int>(files.size()) + 1);
    for (const QString& f : files)
        ok = ok && writer.addFile(f);
    // An entry pushed in pieces of every size, as a table exported from the database is.
    ok = ok && writer.addEntry(QStringLiteral("Impins.dbf"), pushed.size(), [&pushed](const ArchiveWriter::Push& push) {
        qsizetype at = 0;
        for (qsizetype piece = 1; at < pushed.size(); piece = (piece * 7 + 3) % 300007) {
            const qsizetype n = qMin(piece + 1, pushed.size() - at);
            if (!push(QByteArrayView(pushed.constData() + at, n)))
                return false;
            at += n;
        }
        return true;
    });
    ok = ok && writer.finish();
    if (!ok)
        qWarning("packing failed: %s", qPrintable(writer.errorString()));
    return ok ? bytes : QByteArray();
}

// A register table as the backup writes it: wide records, mostly zeros and blanks, a few values.
QByteArray dbaseTable(int rows) {
    const Table& layout = Schema::table(QStringLiteral("CAP4A"));
    DbfWriter writer(layout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    // A fixture that cannot be written ends the test run with the writer's message.
    const auto must = [](auto&& step) {
        if (const QString failure = failureOf(step); !failure.isEmpty())
            qFatal("%s", qPrintable(failure));
    };
    must([&] { writer.open(path); });
    QRandomGenerator gen(7);
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (const Column& c : layout.columns) {
            if (c.name == QLatin1String("IDID"))
                row << 1000 + r / 5;
            else if (c.name == QLatin1String("ANUL"))
                row << 2010 + r % 5;
            else if (c.type == ColumnType::Decimal)
                row << (gen.bounded(20) == 0 ? qint64(gen.bounded(999)) : qint64(0));
            else
                row << QVariant();
        }
        must([&] { writer.writeRow(row); });
    }
    must([&] { writer.commit(); });
    return readFile(path);
}

const QString RomanianName = QStringLiteral("\u0162ar\u0103 \u015Fi c\u00E2mp.txt"); // "Tara si camp" with its letters

} // namespace

class ArchiveTest : public QObject {
    Q_OBJECT

private slots:
    void folderSurvivesPackingAndUnpacking();
    void archiveBytesFollowTheLayout();
    void damagedArchiveStopsAtTheFaultyEntry_data();
    void damagedArchiveStopsAtTheFaultyEntry();
    void unpackingLeavesTheLiveDatabaseAlone();
    void packingRefusesWhatItCannotStoreWhole_data();
    void packingRefusesWhatItCannotStoreWhole();
    void parallelDeflateGivesTheSameEntriesAsOnePass_data();
    void parallelDeflateGivesTheSameEntriesAsOnePass();
    void parallelStreamsStayWithinOnePercentOfOnePass();
};

void ArchiveTest::folderSurvivesPackingAndUnpacking() {
    QTemporaryDir tmp;
    const QString data = tmp.filePath(QStringLiteral("Data"));
    QByteArray allBytes;
    for (int i = 0; i < 4096; ++i)
        allBytes.append(static_cast<char>(i % 256));
    const FileMap kept{
        {QStringLiteral("CAP1.dbf"), allBytes + QByteArray(3000, '\0') + allBytes},
        {QStringLiteral("Velmora.set"), "[INDEX]\r\nIDID=12\r\n"},
        {RomanianName, "continut"},
        {QStringLiteral("Mare.bin"), pseudoRandom(5 * 1024 * 1024 + 3, 42)},
    };
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        writeFile(QDir(data).filePath(it.key()), it.value());
    writeFile(QDir(data).filePath(QStringLiteral("Gol.txt")), {});
    writeFile(QDir(data).filePath(QStringLiteral("Velmora.db")), "SQLite format 3");
    writeFile(QDir(data).filePath(QStringLiteral("VELMORA.DB-journal")), "journal");
    writeFile(QDir(data).filePath(QStringLiteral("CAP1.MDX")), "index");
    writeFile(QDir(data).filePath(QStringLiteral("Sub/Ascuns.txt")), "not stored");

    const QString archive = tmp.filePath(QStringLiteral("copie.vm1"));
    QList<QPair<int, int>> steps;
    VERIFY_GOES_THROUGH(Archive::CompressFiles(archive, data, [&](int done, int count) {
        steps.append({done, count});
    }));
    QCOMPARE(steps.constFirst(), qMakePair(0, 4));
    QCOMPARE(steps.constLast(), qMakePair(4, 4));

    const ArchiveReport listed = Archive::check(archive);
    QVERIFY2(!listed.failed(), qPrintable(listed.error));
    QStringList names;
    for (const ArchiveEntry& e : listed.entries) {
        names.append(e.name);
        QCOMPARE(e.size, kept.value(e.name).size());
    }
    // Name order without regard to case, the same on every run.
    QCOMPARE(names, (QStringList{QStringLiteral("CAP1.dbf"), QStringLiteral("Mare.bin"), QStringLiteral("Velmora.set"),
                                 RomanianName}));

    const QString restored = tmp.filePath(QStringLiteral("Restaurat"));
    const ArchiveReport report = Archive::DecompressFiles(archive, restored);
    QVERIFY2(!report.failed(), qPrintable(report.error));
    QCOMPARE(filesUnder(restored), kept);
}

void ArchiveTest::archiveBytesFollowTheLayout() {
    QTemporaryDir tmp;
    const QString data = tmp.filePath(QStringLiteral("Data"));
    const QByteArray big = tableLikeText(20000); // several hundred KB: many input chunks
    const QByteArray small = "al doilea fisier";
    writeFile(QDir(data).filePath(QStringLiteral("A.dbf")), big);
    writeFile(QDir(data).filePath(QStringLiteral("\u0162ar\u0103.txt")), small);

    const QByteArray expected = le32(2) + entryBytes("A.dbf", big) +
                                entryBytes("\xDE"
                                           "ar\xE3.txt",
                                           small);

    const QString archive = tmp.filePath(QStringLiteral("copie.vm1"));
    VERIFY_GOES_THROUGH(Archive::CompressFiles(archive, data));
    const QByteArray actual = readFile(archive);
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
}

void ArchiveTest::damagedArchiveStopsAtTheFaultyEntry_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QStringList>("messageParts");
    QTest::addColumn<QStringList>("unpacked");

    const QByteArray good = entryBytes("Bun.txt", "continut bun");
    const QByteArray text = tableLikeText(300);
    const QByteArray secondStream = zlibStream(text);
    const QByteArray second = entryBytes("Doi.txt", text);
    const QStringList none;
    const QStringList first{QStringLiteral("Bun.txt")};
    const auto afterGood = [&](const QByteArray& bytes) { return le32(2) + good + bytes; };
    const auto named = [&](const QByteArray& name) { return afterGood(entryBytes(name, "rau")); };
    const QString evil = QDir::tempPath() + QStringLiteral("/velmora-archive-evil.txt");

    QTest::newRow("empty file") << QByteArray() << QStringList{"prea scurta"} << none;
    QTest::newRow("count cut short") << le32(1).left(2) << QStringList{"prea scurta"} << none;
    QTest::newRow("negative count") << le32(-1) + good << QStringList{"declara -1 "} << none;
    QTest::newRow("absurd count") << le32(0x7fffffff) + good << QStringList{"declara 2147483647 "} << none;
    QTest::newRow("count far beyond the bytes") << le32(100) + good << QStringList{"declara 100 "} << none;
    QTest::newRow("one entry missing") << le32(3) + good + second << QStringList{"Intrarea 3:", "inaintea intrarii"}
                                       << QStringList{"Bun.txt", "Doi.txt"};
    QTest::newRow("zero name length") << afterGood(le32(0) + QByteArray(40, 'x'))
                                      << QStringList{"Intrarea 2:", "lungimea numelui (0)"} << first;
    QTest::newRow("negative name length")
        << afterGood(le32(-5) + QByteArray(40, 'x')) << QStringList{"Intrarea 2:", "lungimea numelui (-5)"} << first;
    QTest::newRow("huge name length") << afterGood(le32(1 << 30) + QByteArray(40, 'x'))
                                      << QStringList{"Intrarea 2:", "lungimea numelui (1073741824)"} << first;
    QTest::newRow("name past the end") << afterGood(le32(200) + "abc")
                                       << QStringList{"Intrarea 2:", "sfarsitul arhivei"} << first;
    QTest::newRow("parent folder") << named("../evil.txt") << QStringList{"Intrarea 2 (\"../evil.txt\")", "separatori"}
                                   << first;
    QTest::newRow("windows parent folder")
        << named("..\\evil.txt") << QStringList{"Intrarea 2 (\"..\\evil.txt\")", "separatori"} << first;
    QTest::newRow("absolute path") << named(evil.toLatin1()) << QStringList{"Intrarea 2", "separatori"} << first;
    QTest::newRow("drive letter") << named("C:evil.txt") << QStringList{"Intrarea 2 (\"C:evil.txt\")", "':'"} << first;
    QTest::newRow("NUL in name") << named(QByteArray("a\0b.txt", 7))
                                 << QStringList{"Intrarea 2 (\"a?b.txt\")", "control"} << first;
    QTest::newRow("the parent itself") << named("..") << QStringList{"Intrarea 2 (\"..\")", "director"} << first;
    QTest::newRow("dots Windows drops") << named(".. ") << QStringList{"Intrarea 2 (\".. \")", "spatiu"} << first;
    QTest::newRow("device name") << named("NUL.dbf") << QStringList{"Intrarea 2 (\"NUL.dbf\")", "dispozitiv"} << first;
    QTest::newRow("negative size") << afterGood(entryBytes("Doi.txt", -1, secondStream))
                                   << QStringList{"Intrarea 2 (\"Doi.txt\")", "dimensiunea (-1)"} << first;
    QTest::newRow("size larger than the content")
        << afterGood(entryBytes("Doi.txt", text.size() + 1, secondStream))
        << QStringList{"Intrarea 2 (\"Doi.txt\")",
                       QStringLiteral("%1 octeti in loc de %2").arg(text.size()).arg(text.size() + 1)}
        << first;
    QTest::newRow("size smaller than the content")
        << afterGood(entryBytes("Doi.txt", 100, secondStream))
        << QStringList{"Intrarea 2 (\"Doi.txt\")", "depasesc dimensiunea declarata de 100"} << first;
    QTest::newRow("cut inside the stream")
        << afterGood(second.left(second.size() - 6))
        << QStringList{"Intrarea 2 (\"Doi.txt\")", "inainte de sfarsitul datelor"} << first;
    QByteArray badChecksum = second;
    badChecksum[badChecksum.size() - 1] = static_cast<char>(badChecksum.at(badChecksum.size() - 1) ^ 0x55);
    QTest::newRow("flipped checksum") << afterGood(badChecksum)
                                      << QStringList{"Intrarea 2 (\"Doi.txt\")", "deteriorate"} << first;
    QByteArray badData = second;
    badData[second.size() / 2] = static_cast<char>(badData.at(second.size() / 2) ^ 0xFF);
    QTest::newRow("flipped data byte") << afterGood(badData) << QStringList{"Intrarea 2 (\"Doi.txt\")"} << first;
    QTest::newRow("trailing garbage") << le32(1) + good + "xyz"
                                      << QStringList{"Intrarea 1 (\"Bun.txt\")", "3 octeti straini"} << first;
}

void ArchiveTest::damagedArchiveStopsAtTheFaultyEntry() {
    QFETCH(QByteArray, archive);
    QFETCH(QStringList, messageParts);
    QFETCH(QStringList, unpacked);

    QTemporaryDir archiveDir;
    const QString archivePath = archiveDir.filePath(QStringLiteral("a.vm1"));
    writeFile(archivePath, archive);
    QTemporaryDir sandbox;
    const QString target = sandbox.filePath(QStringLiteral("tinta"));
    const QString evil = QDir::tempPath() + QStringLiteral("/velmora-archive-evil.txt");
    QFile::remove(evil);

    const ArchiveReport report = Archive::DecompressFiles(archivePath, target);
    QVERIFY(report.failed());
    for (const QString& part : messageParts)
        QVERIFY2(report.error.contains(part), qPrintable(report.error));

    // Whole entries before the fault stay; nothing lands outside the target folder.
    const FileMap written = filesUnder(sandbox.path());
    QStringList expected;
    for (const QString& name : unpacked)
        expected.append(QStringLiteral("tinta/") + name);
    QCOMPARE(written.keys(), expected);
    QVERIFY(!QFile::exists(evil));

    // Checking finds the same fault and writes nothing.
    QCOMPARE(Archive::check(archive).error, report.error);
}

void ArchiveTest::unpackingLeavesTheLiveDatabaseAlone() {
    QTemporaryDir tmp;
    const QString archivePath = tmp.filePath(QStringLiteral("a.vm1"));
    writeFile(archivePath, le32(3) + entryBytes("Velmora.db", "strain") + entryBytes("velmora.db-JOURNAL", "jurnal") +
                               entryBytes("CAP1.dbf", "tabel"));
    const QString data = tmp.filePath(QStringLiteral("Data"));
    writeFile(QDir(data).filePath(QStringLiteral("Velmora.db")), "baza vie");

    const ArchiveReport report = Archive::DecompressFiles(archivePath, data);
    QVERIFY2(!report.failed(), qPrintable(report.error));
    QCOMPARE(report.entries.size(), 3);
    QVERIFY(report.entries.at(0).excluded && report.entries.at(1).excluded && !report.entries.at(2).excluded);
    QCOMPARE(filesUnder(data), (FileMap{{"Velmora.db", "baza vie"}, {"CAP1.dbf", "tabel"}}));
}

void ArchiveTest::packingRefusesWhatItCannotStoreWhole_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("messagePart");

    QTest::newRow("only empty files") << "Gol.dbf"
                                      << "empty"
                                      << "niciun fisier";
    QTest::newRow("file that cannot be read") << "CAP1.dbf"
                                              << "unreadable"
                                              << "CAP1.dbf";
    QTest::newRow("dangling link") << "CAP2.dbf"
                                   << "dangling"
                                   << "CAP2.dbf";
    QTest::newRow("name outside the code page") << QStringLiteral("\u6570\u636E.dbf") << "plain"
                                                << "pagina de cod";
    QTest::newRow("name Windows cannot hold") << "a:b.dbf"
                                              << "plain"
                                              << "a:b.dbf";
}

void ArchiveTest::packingRefusesWhatItCannotStoreWhole() {
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    QFETCH(QString, messagePart);

    QTemporaryDir tmp;
    const QString data = tmp.filePath(QStringLiteral("Data"));
    const QString path = QDir(data).filePath(fileName);
    QDir().mkpath(data);
    if (kind == QLatin1String("empty")) {
        writeFile(path, {});
    } else if (kind == QLatin1String("unreadable")) {
        writeFile(path, "date");
        QFile::setPermissions(path, {});
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("This user reads files without read permission (root)");
    } else if (kind == QLatin1String("dangling")) {
#ifdef Q_OS_UNIX
        QVERIFY(QFile::link(tmp.filePath(QStringLiteral("missing.dbf")), path));
#else
        QSKIP("Needs symbolic links");
#endif
    } else {
        writeFile(path, "date");
    }
    writeFile(QDir(data).filePath(QStringLiteral("Velmora.set")), fileName == "Gol.dbf" ? QByteArray() : "[INDEX]");

    const QString archive = tmp.filePath(QStringLiteral("copie.vm1"));
    writeFile(archive, "copia veche");
    const QString error = failureOf([&] { Archive::CompressFiles(archive, data); });
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(messagePart), qPrintable(error));
    QCOMPARE(readFile(archive), QByteArray("copia veche"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{"copie.vm1"});
}

void ArchiveTest::parallelDeflateGivesTheSameEntriesAsOnePass_data() {
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("blockBytes");
    QTest::newRow("2 workers, 64 KiB blocks") << 2 << 64 * 1024;
    QTest::newRow("3 workers, 200 KiB blocks") << 3 << 200 * 1024;
    QTest::newRow("1 worker, the usual blocks") << 1 << int(ArchiveDeflate::DefaultBlockBytes);
}

void ArchiveTest::parallelDeflateGivesTheSameEntriesAsOnePass() {
    QFETCH(int, threads);
    QFETCH(int, blockBytes);
    QTemporaryDir tmp;
    const FileMap files{
        {QStringLiteral("Cap4a.DBF"), dbaseTable(900)},                          // about 1.4 MB: many blocks
        {QStringLiteral("Aleator.bin"), pseudoRandom(700 * 1024 + 5, 3)},        // blocks that do not shrink
        {QStringLiteral("Exact.txt"), tableLikeText(40000).left(4 * 64 * 1024)}, // a whole number of small blocks
        {QStringLiteral("Mic.txt"), "putin"},
    };
    QStringList paths;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        writeFile(tmp.filePath(it.key()), it.value());
        paths << tmp.filePath(it.key());
    }
    const QByteArray pushed = tableLikeText(60000);

    const QByteArray onePass = packWith({0, ArchiveDeflate::DefaultBlockBytes}, paths, pushed);
    const QByteArray parallel = packWith({threads, blockBytes}, paths, pushed);
    QVERIFY(!onePass.isEmpty() && !parallel.isEmpty());
    const QList<RawEntry> a = rawEntries(onePass);
    const QList<RawEntry> b = rawEntries(parallel);
    QCOMPARE(a.size(), files.size() + 1);
    QCOMPARE(b.size(), a.size());
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(b.at(i).name, a.at(i).name);
        QCOMPARE(b.at(i).size, a.at(i).size);
        QVERIFY2(b.at(i).content == a.at(i).content, a.at(i).name.constData());
        const QByteArray source =
            a.at(i).name == "Impins.dbf" ? pushed : files.value(QString::fromLatin1(a.at(i).name));
        QVERIFY2(a.at(i).content == source, a.at(i).name.constData());
    }
    // The archive reader agrees.
    QVERIFY2(!Archive::check(parallel).failed(), qPrintable(Archive::check(parallel).error));
}

void ArchiveTest::parallelStreamsStayWithinOnePercentOfOnePass() {
    QTemporaryDir tmp;
    const QByteArray table = dbaseTable(6000); // about 9 MB: three of the usual blocks
    QVERIFY(table.size() > 2 * ArchiveDeflate::DefaultBlockBytes);
    writeFile(tmp.filePath(QStringLiteral("Cap4a.DBF")), table);
    const QStringList paths{tmp.filePath(QStringLiteral("Cap4a.DBF"))};
    const QList<RawEntry> a = rawEntries(packWith({0, ArchiveDeflate::DefaultBlockBytes}, paths, "x"));
    const QList<RawEntry> b = rawEntries(packWith({2, ArchiveDeflate::DefaultBlockBytes}, paths, "x"));
    QCOMPARE(a.size(), 2);
    QCOMPARE(b.size(), 2);
    QVERIFY(b.at(0).content == table);
    const double onePass = a.at(0).stream.size();
    const double joined = b.at(0).stream.size();
    qInfo("one pass %.0f bytes, parallel %.0f bytes (%+.2f%%)", onePass, joined, (joined / onePass - 1) * 100);
    QVERIFY(joined <= onePass * 1.01);
}

VELMORA_TEST(ArchiveTest)
#include "ArchiveTest.moc"
