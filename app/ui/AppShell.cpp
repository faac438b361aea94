#include "app/ui/AppShell.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/LoginFlow.h"
#include "app/StartupSequence.h"
#include "app/ui/Mesaj.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm3.h"
#include "app/ui/TForm4.h"
#include "app/ui/TForm5.h"
#include "app/ui/TLogView.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QToolButton>

AppShell::AppShell(QObject* parent) : QObject(parent) {}

AppShell::~AppShell() = default;

int AppShell::run(const QStringList& arguments) {
    m_splash = std::make_unique<TForm1>();
    m_admin = std::make_unique<TForm4>();
    m_login = std::make_unique<TForm5>();
    m_splash->show();
    QCoreApplication::processEvents();

    StartupSequence::Hooks hooks;
    hooks.label = [this](const QString& t) { m_splash->setLabel(t); };
    hooks.progress = [this](int v, int m) { m_splash->setProgress(v, m); };
    hooks.message = [](const QString& title, const QString& text, int buttons, int kind) {
        return Mesaj(title, text, buttons, kind);
    };
    hooks.launch = [](const QString& program, const QStringList& args, const QString& dir) {
        return QProcess::startDetached(program, args, dir);
    };
    hooks.loadAdministration = [this] { m_admin->LoadSettings(); };
    try {
        m_start = StartupSequence::run(QCoreApplication::applicationDirPath(), QCoreApplication::applicationFilePath(),
                                       arguments, hooks);
    } catch (const DbError& e) {
        m_splash->hide();
        Mesaj(QStringLiteral("Eroare"), e.message(), MesajOK, MesajError);
        return 1;
    }
    if (m_start.endProcess)
        return 0;
    AppState& s = AppState::current();
    s.Db = m_start.db.get();

    m_main = std::make_unique<TForm3>();
    m_main->setWindowTitle(m_start.caption);
    m_main->setStatusText(m_start.statusText);
    m_main->setYearIndex(static_cast<int>(Settings::ReadDbNumber(QStringLiteral("CONST"), QStringLiteral("ANUL"))));
    wireCommands();
    m_splash->unsetCursor();
    m_splash->hide();

    ActionLog::WriteLog(*m_start.db, QStringLiteral("Pornire Velmora"));
    QEventLoop loop;
    m_main->setAttribute(Qt::WA_QuitOnClose, false);
    // The main window's close ends its run.
    connect(m_main.get(), &TForm3::closed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    m_main->show();
    loop.exec();

    Settings::WriteDbNumber(QStringLiteral("CONST"), QStringLiteral("ANUL"), m_main->yearIndex());
    ActionLog::WriteLog(*m_start.db, QStringLiteral("Inchidere program Velmora"));
    // The backup on exit joins here with the backup archives.
    s.Db = nullptr;
    m_start.db.reset();
    StartupSequence::cleanUp();
    return 0;
}

void AppShell::wireCommands() {
    using C = MainMenus::Command;
    m_main->setHandler(C::IstoricModificari, [this] {
        TLogView view(*m_start.db, m_main.get());
        view.exec();
    });
    m_main->setAdministration([this] { administration(m_main.get(), m_admin.get(), m_login.get()); });
}

void AppShell::administration(TForm3* main, TForm4* admin, TForm5* login) {
    const LoginFlow::Outcome outcome = LoginFlow::click([login]() -> std::optional<QString> {
        QString typed;
        if (login->InputQuery2(typed))
            return typed;
        return std::nullopt;
    });
    const auto showMessage = [&outcome] {
        if (outcome.message)
            Mesaj(outcome.message->title, outcome.message->text, MesajOK, outcome.message->kind);
    };
    if (outcome.messageFirst)
        showMessage();
    if (outcome.action == LoginFlow::Action::Unlock)
        main->unlock();
    if (!outcome.messageFirst)
        showMessage();
    if (outcome.action == LoginFlow::Action::OpenAdministration) {
        admin->Run();
        if (admin->mustEndProgram()) {
            // The new working mode needs a new start; nothing to back up from this one.
            main->MBut1->hide();
            main->close();
        }
    }
}
