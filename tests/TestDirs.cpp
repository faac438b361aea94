#include "tests/TestDirs.h"

#include "store/Database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>

QString TestDirs::dataDir() {
    return qEnvironmentVariable("VELMORA_TEST_DATA", QStringLiteral("tests/data"));
}

QString TestDirs::siblingProgram(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QString TestDirs::server() {
    return qEnvironmentVariable("VELMORA_TEST_SERVER").trimmed();
}

QString TestDirs::registerLocation(const QString& folder) {
    const QString address = server();
    if (address.isEmpty())
        return folder;
    // A schema per register: the tests' registers never meet, and the server's database is
    // thrown away with everything in it after the run.
    static QAtomicInt counter;
    const QString schema =
        QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    {
        Database admin(address);
        admin.exec(QStringLiteral("CREATE SCHEMA ") + schema);
    }
    return address + (address.contains('?') ? '&' : '?') + QStringLiteral("options=-csearch_path%3D") + schema;
}
