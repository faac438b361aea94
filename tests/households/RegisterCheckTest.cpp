#include "households/RegisterCheck.h"
#include "households/CnpCheck.h"
#include "households/DemoRegister.h"
#include "register/RegisterPeriod.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTest>

Q_DECLARE_METATYPE(FindingKind)

namespace {

constexpr int kYear = 2011;

// A demo register and, in its first volume, an empty position whose chapters a test fills with
// known values.
struct CheckRegister : RegisterFixture {
    qint64 household = 0; // a demo household of at least two living members
    qint64 other = 0;     // another such household
    qint64 empty = 0;
    qint64 second = 0; // another empty position

    CheckRegister() {
        DemoRegister::generate(*db, {30, 3, 1, 30});
        Cursor c = db->query("SELECT IDID FROM CAP1 WHERE ANUL = ? AND DECEDAT <> 'DA' GROUP BY IDID "
                             "HAVING COUNT(*) >= 2 ORDER BY IDID",
                             {kYear});
        QVERIFY(c.next());
        household = c.integer("IDID");
        QVERIFY(c.next());
        other = c.integer("IDID");
        const qint64 idvol = db->scalar("SELECT MIN(IDVOL) FROM VOLUME").toLongLong();
        const qint64 last = db->scalar("SELECT MAX(POZ) FROM IDENTIFICARE WHERE IDVOL = ?", {idvol}).toLongLong();
        empty = position(idvol, static_cast<int>(last) + 1);
        second = position(idvol, static_cast<int>(last) + 2);
    }

    // The statements with :X, :O, :E, :F and :Y standing for the positions and the year.
    void change(const QString& statements) {
        for (QString sql : statements.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            sql.replace(":X", QString::number(household))
                .replace(":O", QString::number(other))
                .replace(":E", QString::number(empty))
                .replace(":F", QString::number(second))
                .replace(":Y", QString::number(kYear));
            db->exec(sql);
        }
    }

    QList<CheckFinding> findingsOf(qint64 idid) {
        QList<CheckFinding> list;
        for (const CheckFinding& f : RegisterCheck::run(*db, kYear, {}))
            if (f.idid() == idid)
                list << f;
        return list;
    }
};

QString withCheckDigit(const QString& first12, int shift) {
    return first12 + QString::number((CnpCheck::checkDigit(first12) + shift) % 10);
}

} // namespace

class RegisterCheckTest : public QObject {
    Q_OBJECT

private slots:
    void demoRegisterIsClean() {
        RegisterFixture f;
        DemoRegister::generate(*f.db, {120, 1, 5, 60}); // with heads who die in the period
        for (int year : {RegisterPeriod::FirstYear, RegisterPeriod::LastYear}) {
            const QList<CheckFinding> found = RegisterCheck::run(*f.db, year, {});
            for (const CheckFinding& x : found)
                qWarning().noquote() << x.position->poz << x.chapter() << x.row() << x.column() << x.message();
            QVERIFY(found.isEmpty());
        }
    }

    // Each fault made by hand in a small register is found once, in its position, with its chapter,
    // row, column and values ("kind|chapter|row|column|stored|expected"); nothing else is found there.
    void eachFaultIsFoundOnce_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("position"); // X or E of the statements
        QTest::addColumn<QStringList>("findings");

        const auto line = [](FindingKind kind, const QString& rest) {
            return RegisterCheck::kindName(kind) + QLatin1Char('|') + rest;
        };
        const QString code = withCheckDigit("180010112345", 0);
        const QString wrong = withCheckDigit("180010112345", 1);
        QTest::newRow("chapter total typed over")
            << "UPDATE CAP2A SET TOT1 = 10000, ALTE1 = 10000, TOT10 = 10000, ALTE10 = 10000, TOT18 = 25000, "
               "ALTE18 = 10000 WHERE IDID = :E AND ANUL = :Y"
            << "E" << QStringList{line(FindingKind::Computed, "2a|18|TOT|2 ha 50.00 ari|1 ha 0.00 ari")};
        QTest::newRow("area in the locality not split")
            << "UPDATE CAP2A SET TOT1 = 5000, LOC1 = 5000, INTRA1 = 1000, EXTRA1 = 3000, TOT10 = 5000, "
               "LOC10 = 5000, INTRA10 = 1000, EXTRA10 = 3000, TOT18 = 5000, LOC18 = 5000, INTRA18 = 1000, "
               "EXTRA18 = 3000 WHERE IDID = :E AND ANUL = :Y;"
               "UPDATE CAP3 SET S1 = 5000, S17 = 5000 WHERE IDID = :E AND ANUL = :Y"
            << "E"
            << QStringList{line(FindingKind::Computed, "2a|01|EXTRA|0 ha 30.00 ari|0 ha 40.00 ari"),
                           line(FindingKind::Computed, "2a|10|EXTRA|0 ha 30.00 ari|0 ha 40.00 ari"),
                           line(FindingKind::Computed, "2a|18|EXTRA|0 ha 30.00 ari|0 ha 40.00 ari")};
        QTest::newRow("derived row below its sub-row")
            << "UPDATE CAP7 SET SEMI4 = 5, SEMI3 = 2, SEMI2 = 5, SEMI1 = 5 WHERE IDID = :E AND ANUL = :Y"
            << "E" << QStringList{line(FindingKind::Computed, "7|03|SEMI|2|5")};
        QTest::newRow("stock group not balancing")
            << "UPDATE CAP8 SET SEMI1 = 10, SEMI9 = 7 WHERE IDID = :E AND ANUL = :Y"
            << "E" << QStringList{line(FindingKind::Computed, "8|09|SEMI|7|10")};
        QTest::newRow("stock ending below zero")
            << "UPDATE CAP8 SET SEMI5 = 4, SEMI9 = -4 WHERE IDID = :E AND ANUL = :Y"
            << "E" << QStringList{line(FindingKind::Warning, "8|09|SEMI|-4|")};
        QTest::newRow("older forest above the forest's total")
            << "UPDATE CAP2C SET TOTAL = 10000, S2 = 25000 WHERE IDID = :E AND RAND = 3"
            << "E" << QStringList{line(FindingKind::Computed, "2c|03|TOTAL|1 ha 0.00 ari|2 ha 50.00 ari")};
        QTest::newRow("more land given than held, an area without its quantity")
            << "UPDATE CAP3 SET S9 = 5000, S11 = 5000, S17 = -5000 WHERE IDID = :E AND ANUL = :Y;"
               "UPDATE CAP10A SET S3 = 250 WHERE IDID = :E AND ANUL = :Y"
            << "E"
            << QStringList{line(FindingKind::Warning, "3|17|S|-0 ha 50.00 ari|"),
                           line(FindingKind::Warning, "10a|03|C|0.000|")};
        // Each typed area of a family garden holds at most 15 ari; its vegetables then differ.
        QTest::newRow("family garden over 15 ari")
            << "UPDATE CAP2A SET TOT9 = 2000, LOC9 = 2000, INTRA9 = 2000, TOT10 = 2000, LOC10 = 2000, "
               "INTRA10 = 2000, TOT18 = 2000, LOC18 = 2000, INTRA18 = 2000 WHERE IDID = :E AND ANUL = :Y;"
               "UPDATE CAP3 SET S1 = 2000, S17 = 2000 WHERE IDID = :E AND ANUL = :Y"
            << "E"
            << QStringList{line(FindingKind::Limit, "2a|09|LOC|0 ha 20.00 ari|0 ha 15.00 ari"),
                           line(FindingKind::Limit, "2a|09|INTRA|0 ha 20.00 ari|0 ha 15.00 ari"),
                           line(FindingKind::Warning, "4c|01|S|0.00|2000.00")};
        QTest::newRow("vegetable garden over 1500 square metres")
            << "UPDATE CAP4C SET S2 = 160000, S1 = 160000 WHERE IDID = :E AND ANUL = :Y"
            << "E"
            << QStringList{line(FindingKind::Warning, "4c|01|S|1600.00|1500.00"),
                           line(FindingKind::Warning, "4c|01|S|1600.00|0.00")};
        QTest::newRow("values no cell takes")
            << "UPDATE CAP9 SET N5 = -2 WHERE IDID = :E AND ANUL = :Y;"
               "UPDATE CAP11 SET S2 = 7, S3 = 900, S6 = 1950 WHERE IDID = :E AND ANUL = :Y"
            << "E"
            << QStringList{line(FindingKind::Limit, "9|05|N|-2|0"), line(FindingKind::Limit, "11|02|S|7|5"),
                           line(FindingKind::Limit, "11|03|S|900|1000")};
        QTest::newRow("agricultural area not chapter 2a's")
            << "UPDATE CAP2A SET TOT1 = 20000, LOC1 = 20000, EXTRA1 = 20000, TOT10 = 20000, LOC10 = 20000, "
               "EXTRA10 = 20000, TOT18 = 20000, LOC18 = 20000, EXTRA18 = 20000 WHERE IDID = :E AND ANUL = :Y;"
               "UPDATE CAP3 SET S1 = 10000, S17 = 20000 WHERE IDID = :E AND ANUL = :Y"
            << "E" << QStringList{line(FindingKind::OtherChapter, "3|01|S|1 ha 0.00 ari|2 ha 0.00 ari")};
        QTest::newRow("lease not in chapter 3")
            << "INSERT INTO CAP2B (IDID, ANUL, RAND, CATEG, SUPIN, SUPEX, IDCINEL) VALUES (:E, :Y, 1, 1, 0, 5000, :F);"
               "UPDATE CAP2A SET TOT1 = 5000, LOC1 = 5000, EXTRA1 = 5000, TOT10 = 5000, LOC10 = 5000, "
               "EXTRA10 = 5000, TOT18 = 5000, LOC18 = 5000, EXTRA18 = 5000 WHERE IDID = :E AND ANUL = :Y;"
               "UPDATE CAP3 SET S1 = 5000, S17 = 5000 WHERE IDID = :E AND ANUL = :Y"
            << "E" << QStringList{line(FindingKind::Leases, "3|10|S|0 ha 0.00 ari|0 ha 50.00 ari")};
        QTest::newRow("land typed over its parcels")
            << "INSERT INTO CAP2B (IDID, ANUL, RAND, CATEG, SUPIN, SUPEX) VALUES (:E, :Y, 1, 1, 0, 5000);"
               "UPDATE CAP2A SET TOT1 = 5000, LOC1 = 5000, EXTRA1 = 4000, INTRA1 = 1000, TOT10 = 5000, "
               "LOC10 = 5000, EXTRA10 = 4000, INTRA10 = 1000, TOT18 = 5000, LOC18 = 5000, EXTRA18 = 4000, "
               "INTRA18 = 1000 WHERE IDID = :E AND ANUL = :Y;"
               "UPDATE CAP3 SET S1 = 5000, S17 = 5000 WHERE IDID = :E AND ANUL = :Y"
            << "E"
            << QStringList{line(FindingKind::Parcels, "2a|01|INTRA|0 ha 10.00 ari|0 ha 0.00 ari"),
                           line(FindingKind::Parcels, "2a|01|EXTRA|0 ha 40.00 ari|0 ha 50.00 ari")};
        QTest::newRow("two living heads") << "UPDATE CAP1 SET COD = '1' WHERE IDID = :X AND ANUL = :Y AND RAND = 2"
                                          << "X" << QStringList{line(FindingKind::Head, "1|1, 2||2|1")};
        QTest::newRow("only deceased members") << "UPDATE CAP1 SET DECEDAT = 'DA' WHERE IDID = :X AND ANUL = :Y"
                                               << "X" << QStringList{line(FindingKind::Head, "1||||")};
        QTest::newRow("position not on its head's name")
            << "UPDATE CAP1 SET NUME = 'POP', INIT = '', PRENUME = 'Ion' WHERE IDID = :X AND ANUL = :Y AND RAND = 1;"
               "UPDATE IDENTIFICARE SET NUME1 = 'ALTCINEVA Ion' WHERE IDID = :X"
            << "X" << QStringList{line(FindingKind::Name, "1|1|NUME|ALTCINEVA Ion|POP Ion")};
        QTest::newRow("wrong check digit")
            << QString("UPDATE CAP1 SET CNP = '%1' WHERE IDID = :X AND ANUL = :Y AND RAND = 2").arg(wrong) << "X"
            << QStringList{line(FindingKind::Cnp, "1|2|CNP|" + wrong + "|")};
        QTest::newRow("one code in two positions")
            << QString("UPDATE CAP1 SET CNP = '%1' WHERE ANUL = :Y AND RAND = 2 AND IDID IN (:X, :O)").arg(code) << "X"
            << QStringList{line(FindingKind::SharedCnp, "1|2|CNP|" + code + "|")};
    }

    void eachFaultIsFoundOnce() {
        QFETCH(QString, change);
        QFETCH(QString, position);
        QFETCH(QStringList, findings);

        CheckRegister r;
        r.change(change);
        const qint64 idid = position == "X" ? r.household : r.empty;
        const auto lines = [](const QList<CheckFinding>& list) {
            QStringList out;
            for (const CheckFinding& f : list)
                out << QStringList{RegisterCheck::kindName(f.kind),
                                   f.chapter(),
                                   f.row(),
                                   f.column(),
                                   f.stored(),
                                   f.expected()}
                           .join('|');
            return out;
        };
        const QList<CheckFinding> found = r.findingsOf(idid);
        for (const CheckFinding& f : found)
            QVERIFY(!f.message().isEmpty());
        QCOMPARE(lines(found), findings);
        // The position checked again alone, as after a fix, reads its own rows and finds the same.
        CheckSelection alone;
        alone.idid = idid;
        QCOMPARE(lines(RegisterCheck::run(*r.db, kYear, alone)), findings);
    }

    // The other holder of a shared code is named in the finding, and is told of it too.
    void sharedCodeNamesBothPositions() {
        CheckRegister r;
        const QString code = withCheckDigit("280020212345", 0);
        r.change(QString("UPDATE CAP1 SET CNP = '%1' WHERE ANUL = :Y AND RAND = 2 AND IDID IN (:X, :O)").arg(code));
        const qint64 pozOther = r.pozOf(r.other);
        const QList<CheckFinding> mine = r.findingsOf(r.household);
        QCOMPARE(mine.size(), 1);
        QVERIFY2(mine.first().message().contains(QString("pozitia %1").arg(pozOther)),
                 qPrintable(mine.first().message()));
        QCOMPARE(r.findingsOf(r.other).size(), 1);
    }

    // The check changes nothing but the action log.
    void checkWritesOnlyItsLogLine() {
        CheckRegister r;
        r.change("UPDATE CAP8 SET SEMI1 = 10, SEMI9 = 7 WHERE IDID = :E AND ANUL = :Y");
        QMap<QString, int> before = r.rowCounts();
        const QString cap8 =
            r.db->scalar("SELECT SEMI9 FROM CAP8 WHERE IDID = ? AND ANUL = ?", {r.empty, kYear}).toString();
        RegisterCheck::run(*r.db, kYear, {});
        QMap<QString, int> after = r.rowCounts();
        QCOMPARE(after.value("LOG"), before.value("LOG") + 1);
        after.remove("LOG");
        before.remove("LOG");
        QCOMPARE(after, before);
        QCOMPARE(r.db->scalar("SELECT SEMI9 FROM CAP8 WHERE IDID = ? AND ANUL = ?", {r.empty, kYear}).toString(), cap8);
    }

    // A selection checks only its positions: one position, or a volume.
    void selectionLimitsThePositions() {
        CheckRegister r;
        r.change("UPDATE CAP8 SET SEMI1 = 10, SEMI9 = 7 WHERE IDID IN (:E, :X) AND ANUL = :Y");
        CheckSelection one;
        one.idid = r.household;
        const QList<CheckFinding> found = RegisterCheck::run(*r.db, kYear, one);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().idid(), r.household);
        CheckSelection elsewhere;
        elsewhere.volum = 999;
        QVERIFY(RegisterCheck::run(*r.db, kYear, elsewhere).isEmpty());
    }
};

VELMORA_TEST(RegisterCheckTest)
#include "RegisterCheckTest.moc"
