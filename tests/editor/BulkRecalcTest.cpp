#include "editor/BulkRecalc.h"
#include "editor/RecalcSelection.h"
#include "tests/RefusingTrigger.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

namespace {

constexpr int Year = 2012;

// Chapter 2a columns as "TOT1=...", read back from the table.
QMap<QString, qint64> cap2a(Database& db, qint64 idid, int year = Year) {
    QMap<QString, qint64> out;
    Cursor c = db.query("SELECT * FROM CAP2A WHERE IDID=? AND ANUL=?", {idid, year});
    if (!c.next())
        return out;
    for (int i = 0; i < c.fieldCount(); ++i) {
        const QString n = c.fieldName(i);
        if (n != "IDID" && n != "ANUL")
            out[n] = c.value(i).toLongLong();
    }
    return out;
}

qint64 cap3(Database& db, qint64 idid, int k) {
    return db.scalar(QString("SELECT S%1 FROM CAP3 WHERE IDID=? AND ANUL=?").arg(k), {idid, Year}).toLongLong();
}

// Stored values "COL=v" of one position's chapter 2a row.
void setCap2a(Database& db, qint64 idid, const QMap<QString, qint64>& values, int year = Year) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        db.exec(QString("UPDATE CAP2A SET %1=? WHERE IDID=? AND ANUL=?").arg(it.key()), {it.value(), idid, year});
}

void parcel(Database& db, qint64 idid, int rand, int categ, qint64 supin, qint64 supex, qint64 lessee = -1,
            int year = Year) {
    db.insert("CAP2B", {{"IDID", idid},
                        {"ANUL", year},
                        {"RAND", rand},
                        {"CATEG", categ},
                        {"SUPIN", supin},
                        {"SUPEX", supex},
                        {"IDCINEL", lessee}});
}

// The expected row: every TOT/LOC/INTRA/EXTRA/ALTE 0 unless given.
QMap<QString, qint64> row(const QMap<QString, qint64>& given) {
    QMap<QString, qint64> out;
    for (int k = 1; k <= 18; ++k) {
        for (const char* p : {"TOT", "LOC", "ALTE", "INTRA", "EXTRA"})
            out[QString::fromLatin1(p) + QString::number(k)] = 0;
    }
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        out[it.key()] = it.value();
    return out;
}

} // namespace

class BulkRecalcTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;
    qint64 a1 = 0, a2 = 0, a3 = 0, b1 = 0;

private slots:
    void init() {
        f = std::make_unique<RegisterFixture>();
        const qint64 va = f->volume("ALFA", 1, 1);
        const qint64 vb = f->volume("BETA", 2, 2);
        a1 = f->position(va, 1);
        a2 = f->position(va, 2);
        a3 = f->position(va, 3);
        b1 = f->position(vb, 1);
    }
    void cleanup() { f.reset(); }

    // Parcels of several categories, intravilan and extravilan, rebuild the rows; ALTE adds to
    // the total and stays; the totals follow.
    void rowsFollowTheParcels() {
        setCap2a(*f->db, a1,
                 {{"TOT1", 99},
                  {"LOC1", 99},
                  {"EXTRA1", 99},
                  {"ALTE1", 500},
                  {"ALTE2", 300},
                  {"TOT13", 7},
                  {"LOC13", 7},
                  {"INTRA13", 7}});
        parcel(*f->db, a1, 1, 1, 1000, 2000);
        parcel(*f->db, a1, 2, 1, 0, 500);
        parcel(*f->db, a1, 3, 6, 400, 0);                // family garden: row 09
        parcel(*f->db, a1, 4, 11, 0, 50);                // waters: row 16
        parcel(*f->db, a1, 5, 1, 9999, 0, -1, Year + 1); // another year
        BulkRecalc::run(*f->db, {a1}, Year, {});
        QCOMPARE(cap2a(*f->db, a1),
                 row({{"TOT1", 4000},  {"LOC1", 3500},  {"ALTE1", 500},    {"INTRA1", 1000},  {"EXTRA1", 2500},
                      {"TOT2", 300},   {"ALTE2", 300},  {"TOT9", 400},     {"LOC9", 400},     {"INTRA9", 400},
                      {"TOT10", 4700}, {"LOC10", 3900}, {"INTRA10", 1400}, {"EXTRA10", 2500}, {"TOT16", 50},
                      {"LOC16", 50},   {"EXTRA16", 50}, {"TOT17", 50},     {"LOC17", 50},     {"EXTRA17", 50},
                      {"TOT18", 4750}, {"LOC18", 3950}, {"INTRA18", 1400}, {"EXTRA18", 2550}}));
        QCOMPARE(cap3(*f->db, a1, 1), 3900);
        QCOMPARE(cap3(*f->db, a1, 17), 3900);
    }

    // Without any parcel in the year: the rows that follow the parcels empty, 05, 06 and 08
    // keep their values even above their parents, 12 is lowered to 11, ALTE stays.
    void positionWithoutParcels() {
        setCap2a(*f->db, a2,
                 {{"TOT4", 800},  {"LOC4", 800},  {"EXTRA4", 800}, {"TOT5", 600},  {"LOC5", 600},    {"EXTRA5", 600},
                  {"TOT6", 100},  {"LOC6", 100},  {"INTRA6", 100}, {"TOT8", 200},  {"LOC8", 200},    {"INTRA8", 200},
                  {"TOT11", 900}, {"LOC11", 900}, {"TOT12", 700},  {"LOC12", 700}, {"EXTRA12", 700}, {"ALTE3", 40},
                  {"ALTE12", 9},  {"TOT10", 5},   {"ALTE10", 40},  {"TOT18", 5}});
        BulkRecalc::run(*f->db, {a2}, Year, {});
        QCOMPARE(cap2a(*f->db, a2), row({{"TOT3", 40},
                                         {"ALTE3", 40},
                                         {"TOT5", 600},
                                         {"LOC5", 600},
                                         {"EXTRA5", 600},
                                         {"TOT6", 100},
                                         {"LOC6", 100},
                                         {"INTRA6", 100},
                                         {"TOT8", 200},
                                         {"LOC8", 200},
                                         {"INTRA8", 200},
                                         {"ALTE12", 9},
                                         {"TOT10", 40},
                                         {"ALTE10", 40},
                                         {"TOT18", 40}}));
    }

    // Rows 05/06 and 08 checked once all the position's parcels are in, whatever the order in
    // which the categories come: 05 within the new 04 stays, 08 above the new 07 is cut.
    void subRowsCheckedAgainstTheNewParents_data() {
        QTest::addColumn<bool>("orchardsFirst");
        QTest::newRow("vineyards first") << false;
        QTest::newRow("orchards first") << true;
    }
    void subRowsCheckedAgainstTheNewParents() {
        QFETCH(bool, orchardsFirst);
        setCap2a(*f->db, a1,
                 {{"TOT5", 300},
                  {"LOC5", 300},
                  {"INTRA5", 300},
                  {"TOT6", 100},
                  {"LOC6", 100},
                  {"EXTRA6", 100},
                  {"TOT8", 900},
                  {"LOC8", 900},
                  {"INTRA8", 900}});
        if (orchardsFirst) {
            parcel(*f->db, a1, 1, 5, 500, 0); // orchards: row 07
            parcel(*f->db, a1, 2, 4, 200, 300);
        } else {
            parcel(*f->db, a1, 1, 4, 200, 300); // vineyards: row 04
            parcel(*f->db, a1, 2, 5, 500, 0);
        }
        BulkRecalc::run(*f->db, {a1}, Year, {});
        const auto r = cap2a(*f->db, a1);
        QCOMPARE(r["TOT4"], 500);
        QCOMPARE(r["TOT5"], 300);
        QCOMPARE(r["INTRA5"], 300);
        QCOMPARE(r["TOT6"], 100);
        QCOMPARE(r["EXTRA6"], 100);
        QCOMPARE(r["TOT8"], 500);
        QCOMPARE(r["LOC8"], 500);
        QCOMPARE(r["EXTRA8"], 500);
        QCOMPARE(r["INTRA8"], 0);
    }

    void vinesAboveTheNewVineyards() {
        setCap2a(*f->db, a1, {{"TOT5", 450}, {"LOC5", 450}, {"INTRA5", 450}, {"TOT6", 100}, {"LOC6", 100}});
        parcel(*f->db, a1, 1, 4, 200, 300);
        BulkRecalc::run(*f->db, {a1}, Year, {});
        const auto r = cap2a(*f->db, a1);
        QCOMPARE((QList<qint64>{r["TOT5"], r["LOC5"], r["INTRA5"], r["EXTRA5"]}), (QList<qint64>{500, 500, 0, 500}));
        QCOMPARE((QList<qint64>{r["TOT6"], r["LOC6"], r["INTRA6"], r["EXTRA6"]}), (QList<qint64>{0, 0, 0, 0}));
    }

    // Leases: own parcels with a lessee give row 10, other positions' parcels leased to this one
    // row 03; rows 02, 09 and 17 follow, the other typed rows stay.
    void leasesFillChapter3() {
        f->db->exec("UPDATE CAP3 SET S4=100, S11=30 WHERE IDID=? AND ANUL=?", {a1, Year});
        parcel(*f->db, a1, 1, 1, 1000, 0);
        parcel(*f->db, a1, 2, 1, 0, 600, b1); // a1 leases to b1
        parcel(*f->db, a1, 3, 2, 50, 0, a1);  // to itself: given, not received
        parcel(*f->db, b1, 1, 3, 70, 0, a1);  // b1 leases to a1
        parcel(*f->db, a3, 1, 3, 5, 0, a1);   // a3, not recalculated, leases to a1
        BulkRecalc::run(*f->db, {a1, b1}, Year, {});
        QCOMPARE(cap3(*f->db, a1, 1), 1650);
        QCOMPARE(cap3(*f->db, a1, 3), 75);
        QCOMPARE(cap3(*f->db, a1, 10), 650);
        QCOMPARE(cap3(*f->db, a1, 2), 175);
        QCOMPARE(cap3(*f->db, a1, 9), 680);
        QCOMPARE(cap3(*f->db, a1, 17), 1650 + 175 - 680);
        QCOMPARE(cap3(*f->db, b1, 3), 600);
        QCOMPARE(cap3(*f->db, b1, 10), 70);
        QCOMPARE(cap3(*f->db, b1, 1), 70);
    }

    // Only chapter 3 chosen: chapter 2a stays as stored, but chapter 3 row 01 takes the area in
    // the locality the parcels give. Only chapter 2a chosen: chapter 3 stays.
    void chaptersChosenSeparately() {
        setCap2a(*f->db, a1, {{"TOT1", 10}, {"LOC1", 10}, {"EXTRA1", 10}, {"TOT10", 10}, {"LOC10", 10}});
        parcel(*f->db, a1, 1, 1, 2000, 0, b1);
        const auto before = cap2a(*f->db, a1);
        BulkRecalc::run(*f->db, {a1}, Year, {false, true});
        QCOMPARE(cap2a(*f->db, a1), before);
        QCOMPARE(cap3(*f->db, a1, 1), 2000);
        QCOMPARE(cap3(*f->db, a1, 10), 2000);

        f->db->exec("UPDATE CAP3 SET S1=0, S10=0 WHERE IDID=?", {a1});
        BulkRecalc::run(*f->db, {a1}, Year, {true, false});
        QCOMPARE(cap2a(*f->db, a1)["LOC10"], 2000);
        QCOMPARE(cap3(*f->db, a1, 1), 0);
        QCOMPARE(cap3(*f->db, a1, 10), 0);
    }

    // Positions outside the selection, other years and a position without its chapter rows for
    // the year are left as they are.
    void onlyTheSelectionChanges() {
        f->db->exec("DELETE FROM CAP2A WHERE IDID=? AND ANUL=?", {a3, Year});
        for (qint64 p : {a1, a2, a3})
            parcel(*f->db, p, 1, 1, 100, 0);
        parcel(*f->db, a1, 2, 1, 100, 0, -1, Year - 1);
        int steps = 0;
        BulkRecalc::run(*f->db, {a1, a3}, Year, {}, [&] { ++steps; });
        QCOMPARE(steps, 2);
        QCOMPARE(cap2a(*f->db, a1)["LOC1"], 100);
        QCOMPARE(cap2a(*f->db, a2)["LOC1"], 0);
        QVERIFY(cap2a(*f->db, a3).isEmpty());
        QCOMPARE(cap3(*f->db, a3, 1), 0);
        QCOMPARE(cap2a(*f->db, a1, Year - 1)["LOC1"], 0);
    }

    // An engine error part-way leaves every position as it was.
    void engineErrorChangesNothing() {
        for (qint64 p : {a1, a2, b1})
            parcel(*f->db, p, 1, 1, 100, 0);
        refuseChanges(*f->db, "refuse", "UPDATE", "CAP3", "refused", QString("NEW.IDID=%1").arg(b1));
        QVERIFY_THROWS_EXCEPTION(std::exception, BulkRecalc::run(*f->db, {a1, a2, b1}, Year, {}));
        for (qint64 p : {a1, a2, b1}) {
            QCOMPARE(cap2a(*f->db, p)["LOC1"], 0);
            QCOMPARE(cap3(*f->db, p, 1), 0);
        }
        QCOMPARE(f->db->transactionDepth(), 0);
    }

    void selection_data() {
        QTest::addColumn<QString>("localit");
        QTest::addColumn<QString>("tipra");
        QTest::addColumn<QString>("volum");
        QTest::addColumn<QString>("poz");
        QTest::addColumn<QList<int>>("expected"); // indexes into a1, a2, a3, b1
        const QString any = RecalcSelection::Any;
        QTest::newRow("all") << any << any << any << any << QList<int>{0, 1, 2, 3};
        QTest::newRow("no choice") << ""
                                   << ""
                                   << ""
                                   << "" << QList<int>{0, 1, 2, 3};
        QTest::newRow("locality") << "ALFA" << any << any << any << QList<int>{0, 1, 2};
        QTest::newRow("type") << any << "2" << any << any << QList<int>{3};
        QTest::newRow("position 1 anywhere") << any << any << any << "1" << QList<int>{0, 3};
        QTest::newRow("one position") << "ALFA"
                                      << "1"
                                      << "1"
                                      << "2" << QList<int>{1};
        QTest::newRow("none") << "BETA"
                              << "1" << any << any << QList<int>{};
        QTest::newRow("quote in locality") << "AL\"FA' OR 1=1" << any << any << any << QList<int>{};
    }
    void selection() {
        QFETCH(QString, localit);
        QFETCH(QString, tipra);
        QFETCH(QString, volum);
        QFETCH(QString, poz);
        QFETCH(QList<int>, expected);
        const QList<qint64> all{a1, a2, a3, b1};
        QList<qint64> ids;
        for (int i : expected)
            ids << all.at(i);
        QCOMPARE((RecalcSelection{localit, tipra, volum, poz}.idids(*f->db)), ids);
    }

    void selectionListsAndLogLine() {
        QCOMPARE(RecalcSelection::localities(*f->db), (QStringList{RecalcSelection::Any, "ALFA", "BETA"}));
        QCOMPARE(RecalcSelection::volumes(*f->db), (QStringList{RecalcSelection::Any, "1", "2"}));
        QCOMPARE(RecalcSelection::positions(*f->db), (QStringList{RecalcSelection::Any, "1", "2", "3"}));
        const RecalcSelection s{"ALFA", RecalcSelection::Any, "1", ""};
        QCOMPARE(s.logText({true, true}), "Recalculare Cap.2a) si Cap.3 loc.ALFA TIP * indiferent * Vol.1 Pozitia * "
                                          "indiferent *.");
        QCOMPARE(s.logText({false, true}),
                 "Recalculare Cap.3 loc.ALFA TIP * indiferent * Vol.1 Pozitia * indiferent *.");
    }
};

VELMORA_TEST(BulkRecalcTest)
#include "BulkRecalcTest.moc"
