#include "store/Database.h"
#include "store/DbfExchange.h"
#include "store/DbfWriter.h"
#include "store/Schema.h"
#include "store/TableCreator.h"
#include "tests/FailureOf.h"
#include "tests/TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList dump(Database& db) {
    QStringList out;
    for (const Table& t : Schema::tables()) {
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

QList<DbfField> present(const QString& table) {
    return DbfWriter::fieldsOf(Schema::table(table));
}

QList<DbfField> without(QList<DbfField> fields, const QStringList& names) {
    fields.removeIf([&names](const DbfField& f) { return names.contains(f.name); });
    return fields;
}

QList<DbfField> resized(QList<DbfField> fields, const QString& name, int width) {
    for (DbfField& f : fields) {
        if (f.name == name)
            f.length = width;
    }
    return fields;
}

// Writes a table of the given fields; each row names only the values it sets.
bool writeTable(const QString& path, const QList<DbfField>& fields, const QList<QVariantMap>& rows) {
    QList<QVariantList> records;
    for (const QVariantMap& r : rows) {
        QVariantList values;
        for (const DbfField& f : fields)
            values << r.value(f.name);
        records << values;
    }
    const QString failure = failureOf([&] { DbfWriter(fields).write(path, records); });
    if (failure.isEmpty())
        return true;
    qWarning("%s", qPrintable(failure));
    return false;
}

QVariantList column(Database& db, const QString& sql) {
    QVariantList out;
    Cursor c = db.query(sql);
    while (c.next())
        out << c.value(0);
    return out;
}

} // namespace

class LayoutUpgradeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString& name) const { return m_dir->path() + '/' + name; }

    // Parcels with or without years (and their picture column), and the other tables in the
    // older layouts each probe looks for.
    void writeOldTables(const QString& folder, bool yearless, bool parcelsHavePictureColumn) {
        QVERIFY(QDir().mkpath(folder));
        const QList<QVariantMap> parcels = {
            {{"IDID", 1}, {"RAND", 1}, {"NRPARC", "P1"}, {"NRCAD", "CAD1"}, {"SUPIN", 1000}, {"FISIER", "vechi.jpg"}},
            {{"IDID", 1}, {"RAND", 2}, {"NRPARC", "P2"}, {"DATAELIB", QDate(1991, 3, 1)}, {"SUPEX", -5}},
            {{"IDID", 2}, {"RAND", 1}, {"NRPARC", "P3"}, {"CATEG", 3}}};
        if (yearless) {
            QStringList dropped = {"ANUL"};
            if (!parcelsHavePictureColumn)
                dropped << "FISIER";
            QVERIFY(writeTable(folder + "/Cap2b.DBF",
                               resized(resized(without(present("CAP2B"), dropped), "NRPARC", 20), "NRCAD", 20),
                               parcels));
            QVERIFY(writeTable(folder + "/Cap2bTitulari.DBF", without(present("CAP2BTITULARI"), {"ANUL"}),
                               {{{"IDID", 1}, {"RAND", 1}, {"TITULAR", "POPESCU ION"}}}));
        } else {
            QList<QVariantMap> withYear = parcels;
            for (QVariantMap& p : withYear) {
                p["ANUL"] = 2010;
                p.remove("FISIER");
            }
            QVERIFY(writeTable(folder + "/Cap2b.DBF", present("CAP2B"), withYear));
            QVERIFY(writeTable(folder + "/Cap2bTitulari.DBF", present("CAP2BTITULARI"),
                               {{{"IDID", 1}, {"ANUL", 2010}, {"RAND", 1}, {"TITULAR", "POPESCU ION"}}}));
        }
        // Pictures of the oldest layout; a table already per year ignores this file.
        QVERIFY(writeTable(folder + "/CAP2BPOZE.DBF",
                           {{"IDID", 'N', 10, 0}, {"RAND", 'N', 6, 0}, {"FISIER", 'C', 240, 0}},
                           {{{"IDID", 1}, {"RAND", 2}, {"FISIER", "C:\\POZE\\P2.JPG"}}}));

        QVERIFY(writeTable(folder + "/Cap10a.DBF", present("CAP10A"),
                           {{{"IDID", 1}, {"ANUL", 2010}, {"S1", 29}, {"S2", -29}, {"C1", 7}}}));
        QVERIFY(writeTable(folder + "/Cap10b.DBF", present("CAP10B"),
                           {{{"IDID", 1}, {"ANUL", 2010}, {"TS1", 4}, {"TC1", 3}, {"AZC20", -5}}}));

        QStringList newPairs;
        for (int n = 15; n <= 23; ++n)
            newPairs << QString("R%1").arg(n) << QString("T%1").arg(n);
        QVERIFY(writeTable(folder + "/Cap5a.DBF", without(present("CAP5A"), newPairs),
                           {{{"IDID", 1}, {"ANUL", 2010}, {"R1", 5}, {"T14", 6}}}));

        QVERIFY(writeTable(folder + "/Cap1.DBF", without(present("CAP1"), {"ANUL"}),
                           {{{"IDID", 1}, {"RAND", 1}, {"NUME", "POPESCU"}, {"DATAN", QDate(1950, 1, 2)}},
                            {{"IDID", 1}, {"RAND", 2}, {"NUME", "POPESCU"}, {"PRENUME", "ANA"}}}));

        QVERIFY(writeTable(folder + "/Identificare.DBF",
                           resized(resized(without(present("IDENTIFICARE"), {"PAG"}), "NUME1", 40), "STRADA1", 40),
                           {{{"IDID", 1}, {"POZ", 1}, {"NUME1", "POPESCU ION"}, {"STRADA1", QString(40, 'S')}}}));

        QVERIFY(writeTable(folder + "/Cap11.DBF", without(present("CAP11"), {"FISIER"}),
                           {{{"IDID", 1}, {"ANUL", 2010}, {"S1", 3}, {"DET1", "CASA"}}}));

        QList<DbfField> forests = present("CAP2C");
        forests.insert(1, {"ANUL", 'N', 6, 0});
        QVERIFY(writeTable(folder + "/Cap2c.DBF", forests,
                           {{{"IDID", 1}, {"ANUL", 2010}, {"RAND", 1}, {"PROPRIET", "OBSTEA"}}}));
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    void olderLayoutsAreBroughtToThePresentOne_data() {
        QTest::addColumn<bool>("yearless");
        QTest::addColumn<bool>("parcelsHavePictureColumn");
        QTest::newRow("oldest layout") << true << false;
        QTest::newRow("year-less parcels with a picture column") << true << true;
        QTest::newRow("parcels already per year") << false << true;
    }
    void olderLayoutsAreBroughtToThePresentOne() {
        QFETCH(bool, yearless);
        QFETCH(bool, parcelsHavePictureColumn);
        writeOldTables(path("old"), yearless, parcelsHavePictureColumn);
        if (QTest::currentTestFailed())
            return;

        Database db(path("db"));
        DbfExchange::ImportReport report;
        VERIFY_GOES_THROUGH(report = DbfExchange::importTables(db, path("old")));
        QCOMPARE(report.probes.cap2bWithoutAnul, yearless);
        QVERIFY(report.probes.cap5aWithoutT15 && report.probes.cap2cWithAnul && report.probes.cap11WithoutFisier &&
                report.probes.nume1OtherWidth && report.probes.identWithoutPag && report.probes.cap1WithoutAnul);

        // Parcels and holders: every old row in every year; the picture only on its 2010 parcel.
        const int years = yearless ? 5 : 1;
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP2B").toInt(), 3 * years);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP2BTITULARI").toInt(), years);
        if (yearless) {
            QCOMPARE(column(db, "SELECT ANUL || '/' || COUNT(*) FROM CAP2B GROUP BY ANUL ORDER BY ANUL"),
                     QVariantList({"2010/3", "2011/3", "2012/3", "2013/3", "2014/3"}));
            QCOMPARE(column(db, "SELECT IDID || '/' || ANUL || '/' || RAND || '/' || FISIER FROM CAP2B "
                                "WHERE FISIER IS NOT NULL"),
                     QVariantList({"1/2010/2/C:\\POZE\\P2.JPG"}));
            QCOMPARE(column(db, "SELECT DISTINCT ANUL || TITULAR FROM CAP2BTITULARI ORDER BY ANUL"),
                     QVariantList({"2010POPESCU ION", "2011POPESCU ION", "2012POPESCU ION", "2013POPESCU ION",
                                   "2014POPESCU ION"}));
        } else {
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP2B WHERE FISIER IS NOT NULL").toInt(), 0);
        }
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP2B WHERE ANUL = 2014 AND NRPARC = 'P1' AND SUPIN = 1000").toInt(),
                 yearless ? 1 : 0);
        QCOMPARE(db.scalar("SELECT DATAELIB FROM CAP2B WHERE IDID = 1 AND RAND = 2 AND ANUL = 2010").toString(),
                 QString("1991-03-01"));

        // Units change only when the parcels come from the oldest layout; the division truncates.
        QCOMPARE(column(db, "SELECT S1 || ' ' || S2 || ' ' || C1 FROM CAP10A"),
                 QVariantList({yearless ? "2 -2 7" : "29 -29 7"}));
        QCOMPARE(column(db, "SELECT TS1 || ' ' || TC1 || ' ' || AZC20 FROM CAP10B"),
                 QVariantList({yearless ? "4 30 -50" : "4 3 -5"}));

        QString pairs;
        for (int n = 15; n <= 23; ++n)
            pairs += QString(" || T%1 || R%1").arg(n);
        QCOMPARE(db.scalar("SELECT R1 || T14" + pairs + " FROM CAP5A").toString(), "56" + QString(18, '0'));

        QCOMPARE(column(db, "SELECT ANUL || ':' || COUNT(*) FROM CAP1 GROUP BY ANUL ORDER BY ANUL"),
                 QVariantList({"2010:2", "2011:2", "2012:2", "2013:2", "2014:2"}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP1 WHERE PRENUME = 'ANA'").toInt(), 5);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP1 WHERE DATAN = '1950-01-02'").toInt(), 5);

        QCOMPARE(column(db, "SELECT PAG || '|' || NUME1 || '|' || STRADA1 FROM IDENTIFICARE"),
                 QVariantList({"0|POPESCU ION|" + QString(32, 'S')}));
        QCOMPARE(column(db, "SELECT DET1 || '|' || S1 || '|' || (FISIER IS NULL) FROM CAP11"),
                 QVariantList({"CASA|3|1"}));
        QCOMPARE(column(db, "SELECT IDID || '|' || RAND || '|' || PROPRIET FROM CAP2C"), QVariantList({"1|1|OBSTEA"}));

        // The result, exported and imported again, changes nothing: not even the units.
        const QStringList upgraded = dump(db);
        VERIFY_GOES_THROUGH(DbfExchange::exportTables(db, path("again")));
        DbfExchange::ImportReport second;
        VERIFY_GOES_THROUGH(second = DbfExchange::importTables(db, path("again")));
        QVERIFY(!second.probes.any());
        QCOMPARE(dump(db), upgraded);
    }

    void upgradedValueThatDoesNotFitFailsTheWholeImport() {
        writeOldTables(path("old"), true, false);
        QVERIFY(writeTable(path("old/Cap10b.DBF"), present("CAP10B"),
                           {{{"IDID", 1}, {"ANUL", 2010}, {"TC1", 999999999999LL}}}));
        Database db(path("db"));
        TableCreator::createMissingTables(db);
        db.insert("CAP2B", {{"IDID", 9}, {"ANUL", 2012}, {"RAND", 1}, {"NRPARC", "RAMANE"}});
        const QStringList before = dump(db);

        const QString error = failureOf([&] { DbfExchange::importTables(db, path("old")); });
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains("CAP10B") && error.contains("TC1") && error.contains("9999999999990"),
                 qPrintable(error));
        QCOMPARE(dump(db), before);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM sqlite_temp_master").toInt(), 0);
    }
};

VELMORA_TEST(LayoutUpgradeTest)
#include "LayoutUpgradeTest.moc"
