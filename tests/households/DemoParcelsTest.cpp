#include "households/DemoRegister.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

// The demo register's parcels look like a village's: most households own some, each parcel has its
// holders and one area, a lease goes to another position of the same village, and chapters 2a and
// 3 agree with them.
class DemoParcelsTest : public QObject {
    Q_OBJECT

private slots:
    void parcelsArePlausible() {
        RegisterFixture f;
        DemoRegister::generate(*f.db, {400, 7, 3, 60});
        Database& db = *f.db;
        const auto count = [&](const QString& sql) { return db.scalar(sql).toInt(); };

        const int parcels = count("SELECT COUNT(*) FROM CAP2B WHERE ANUL = 2010");
        QVERIFY2(parcels > 400, qPrintable(QString::number(parcels)));
        QCOMPARE(count("SELECT COUNT(*) FROM CAP2B"), parcels * 5);
        QVERIFY(count("SELECT COUNT(DISTINCT IDID) FROM CAP2B") > 250);
        // One area, inside or outside, and a known category.
        QCOMPARE(count("SELECT COUNT(*) FROM CAP2B WHERE (SUPIN > 0) = (SUPEX > 0) OR SUPIN + SUPEX < 1"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM CAP2B WHERE CATEG NOT BETWEEN 1 AND 11"), 0);
        QVERIFY(count("SELECT COUNT(DISTINCT CATEG) FROM CAP2B") >= 6);
        // Codes unique within a position and year; every parcel with its holders.
        QCOMPARE(count("SELECT COUNT(*) FROM (SELECT IDID, ANUL, RAND FROM CAP2B GROUP BY IDID, ANUL, RAND "
                       "HAVING COUNT(*) > 1) AS D"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM CAP2B P WHERE NOT EXISTS (SELECT 1 FROM CAP2BTITULARI T "
                       "WHERE T.IDID = P.IDID AND T.ANUL = P.ANUL AND T.RAND = P.RAND)"),
                 0);
        QVERIFY(count("SELECT COUNT(*) FROM CAP2B WHERE TRIM(NRCAD) <> ''") > parcels / 2);
        QVERIFY(count("SELECT COUNT(*) FROM CAP2B WHERE TRIM(VECN) <> '' AND TRIM(BLOCF) <> ''") == parcels * 5);
        // Leases: some, each to another existing position of the same village.
        const int leased = count("SELECT COUNT(*) FROM CAP2B WHERE ANUL = 2010 AND IDCINEL >= 0");
        QVERIFY(leased > 5);
        QCOMPARE(count("SELECT COUNT(*) FROM CAP2B P, IDENTIFICARE O, VOLUME OV, IDENTIFICARE L, VOLUME LV "
                       "WHERE P.ANUL = 2010 AND P.IDCINEL >= 0 AND O.IDID = P.IDID AND OV.IDVOL = O.IDVOL "
                       "AND L.IDID = P.IDCINEL AND LV.IDVOL = L.IDVOL AND LV.LOCALIT = OV.LOCALIT "
                       "AND L.IDID <> O.IDID"),
                 leased);
        // Chapter 3 agrees with the parcels: row 10 what a position leases out, row 3 what it takes.
        QCOMPARE(count("SELECT COUNT(*) FROM CAP3 C WHERE C.S10 <> (SELECT COALESCE(SUM(P.SUPIN + P.SUPEX), 0) "
                       "FROM CAP2B P WHERE P.IDID = C.IDID AND P.ANUL = C.ANUL AND P.IDCINEL >= 0)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM CAP3 C WHERE C.S3 <> (SELECT COALESCE(SUM(P.SUPIN + P.SUPEX), 0) "
                       "FROM CAP2B P WHERE P.IDCINEL = C.IDID AND P.ANUL = C.ANUL)"),
                 0);
        QVERIFY(count("SELECT COUNT(*) FROM CAP3 WHERE S10 > 0") > 0);
        // Chapter 2a's arable land in the locality is the arable parcels; elsewhere comes on top.
        QCOMPARE(count("SELECT COUNT(*) FROM CAP2A A WHERE A.TOT1 <> A.LOC1 + A.ALTE1 OR A.LOC1 <> (SELECT "
                       "COALESCE(SUM(P.SUPIN + "
                       "P.SUPEX), 0) FROM CAP2B P WHERE P.IDID = A.IDID AND P.ANUL = A.ANUL AND P.CATEG = 1)"),
                 0);
    }
};

VELMORA_TEST(DemoParcelsTest)
#include "DemoParcelsTest.moc"
