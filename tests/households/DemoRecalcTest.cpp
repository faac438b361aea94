#include "editor/BulkRecalc.h"
#include "households/DemoRegister.h"
#include "households/ParcelLeases.h"
#include "register/RegisterPeriod.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QFile>
#include <QTest>

namespace {

// The chapter tables of every position and year, one line per table row, the non-zero cells only.
QStringList dump(Database& db, const QStringList& tables) {
    QStringList lines;
    for (const QString& table : tables) {
        Cursor c = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY IDID, ANUL").arg(table));
        while (c.next()) {
            QString line = QStringLiteral("%1 %2 %3").arg(table).arg(c.integer("IDID")).arg(c.integer("ANUL"));
            for (int i = 0; i < c.fieldCount(); ++i) {
                const QString name = c.fieldName(i);
                if (name == QLatin1String("IDID") || name == QLatin1String("ANUL") || c.integer(name) == 0)
                    continue;
                line += QStringLiteral(" %1=%2").arg(name).arg(c.integer(name));
            }
            lines << line;
        }
    }
    return lines;
}

// Compares with the dump kept in the repository; VELMORA_WRITE_DUMPS=1 writes it instead, from
// code known to be right.
void compareWithKept(const QStringList& lines, const QString& name) {
    const QString path = TestDirs::dataDir() + QStringLiteral("/recalc/") + name;
    if (qEnvironmentVariableIntValue("VELMORA_WRITE_DUMPS") == 1) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        return;
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable("missing " + path));
    const QStringList kept = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), kept.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), kept.at(i));
}

QList<qint64> allPositions(Database& db) {
    QList<qint64> ids;
    Cursor c = db.query("SELECT IDID FROM IDENTIFICARE ORDER BY IDID");
    while (c.next())
        ids << c.integer("IDID");
    return ids;
}

} // namespace

// Chapters 2a and 3 rebuilt from the demo register's parcels give the rows they gave when the
// dumps were taken: the recalculation over many positions and the lease follow-up of one
// position are checked against stored results, not against themselves.
class DemoRecalcTest : public QObject {
    Q_OBJECT

private slots:
    void recalculationsKeepTheirRows() {
        RegisterFixture f;
        Database& db = *f.db;
        DemoRegister::generate(db, {100, 7, 3, 40});
        const QList<qint64> ids = allPositions(db);

        // Values the rebuild must keep, clear or move: land in other localities, the "din care"
        // rows above or below their parents, category rows that no parcel backs, chapter 3's
        // typed rows.
        db.exec("UPDATE CAP2A SET ALTE1 = (IDID * 7) % 5 * 10000, ALTE11 = (IDID % 3) * 2500, "
                "TOT5 = (IDID % 4) * 30000, LOC5 = (IDID % 4) * 30000, EXTRA5 = (IDID % 4) * 30000, "
                "TOT8 = (IDID % 5) * 9000, LOC8 = (IDID % 5) * 9000, INTRA8 = (IDID % 5) * 9000, "
                "TOT12 = (IDID % 6) * 7000, LOC12 = (IDID % 6) * 7000, EXTRA12 = (IDID % 6) * 7000, "
                "TOT13 = 999, LOC13 = 999, EXTRA13 = 999 WHERE (IDID + ANUL) % 3 <> 0");
        db.exec("UPDATE CAP3 SET S4 = (IDID % 7) * 1000, S8 = ANUL - 2000, S11 = (IDID % 5) * 3000, "
                "S15 = (IDID * 3) % 11 * 500, S17 = 12345 WHERE (IDID + ANUL) % 2 = 0");
        for (int year : RegisterPeriod::years())
            BulkRecalc::run(db, ids, year, {});
        compareWithKept(dump(db, {"CAP2A", "CAP3"}), QStringLiteral("bulk.txt"));

        db.exec("UPDATE CAP3 SET S3 = 777, S10 = 555, S5 = (IDID % 9) * 100, S12 = (IDID % 4) * 2000, S2 = 1, "
                "S9 = 2 WHERE (IDID + ANUL) % 3 = 1");
        for (int year : RegisterPeriod::years()) {
            for (qint64 idid : ids) {
                ParcelLeases::RecalcLeaseGiven(db, idid, year);
                ParcelLeases::RecalcLeaseReceived(db, idid, year);
            }
        }
        // Chapter 2a does not follow the leases.
        compareWithKept(dump(db, {"CAP3"}), QStringLiteral("leases.txt"));
    }
};

VELMORA_TEST(DemoRecalcTest)
#include "DemoRecalcTest.moc"
