#include "tests/TestDirs.h"

#include <QCoreApplication>
#include <QDir>

QString TestDirs::dataDir() {
    return qEnvironmentVariable("VELMORA_TEST_DATA", QStringLiteral("tests/data"));
}

QString TestDirs::siblingProgram(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}
