#include "maintenance/BackupFolder.h"
#include "tests/FailureOf.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList fileNames(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

// Makes a file the backup cannot open: unreadable for an ordinary user, a dangling link for root.
bool makeUnopenableFile(const QString& path, const QString& elsewhere) {
#ifdef Q_OS_UNIX
    writeFile(path, "date");
    QFile::setPermissions(path, {});
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return true;
    QFile::remove(path);
    return QFile::link(elsewhere, path);
#else
    Q_UNUSED(path);
    Q_UNUSED(elsewhere);
    return false;
#endif
}

} // namespace

class BackupFolderTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheFilesABackupTakes();
    void snapshotCopiesTheDataFilesIntoAFreeSlot();
    void snapshotFailsWhenADataFileCannotBeOpened();
    void golesteDirKeepsSubFolders();
    void delDirDoesNotFollowLinks();
};

void BackupFolderTest::listsTheFilesABackupTakes() {
    QTemporaryDir tmp;
    const QDir data(tmp.filePath(QStringLiteral("Data")));
    writeFile(data.filePath(QStringLiteral("b.dbf")), "b");
    writeFile(data.filePath(QStringLiteral("A.dbf")), "a");
    writeFile(data.filePath(QStringLiteral("Gol.dbf")), {});
    writeFile(data.filePath(QStringLiteral("CAP1.MDX")), "index");
    writeFile(data.filePath(QStringLiteral("Velmora.db")), "baza");
    writeFile(data.filePath(QStringLiteral("VELMORA.DB-JOURNAL")), "jurnal");
    writeFile(data.filePath(QStringLiteral("Sub/c.dbf")), "c");
#ifdef Q_OS_UNIX
    // A pipe is not data, and opening one would wait forever.
    QCOMPARE(::mkfifo(QFile::encodeName(data.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
#endif

    QStringList all;
    VERIFY_GOES_THROUGH(all = BackupFolder::IncarcaFisiere(data.path()));
    QCOMPARE(all, (QStringList{data.filePath(QStringLiteral("A.dbf")), data.filePath(QStringLiteral("b.dbf"))}));

    ArchiveFilter filter = ArchiveFilter::defaults();
    filter.excludeName(QStringLiteral("B.DBF"));
    QStringList filtered;
    VERIFY_GOES_THROUGH(filtered = BackupFolder::IncarcaFisiere(data.path(), filter));
    QCOMPARE(filtered, QStringList{data.filePath(QStringLiteral("A.dbf"))});
}

void BackupFolderTest::snapshotCopiesTheDataFilesIntoAFreeSlot() {
    QTemporaryDir tmp;
    const QDir data(tmp.filePath(QStringLiteral("Data")));
    writeFile(data.filePath(QStringLiteral("CAP1.dbf")), "tabel");
    writeFile(data.filePath(QStringLiteral("Velmora.set")), "[INDEX]");
    writeFile(data.filePath(QStringLiteral("Velmora.db")), "baza");
    const QString parent = tmp.filePath(QStringLiteral("Windows/Temp")); // not there yet
    // A file in the way of slot 0 is not a folder to delete; the snapshot left in slot 1 by an
    // earlier run is taken over, emptied.
    writeFile(parent + QStringLiteral("/HLX0"), "nu e director");
    writeFile(parent + QStringLiteral("/HLX1/vechi.dbf"), "vechi");
    writeFile(parent + QStringLiteral("/HLX1/Sub/vechi.txt"), "vechi");

    QString snapshot;
    VERIFY_GOES_THROUGH(snapshot = BackupFolder::Snapshot(data.path(), parent, ArchiveFilter::defaults()));
    QVERIFY(!snapshot.isEmpty());
    QCOMPARE(snapshot, parent + QStringLiteral("/HLX1"));
    QVERIFY(QFileInfo(parent + QStringLiteral("/HLX0")).isFile());
    QCOMPARE(fileNames(snapshot), (QStringList{"CAP1.dbf", "Velmora.set"}));
    QVERIFY(!QFileInfo::exists(snapshot + QStringLiteral("/Sub")));
    QFile copy(snapshot + QStringLiteral("/CAP1.dbf"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("tabel"));
}

void BackupFolderTest::snapshotFailsWhenADataFileCannotBeOpened() {
    QTemporaryDir tmp;
    const QDir data(tmp.filePath(QStringLiteral("Data")));
    writeFile(data.filePath(QStringLiteral("CAP1.dbf")), "tabel");
    if (!makeUnopenableFile(data.filePath(QStringLiteral("CAP2.dbf")), tmp.filePath(QStringLiteral("missing"))))
        QSKIP("No way to make a file that cannot be opened here");
    const QString parent = tmp.filePath(QStringLiteral("Temp"));

    const QString error = failureOf([&] { BackupFolder::Snapshot(data.path(), parent, ArchiveFilter::defaults()); });
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("CAP2.dbf")), qPrintable(error));
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void BackupFolderTest::golesteDirKeepsSubFolders() {
    QTemporaryDir tmp;
    const QDir dir(tmp.filePath(QStringLiteral("DataBAK")));
    writeFile(dir.filePath(QStringLiteral("CAP1.dbf")), "a");
    writeFile(dir.filePath(QStringLiteral(".ascuns")), "b");
    writeFile(dir.filePath(QStringLiteral("Sub/CAP2.dbf")), "c");

    QVERIFY(BackupFolder::GolesteDir(dir.path()));
    QCOMPARE(fileNames(dir.path()), QStringList());
    QCOMPARE(fileNames(dir.filePath(QStringLiteral("Sub"))), QStringList{"CAP2.dbf"});
}

void BackupFolderTest::delDirDoesNotFollowLinks() {
#ifndef Q_OS_UNIX
    QSKIP("Needs symbolic links");
#endif
    QTemporaryDir tmp;
    const QString outside = tmp.filePath(QStringLiteral("Pastrat/CAP1.dbf"));
    writeFile(outside, "pastrat");
    const QString tree = tmp.filePath(QStringLiteral("HLX3"));
    writeFile(tree + QStringLiteral("/Sub/x.dbf"), "x");
    QVERIFY(QFile::link(tmp.filePath(QStringLiteral("Pastrat")), tree + QStringLiteral("/legatura")));
    const QString linkToTree = tmp.filePath(QStringLiteral("HLX4"));
    QVERIFY(QFile::link(tmp.filePath(QStringLiteral("Pastrat")), linkToTree));

    QVERIFY(BackupFolder::DelDir(tree));
    QVERIFY(BackupFolder::DelDir(linkToTree));
    QVERIFY(!QFileInfo::exists(tree));
    QVERIFY(!QFileInfo(linkToTree).isSymLink());
    QVERIFY(QFile::exists(outside));
    QVERIFY(BackupFolder::DelDir(tmp.filePath(QStringLiteral("never-there"))));
}

VELMORA_TEST(BackupFolderTest)
#include "BackupFolderTest.moc"
