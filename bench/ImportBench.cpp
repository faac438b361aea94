// The import of a filled spreadsheet model of 20,000 households, and beside it python3's openpyxl
// (read-only) reading every cell of the five sheets the import reads from the same file, so the
// import's whole work can be set against reading alone.
//
//   import_bench [POSITIONS]

#include "app/AppState.h"
#include "import/ImportModel.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/import/ModelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const char kOpenpyxl[] = R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)
cells = 0
for index in (0, 1, 2, 3, 20):
    for row in book.worksheets[index].iter_rows(values_only=True):
        for value in row:
            cells += 1
print(cells)
)";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int positions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    AppState& s = AppState::current();
    s.ProgramDir = dir.path();
    s.DataDir = dir.filePath(QStringLiteral("Data"));
    s.WindowsDir = dir.filePath(QStringLiteral("win"));
    s.OperatorName = QStringLiteral("BENCH");
    QDir().mkpath(s.DataDir);
    QDir().mkpath(s.WindowsDir);
    {
        Database db(s.DataDir);
        TableCreator::createMissingTables(db);
    }
    const QString file = dir.filePath(QStringLiteral("Model2010.xlsx"));
    QElapsedTimer clock;
    clock.start();
    if (!ModelFixture::filled(positions).write(file)) {
        out << "cannot write the model" << Qt::endl;
        return 1;
    }
    out << "model of " << positions << " positions written in " << clock.elapsed() << " ms ("
        << QFileInfo(file).size() / 1024 << " KiB)" << Qt::endl;

    clock.restart();
    const CommandOutcome outcome = ImportModel::run(file, s.DataDir, dir.filePath(QStringLiteral("DataBAK")), 2011);
    const qint64 imported = clock.elapsed();
    if (!outcome.done) {
        out << "import failed: " << outcome.message.text << Qt::endl;
        return 1;
    }
    out << "import model " << positions << " positions: " << imported << " ms" << Qt::endl;

    // The system's python3 first: the Debian package installs openpyxl for it.
    QString python;
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        QProcess check;
        check.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (!candidate.isEmpty() && check.waitForFinished(60000) && check.exitCode() == 0) {
            python = candidate;
            break;
        }
    }
    if (python.isEmpty()) {
        out << "openpyxl reading the same workbook: not run (the Debian package python3-openpyxl is missing)"
            << Qt::endl;
        return 0;
    }
    QProcess p;
    clock.restart();
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(kOpenpyxl), file});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        out << "openpyxl reading the same workbook: failed: " << p.readAllStandardError() << Qt::endl;
        return 1;
    }
    const qint64 read = clock.elapsed();
    out << "openpyxl reading the same workbook: " << read << " ms (" << p.readAllStandardOutput().trimmed() << " cells)"
        << Qt::endl;
    out << "ratio: " << QString::number(read > 0 ? double(imported) / double(read) : 0, 'f', 2) << Qt::endl;
    return 0;
}
