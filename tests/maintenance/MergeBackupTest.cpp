#include "maintenance/MergeBackup.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "households/DemoRegister.h"
#include "maintenance/Backup.h"
#include "register/EmptyChapters.h"
#include "store/DbfWriter.h"
#include "tests/FailureOf.h"
#include "tests/RefusingTrigger.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"
#include "tests/maintenance/RegisterPrint.h"
#include "tests/register/RegisterFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <zlib.h>

namespace {

struct Pos {
    QString localit;
    int tipra;
    int volum;
    int poz;
    QString name;
};

// A register in a folder of its own, made with plain statements (its identifiers start far from
// the live register's), written out as a backup.
class BackupMaker {
public:
    explicit BackupMaker(const QString& dir) : m_dir(dir), m_db(dir) { TableCreator::createMissingTables(m_db); }

    qint64 add(const Pos& p, qint64 lessee = -1) {
        const QString key = QString("%1/%2/%3").arg(p.localit).arg(p.tipra).arg(p.volum);
        if (!m_volumes.contains(key)) {
            const qint64 idvol = 501 + m_volumes.size();
            m_db.insert("VOLUME", {{"IDVOL", idvol},
                                   {"LOCALIT", p.localit},
                                   {"TIPRA", p.tipra},
                                   {"VOLUM", p.volum},
                                   {"SIRUTA", "BK"},
                                   {"NRFILE", 10},
                                   {"POZSTART", 1}});
            m_volumes.insert(key, idvol);
        }
        const qint64 idid = m_next++;
        m_db.insert("IDENTIFICARE",
                    {{"IDID", idid}, {"IDVOL", m_volumes.value(key)}, {"POZ", p.poz}, {"NUME1", p.name}});
        EmptyChapters::create(m_db, "SELECT CAST(? AS BIGINT) AS IDID", {idid});
        m_db.update("CAP1", {{"NUME", p.name}}, "IDID = ?", {idid});
        m_db.update("CAP2A", {{"TOT1", 1000 + p.poz}}, "IDID = ? AND ANUL = 2010", {idid});
        m_db.insert("CAP2B", {{"IDID", idid}, {"ANUL", 2010}, {"RAND", 1}, {"TARLA", p.name}, {"IDCINEL", lessee}});
        return idid;
    }

    QString write(const QString& target) {
        const CommandOutcome o = Backup::WriteArchive(m_db, m_dir, target, m_dir + "/../scratch");
        if (!o.done)
            qFatal("%s", qPrintable(o.message.text));
        return target;
    }

    Database& db() { return m_db; }

private:
    QString m_dir;
    Database m_db;
    QMap<QString, qint64> m_volumes;
    qint64 m_next = 1001;
};

struct Live : RegisterFixture {
    qint64 add(qint64 idvol, int poz, const QString& name) {
        const qint64 idid = position(idvol, poz);
        db->update("IDENTIFICARE", {{"NUME1", name}}, "IDID = ?", {idid});
        db->update("CAP1", {{"NUME", name}}, "IDID = ?", {idid});
        db->update("CAP2A", {{"TOT1", 7}}, "IDID = ? AND ANUL = 2010", {idid});
        return idid;
    }
    QString nameAt(const QString& localit, int volum, int poz) {
        return db
            ->scalar("SELECT I.NUME1 FROM IDENTIFICARE I JOIN VOLUME V ON V.IDVOL = I.IDVOL "
                     "WHERE V.LOCALIT = ? AND V.VOLUM = ? AND I.POZ = ?",
                     {localit, volum, poz})
            .toString();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params).toInt(); }
};

CommandOutcome mergeFile(Database& db, const QString& archive, const Ask& ask, MergeBackup::Counts* counts = nullptr) {
    std::unique_ptr<MergeBackup::Source> source;
    CommandOutcome chosen = MergeBackup::ChooseBackup(archive, source);
    if (!chosen.done)
        return chosen;
    return MergeBackup::merge(db, *source, ask, counts);
}

QByteArray le32(qint32 v) {
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray entry(const QByteArray& name, const QByteArray& content) {
    QByteArray packed(static_cast<qsizetype>(compressBound(content.size())), '\0');
    uLongf size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.constData()),
              content.size(), 9);
    packed.truncate(static_cast<qsizetype>(size));
    return le32(static_cast<qint32>(name.size())) + name + le32(static_cast<qint32>(content.size())) + packed;
}

QByteArray dbfBytes(const QList<DbfField>& fields, const QList<QVariantList>& rows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.dbf");
    DbfWriter(fields).write(path, rows);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class MergeBackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->path() + "/" + name; }

    // A backup of ten positions in two volumes of Sat A, type 1: volume 1 and volume 2, numbers 1-5.
    QString tenPositions(QList<qint64>* ids = nullptr) {
        BackupMaker b(path("backup"));
        for (int v = 1; v <= 2; ++v) {
            for (int p = 1; p <= 5; ++p) {
                const qint64 id = b.add({"SAT A", 1, v, p, QString("SALVAT %1-%2").arg(v).arg(p)});
                if (ids)
                    *ids << id;
            }
        }
        return b.write(path("zece.vm1"));
    }

private slots:
    void initTestCase() {
        // Adding a backup opens its database beside the register's on the same connection, which
        // only the file engine can.
        if (TestDirs::onServer())
            QSKIP("adding a backup works on data folders only");
    }
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Three of the backup's ten positions exist here: "Nu" keeps them, "Da" takes the backup's
    // with all their chapter rows; the other seven are added either way, into the volume the
    // register already has and a new one.
    void positionsPresentInBothAreKeptOrReplaced_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Nu: kept") << false;
        QTest::newRow("Da: replaced") << true;
    }
    void positionsPresentInBothAreKeptOrReplaced() {
        QFETCH(bool, replace);
        Live r;
        const QString archive = tenPositions();
        const qint64 vol1 = r.volume("SAT A", 1, 1);
        QList<qint64> existing;
        for (int p = 1; p <= 3; ++p)
            existing << r.add(vol1, p, QString("AICI %1").arg(p));
        const qint64 other = r.add(r.volume("SAT B", 1, 1), 1, "ALTUL");
        const QMap<QString, int> otherRows = r.rowCounts(other);

        Answers answers({true, replace});
        MergeBackup::Counts counts;
        VERIFY_DONE(mergeFile(*r.db, archive, answers.ask(), &counts));

        QCOMPARE(answers.asked.size(), 2);
        QCOMPARE(answers.asked[0].text, QString("Salvarea indicata contine 10 pozitii.\rDoriti sa le adaugam la cele "
                                                "existente?"));
        QCOMPARE(answers.asked[1].text, QString("Salvarea indicata contine 3 pozitii care exista deja!\rDoriti sa le "
                                                "inlocuim pe cele existente?"));
        QCOMPARE(counts.added, 7);
        QCOMPARE(r.count("SELECT COUNT(*) FROM IDENTIFICARE"), 11);
        // One volume per key: volume 1 joined, volume 2 new.
        QCOMPARE(r.count("SELECT COUNT(*) FROM VOLUME WHERE LOCALIT = 'SAT A'"), 2);
        QCOMPARE(r.count("SELECT COUNT(*) FROM IDENTIFICARE WHERE IDVOL = ?", {vol1}), 5);
        for (int p = 1; p <= 3; ++p) {
            const QString name = replace ? QString("SALVAT 1-%1").arg(p) : QString("AICI %1").arg(p);
            QCOMPARE(r.nameAt("SAT A", 1, p), name);
            const qint64 idid = existing[p - 1];
            QCOMPARE(r.db->scalar("SELECT NUME FROM CAP1 WHERE IDID = ? AND ANUL = 2012", {idid}).toString(), name);
            QCOMPARE(r.db->scalar("SELECT TOT1 FROM CAP2A WHERE IDID = ? AND ANUL = 2010", {idid}).toInt(),
                     replace ? 1000 + p : 7);
            QCOMPARE(r.count("SELECT COUNT(*) FROM CAP2B WHERE IDID = ?", {idid}), replace ? 1 : 0);
            QCOMPARE(r.count("SELECT COUNT(*) FROM CAP1 WHERE IDID = ?", {idid}), 5);
        }
        QCOMPARE(r.nameAt("SAT A", 1, 5), QString("SALVAT 1-5"));
        QCOMPARE(r.nameAt("SAT A", 2, 4), QString("SALVAT 2-4"));
        QCOMPARE(r.rowCounts(other), otherRows);
        QCOMPARE(r.logLines().last(), QString("Adaugare date din salvare: 10 pozitii."));
    }

    // The backup's identifiers follow the register's last ones, and the counters move past them;
    // a parcel leased to another position of the backup stays leased to it.
    void theBackupTakesIdentifiersAboveTheRegisters() {
        Live r;
        BackupMaker b(path("backup"));
        const qint64 lessee = b.add({"SAT C", 2, 7, 1, "ARENDAS"});
        b.add({"SAT C", 2, 7, 2, "PROPRIETAR"}, lessee);
        b.add({"SAT C", 2, 8, 1, "ALT VOLUM"});
        const QString archive = b.write(path("b.vm1"));
        const qint64 mine = r.add(r.volume("SAT A", 1, 1), 1, "AICI");
        const qint64 nextVol = Settings::PeekId(Counters::IdVol);
        const qint64 nextId = Settings::PeekId(Counters::IdId);

        Answers answers({true});
        VERIFY_DONE(mergeFile(*r.db, archive, answers.ask()));
        QCOMPARE(answers.asked.size(), 1); // nothing exists already: no second question
        QCOMPARE(r.count("SELECT MIN(IDID) FROM IDENTIFICARE WHERE IDID <> ?", {mine}), nextId);
        QCOMPARE(r.count("SELECT MAX(IDID) FROM IDENTIFICARE"), nextId + 2);
        QCOMPARE(r.count("SELECT MIN(IDVOL) FROM VOLUME WHERE LOCALIT = 'SAT C'"), nextVol);
        QCOMPARE(Settings::PeekId(Counters::IdId), nextId + 3);
        QCOMPARE(Settings::PeekId(Counters::IdVol), nextVol + 2);
        QCOMPARE(r.db->scalar("SELECT I.NUME1 FROM CAP2B B JOIN IDENTIFICARE I ON I.IDID = B.IDCINEL "
                              "WHERE B.TARLA = 'PROPRIETAR'")
                     .toString(),
                 QString("ARENDAS"));
        QCOMPARE(r.count("SELECT COUNT(*) FROM CAP2B WHERE IDCINEL = -1"), 2);
    }

    // A backup of the register merged into an empty register gives the same volumes, positions and
    // chapter rows, under new identifiers.
    void aBackupMergedIntoAnEmptyRegisterGivesTheSameRegister() {
        QMap<QString, QByteArray> original;
        {
            Live source;
            DemoRegister::Options o;
            o.positions = 120;
            o.positionsPerVolume = 25;
            DemoRegister::generate(*source.db, o);
            // Leases between the positions, so their links are carried too.
            source.db->exec("UPDATE CAP2B SET IDCINEL = (SELECT MAX(IDID) FROM IDENTIFICARE) WHERE RAND % 3 = 0");
            original = RegisterPrint::tables(*source.db);
            QVERIFY(Backup::WriteArchive(*source.db, source.db->dataDir(), path("tot.vm1"), path("scratch")).done);
        }
        Live empty;
        empty.volume("SAT GOL", 1, 1); // identifiers already taken in the empty register
        empty.db->exec("DELETE FROM VOLUME");
        Answers answers({true});
        VERIFY_DONE(mergeFile(*empty.db, path("tot.vm1"), answers.ask()));
        const QMap<QString, QByteArray> merged = RegisterPrint::tables(*empty.db);
        for (const QString& table : original.keys())
            QVERIFY2(merged.value(table) == original.value(table), qPrintable(table));
    }

    // Whatever is refused leaves the register as it was and says why.
    void refusedBackupsChangeNothing_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("upper-case extension") << "ZECE.VM1" << QList<bool>{true} << "nu are extensia .vm1!";
        QTest::newRow("damaged") << "defect.vm1" << QList<bool>{true} << "Salvarea indicata este defecta!";
        QTest::newRow("a table missing") << "fara.vm1" << QList<bool>{true}
                                         << "Lipseste fisierul CAP5B.dbf din salvarea indicata!";
        QTest::newRow("empty") << "goala.vm1" << QList<bool>{true} << "Salvarea indicata este goala!";
        QTest::newRow("answered Nu") << "zece.vm1" << QList<bool>{false} << "";
    }
    void refusedBackupsChangeNothing() {
        QFETCH(QString, archive);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, message);
        const QString good = tenPositions();
        QFile::copy(good, path("ZECE.VM1"));
        {
            QFile f(good);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QFile d(path("defect.vm1"));
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write(f.readAll().chopped(40));
        }
        {
            BackupMaker empty(path("gol"));
            empty.write(path("goala.vm1"));
        }
        {
            // Every table but one, as files of the archive.
            QByteArray bytes;
            int n = 0;
            for (int i = 0; i < 24; ++i) {
                const Table& t = Schema::tables().at(i);
                if (t.name == "CAP5B")
                    continue;
                bytes += entry(t.file.toLatin1(), dbfBytes(DbfWriter::fieldsOf(t), {}));
                ++n;
            }
            QFile f(path("fara.vm1"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(le32(n) + bytes);
        }
        Live r;
        r.add(r.volume("SAT A", 1, 1), 1, "AICI");
        const QMap<QString, QByteArray> before = RegisterPrint::tables(*r.db);
        const int logRows = r.logLines().size();
        Answers a(answers);
        const CommandOutcome o = mergeFile(*r.db, path(archive), a.ask());
        QVERIFY(!o.done);
        QVERIFY2(o.message.text.contains(message), qPrintable(o.message.text));
        QCOMPARE(RegisterPrint::tables(*r.db), before);
        QCOMPARE(r.logLines().size(), logRows);
        // The scratch folder is gone.
        QCOMPARE(QDir(AppState::current().WindowsDir + "/Temp").entryList({"ADD*"}, QDir::Dirs), QStringList{});
    }

    // A statement that fails takes back everything before it; the message names its table.
    void aFailingTableUndoesTheWholeMerge() {
        Live r;
        const QString archive = tenPositions();
        r.add(r.volume("SAT A", 1, 1), 1, "AICI");
        refuseChanges(*r.db, "blocat", "INSERT", "CAP5B", "tabel blocat");
        const QMap<QString, QByteArray> before = RegisterPrint::tables(*r.db);
        Answers answers({true, true});
        const QString failure = failureOf([&] { mergeFile(*r.db, archive, answers.ask()); });
        QVERIFY2(failure.contains("CAP5B") && failure.contains("tabel blocat"), qPrintable(failure));
        QCOMPARE(RegisterPrint::tables(*r.db), before);
        QCOMPARE(r.db->transactionDepth(), 0);
        // The register works on: the same backup merges once the table is free.
        r.db->exec("DROP TRIGGER blocat");
        Answers again({true, false});
        VERIFY_DONE(mergeFile(*r.db, archive, again.ask()));
        QCOMPARE(r.count("SELECT COUNT(*) FROM IDENTIFICARE"), 10);
    }

    // The copy skips the column checks the backup's rows already passed; the identifiers it gives
    // them never outgrow their column, and every write after the merge is checked again.
    void identifiersStayInTheirColumnsAndChecksComeBack() {
        Live r;
        const QString archive = tenPositions();
        r.add(r.volume("SAT B", 1, 1), 1, "AICI");
        const QMap<QString, QByteArray> before = RegisterPrint::tables(*r.db);
        Settings::SetId(Counters::IdId, 9999999995); // ten more do not fit IDID's ten digits
        Answers answers({true});
        const QString refused = failureOf([&] { mergeFile(*r.db, archive, answers.ask()); });
        QVERIFY2(refused.contains("IDID"), qPrintable(refused));
        QCOMPARE(RegisterPrint::tables(*r.db), before);

        Settings::SetId(Counters::IdId, 5000);
        Answers again({true});
        VERIFY_DONE(mergeFile(*r.db, archive, again.ask()));
        QCOMPARE(r.count("SELECT COUNT(*) FROM IDENTIFICARE"), 11);
        const QString tooWide =
            failureOf([&] { r.db->exec("UPDATE CAP2A SET TOT1 = 99999999999999 WHERE IDID = 5000 AND ANUL = 2010"); });
        QVERIFY2(!tooWide.isEmpty(), "a value wider than its column was stored after the merge");
    }

    // A backup of the older layout (members without years) is brought to the present layout first.
    void anOlderLayoutIsUpgradedBeforeTheMerge() {
        QByteArray bytes;
        for (int i = 0; i < 24; ++i) {
            const Table& t = Schema::tables().at(i);
            QList<DbfField> fields = DbfWriter::fieldsOf(t);
            QList<QVariantList> rows;
            if (t.name == "CAP1") {
                fields.removeIf([](const DbfField& f) { return f.name == "ANUL"; });
                QVariantList row;
                for (const DbfField& f : fields)
                    row << (f.name == "IDID"   ? QVariant(7)
                            : f.name == "RAND" ? QVariant(1)
                            : f.name == "NUME" ? QVariant("POP")
                                               : QVariant());
                rows << row;
            } else if (t.name == "VOLUME") {
                rows << QVariantList{3, "SAT V", 1, "1", 4, 10, 1};
            } else if (t.name == "IDENTIFICARE") {
                QVariantList row;
                for (const DbfField& f : fields)
                    row << (f.name == "IDID"    ? QVariant(7)
                            : f.name == "IDVOL" ? QVariant(3)
                            : f.name == "POZ"   ? QVariant(2)
                                                : QVariant());
                rows << row;
            }
            bytes += entry(t.file.toLatin1(), dbfBytes(fields, rows));
        }
        QFile f(path("vechi.vm1"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(le32(24) + bytes);
        f.close();

        Live r;
        Answers answers({true});
        VERIFY_DONE(mergeFile(*r.db, path("vechi.vm1"), answers.ask()));
        QCOMPARE(r.count("SELECT COUNT(*) FROM CAP1 WHERE NUME = 'POP'"), 5); // one member row for every year
        QCOMPARE(r.count("SELECT COUNT(DISTINCT ANUL) FROM CAP1"), 5);
    }
};

VELMORA_TEST(MergeBackupTest)
#include "MergeBackupTest.moc"
