#include "app/SingleInstance.h"
#include "app/ui/AppShell.h"
#include "app/ui/QtTexts.h"
#include "app/ui/TForm3.h"
#include "app/ui/VelmoraApplication.h"
#include "cli/CommandLine.h"

#include <QApplication>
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

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h") {
            std::fputs(CommandLine::usage().toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    {
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        if (CommandLine::isCommand(args)) {
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
            QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
            return CommandLine::run(args);
        }
        // A mistyped command or option ends here, before any window or file is touched.
        if (!CommandLine::windowsMayStart(args))
            return 2;
    }
    if (!displayAvailable()) {
        std::fputs("Velmora are nevoie de un ecran grafic si nu a gasit niciunul (DISPLAY nu este setat).\n"
                   "Porniti programul dintr-o sesiune grafica, sau fara ecran cu:\n"
                   "  xvfb-run -a velmora\n",
                   stderr);
        return 2;
    }

    VelmoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtTexts();

    // A second start brings the running program to the front and ends, touching nothing.
    SingleInstance instance(QStringLiteral("Velmora-") +
                            qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")));
    if (instance.notifyRunning())
        return 0;
    instance.listen();

    AppShell shell;
    QObject::connect(&instance, &SingleInstance::activationRequested, &shell, [&shell] {
        if (TForm3* w = shell.mainWindow()) {
            if (w->isMinimized())
                w->showNormal();
            w->raise();
            w->activateWindow();
        }
    });
    QStringList args = app.arguments();
    args.removeFirst();
    return shell.run(args);
}
