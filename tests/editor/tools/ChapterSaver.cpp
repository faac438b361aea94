// Saves chapter 9 of one position over and over, save k writing N1 = N2 = k with the log line
// "Salvare <k> ...", until it is killed. Prints "ready" before the first save.
//
//   chaptersaver DATADIR IDID FIRST
#include "app/AppState.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterSave.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: chaptersaver DATADIR IDID FIRST\n", stderr);
        return 2;
    }
    AppState::current().DataDir = args.at(1);
    AppState::current().OperatorName = QStringLiteral("SAVER");
    const qint64 idid = args.at(2).toLongLong();
    Database db(args.at(1));
    ChapterGridModel grid(*ChapterLayout::forChapter(18));
    std::puts("ready");
    std::fflush(stdout);
    for (qint64 k = args.at(3).toLongLong(); k < 100000000; ++k) {
        grid.setCell(0, 2, QString::number(k));
        grid.setCell(1, 2, QString::number(k));
        ChapterSave::SalvareGrila(db, grid, idid, 2012, 0, 2, QStringLiteral("Salvare %1").arg(k));
    }
    return 0;
}
