// Draws the "Verificare registru" window off screen over the demo register with a few faults made
// by hand, after a check of 2010, into a PNG for docs/samples.
//
//   check_window_sample OUT.png

#include "app/AppState.h"
#include "app/ui/TVerificare.h"
#include "households/DemoRegister.h"
#include "store/Database.h"
#include "store/TableCreator.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: check_window_sample OUT.png" << Qt::endl;
        return 2;
    }
    QTemporaryDir tmp;
    AppState& state = AppState::current();
    state.ProgramDir = tmp.path();
    state.DataDir = tmp.filePath(QStringLiteral("Data"));
    state.WindowsDir = tmp.filePath(QStringLiteral("win"));
    QDir().mkpath(state.DataDir);
    Database db(state.DataDir);
    TableCreator::createMissingTables(db);
    DemoRegister::generate(db, {120, 1, 5, 60});
    db.exec(QStringLiteral("UPDATE CAP8 SET SEMI9 = SEMI9 + 1 WHERE IDID = (SELECT MIN(IDID) FROM "
                           "IDENTIFICARE) AND ANUL = 2010"));
    db.exec(QStringLiteral("UPDATE CAP3 SET S1 = S1 + 2500 WHERE ANUL = 2010 AND IDID = (SELECT MIN(IDID) + 1 FROM "
                           "IDENTIFICARE)"));
    db.exec(QStringLiteral("UPDATE CAP1 SET COD = '1' WHERE ANUL = 2010 AND RAND = 2 AND IDID = (SELECT MIN(IDID) + 2 "
                           "FROM IDENTIFICARE)"));

    TVerificare window(db, {});
    window.prepare(2010);
    window.show();
    window.VerificaB->click();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
