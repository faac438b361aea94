#include "app/TraceFile.h"

#include <QFile>

namespace {
QString& current() {
    static QString p;
    return p;
}
} // namespace

void TraceFile::start(const QString& path) {
    current() = path;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.close();
}

void TraceFile::write(const QString& line) {
    if (current().isEmpty())
        return;
    QFile f(current());
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write(line.toUtf8());
        f.write("\r\n");
    }
}

QString TraceFile::path() {
    return current();
}
