// Draws the "Verificare registru" window off screen over the demo register with a few faults made
// by hand, after a check of 2010, into a PNG for docs/samples.
//
//   check_window_sample OUT.png

#include "app/ui/TVerificare.h"
#include "households/DemoRegister.h"
#include "store/Cursor.h"
#include "tools/samples/SampleRegister.h"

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
    std::unique_ptr<Database> opened;
    SampleRegister::open(tmp, opened);
    Database& db = *opened;
    DemoRegister::generate(db, {120, 1, 5, 60});
    QList<qint64> first;
    for (Cursor c = db.query(QStringLiteral("SELECT IDID FROM IDENTIFICARE ORDER BY IDID LIMIT 3")); c.next();)
        first << c.integer(QStringLiteral("IDID"));
    if (first.size() < 3)
        return 1;
    SampleRegister::makeCheckFaults(db, first.at(0), first.at(1), first.at(2));

    TVerificare window(db, {});
    window.prepare(2010);
    window.show();
    window.VerificaB->click();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
