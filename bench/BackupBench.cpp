// Times a backup, a restore and opening an archive on a large made-up register, and sets the
// archive beside gzip -9 run on the same dBase files, so the format's cost can be judged.
//
//   backup_bench [positions]

#include "app/AppState.h"
#include "app/Settings.h"
#include "maintenance/Backup.h"
#include "households/DemoRegister.h"
#include "store/Database.h"
#include "store/DbfExchange.h"
#include "store/TableCreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

qint64 folderSize(const QString& dir) {
    qint64 total = 0;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
        total += f.size();
    return total;
}

QString mb(qint64 bytes) {
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + " MB";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int positions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir tmp;
    const QString data = tmp.filePath("Data");
    AppState::current().DataDir = data;
    AppState::current().WindowsDir = tmp.filePath("win");

    QElapsedTimer clock;
    {
        Database db(data);
        TableCreator::createMissingTables(db);
        clock.start();
        DemoRegister::Options o;
        o.positions = positions;
        DemoRegister::generate(db, o);
        Settings::WriteDbSetting("CONST", "COMUNA", "DEMO");
        out << "register of " << positions << " positions built in " << clock.elapsed() << " ms, database "
            << mb(QFileInfo(db.filePath()).size()) << Qt::endl;

        clock.start();
        QString error;
        if (!Backup::WriteArchive(db, data, tmp.filePath("copie.vm1"), tmp.filePath("scratch"), &error)) {
            out << "backup failed: " << error << Qt::endl;
            return 1;
        }
        const qint64 backupMs = clock.elapsed();
        out << "backup (export + pack)        " << backupMs << " ms, archive "
            << mb(QFileInfo(tmp.filePath("copie.vm1")).size()) << Qt::endl;

        const QString tables = tmp.filePath("tables");
        QDir().mkpath(tables);
        clock.start();
        DbfExchange::exportTables(db, tables);
        const qint64 exportMs = clock.elapsed();
        out << "  of which export to dBase     " << exportMs << " ms, " << mb(folderSize(tables)) << " of tables"
            << Qt::endl;
        clock.start();
        QStringList files = QDir(tables).entryList(QDir::Files);
        QProcess gzip;
        gzip.setWorkingDirectory(tables);
        gzip.start("gzip", QStringList{"-9", "-k"} + files);
        gzip.waitForFinished(-1);
        const qint64 gzipMs = clock.elapsed();
        qint64 gz = 0;
        for (const QFileInfo& f : QDir(tables).entryInfoList({"*.gz"}, QDir::Files))
            gz += f.size();
        out << "gzip -9 of the same tables     " << gzipMs << " ms, " << mb(gz) << Qt::endl;
    }

    clock.start();
    QString error;
    const QString target = tmp.filePath("R/Data");
    QDir().mkpath(target);
    if (!Backup::prepareRestore(tmp.filePath("copie.vm1"), target, &error) ||
        !Backup::applyPendingRestore(target, tmp.filePath("R/DataBAK"), &error)) {
        out << "restore failed: " << error << Qt::endl;
        return 1;
    }
    out << "restore (unpack + import)     " << clock.elapsed() << " ms" << Qt::endl;
    return 0;
}
