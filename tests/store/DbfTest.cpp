#include "store/Dbf.h"
#include "store/Cp1250.h"
#include "store/DbfReader.h"
#include "store/DbfWriter.h"
#include "store/Schema.h"
#include "tests/FailureOf.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>

Q_DECLARE_METATYPE(DbfField)

namespace {

using Rows = QList<QVariantList>;

void setU16(QByteArray& bytes, int offset, quint16 value) {
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}
void setU32(QByteArray& bytes, int offset, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    setU16(b, 0, v);
    return b;
}

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    setU32(b, 0, v);
    return b;
}

int recordLength(const QList<DbfField>& fields) {
    int sum = 1;
    for (const DbfField& f : fields)
        sum += f.length;
    return sum;
}

// A table as dBase III/IV/5 lays it out (32-byte descriptors), made byte by byte so the
// reader is checked against the format and not against our writer. `records` are raw,
// deletion mark included; `pad` extra header bytes follow the terminator, as dBase III writes.
QByteArray level3File(const QList<DbfField>& fields, const QList<QByteArray>& records, quint8 version = 0x03,
                      int pad = 0) {
    const int headerLength = 32 + 32 * int(fields.size()) + 1 + pad;
    QByteArray b(32, '\0');
    b[0] = char(version);
    b[1] = char(124);
    b[2] = 1;
    b[3] = 15;
    setU32(b, 4, quint32(records.size()));
    setU16(b, 8, quint16(headerLength));
    setU16(b, 10, quint16(recordLength(fields)));
    b[29] = char(0xC8);
    for (const DbfField& f : fields) {
        QByteArray d(32, '\0');
        d.replace(0, f.name.size(), f.name.toLatin1());
        d[11] = f.type;
        d[16] = char(f.length);
        d[17] = char(f.decimals);
        b += d;
    }
    b += '\x0D';
    b += QByteArray(pad, '\0');
    for (const QByteArray& r : records)
        b += r;
    b += '\x1A';
    return b;
}

// The same for dBase 7: 68-byte prefix with the language driver's name, 48-byte descriptors.
QByteArray level7File(const QList<DbfField>& fields, const QList<QByteArray>& records) {
    const int headerLength = 68 + 48 * int(fields.size()) + 1;
    QByteArray b(68, '\0');
    b[0] = 0x04;
    b[1] = char(114);
    b[2] = 6;
    b[3] = 30;
    setU32(b, 4, quint32(records.size()));
    setU16(b, 8, quint16(headerLength));
    setU16(b, 10, quint16(recordLength(fields)));
    b[29] = char(0xC8);
    b.replace(32, 10, "Windows EE");
    for (const DbfField& f : fields) {
        QByteArray d(48, '\0');
        d.replace(0, f.name.size(), f.name.toLatin1());
        d[32] = f.type;
        d[33] = char(f.length);
        d[34] = char(f.decimals);
        b += d;
    }
    b += '\x0D';
    for (const QByteArray& r : records)
        b += r;
    b += '\x1A';
    return b;
}

QByteArray bigEndian32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian<quint32>(v, b.data());
    return b;
}

// dBase 7 keeps integers big-endian with the sign bit flipped, doubles with the sign bit set
// (positive) or every bit inverted (negative), so that the bytes sort as the numbers do.
QByteArray level7Integer(qint32 v) {
    return bigEndian32(quint32(v) ^ 0x80000000u);
}
QByteArray level7Double(double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    bits = v >= 0 ? (bits | 0x8000000000000000ull) : ~bits;
    QByteArray b(8, '\0');
    qToBigEndian<quint64>(bits, b.data());
    return b;
}

QByteArray cp(const QString& text) {
    return Cp1250::encode(text);
}

QString saveFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Python with dbfread, or empty when this machine has none.
QString pythonWithDbfread() {
    QStringList candidates;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates << onPath;
    candidates << QStringLiteral("/usr/bin/python3");
    for (const QString& python : candidates) {
        if (!QFileInfo(python).isExecutable())
            continue;
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import dbfread")});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

} // namespace

class DbfTest : public QObject {
    Q_OBJECT
private slots:
    // Every kind of value comes back as it was written, and never spills into the next field.
    void valuesComeBackAsWritten_data() {
        QTest::addColumn<DbfField>("field");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("expected");
        const DbfField text{"NUME", 'C', 30, 0};
        const DbfField whole{"SUMA", 'N', 10, 0};
        const DbfField cents{"SUMA", 'N', 12, 2};
        const DbfField date{"DATAN", 'D', 8, 0};
        const DbfField flag{"ACTIV", 'L', 1, 0};
        const QString romanian = QString::fromUtf8("Ţăranu Ştefan şi Îonâ ţ ă î â");
        QTest::newRow("text with Romanian letters") << text << QVariant(romanian) << QVariant(romanian);
        QTest::newRow("comma-below letters read back in their cedilla form")
            << text << QVariant(QString::fromUtf8("Ș ș Ț ț")) << QVariant(QString::fromUtf8("Ş ş Ţ ţ"));
        QTest::newRow("text keeps leading blanks, loses trailing ones")
            << text << QVariant(QStringLiteral("  Ana  ")) << QVariant(QStringLiteral("  Ana"));
        QTest::newRow("text longer than its field is cut")
            << DbfField{"ROL", 'C', 5, 0} << QVariant(QStringLiteral("ABCDEFGH")) << QVariant(QStringLiteral("ABCDE"));
        QTest::newRow("null text reads as empty") << text << QVariant() << QVariant(QString());
        QTest::newRow("zero") << whole << QVariant(qint64(0)) << QVariant(qint64(0));
        QTest::newRow("number filling its field")
            << whole << QVariant(qint64(9999999999)) << QVariant(qint64(9999999999));
        QTest::newRow("negative number filling its field")
            << whole << QVariant(qint64(-999999999)) << QVariant(qint64(-999999999));
        QTest::newRow("null number") << whole << QVariant() << QVariant();
        QTest::newRow("empty text as number is null") << whole << QVariant(QString()) << QVariant();
        QTest::newRow("number given as text") << whole << QVariant(QStringLiteral(" 42 ")) << QVariant(qint64(42));
        QTest::newRow("number with decimals") << cents << QVariant(12.5) << QVariant(12.5);
        QTest::newRow("negative number with decimals") << cents << QVariant(-0.75) << QVariant(-0.75);
        QTest::newRow("whole number in a field with decimals") << cents << QVariant(7) << QVariant(7.0);
        QTest::newRow("float field") << DbfField{"COEF", 'F', 10, 3} << QVariant(3.125) << QVariant(3.125);
        QTest::newRow("leap day") << date << QVariant(QDate(2012, 2, 29)) << QVariant(QDate(2012, 2, 29));
        QTest::newRow("null date") << date << QVariant() << QVariant();
        QTest::newRow("invalid QDate is no date") << date << QVariant(QDate()) << QVariant();
        QTest::newRow("date as stored in the database")
            << date << QVariant(QStringLiteral("2013-05-01")) << QVariant(QDate(2013, 5, 1));
        QTest::newRow("date as the user types it")
            << date << QVariant(QStringLiteral("01.05.2013")) << QVariant(QDate(2013, 5, 1));
        QTest::newRow("true") << flag << QVariant(true) << QVariant(true);
        QTest::newRow("false") << flag << QVariant(false) << QVariant(false);
        QTest::newRow("null logical") << flag << QVariant() << QVariant();
    }
    void valuesComeBackAsWritten() {
        QFETCH(DbfField, field);
        QFETCH(QVariant, written);
        QFETCH(QVariant, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("T.dbf"));
        DbfWriter writer({field, DbfField{"URMAT", 'C', 3, 0}});
        VERIFY_GOES_THROUGH(writer.write(path, {{written, QStringLiteral("XYZ")}}));

        DbfReader reader;
        Rows rows;
        VERIFY_GOES_THROUGH(reader.open(path); rows = reader.readAll());
        QCOMPARE(rows.size(), 1);
        const QVariant got = rows.first().at(0);
        QCOMPARE(got.isNull(), expected.isNull());
        if (!expected.isNull()) {
            QCOMPARE(got.typeId(), expected.typeId());
            QCOMPARE(got, expected);
        }
        QCOMPARE(rows.first().at(1), QVariant(QStringLiteral("XYZ")));
    }

    void writtenBytesFollowTheFormat() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Mic.dbf"));
        DbfWriter writer({{"IDVOL", 'N', 5, 0}, {"NUME", 'C', 6, 0}, {"DATAN", 'D', 8, 0}, {"ACTIV", 'L', 1, 0}});
        VERIFY_GOES_THROUGH(writer.write(path, {{42, QStringLiteral("Ana"), QDate(2011, 3, 4), true},
                                                {QVariant(), QVariant(), QVariant(), QVariant()}}));
        const QDate today = QDate::currentDate();

        QByteArray expected;
        expected += char(0x03);
        expected += char(today.year() - 1900);
        expected += char(today.month());
        expected += char(today.day());
        expected += le32(2) + le16(32 + 4 * 32 + 1) + le16(1 + 5 + 6 + 8 + 1);
        expected += QByteArray(16, '\0');
        expected += '\0';       // no production index
        expected += char(0xC8); // code page 1250
        expected += QByteArray(2, '\0');
        const auto descriptor = [](const char* name, char type, int length) {
            QByteArray d(32, '\0');
            d.replace(0, int(qstrlen(name)), name);
            d[11] = type;
            d[16] = char(length);
            return d;
        };
        expected += descriptor("IDVOL", 'N', 5) + descriptor("NUME", 'C', 6) + descriptor("DATAN", 'D', 8) +
                    descriptor("ACTIV", 'L', 1);
        expected += '\x0D';
        expected += QByteArray(" ") + "   42" + "Ana   " + "20110304" + "T";
        expected += QByteArray(" ") + "     " + "      " + "        " + "?";
        expected += '\x1A';
        QCOMPARE(fileBytes(path), expected);
    }

    // The dBase export writes every register table with its exact layout, within what dBase IV opens.
    void everyRegisterTableIsWrittenWithItsLayout() {
        QTemporaryDir dir;
        for (const Table& table : Schema::tables()) {
            const QString path = dir.filePath(table.file);
            DbfWriter writer(table);
            const QVariantList nulls(table.columns.size());
            VERIFY_GOES_THROUGH(writer.write(path, {nulls}));

            DbfReader reader;
            VERIFY_GOES_THROUGH(reader.open(path));
            QCOMPARE(reader.fields().size(), table.columns.size());
            for (int i = 0; i < table.columns.size(); ++i) {
                const Column& c = table.columns.at(i);
                const DbfField& f = reader.fields().at(i);
                const char type = c.type == ColumnType::Char ? 'C' : c.type == ColumnType::Date ? 'D' : 'N';
                QVERIFY2(f.name == c.name && f.type == type && f.length == c.width && f.decimals == 0,
                         qPrintable(table.name + "." + c.name));
            }
            Rows rows;
            VERIFY_GOES_THROUGH(rows = reader.readAll());
            QCOMPARE(rows.size(), 1);
        }
    }

    void refusedWritesLeaveTheTargetAlone_data() {
        QTest::addColumn<QList<DbfField>>("fields");
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QStringList>("named");
        const QList<DbfField> tipra{{"TIPRA", 'N', 3, 0}};
        QTest::newRow("number wider than its field") << tipra << QVariantList{1000} << QStringList{"TIPRA", "1000"};
        QTest::newRow("negative number whose sign does not fit")
            << tipra << QVariantList{-100} << QStringList{"TIPRA", "-100"};
        QTest::newRow("decimals push the number past its width")
            << QList<DbfField>{{"SUMA", 'N', 6, 2}} << QVariantList{1234.5} << QStringList{"SUMA", "1234.50"};
        QTest::newRow("text in a number field")
            << tipra << QVariantList{QStringLiteral("trei")} << QStringList{"TIPRA", "trei"};
        QTest::newRow("impossible date") << QList<DbfField>{{"DATAN", 'D', 8, 0}}
                                         << QVariantList{QStringLiteral("2013-02-30")}
                                         << QStringList{"DATAN", "2013-02-30"};
        QTest::newRow("row shorter than the layout")
            << QList<DbfField>{{"IDID", 'N', 10, 0}, {"ANUL", 'N', 6, 0}} << QVariantList{1} << QStringList{};
        QTest::newRow("field name longer than 10 characters")
            << QList<DbfField>{{"DENUMIREA_LUNGA", 'C', 10, 0}} << QVariantList{QVariant()}
            << QStringList{"DENUMIREA_LUNGA"};
        QTest::newRow("zero-width field")
            << QList<DbfField>{{"ROL", 'C', 0, 0}} << QVariantList{QVariant()} << QStringList{"ROL"};
        QTest::newRow("memo field") << QList<DbfField>{{"NOTE", 'M', 10, 0}} << QVariantList{QVariant()}
                                    << QStringList{"NOTE"};
    }
    void refusedWritesLeaveTheTargetAlone() {
        QFETCH(QList<DbfField>, fields);
        QFETCH(QVariantList, row);
        QFETCH(QStringList, named);
        QTemporaryDir dir;
        const QByteArray before("the previous export");
        const QString path = saveFile(dir, QStringLiteral("Cap1.dbf"), before);
        DbfWriter writer(fields);
        const QString error = failureOf([&] { writer.write(path, QList<QVariantList>{row}); });
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        for (const QString& n : named)
            QVERIFY2(error.contains(n), qPrintable(error));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Cap1.dbf"});
    }

    // A large table is written row by row; the file appears whole, only when it is committed.
    void streamedTableAppearsOnlyWhenCommitted() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LOG.dbf"));
        DbfWriter writer(Schema::table(QStringLiteral("LOG")));
        VERIFY_GOES_THROUGH(writer.open(path));
        const int count = 5000;
        for (int i = 1; i <= count; ++i) {
            VERIFY_GOES_THROUGH(writer.writeRow({i, QDate(2012, 1, 1).addDays(i), QStringLiteral("10:00:00"),
                                                 QStringLiteral("actiunea %1").arg(i), QStringLiteral("ADMIN")}));
        }
        QVERIFY(!QFile::exists(path));
        VERIFY_GOES_THROUGH(writer.commit());

        DbfReader reader;
        VERIFY_GOES_THROUGH(reader.open(path));
        QCOMPARE(reader.recordCount(), qint64(count));
        const Rows rows = reader.readAll();
        QCOMPARE(rows.size(), count);
        QCOMPARE(rows.last().at(0), QVariant(qint64(count)));
        QCOMPARE(rows.last().at(3), QVariant(QStringLiteral("actiunea %1").arg(count)));
    }

    void deletedRowsAreSkipped() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Cap12.dbf"));
        DbfWriter writer(Schema::table(QStringLiteral("CAP12")));
        VERIFY_GOES_THROUGH(writer.write(
            path, {{1, 1, QStringLiteral("unu")}, {1, 2, QStringLiteral("doi")}, {1, 3, QStringLiteral("trei")}}));
        QByteArray bytes = fileBytes(path);
        const int headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
        const int length = qFromLittleEndian<quint16>(bytes.constData() + 10);
        bytes[headerLength + length] = '*';
        saveFile(dir, QStringLiteral("Cap12.dbf"), bytes);

        DbfReader reader;
        VERIFY_GOES_THROUGH(reader.open(path));
        QCOMPARE(reader.recordCount(), qint64(3));
        Rows rows;
        VERIFY_GOES_THROUGH(rows = reader.readAll());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(2), QVariant(QStringLiteral("unu")));
        QCOMPARE(rows.at(1).at(2), QVariant(QStringLiteral("trei")));
    }

    // Tables written by other dBase programs and versions.
    void readsTablesOfOtherWriters_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("productionIndex");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Rows>("expected");

        {
            const QList<DbfField> f{{"NUME", 'C', 10, 0},    {"SUMA", 'N', 8, 2}, {"DATAN", 'D', 8, 0},
                                    {"ACTIV", 'L', 1, 0},    {"NR", 'I', 4, 0},   {"PRET", 'O', 8, 0},
                                    {"MODIFICAT", '@', 8, 0}};
            const QByteArray stamp(8, '\x42');
            const QList<QByteArray> records{" " + cp(QString::fromUtf8("Ştefan    ")) + "  123.45" + "20140101" + "T" +
                                                level7Integer(-5) + level7Double(2.5) + stamp,
                                            "*" + QByteArray("sters     ") + "    1.00" + "20140102" + "F" +
                                                level7Integer(1) + level7Double(1) + stamp,
                                            " " + QByteArray("          ") + "        " + "        " + "?" +
                                                level7Integer(70000) + level7Double(-0.5) + stamp};
            QTest::newRow("dBase 7, 48-byte descriptors")
                << level7File(f, records) << 7 << false
                << QStringList{"NUME", "SUMA", "DATAN", "ACTIV", "NR", "PRET", "MODIFICAT"}
                << Rows{{QString::fromUtf8("Ştefan"), 123.45, QDate(2014, 1, 1), true, qint64(-5), 2.5, QVariant()},
                        {QString(), QVariant(), QVariant(), QVariant(), qint64(70000), -0.5, QVariant()}};
        }
        {
            QByteArray file = level3File({{"NUME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}, {"AN", 'N', 4, 0}},
                                         {" " + cp(QString::fromUtf8("Ţuţu    ")) + "         1" + "2010"}, 0x83, 1);
            file[28] = 1;
            QTest::newRow("dBase III with production index and memo")
                << file << 3 << true << QStringList{"NUME", "NOTE", "AN"}
                << Rows{{QString::fromUtf8("Ţuţu"), QStringLiteral("1"), qint64(2010)}};
        }
        {
            QByteArray file = level3File({{"ID", 'N', 3, 0}}, {"   1", "   2"});
            setU32(file, 4, 1);
            QTest::newRow("header announcing fewer records than present")
                << file << 3 << false << QStringList{"ID"} << Rows{{qint64(1)}};
        }
        {
            const QList<DbfField> f{{"F", 'F', 8, 0}, {"N", 'N', 6, 2}, {"O", 'N', 5, 0},
                                    {"D", 'D', 8, 0}, {"Y", 'L', 1, 0}, {"X", 'L', 1, 0}};
            const QByteArray rec = QByteArray(" ") + " 1.5E+02" + "  3,25" + "*****" + "00000000" + "y" + "n";
            QTest::newRow("numbers, dates and logicals as other writers leave them")
                << level3File(f, {rec}) << 3 << false << QStringList{"F", "N", "O", "D", "Y", "X"}
                << Rows{{150.0, 3.25, QVariant(), QVariant(), true, false}};
        }
    }
    void readsTablesOfOtherWriters() {
        QFETCH(QByteArray, file);
        QFETCH(int, level);
        QFETCH(bool, productionIndex);
        QFETCH(QStringList, names);
        QFETCH(Rows, expected);
        QTemporaryDir dir;
        const QString path = saveFile(dir, QStringLiteral("Alt.dbf"), file);
        DbfReader reader;
        VERIFY_GOES_THROUGH(reader.open(path));
        QCOMPARE(reader.level(), level);
        QCOMPARE(reader.hasProductionIndex(), productionIndex);
        QStringList got;
        for (const DbfField& f : reader.fields())
            got << f.name;
        QCOMPARE(got, names);
        Rows rows;
        VERIFY_GOES_THROUGH(rows = reader.readAll());
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < names.size(); ++c) {
                const QVariant& g = rows.at(r).at(c);
                const QVariant& e = expected.at(r).at(c);
                const QByteArray where = QStringLiteral("row %1, %2").arg(r).arg(names.at(c)).toUtf8();
                QVERIFY2(g.isNull() == e.isNull() && (e.isNull() || (g.typeId() == e.typeId() && g == e)),
                         where + ": " + g.toString().toUtf8());
            }
        }
    }

    // A damaged file is an error naming it, never a crash, a huge allocation or an endless loop.
    void damagedFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("named");
        // NUME C5, VAL N4, two records of 10 bytes; header 97 bytes.
        const QByteArray good =
            level3File({{"NUME", 'C', 5, 0}, {"VAL", 'N', 4, 0}}, {QByteArray(" Ana    12"), QByteArray(" Ion     7")});
        const auto with = [&good](auto change) {
            QByteArray b = good;
            change(b);
            return b;
        };
        // Each row names what its own check reports, so a row cannot pass on another check's error.
        QTest::newRow("empty file") << QByteArray() << "antetul este incomplet";
        QTest::newRow("truncated header") << good.left(20) << "antetul este incomplet";
        QTest::newRow("file ends inside the field descriptors") << good.left(60) << "(97)";
        QTest::newRow("FoxPro table") << with([](QByteArray& b) { b[0] = 0x30; }) << "0x30";
        QTest::newRow("unknown version") << with([](QByteArray& b) { b[0] = 0x02; }) << "0x02";
        QTest::newRow("more fields than the header length holds")
            << with([](QByteArray& b) { setU16(b, 8, 65); }) << "(65)";
        QTest::newRow("no header terminator") << with([](QByteArray& b) { b[96] = ' '; }) << "(97)";
        QTest::newRow("header length too small for one field")
            << with([](QByteArray& b) { setU16(b, 8, 40); }) << "(40)";
        QTest::newRow("header length beyond the end of the file")
            << with([](QByteArray& b) { setU16(b, 8, 0xFFFF); }) << "(65535)";
        QTest::newRow("record length not the sum of the fields")
            << with([](QByteArray& b) { setU16(b, 10, 8); }) << "(8)";
        QTest::newRow("zero-length field") << with([](QByteArray& b) { b[32 + 32 + 16] = 0; }) << "VAL";
        QTest::newRow("field without a name")
            << with([](QByteArray& b) { b.replace(32, 11, QByteArray(11, '\0')); }) << "nr. 1";
        QTest::newRow("absurd record count") << with([](QByteArray& b) { setU32(b, 4, 0xFFFFFFFF); }) << "4294967295";
        QTest::newRow("truncated last record") << good.chopped(4) << "doar 1";
        QTest::newRow("unknown deletion mark") << with([](QByteArray& b) { b[97 + 10] = 'X'; }) << "0x58";
        QTest::newRow("letters in a number") << with([](QByteArray& b) { b.replace(97 + 16, 4, "12a4"); }) << "12a4";
        QTest::newRow("date field of the wrong width")
            << level3File({{"DATAN", 'D', 6, 0}}, {QByteArray(" 201301")}) << "DATAN";
        QTest::newRow("impossible date") << level3File({{"DATAN", 'D', 8, 0}}, {QByteArray(" 20131340")}) << "20131340";
        QTest::newRow("logical neither true nor false")
            << level3File({{"ACTIV", 'L', 1, 0}}, {QByteArray(" X")}) << "ACTIV";
    }
    void damagedFilesAreRefused() {
        QFETCH(QByteArray, file);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = saveFile(dir, QStringLiteral("Stricat.dbf"), file);
        DbfReader reader;
        const QString error = failureOf([&] {
            reader.open(path);
            reader.readAll();
        });
        QVERIFY(!error.isEmpty());
        const QString shown = QDir::toNativeSeparators(path);
        QVERIFY2(error.contains(shown), qPrintable(error));
        QVERIFY2(QString(error).remove(shown).contains(named), qPrintable(error));
        // Nothing more is read from a file once it was found damaged.
        QVariantList row;
        QVERIFY(!failureOf([&] { reader.next(row); }).isEmpty());
    }

    void missingFileIsAnErrorNamingIt() {
        DbfReader reader;
        const QString error = failureOf([&] { reader.open(QStringLiteral("/nu/exista/Cap1.dbf")); });
        QVERIFY(error.contains(QDir::toNativeSeparators(QStringLiteral("/nu/exista/Cap1.dbf"))));
    }

    void dropProductionIndex_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("lower-case index")
            << "Cap1.dbf" << QStringList{"Cap1.mdx", "Cap2.mdx"} << QStringList{"Cap1.dbf", "Cap2.mdx"};
        QTest::newRow("upper-case index") << "Cap1.DBF" << QStringList{"CAP1.MDX"} << QStringList{"Cap1.DBF"};
        QTest::newRow("no index") << "Cap1.dbf" << QStringList{"Cap1.dbt"} << QStringList{"Cap1.dbf", "Cap1.dbt"};
    }
    void dropProductionIndex() {
        QFETCH(QString, table);
        QFETCH(QStringList, others);
        QFETCH(QStringList, remaining);
        QTemporaryDir dir;
        QByteArray original = level3File({{"ID", 'N', 3, 0}}, {"  42"});
        original[28] = 1;
        const QString path = saveFile(dir, table, original);
        for (const QString& o : others)
            saveFile(dir, o, "index");

        VERIFY_GOES_THROUGH(Dbf::DropProductionIndex(path));

        QByteArray expected = original;
        expected[28] = 0;
        QCOMPARE(fileBytes(path), expected);
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        remaining.sort();
        QCOMPARE(left, remaining);
    }

    void dropProductionIndexRefusesOtherFiles() {
        QTemporaryDir dir;
        const QByteArray text("Acesta nu este un tabel dBase, ci un text oarecare.");
        const QString path = saveFile(dir, QStringLiteral("Note.dbf"), text);
        saveFile(dir, QStringLiteral("Note.mdx"), "index");
        const QString error = failureOf([&] { Dbf::DropProductionIndex(path); });
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QCOMPARE(fileBytes(path), text);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Note.mdx"))));
    }

    // A reader that is not ours (dbfread) sees in our tables what we wrote.
    void independentReaderAgrees() {
        const QString script = QDir(TestDirs::dataDir()).filePath(QStringLiteral("dbfread_check.py"));
        QVERIFY2(QFile::exists(script), qPrintable("missing " + script + " (set VELMORA_TEST_DATA)"));
        const QString python = pythonWithDbfread();
        if (python.isEmpty())
            QSKIP("python3 with the dbfread module (Debian package python3-dbfread) is not installed");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Verificare.dbf"));
        const QString name = QString::fromUtf8("Ţăranu Ştefan îâ");
        DbfWriter writer({{"ID", 'N', 10, 0},
                          {"NUME", 'C', 20, 0},
                          {"SUMA", 'N', 10, 2},
                          {"DATAN", 'D', 8, 0},
                          {"ACTIV", 'L', 1, 0}});
        VERIFY_GOES_THROUGH(writer.write(path, {{1, name, 12.5, QDate(2012, 2, 29), true},
                                                {-999999999, QString(), -0.75, QVariant(), false},
                                                {qint64(9999999999), QVariant(), QVariant(), QVariant(), QVariant()}}));

        QProcess p;
        p.start(python, {script, path});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
        QJsonParseError parseError;
        const QJsonObject got = QJsonDocument::fromJson(p.readAllStandardOutput(), &parseError).object();
        QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(parseError.errorString()));

        QCOMPARE(got.value("encoding").toString(), QStringLiteral("cp1250"));
        const QJsonArray fields = got.value("fields").toArray();
        const QStringList names{"ID", "NUME", "SUMA", "DATAN", "ACTIV"};
        const QString types = QStringLiteral("NCNDL");
        const QList<int> lengths{10, 20, 10, 8, 1};
        const QList<int> decimals{0, 0, 2, 0, 0};
        QCOMPARE(fields.size(), names.size());
        for (int i = 0; i < fields.size(); ++i) {
            const QJsonObject f = fields.at(i).toObject();
            QCOMPARE(f.value("name").toString(), names.at(i));
            QCOMPARE(f.value("type").toString(), QString(types.at(i)));
            QCOMPARE(f.value("length").toInt(), lengths.at(i));
            QCOMPARE(f.value("decimal_count").toInt(), decimals.at(i));
        }
        const QJsonArray expected{
            QJsonArray{1, name, 12.5, "2012-02-29", true}, QJsonArray{-999999999, "", -0.75, QJsonValue::Null, false},
            QJsonArray{qint64(9999999999), "", QJsonValue::Null, QJsonValue::Null, QJsonValue::Null}};
        QCOMPARE(got.value("records").toArray(), expected);
    }
};

VELMORA_TEST(DbfTest)
#include "DbfTest.moc"
