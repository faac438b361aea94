#include "store/DbfExchange.h"
#include "store/BulkInsertEngine.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/DbfReader.h"
#include "store/DbfTableExport.h"
#include "store/DbfWriter.h"
#include "store/Schema.h"
#include "store/TableCreator.h"
#include "tests/FailureOf.h"
#include "tests/TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every table's rows in stored order, one text per row, NULL told apart from an empty text.
QStringList dump(Database& db) {
    QStringList out;
    for (const Table& t : Schema::tables()) {
        if (!db.tableExists(t.name))
            continue;
        Cursor c = db.query(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.name));
        while (c.next()) {
            QStringList values;
            for (int i = 0; i < c.fieldCount(); ++i)
                values << (c.value(i).isNull() ? QString("<null>") : c.value(i).toString());
            out << t.name + ": " + values.join('|');
        }
    }
    return out;
}

// The same with each value's kind: 7, 7.0 and '7' are told apart.
QStringList typedDump(Database& db) {
    QStringList out;
    for (const Table& t : Schema::tables()) {
        QStringList quotedColumns;
        for (const Column& c : t.columns)
            quotedColumns << QString("quote(\"%1\")").arg(c.name);
        Cursor c = db.query(QString("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(quotedColumns.join(", "), t.name));
        while (c.next()) {
            QStringList values;
            for (int i = 0; i < c.fieldCount(); ++i)
                values << c.value(i).toString();
            out << t.name + ": " + values.join('|');
        }
    }
    return out;
}

QByteArray exported(Database& db, const Table& table) {
    DbfTableExport source(db, table);
    QByteArray bytes;
    const bool ok = source.write([&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    if (!ok || bytes.size() != source.size())
        qWarning("export of %s gave %lld bytes, announced %lld", qPrintable(table.name), qint64(bytes.size()),
                 source.size());
    return bytes;
}

qint64 power10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Three rows in every table whose columns cycle through the values a dBase field must carry
// back exactly: the widest number, the most negative one, no value, full-width text in the
// code page's letters with a leading blank, quotes, dates.
void fillEveryTable(Database& db, int seed) {
    const QString letters = QString::fromUtf8("ĂÂÎŞŢăâîşţ\"'; -- Ionescu ");
    for (const Table& t : Schema::tables()) {
        for (int k = 0; k < 3; ++k) {
            RowValues row;
            for (int j = 0; j < t.columns.size(); ++j) {
                const Column& c = t.columns.at(j);
                const int pick = j + k + seed;
                QVariant v;
                switch (c.type) {
                case ColumnType::Decimal: {
                    const qint64 values[] = {power10(c.width) - 1, -(power10(c.width - 1) - 1), 0, 7 * j + k + seed};
                    v = pick % 4 == 2 ? QVariant() : QVariant(values[pick % 4]);
                    break;
                }
                case ColumnType::Char: {
                    QString text = c.width > 1 ? " " : "";
                    while (text.size() < c.width)
                        text += letters;
                    text.truncate(c.width);
                    if (text.endsWith(' ')) // a field's trailing blanks are padding, not text
                        text.back() = 'x';
                    if (pick % 3 == 1)
                        v = QVariant();
                    else
                        v = pick % 3 == 0 ? text : QString("r%1c%2").arg(k + seed).arg(j).left(c.width);
                    break;
                }
                case ColumnType::Date:
                    v = pick % 2 ? QVariant() : QVariant(QDate(1931 + k + seed, 2, 28).addDays(k));
                    break;
                }
                row << qMakePair(c.name, v);
            }
            db.insert(t.name, row);
        }
    }
}

} // namespace

class DbfExchangeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString& name) const { return m_dir->path() + '/' + name; }

    std::unique_ptr<Database> filledDatabase(const QString& name, int seed) {
        auto db = std::make_unique<Database>(path(name));
        TableCreator::createMissingTables(*db);
        Database::Transaction tx(*db);
        fillEveryTable(*db, seed);
        tx.commit();
        return db;
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    void exportedTablesComeBackIdentical() {
        auto source = filledDatabase("src", 0);
        QList<QPair<int, int>> steps;
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(
            *source, path("files"), [&steps](int done, int total) { steps << qMakePair(done, total); }));
        QCOMPARE(steps.size(), 27);
        QCOMPARE(steps.last(), qMakePair(26, 26));

        // Each file has the table's exact dBase layout.
        for (const Table& t : Schema::tables()) {
            DbfReader reader;
            VERIFY_GOES_THROUGH(reader.open(path("files/" + t.file)));
            const QList<DbfField> expected = DbfWriter::fieldsOf(t);
            QCOMPARE(reader.fields().size(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                QCOMPARE(reader.fields().at(i).name, expected.at(i).name);
                QCOMPARE(reader.fields().at(i).type, expected.at(i).type);
                QCOMPARE(reader.fields().at(i).length, expected.at(i).length);
            }
            QCOMPARE(reader.recordCount(), 3);
        }

        Database target(path("dst")); // no tables yet: the import makes them
        DbfExchange::ImportReport report;
        VERIFY_GOES_THROUGH(report = DbfExchange::importTables(target, path("files")));
        QCOMPARE(report.loaded, Schema::TableNames());
        QVERIFY(!report.probes.any());
        const QStringList expected = dump(*source);
        QCOMPARE(expected.size(), 26 * 3);
        QCOMPARE(dump(target), expected);

        // A second import replaces the rows rather than adding to them.
        VERIFY_GOES_THROUGH(DbfExchange::importTables(target, path("files")));
        QCOMPARE(dump(target), expected);
    }

    void tableWithoutFileKeepsItsRows() {
        auto source = filledDatabase("src", 0);
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(*source, path("files")));
        QVERIFY(QFile::remove(path("files/Cap13.DBF")));
        // Names are matched without regard to case.
        QVERIFY(QFile::rename(path("files/Cap12.DBF"), path("files/cap12.dbf")));
        // Other files of a data folder may well differ only in case.
        for (const QString& other : QStringList{"files/poza.jpg", "files/POZA.JPG"}) {
            QFile f(path(other));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        auto target = filledDatabase("dst", 1);
        const QVariant notes = target->scalar("SELECT group_concat(OBS, '/') FROM CAP13");
        DbfExchange::ImportReport report;
        VERIFY_GOES_THROUGH(report = DbfExchange::importTables(*target, path("files")));
        QCOMPARE(report.missing, QStringList{"CAP13"});
        QCOMPARE(target->scalar("SELECT group_concat(OBS, '/') FROM CAP13"), notes);
        QCOMPARE(target->scalar("SELECT group_concat(OBS, '/') FROM CAP12"),
                 source->scalar("SELECT group_concat(OBS, '/') FROM CAP12"));
    }

    void failedImportLeavesTheDatabaseAsItWas_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("number wider than its column") << "wide" << QStringList{"VOLUME", "TIPRA", "1234567"};
        QTest::newRow("truncated file") << "truncated" << QStringList{"Cap3.DBF"};
        QTest::newRow("not a dBase file") << "garbage" << QStringList{"Cap2a.DBF"};
        QTest::newRow("bad record in a table loaded late") << "record" << QStringList{"Cap13.DBF", "IDID"};
        QTest::newRow("no key column") << "keyless" << QStringList{"Cap4b.DBF", "IDID"};
        QTest::newRow("two files for one table") << "twice" << QStringList{"Cap5c.DBF", "CAP5C.dbf"};
        QTest::newRow("no table at all") << "empty" << QStringList{"gol"};
    }
    void failedImportLeavesTheDatabaseAsItWas() {
        QFETCH(QString, fault);
        QFETCH(QStringList, named);
        auto source = filledDatabase("src", 0);
        QString folder = path("files");
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(*source, folder));

        if (fault == "wide") {
            // An older file whose field is wider than the column: the value read does not fit.
            QList<DbfField> fields = DbfWriter::fieldsOf(Schema::table("VOLUME"));
            fields[2].length = 8; // TIPRA
            VERIFY_GOES_THROUGH(DbfWriter(fields).write(
                folder + "/Volume.DBF", {{1, "SAT", 3, "", 1, 1, 1}, {2, "SAT", 1234567, "", 2, 1, 1}}));
        } else if (fault == "truncated") {
            QFile f(folder + "/Cap3.DBF");
            QVERIFY(f.resize(f.size() - 20));
        } else if (fault == "garbage") {
            QFile f(folder + "/Cap2a.DBF");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4000, 'x'));
        } else if (fault == "record") {
            // The header is sound; the last record's IDID is no number.
            QFile f(folder + "/Cap13.DBF");
            QVERIFY(f.open(QIODevice::ReadWrite));
            const int record = 1 + 10 + 6 + 120;
            QVERIFY(f.seek(f.size() - 1 - record + 1 + 5));
            QVERIFY(f.write("x", 1) == 1);
        } else if (fault == "keyless") {
            VERIFY_GOES_THROUGH(DbfWriter({{"S1", 'N', 12, 0}}).write(folder + "/Cap4b.DBF", {{5}}));
        } else if (fault == "twice") {
            QVERIFY(QFile::copy(folder + "/Cap5c.DBF", folder + "/CAP5C.dbf"));
        } else if (fault == "empty") {
            folder = path("gol");
            QVERIFY(QDir().mkpath(folder));
        }

        auto target = filledDatabase("dst", 1);
        const QStringList before = dump(*target);
        const QString error = failureOf([&] { DbfExchange::importTables(*target, folder); });
        QVERIFY(!error.isEmpty());
        for (const QString& n : named)
            QVERIFY2(error.contains(n), qPrintable(error));
        QCOMPARE(dump(*target), before);
        QCOMPARE(target->transactionDepth(), 0);
        QCOMPARE(target->scalar("SELECT COUNT(*) FROM sqlite_temp_master").toInt(), 0);
    }

    // A backup makes each table's file straight from the database. Through the engine's own API
    // or through Qt's, the bytes are those the file writer makes of the same rows, values of
    // unusual kinds included.
    void tablesMadeForABackupAreTheFilesTheWriterMakes() {
        auto source = filledDatabase("src", 0);
        // Values the register's own writes never make, but an older program or a hand may have.
        source->exec("INSERT INTO VOLUME (IDVOL, LOCALIT, TIPRA, SIRUTA, VOLUM, NRFILE, POZSTART) "
                     "VALUES (2.6, 'Ţară cu diacritice', '3', NULL, -4, 0, 1)");
        source->exec("UPDATE CAP1 SET DATAN = '05.03.2011' WHERE rowid = 1");
        QVERIFY(QDir().mkpath(path("w")));
        for (const Table& t : Schema::tables()) {
            DbfWriter writer(t);
            VERIFY_GOES_THROUGH(writer.open(path("w/" + t.file)));
            Cursor c = source->query(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.name));
            while (c.next()) {
                QVariantList row;
                for (int i = 0; i < c.fieldCount(); ++i)
                    row << c.value(i);
                VERIFY_GOES_THROUGH(writer.writeRow(row));
            }
            VERIFY_GOES_THROUGH(writer.commit());
            QFile written(path("w/" + t.file));
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QByteArray expected = written.readAll();
            QVERIFY2(exported(*source, t) == expected, qPrintable(t.name));
            BulkInsertEngine::PortableOnly qtOnly;
            QVERIFY2(exported(*source, t) == expected, qPrintable(t.name));
        }
    }

    // The rows a load stores are the same whether they are bound through the engine's API or Qt's.
    void loadsThroughTheEngineAndThroughQtStoreTheSame() {
        auto source = filledDatabase("src", 0);
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(*source, path("files")));
        Database engine(path("engine"));
        VERIFY_GOES_THROUGH(DbfExchange::importTables(engine, path("files")));
        Database qt(path("qt"));
        {
            BulkInsertEngine::PortableOnly qtOnly;
            VERIFY_GOES_THROUGH(DbfExchange::importTables(qt, path("files")));
        }
        QCOMPARE(typedDump(engine), typedDump(qt));
        QCOMPARE(typedDump(engine), typedDump(*source));
    }

    // A whole register loaded table by table into a fresh database, as a restore does: the same
    // rows, every table and index the register has, and the journal as every connection has it.
    void aWholeRegisterLoadsIntoAFreshDatabase() {
        auto source = filledDatabase("src", 0);
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(*source, path("files")));
        Database fresh(path("fresh"));
        {
            DbfExchange::BulkLoad load(fresh);
            for (const Table& t : Schema::tables()) {
                if (t.name == "CAP13")
                    continue; // an archive may lack a table: it is there, empty
                DbfReader reader;
                VERIFY_GOES_THROUGH(reader.open(path("files/" + t.file)));
                QVERIFY(DbfExchange::BulkLoad::loadsDirectly(t.name, reader.fields()));
                load.load(t, reader, t.file);
            }
            load.finish();
        }
        source->exec("DELETE FROM CAP13");
        QCOMPARE(typedDump(fresh), typedDump(*source));
        const QString indexes = "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                                "WHERE type IN ('table', 'index') ORDER BY name)";
        QCOMPARE(fresh.scalar(indexes), source->scalar(indexes));
        QCOMPARE(fresh.scalar("PRAGMA journal_mode").toString(), QString("delete"));
        QCOMPARE(fresh.transactionDepth(), 0);

        // Another layout goes through the upgrade instead.
        QList<DbfField> older = DbfWriter::fieldsOf(Schema::table("CAP1"));
        older.removeLast();
        QVERIFY(!DbfExchange::BulkLoad::loadsDirectly("CAP1", older));
        QVERIFY(!DbfExchange::BulkLoad::loadsDirectly("CAP2BPOZE", older));
    }

    void aLoadNotFinishedLeavesNothing() {
        auto source = filledDatabase("src", 0);
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(*source, path("files")));
        Database fresh(path("fresh"));
        {
            DbfExchange::BulkLoad load(fresh);
            DbfReader reader;
            VERIFY_GOES_THROUGH(reader.open(path("files/Volume.DBF")));
            load.load(Schema::table("VOLUME"), reader, "Volume.DBF");
        }
        QVERIFY(!fresh.tableExists("VOLUME"));
        QCOMPARE(fresh.transactionDepth(), 0);
    }

    void exportReplacesEarlierFiles() {
        auto first = filledDatabase("one", 0);
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(*first, path("files")));
        // An earlier file named in another case is the same table on Windows: it is replaced.
        QVERIFY(QFile::rename(path("files/Cap1.DBF"), path("files/CAP1.DBF")));
        auto second = filledDatabase("two", 1);
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(*second, path("files")));
        QCOMPARE(QDir(path("files")).entryList(QDir::Files).size(), 26);

        Database check(path("check"));
        VERIFY_GOES_THROUGH(DbfExchange::importTables(check, path("files")));
        QCOMPARE(dump(check), dump(*second));
    }
};

VELMORA_TEST(DbfExchangeTest)
#include "DbfExchangeTest.moc"
