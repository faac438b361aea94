#include "households/DemoRegister.h"
#include "households/Kinship.h"
#include "register/EmptyChapters.h"
#include "store/DbError.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QCryptographicHash>
#include <QDate>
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
