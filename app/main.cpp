#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/TForm3.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <cstdio>

namespace {

// Without a display Qt would abort with a plugin error that tells a clerk nothing.
bool displayAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

const char* kUsage = "Utilizare: velmora [--data DIR] [ARHIVA.vm1]\n"
                     "  --data DIR   lucreaza pe baza de date din DIR (implicit <program>/Data)\n"
                     "  --help       afiseaza acest text\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (!displayAvailable()) {
        std::fputs("Velmora are nevoie de un ecran grafic si nu a gasit niciunul (DISPLAY nu este setat).\n"
                   "Porniti programul dintr-o sesiune grafica, sau fara ecran cu:\n"
                   "  xvfb-run -a velmora\n",
                   stderr);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));

    QCommandLineParser parser;
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Directorul bazei de date."),
                                  QStringLiteral("DIR"));
    parser.addOption(dataOption);
    parser.addPositionalArgument(QStringLiteral("arhiva"), QStringLiteral("Arhiva .vm1 deschisa direct."));
    parser.process(app);

    Startup::preparePaths(QCoreApplication::applicationDirPath(), parser.value(dataOption));
    std::unique_ptr<Database> db;
    try {
        db = Startup::openDatabase();
        AppState::current().Db = db.get();
        ActionLog::WriteLog(*db, QStringLiteral("Pornire Velmora"));
    } catch (const DbError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Eroare"), e.message());
        return 1;
    }

    TForm3 w;
    w.show();
    const int rc = app.exec();
    try {
        ActionLog::WriteLog(*db, QStringLiteral("Inchidere program Velmora"));
    } catch (const DbError&) {
        // The program is closing; a failed last log line must not keep it open.
    }
    AppState::current().Db = nullptr;
    return rc;
}
