#include "maintenance/Backup.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "households/DemoRegister.h"
#include "maintenance/Archive.h"
#include "store/Database.h"
#include "store/DbfExchange.h"
#include "store/DbfField.h"
#include "store/DbfWriter.h"
#include "store/Schema.h"
#include "store/TableCreator.h"
#include "tests/FailureOf.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <zlib.h>

namespace {

// Every row of every register table, as text, in a fixed order: two databases with the same
// fingerprint hold the same data.
QString fingerprint(const QString& dataDir) {
    Database db(dataDir);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const Table& t : Schema::tables()) {
        const QString cols = "\"" + t.columnNames().join("\", \"") + "\"";
        Cursor c = db.query(QString("SELECT %1 FROM \"%2\" ORDER BY %1").arg(cols, t.name));
        while (c.next()) {
            for (int i = 0; i < c.fieldCount(); ++i)
                hash.addData(c.value(i).toString().toUtf8() + '|');
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A register with a value of every kind in every table.
void fillEveryTable(Database& db, const QString& tag) {
    Database::Transaction tx(db);
    for (const Table& t : Schema::tables()) {
        for (int row = 1; row <= 2; ++row) {
            RowValues values;
            int n = 0;
            for (const Column& c : t.columns) {
                ++n;
                switch (c.type) {
                case ColumnType::Decimal:
                    values.append({c.name, (row == 2 && n % 3 == 0)
                                               ? QVariant()
                                               : QVariant(qint64((n * 37 + row) % 99999) * (n % 2 ? 1 : -1))});
                    break;
                case ColumnType::Char:
                    values.append(
                        {c.name, (tag + QString(" %1 ").arg(row) + QString(c.width, QChar(0x0103))).left(c.width)});
                    break;
                case ColumnType::Date:
                    values.append(
                        {c.name, row == 2 ? QVariant() : QVariant(QDate(1950 + n % 60, 1 + n % 12, 1 + n % 28))});
                    break;
                }
            }
            db.insert(t.name, values);
        }
    }
    tx.commit();
}

QByteArray le32(qint32 v) {
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

// An archive entry made with zlib's one-shot call, without our archive writer.
QByteArray entry(const QByteArray& name, const QByteArray& content) {
    QByteArray packed(static_cast<qsizetype>(compressBound(content.size())), '\0');
    uLongf size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.constData()),
              content.size(), 9);
    packed.truncate(static_cast<qsizetype>(size));
    return le32(static_cast<qint32>(name.size())) + name + le32(static_cast<qint32>(content.size())) + packed;
}

QList<DbfField> fieldsOf(const QString& table) {
    return DbfWriter::fieldsOf(Schema::table(table));
}

QByteArray dbfBytes(const QList<DbfField>& fields, const QList<QVariantList>& rows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.dbf");
    if (const QString failure = failureOf([&] { DbfWriter(fields).write(path, rows); }); !failure.isEmpty())
        qFatal("%s", qPrintable(failure));
    return readFile(path);
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->path() + "/" + name; }

    // What an administrator's script sees of the program: its exit code and its errors.
    struct Ran {
        int code = -1;
        QString err;
    };
    Ran velmora(const QStringList& args) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("VELMORA_CONFIG_DIR", path("config"));
        env.remove("DISPLAY");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMORA_PROGRAM), args);
        Ran r;
        if (p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit)
            r.code = p.exitCode();
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    void makeRegister(const QString& dataDir, const QString& tag) {
        Database db(dataDir);
        TableCreator::createMissingTables(db);
        fillEveryTable(db, tag);
        AppState::current().DataDir = dataDir;
        Settings::WriteDbSetting("CONST", "COMUNA", tag);
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        AppState::current().WindowsDir = path("win");
    }

    void backupThenRestoreGivesBackEveryValue() {
        makeRegister(path("A/Data"), "VECHI");
        writeFile(path("A/Data/Adv.rtf"), "{\\rtf1 model}");
        writeFile(path("A/Data/gol.txt"), "");
        const QString before = fingerprint(path("A/Data"));
        {
            Database db(path("A/Data"));
            VERIFY_DONE(Backup::WriteArchive(db, path("A/Data"), path("copie.vm1"), path("scratch")));
        }
        // The archive holds tables as dBase files and never the live database or the empty file.
        QStringList names;
        for (const ArchiveEntry& e : Archive::check(path("copie.vm1")).entries)
            names << e.name;
        QVERIFY(names.contains("Cap4a.DBF"));
        QVERIFY(names.contains("Velmora.set"));
        QVERIFY(names.contains("Adv.rtf"));
        QVERIFY(!names.contains("Velmora.db", Qt::CaseInsensitive));
        QVERIFY(!names.contains("gol.txt"));
        QCOMPARE(names.size(), 28);

        QDir().mkpath(path("B/Data"));
        writeFile(path("B/Data/gol.txt"), "");
        VERIFY_DONE(Backup::prepareRestore(path("copie.vm1"), path("B/Data")));
        QVERIFY(Backup::restorePending(path("B/Data")));
        VERIFY_DONE(Backup::applyPendingRestore(path("B/Data"), path("B/DataBAK")));
        QVERIFY(!Backup::restorePending(path("B/Data")));
        QCOMPARE(fingerprint(path("B/Data")), before);
        QCOMPARE(readFile(path("B/Data/Adv.rtf")), QByteArray("{\\rtf1 model}"));
        QVERIFY(QFile::exists(path("B/Data/gol.txt")));
        AppState::current().DataDir = path("B/Data");
        QCOMPARE(Settings::ReadDbSetting("CONST", "COMUNA"), QString("VECHI"));
        // No table files stay beside the database.
        QVERIFY(QDir(path("B/Data")).entryList({"*.dbf", "*.DBF"}, QDir::Files).isEmpty());
    }

    void restoreKeepsTheReplacedFiles() {
        makeRegister(path("A/Data"), "NOU");
        {
            Database db(path("A/Data"));
            QVERIFY(Backup::WriteArchive(db, path("A/Data"), path("nou.vm1"), path("scratch")).done);
        }
        makeRegister(path("B/Data"), "VECHI");
        writeFile(path("B/Data/altceva.txt"), "x");
        const QString old = fingerprint(path("B/Data"));
        QVERIFY(Backup::prepareRestore(path("nou.vm1"), path("B/Data")).done);
        QVERIFY(Backup::applyPendingRestore(path("B/Data"), path("B/DataBAK")).done);
        QVERIFY(!QFile::exists(path("B/Data/altceva.txt")));
        QVERIFY(QFile::exists(path("B/DataBAK/altceva.txt")));
        QCOMPARE(fingerprint(path("B/DataBAK")), old);
        QCOMPARE(fingerprint(path("B/Data")), fingerprint(path("A/Data")));
    }

    void damagedArchivesChangeNothing_data() {
        QTest::addColumn<int>("damage"); // 0 truncated, 1 flipped byte, 2 absurd count, 3 absurd name length
        QTest::newRow("truncated") << 0;
        QTest::newRow("flipped byte") << 1;
        QTest::newRow("absurd count") << 2;
        QTest::newRow("absurd name length") << 3;
    }
    void damagedArchivesChangeNothing() {
        QFETCH(int, damage);
        makeRegister(path("A/Data"), "NOU");
        {
            Database db(path("A/Data"));
            QVERIFY(Backup::WriteArchive(db, path("A/Data"), path("nou.vm1"), path("scratch")).done);
        }
        QByteArray bytes = readFile(path("nou.vm1"));
        switch (damage) {
        case 0:
            bytes.truncate(bytes.size() * 2 / 3);
            break;
        case 1:
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
            break;
        case 2:
            qToLittleEndian<qint32>(0x7fffffff, bytes.data());
            break;
        case 3:
            qToLittleEndian<qint32>(-5, bytes.data() + 4);
            break;
        }
        writeFile(path("rau.vm1"), bytes);
        makeRegister(path("B/Data"), "VECHI");
        const QString old = fingerprint(path("B/Data"));
        const CommandOutcome refused = Backup::prepareRestore(path("rau.vm1"), path("B/Data"));
        QVERIFY(!refused.done);
        QVERIFY(!refused.message.text.isEmpty());
        QVERIFY(!Backup::restorePending(path("B/Data")));
        QVERIFY(Backup::applyPendingRestore(path("B/Data"), path("B/DataBAK")).done);
        QCOMPARE(fingerprint(path("B/Data")), old);
        QVERIFY(!QDir(Backup::stagingDir(path("B/Data"))).exists());
    }

    void anArchiveOfTheOlderLayoutRestoresToThePresentOne() {
        // Written without our archive writer: old-layout tables as the previous program left them.
        QList<DbfField> parcels = fieldsOf("CAP2B");
        parcels.removeIf([](const DbfField& f) { return f.name == "ANUL" || f.name == "FISIER"; });
        QList<QVariantList> parcelRows;
        for (int r = 1; r <= 3; ++r) {
            QVariantList row;
            for (const DbfField& f : parcels)
                row << (f.name == "IDID" ? QVariant(7) : f.name == "RAND" ? QVariant(r) : QVariant());
            parcelRows << row;
        }
        const QList<DbfField> pictures = {{"IDID", 'N', 10, 0}, {"RAND", 'N', 6, 0}, {"FISIER", 'C', 240, 0}};
        QList<DbfField> trees = fieldsOf("CAP5A");
        trees.removeIf([](const DbfField& f) {
            return (f.name.startsWith('T') || f.name.startsWith('R')) && f.name.mid(1).toInt() >= 15;
        });
        QVariantList treeRow;
        for (const DbfField& f : trees)
            treeRow << (f.name == "IDID" ? 7 : f.name == "ANUL" ? 2010 : 3);
        QList<DbfField> members = fieldsOf("CAP1");
        members.removeIf([](const DbfField& f) { return f.name == "ANUL"; });
        QVariantList memberRow;
        for (const DbfField& f : members)
            memberRow << (f.name == "IDID"   ? QVariant(7)
                          : f.name == "RAND" ? QVariant(1)
                          : f.name == "NUME" ? QVariant("POP")
                                             : QVariant());
        QList<DbfField> ident = fieldsOf("IDENTIFICARE");
        for (DbfField& f : ident)
            if (f.name == "NUME1")
                f.length = 40;
        QVariantList identRow;
        for (const DbfField& f : ident)
            identRow << (f.name == "IDID" ? QVariant(7) : f.name == "NUME1" ? QVariant("POPESCU ION") : QVariant());

        QByteArray archive = le32(6);
        archive += entry("CAP2B.DBF", dbfBytes(parcels, parcelRows));
        archive += entry("Cap2BPoze.dbf", dbfBytes(pictures, {{7, 2, "poza2.jpg"}}));
        archive += entry("Cap5a.dbf", dbfBytes(trees, {treeRow}));
        archive += entry("CAP1.DBF", dbfBytes(members, {memberRow}));
        archive += entry("IDENTIFICARE.DBF", dbfBytes(ident, {identRow}));
        archive += entry("Volume.dbf", dbfBytes(fieldsOf("VOLUME"), {{1, "SAT", 1, "1234", 1, 1, 1}}));
        writeFile(path("vechi.vm1"), archive);

        QDir().mkpath(path("B/Data"));
        VERIFY_DONE(Backup::prepareRestore(path("vechi.vm1"), path("B/Data")));
        QVERIFY(Backup::applyPendingRestore(path("B/Data"), path("B/DataBAK")).done);
        Database db(path("B/Data"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP2B").toInt(), 15);
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT ANUL) FROM CAP2B").toInt(), 5);
        QCOMPARE(db.scalar("SELECT FISIER FROM CAP2B WHERE ANUL=2010 AND RAND=2").toString(), QString("poza2.jpg"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP2B WHERE FISIER <> ''").toInt(), 1);
        QCOMPARE(db.scalar("SELECT T15 + R23 FROM CAP5A").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP1").toInt(), 5);
        QCOMPARE(db.scalar("SELECT PAG FROM IDENTIFICARE").toInt(), 0);
        QCOMPARE(db.scalar("SELECT NUME1 FROM IDENTIFICARE").toString(), QString("POPESCU ION"));
        QVERIFY(!db.tableExists("Cap2BPoze"));
    }

    // A table of the present layout that the upgrade of an older one changes too (the oldest
    // parcels bring the fertiliser units of chapter 10 with them): the restore, which loads
    // present tables as it reads them, ends with what importing the unpacked files gives.
    void aMixOfLayoutsRestoresAsItsFilesImport() {
        QList<DbfField> parcels = fieldsOf("CAP2B");
        parcels.removeIf([](const DbfField& f) { return f.name == "ANUL" || f.name == "FISIER"; });
        QVariantList parcel;
        for (const DbfField& f : parcels)
            parcel << (f.name == "IDID" ? QVariant(7) : f.name == "RAND" ? QVariant(1) : QVariant());
        QVariantList fertiliser;
        for (const DbfField& f : fieldsOf("CAP10A"))
            fertiliser << (f.name == "IDID" ? 7 : f.name == "ANUL" ? 2010 : f.name == "RAND" ? 1 : 250);
        QByteArray archive = le32(4);
        archive += entry("Cap10a.DBF", dbfBytes(fieldsOf("CAP10A"), {fertiliser}));
        archive += entry("Cap2b.DBF", dbfBytes(parcels, {parcel}));
        archive += entry("Identificare.DBF", dbfBytes(fieldsOf("IDENTIFICARE"), {}));
        archive += entry("Volume.DBF", dbfBytes(fieldsOf("VOLUME"), {{1, "SAT", 1, "1234", 1, 1, 1}}));
        writeFile(path("amestec.vm1"), archive);

        QDir().mkpath(path("B/Data"));
        VERIFY_DONE(Backup::prepareRestore(path("amestec.vm1"), path("B/Data")));
        QVERIFY(Backup::applyPendingRestore(path("B/Data"), path("B/DataBAK")).done);
        QVERIFY(!Archive::DecompressFiles(path("amestec.vm1"), path("files")).failed());
        {
            Database reference(path("R"));
            VERIFY_GOES_THROUGH(DbfExchange::importTables(reference, path("files")));
            QCOMPARE(reference.scalar("SELECT S1 FROM CAP10A").toInt(), 25);
        }
        QCOMPARE(fingerprint(path("B/Data")), fingerprint(path("R")));
    }

    // A table damaged inside a backup ends the restore in one message that names the file and
    // what is wrong in it, the same in the windows and on the command line; nothing changes.
    void aDamagedTableEndsTheRestoreInItsOwnMessage() {
        QByteArray volume = dbfBytes(fieldsOf("VOLUME"), {{1, "SAT", 1, "1234", 1, 1, 1}});
        const int header = qFromLittleEndian<quint16>(volume.constData() + 8);
        volume[header + 1] = 'x'; // the first record's IDVOL is no number any more
        writeFile(path("rau.vm1"), le32(2) + entry("Identificare.DBF", dbfBytes(fieldsOf("IDENTIFICARE"), {})) +
                                       entry("Volume.DBF", volume));
        makeRegister(path("B/Data"), "VECHI");
        const QString old = fingerprint(path("B/Data"));

        const CommandOutcome restore = Backup::prepareRestore(path("rau.vm1"), path("B/Data"));
        QVERIFY(!restore.done);
        QCOMPARE(restore.message.title, QString("Restaurare date"));
        const QString text = restore.message.text;
        QVERIFY2(text.startsWith("Restaurare esuata!\r"), qPrintable(text));
        for (const char* named : {"Volume.DBF", "IDVOL", "inregistrarea 1"})
            QVERIFY2(text.contains(named), qPrintable(text));
        QVERIFY(!Backup::restorePending(path("B/Data")));

        const Ran cli =
            velmora({"restore", "--data", path("B/Data"), "--from", path("rau.vm1"), "--bak", path("B/DataBAK")});
        QCOMPARE(cli.code, 1);
        QVERIFY2(cli.err.contains(QString(text).replace('\r', '\n')), qPrintable(cli.err));
        QCOMPARE(fingerprint(path("B/Data")), old);
    }

    // Where no file can be made, a backup ends in a message that names the archive and says what
    // to do, in the windows and on the command line, and leaves nothing behind.
    void aBackupWhereNothingCanBeWrittenEndsInAMessage_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("read-only folder") << "doar-citire";
        QTest::newRow("a file where the folder should be") << "fisier";
    }
    void aBackupWhereNothingCanBeWrittenEndsInAMessage() {
        QFETCH(QString, folder);
        makeRegister(path("A/Data"), "NOU");
        if (folder == "fisier") {
            writeFile(path(folder), "nu e director");
        } else {
            QVERIFY(QDir().mkpath(path(folder)));
            QVERIFY(QFile::setPermissions(path(folder), QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(path(folder + "/proba"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("this user writes into read-only folders (the administrator)");
            }
        }
        const QString target = path(folder + "/copie.vm1");
        CommandOutcome written;
        {
            Database db(path("A/Data"));
            written = Backup::WriteArchive(db, path("A/Data"), target, path("scratch"));
        }
        QVERIFY(!written.done);
        QCOMPARE(written.message.title, QString("Salvare"));
        QVERIFY2(written.message.text.contains(QDir::toNativeSeparators(target)), qPrintable(written.message.text));
        const QString whatToDo = "Alegeti un director in care aveti drept de scriere.";
        QVERIFY2(written.message.text.contains(whatToDo), qPrintable(written.message.text));

        const Ran cli = velmora({"backup", "--data", path("A/Data"), "--to", target});
        QCOMPARE(cli.code, 1);
        QVERIFY2(cli.err.contains(whatToDo), qPrintable(cli.err));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void autoBackupsGetTheNextFreeNumber() {
        const QDate day(2011, 3, 5);
        QDir().mkpath(path("s"));
        QCOMPARE(QFileInfo(Backup::autoBackupTarget(path("s"), day)).fileName(), QString("05032011_0.vm1"));
        writeFile(path("s/05032011_0.vm1"), "x");
        QCOMPARE(QFileInfo(Backup::autoBackupTarget(path("s"), day)).fileName(), QString("05032011_1.vm1"));
    }

    // The restore is killed at random moments; the data folder, once the next start has
    // finished what was begun, holds the old register or the new one, never a mix.
    void aKilledRestoreLeavesOldOrNewData() {
        const QString restorer = TestDirs::siblingProgram("restorer");
        QVERIFY2(QFile::exists(restorer), "restorer not built");
        {
            const QString src = path("A/Data");
            Database db(src);
            TableCreator::createMissingTables(db);
            DemoRegister::Options o;
            o.positions = 300;
            DemoRegister::generate(db, o);
            AppState::current().DataDir = src;
            Settings::WriteDbSetting("CONST", "COMUNA", "NOU");
            QVERIFY(Backup::WriteArchive(db, src, path("nou.vm1"), path("scratch")).done);
        }
        const QString newPrint = fingerprint(path("A/Data"));
        makeRegister(path("template/Data"), "VECHI");
        const QString oldPrint = fingerprint(path("template/Data"));

        // How long a whole restore takes, to spread the kills over it.
        qint64 full = 0;
        {
            QElapsedTimer t;
            t.start();
            QVERIFY(QProcess::execute(restorer, {path("probe/Data"), path("probe/DataBAK"), path("nou.vm1")}) == 0);
            full = t.elapsed();
        }
        int sawOld = 0, sawNew = 0;
        const int trials = 24;
        for (int i = 0; i < trials; ++i) {
            const QString data = path(QString("t%1/Data").arg(i));
            QDir().mkpath(data);
            for (const QString& f : QDir(path("template/Data")).entryList(QDir::Files))
                QFile::copy(path("template/Data/") + f, data + "/" + f);
            QProcess p;
            p.start(restorer, {data, path(QString("t%1/DataBAK").arg(i)), path("nou.vm1")});
            QVERIFY(p.waitForStarted());
            QTest::qWait(static_cast<int>(QRandomGenerator::global()->bounded(full + 50)));
            p.kill();
            p.waitForFinished();
            // The next start completes or discards what was begun.
            QVERIFY(Backup::applyPendingRestore(data, path(QString("t%1/DataBAK").arg(i))).done);
            const QString now = fingerprint(data);
            AppState::current().DataDir = data;
            const QString commune = Settings::ReadDbSetting("CONST", "COMUNA");
            Database db(data);
            QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
            if (now == oldPrint) {
                QCOMPARE(commune, QString("VECHI"));
                ++sawOld;
            } else {
                QCOMPARE(now, newPrint);
                QCOMPARE(commune, QString("NOU"));
                ++sawNew;
            }
        }
        qInfo("restores killed: %d left the old data, %d the new", sawOld, sawNew);
        QCOMPARE(sawOld + sawNew, trials);
    }
};

VELMORA_TEST(BackupTest)
#include "BackupTest.moc"
