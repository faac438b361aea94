#include "import/CorvenaParcels.h"
#include "store/DbfWriter.h"
#include "tests/FailureOf.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// One parcel of the other program's "Cap2b.dbf": entry, remarks, name, category of use, areas.
struct SourceParcel {
    qint64 entry = 0;
    QString name;
    QString category;
    qint64 supin = 0;
    QString remarks;
};

// The other program's folder, written by the tests with our dBase writer.
void writeFolder(const QString& folder, const QList<SourceParcel>& parcels, bool withEntries = true,
                 bool withParcels = true) {
    QDir().mkpath(folder);
    if (withEntries) {
        DbfWriter entries(QList<DbfField>{{"ID_INTRARE", 'N', 10, 0}});
        entries.write(folder + "/idg2.dbf", {});
    }
    if (!withParcels)
        return;
    DbfWriter writer(QList<DbfField>{{"ID_INTRARE", 'N', 10, 0},
                                     {"MENTIUNI", 'C', 100, 0},
                                     {"DENUMIREPA", 'C', 40, 0},
                                     {"CAT_FOLOSI", 'C', 60, 0},
                                     {"NR_CADASTR", 'C', 20, 0},
                                     {"NR_BLOC_FI", 'C', 20, 0},
                                     {"NR_TOPO", 'C', 20, 0},
                                     {"SUPIN", 'N', 15, 0},
                                     {"SUPEX", 'N', 15, 0}});
    QList<QVariantList> rows;
    for (const SourceParcel& p : parcels)
        rows << QVariantList{p.entry, p.remarks, "  " + p.name + " ", p.category, " 12 ", "B7", "T3", p.supin, 40};
    writer.write(folder + "/Cap2b.dbf", rows);
}

} // namespace

class CorvenaParcelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> reg;
    std::unique_ptr<QTemporaryDir> source;

    // IDID:ANUL:RAND:TARLA of the parcels.
    QStringList parcels() {
        QStringList list;
        Cursor c = reg->db->query("SELECT IDID, ANUL, RAND, TARLA FROM CAP2B ORDER BY IDID, ANUL, RAND, TARLA");
        while (c.next())
            list << QString("%1:%2:%3:%4")
                        .arg(c.integer("IDID"))
                        .arg(c.integer("ANUL"))
                        .arg(c.integer("RAND"))
                        .arg(c.text("TARLA"));
        return list;
    }

private slots:
    void init() {
        reg = std::make_unique<RegisterFixture>();
        source = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        reg.reset();
        source.reset();
    }

    void theFolderIsChecked_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "" << true << false << "";
        QTest::newRow("without idg2.dbf") << "x" << false << false << "Date Corvena incorecte!\rLipseste Intrari.dbf!";
        QTest::newRow("with it") << "x" << true << true << "";
        QTest::newRow("a trailing separator") << "x/" << true << true << "";
    }
    void theFolderIsChecked() {
        QFETCH(QString, chosen);
        QFETCH(bool, withEntries);
        QFETCH(bool, done);
        QFETCH(QString, message);
        const QString folder = source->path() + "/corvena";
        writeFolder(folder, {}, withEntries);
        QString taken;
        const CommandOutcome outcome =
            CorvenaParcels::ChooseCorvenaFolder(chosen.isEmpty() ? chosen : folder + chosen.mid(1), taken);
        QCOMPARE(outcome.done, done);
        QCOMPARE(outcome.message.text, message);
        if (done)
            QCOMPARE(taken, folder);
    }

    // Parcels of entries without a position are left out (and do not count); the numbering starts
    // again at each entry; everything goes to 2010; running twice adds everything twice.
    void parcelsAreAppendedToTheirPositions() {
        const qint64 v = reg->volume("SAT", 1, 1);
        const qint64 a = reg->position(v, 1);
        const qint64 b = reg->position(v, 2);
        writeFolder(source->path(), {{b, "B1", "Teren arabil", 100, {}},
                                     {999, "nimeni", "Livezi", 5, {}},
                                     {a, "A1", "Pasuni naturale", 1, {}},
                                     {b, "B2", "Vii", 200, {}},
                                     {a, "A2", "", 2, {}},
                                     {a, "A3", "Fanete", 3, {}}});
        QList<int> maxima;
        const auto progress = [&](const QString& stage, int, int total) {
            if (stage == "Pun Parcelele...")
                maxima << total;
        };
        const CommandOutcome outcome = CorvenaParcels::ImportCorvenaParcels(*reg->db, source->path(), progress);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.message.text, QString("Gata!"));
        QCOMPARE(maxima.first(), 5);
        const QString ia = QString::number(a);
        const QString ib = QString::number(b);
        const QStringList once = {ia + ":2010:1:A1", ia + ":2010:2:A2", ia + ":2010:3:A3", ib + ":2010:1:B1",
                                  ib + ":2010:2:B2"};
        QCOMPARE(parcels(), once);
        QCOMPARE(reg->db
                     ->scalar("SELECT SUPIN || '|' || SUPEX || '|' || NRCAD || '|' || BLOCF || '|' || NRTARLA || "
                              "'|' || IDCINEL FROM CAP2B WHERE TARLA = 'B1'")
                     .toString(),
                 QString("100|40|12|B7|T3|-1"));
        VERIFY_DONE(CorvenaParcels::ImportCorvenaParcels(*reg->db, source->path()));
        QStringList twice;
        for (const QString& p : once)
            twice << p << p;
        QCOMPARE(parcels(), twice);
    }

    void categoriesComeFromFragments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("categ"); // 0: left empty
        QTest::newRow("arable") << "Teren arabil" << 1;
        QTest::newRow("pasture") << "Pasuni naturale" << 2;
        QTest::newRow("vines: no fragment") << "Vii" << 0;
        QTest::newRow("case counts") << "teren arabil" << 0;
        QTest::newRow("the later fragment wins") << "Livezi si Teren arabil" << 1;
        QTest::newRow("degraded land") << "Terenuri degradate" << 10;
        QTest::newRow("other land") << "Alte terenuri" << 7;
    }
    void categoriesComeFromFragments() {
        QFETCH(QString, text);
        QFETCH(int, categ);
        QCOMPARE(CorvenaParcels::UseCategory(text), categ);
    }

    // A row that cannot be stored stops the import with nothing of it appended.
    void aFailingRowLeavesNothingAppended() {
        const qint64 v = reg->volume("SAT", 1, 1);
        const qint64 a = reg->position(v, 1);
        writeFolder(source->path(), {{a, "A1", "Livezi", 1, {}}, {a, "A2", "Livezi", 10000000000000LL, {}}});
        const int before = reg->db->scalar("SELECT COUNT(*) FROM CAP2B").toInt();
        QVERIFY(!failureOf([&] { CorvenaParcels::ImportCorvenaParcels(*reg->db, source->path()); }).isEmpty());
        QCOMPARE(reg->db->scalar("SELECT COUNT(*) FROM CAP2B").toInt(), before);
    }

    void aFolderWithoutParcelsIsRefused() {
        writeFolder(source->path(), {}, true, false);
        const CommandOutcome outcome = CorvenaParcels::ImportCorvenaParcels(*reg->db, source->path());
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.message.text, QString("Date Corvena incorecte!\rLipseste Cap2b.dbf!"));
    }

    void textArrivesAsItWasRead() {
        const qint64 a = reg->position(reg->volume("SAT", 1, 1), 1);
        const QString remarks = "Ştefăneşti; \"La Ţarină\" - Â, Î, ă";
        writeFolder(source->path(), {{a, "Ţarina \"Mare\"; nord", "Livezi", 1, remarks}});
        VERIFY_DONE(CorvenaParcels::ImportCorvenaParcels(*reg->db, source->path()));
        QCOMPARE(reg->db->scalar("SELECT TARLA FROM CAP2B WHERE IDID = ?", {a}).toString(),
                 QString("Ţarina \"Mare\"; nord"));
        QCOMPARE(reg->db->scalar("SELECT MENTIUNI FROM CAP2B WHERE IDID = ?", {a}).toString(), remarks);
    }
};

VELMORA_TEST(CorvenaParcelsTest)
#include "CorvenaParcelsTest.moc"
