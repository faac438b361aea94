#include "households/DemoRegister.h"
#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "editor/GridCells.h"
#include "households/Kinship.h"
#include "register/EmptyChapters.h"
#include "store/DbError.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSet>
#include <QTest>

namespace {

// The published rule of the Romanian personal numeric code, written out independently of the
// generator: returns the birth date and sex it encodes, or an invalid date when the code is wrong.
QDate cnpBirthDate(const QString& cnp, bool* male) {
    static const QString weights = "279146358279";
    if (cnp.size() != 13 || !std::all_of(cnp.begin(), cnp.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    const int s = cnp[0].digitValue();
    if (s != 1 && s != 2 && s != 5 && s != 6)
        return {};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += cnp[i].digitValue() * weights[i].digitValue();
    const int check = sum % 11 == 10 ? 1 : sum % 11;
    if (cnp[12].digitValue() != check)
        return {};
    *male = s == 1 || s == 5;
    return QDate((s >= 5 ? 2000 : 1900) + cnp.mid(1, 2).toInt(), cnp.mid(3, 2).toInt(), cnp.mid(5, 2).toInt());
}

QByteArray digest(Database& db) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString table : {"VOLUME", "IDENTIFICARE", "CAP1"}) {
        Cursor c = db.query(QString("SELECT * FROM \"%1\" ORDER BY 1, 2, 3").arg(table));
        while (c.next())
            for (int i = 0; i < c.fieldCount(); ++i)
                h.addData(c.value(i).toString().toUtf8() + '|');
    }
    return h.result();
}

} // namespace

class DemoRegisterTest : public QObject {
    Q_OBJECT

private slots:
    void checkerKnowsAValidCode() {
        bool male = false;
        QCOMPARE(cnpBirthDate("1800101221144", &male), QDate(1980, 1, 1));
        QVERIFY(male);
        QVERIFY(!cnpBirthDate("1800101221145", &male).isValid());
        QVERIFY(!cnpBirthDate("3800101221140", &male).isValid());
        QCOMPARE(DemoRegister::cnpCheckDigit("180010122114"), 4);
    }

    void demoRegisterIsConsistent() {
        RegisterFixture f;
        const DemoRegister::Summary s = DemoRegister::generate(*f.db, {400, 7, 3, 60});
        Database& db = *f.db;
        QCOMPARE(s.positions, 400);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM IDENTIFICARE").toInt(), 400);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM VOLUME").toInt(), s.volumes);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT TIPRA) FROM VOLUME").toInt(), 4);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT LOCALIT) FROM VOLUME").toInt(), 3);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT LOCALIT || '/' || SIRUTA) FROM VOLUME WHERE SIRUTA <> ''").toInt(),
                 3);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP1").toInt(), s.members * 5);
        for (const Table& t : Schema::tables()) {
            if (t.name != "CAP1" && EmptyChapters::rowsPerPosition(t.name) > 0)
                QCOMPARE(db.scalar(QString("SELECT COUNT(*) FROM \"%1\"").arg(t.name)).toInt(),
                         400 * EmptyChapters::rowsPerPosition(t.name));
        }
        // Numbers unique in each volume and within its capacity; rolls unique in each village.
        QVERIFY(!db.scalar("SELECT 1 FROM IDENTIFICARE GROUP BY IDVOL, POZ HAVING COUNT(*) > 1").isValid());
        QVERIFY(!db.scalar("SELECT 1 FROM IDENTIFICARE I, VOLUME V WHERE V.IDVOL = I.IDVOL "
                           "AND (I.POZ < V.POZSTART OR I.POZ >= V.POZSTART + V.NRFILE)")
                     .isValid());
        QVERIFY(!db.scalar("SELECT 1 FROM IDENTIFICARE I, VOLUME V WHERE V.IDVOL = I.IDVOL AND I.ROL <> '0' "
                           "GROUP BY V.LOCALIT, I.ROL HAVING COUNT(*) > 1")
                     .isValid());

        int members = 0;
        Cursor c = db.query("SELECT * FROM CAP1 ORDER BY IDID, ANUL, RAND");
        while (c.next()) {
            const QString who = QString("%1/%2/%3").arg(c.text("IDID"), c.text("ANUL"), c.text("RAND"));
            bool male = false;
            const QDate born = cnpBirthDate(c.text("CNP"), &male);
            QVERIFY2(born.isValid(), qPrintable(who + " " + c.text("CNP")));
            QCOMPARE(c.date("DATAN"), born);
            QCOMPARE(c.text("CODSEX"), QString(male ? "1" : "2"));
            QVERIFY(Kinship::Names().contains(c.text("DENUM")));
            QCOMPARE(c.text("COD"), QString::number(Kinship::RelationCode(c.text("DENUM"))));
            ++members;
        }
        QCOMPARE(members, s.members * 5);
        QVERIFY(!db.scalar("SELECT 1 FROM CAP1 GROUP BY IDID, ANUL HAVING COUNT(*) > 6").isValid());
        QVERIFY(!db.scalar("SELECT 1 FROM CAP1 WHERE ANUL = 2010 GROUP BY CNP HAVING COUNT(*) > 1").isValid());
        // Rows numbered 1..n, one living head in every household and year.
        QVERIFY(!db.scalar("SELECT 1 FROM CAP1 GROUP BY IDID, ANUL HAVING MAX(RAND) <> COUNT(*)").isValid());
        QVERIFY(!db.scalar("SELECT 1 FROM CAP1 GROUP BY IDID, ANUL "
                           "HAVING SUM(CASE WHEN COD = '1' AND DECEDAT = 'NU' THEN 1 ELSE 0 END) <> 1")
                     .isValid());
        QVERIFY(db.scalar("SELECT COUNT(*) FROM CAP1 WHERE DECEDAT = 'DA' AND ANUL = 2010").toInt() > 0);
        // A few households have another head at the end of the period than at its start.
        QVERIFY(db.scalar("SELECT COUNT(*) FROM CAP1 A, CAP1 B WHERE A.IDID = B.IDID AND A.ANUL = 2010 "
                          "AND B.ANUL = 2014 AND A.COD = '1' AND B.COD = '1' AND A.CNP <> B.CNP")
                    .toInt() > 0);

        // The name and code of a position are its present head's (its legal representative's for a firm).
        Cursor p =
            db.query("SELECT I.*, V.TIPRA, C.NUME, C.INIT, C.PRENUME, C.CNP FROM IDENTIFICARE I, VOLUME V, CAP1 C "
                     "WHERE V.IDVOL = I.IDVOL AND C.IDID = I.IDID AND C.ANUL = 2014 AND C.COD = '1'");
        int heads = 0;
        while (p.next()) {
            const bool person = p.integer("TIPRA") <= 2;
            const QString composed = p.text("NUME") + " " + p.text("INIT") + ". " + p.text("PRENUME");
            QCOMPARE(p.text(person ? "NUME1" : "NUMER"), composed);
            QCOMPARE(p.text(person ? "CNP1" : "CUIR"), p.text("CNP"));
            if (!person)
                QVERIFY(!p.text("NUME3").isEmpty());
            if (p.integer("TIPRA") == 4)
                QVERIFY(!p.text("NUME4").isEmpty());
            ++heads;
        }
        QCOMPARE(heads, 400);
    }

    // The numeric chapters hold what a clerk would have typed and the save computed: running the
    // computations again on any position's chapter changes nothing, and the totals read as such.
    void demoChaptersSatisfyEveryTotal() {
        RegisterFixture f;
        DemoRegister::generate(*f.db, {150, 3, 2, 50});
        Database& db = *f.db;
        const QList<int> chapters{4, 7, 8, 11, 15, 16, 17};
        int filled = 0;
        QSet<QString> arable;
        Cursor p = db.query("SELECT IDID FROM IDENTIFICARE ORDER BY IDID");
        while (p.next()) {
            const qint64 idid = p.integer("IDID");
            for (int year : {2010, 2014}) {
                for (int chapter : chapters) {
                    const ChapterLayout& layout = *ChapterLayout::forChapter(chapter);
                    QVERIFY(ChapterStore::exists(db, idid, year, layout));
                    const ChapterValues before = ChapterStore::load(db, idid, year, layout);
                    ChapterValues after = before;
                    ChapterRules::apply(after, {0, chapter == 4 ? 4 : 2});
                    QVERIFY2(after == before, qPrintable(QString("IDID %1 chapter %2").arg(idid).arg(chapter)));
                    if (chapter == 4)
                        arable << QString::number(before.number("01", "LOC"));
                }
            }
            ++filled;
        }
        QCOMPARE(filled, 150);
        QVERIFY2(arable.size() > 50, "households differ"); // different per household
        // Chapter 2a: what is in the locality is intravilan or extravilan; totals add up.
        for (int k = 1; k <= 18; ++k)
            QVERIFY(
                !db.scalar(QString("SELECT 1 FROM CAP2A WHERE LOC%1 <> INTRA%1 + EXTRA%1 OR TOT%1 <> LOC%1 + ALTE%1")
                               .arg(k))
                     .isValid());
        QVERIFY(!db.scalar("SELECT 1 FROM CAP2A WHERE LOC10 <> LOC1 + LOC2 + LOC3 + LOC4 + LOC7 + LOC9 "
                           "OR LOC18 <> LOC10 + LOC17")
                     .isValid());
        // Chapter 3 follows 2a; plausible village sizes: a few hectares, a cow or two.
        QVERIFY(!db.scalar("SELECT 1 FROM CAP3 C, CAP2A A WHERE A.IDID = C.IDID AND A.ANUL = C.ANUL "
                           "AND (C.S1 <> A.LOC10 OR C.S17 <> C.S1 + C.S2 - C.S9)")
                     .isValid());
        QVERIFY(db.scalar("SELECT AVG(TOT18) FROM CAP2A A, IDENTIFICARE I, VOLUME V WHERE I.IDID = A.IDID "
                          "AND V.IDVOL = I.IDVOL AND V.TIPRA <= 2")
                    .toDouble() < 100000);
        QVERIFY(db.scalar("SELECT COUNT(*) FROM CAP7 WHERE SEMI20 BETWEEN 1 AND 2").toInt() > 0);
        // Chapter 8: each semester ends with what it started with, plus what came, less what went.
        QVERIFY(!db.scalar("SELECT 1 FROM CAP8 WHERE SEMI9 <> SEMI1 + SEMI2 + SEMI3 + SEMI4 - SEMI5 - SEMI6 - SEMI7 "
                           "- SEMI8 OR SEMI62 <> SEMI54 + SEMI55 + SEMI56 + SEMI57 - SEMI58 - SEMI59 - SEMI60 - SEMI61")
                     .isValid());
        QVERIFY(db.scalar("SELECT COUNT(*) FROM CAP8 WHERE SEMI9 > 0").toInt() > 0);
    }

    void theSeedDecidesTheRegister() {
        QByteArray first, again, other;
        {
            RegisterFixture f;
            DemoRegister::generate(*f.db, {120, 42, 4, 30});
            first = digest(*f.db);
        }
        {
            RegisterFixture f;
            DemoRegister::generate(*f.db, {120, 42, 4, 30});
            again = digest(*f.db);
            QVERIFY_THROWS_EXCEPTION(DbError, DemoRegister::generate(*f.db, {10, 1, 1, 10}));
        }
        {
            RegisterFixture f;
            DemoRegister::generate(*f.db, {120, 43, 4, 30});
            other = digest(*f.db);
        }
        QCOMPARE(again, first);
        QVERIFY(other != first);
    }
};

VELMORA_TEST(DemoRegisterTest)
#include "DemoRegisterTest.moc"
