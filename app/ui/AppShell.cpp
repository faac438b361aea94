#include "app/ui/AppShell.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/LoginFlow.h"
#include "app/Platform.h"
#include "app/SettingsKeys.h"
#include "app/SingleInstance.h"
#include "app/StartupSequence.h"
#include "app/commands/CommandTable.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Present.h"
#include "app/ui/RecordWindowPages.h"
#include "app/ui/TContor.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm3.h"
#include "app/ui/TForm4.h"
#include "app/ui/TForm5.h"
#include "app/ui/TLogView.h"
#include "app/ui/TVerificare.h"
#include "documents/ui/TSelRAL.h"
#include "editor/ui/TEvidente.h"
#include "households/ui/TParcele.h"
#include "import/ui/TImportXLS.h"
#include "import/ui/TakeOverWindows.h"
#include "maintenance/Backup.h"
#include "maintenance/BackupFolder.h"
#include "maintenance/ui/DataOperations.h"
#include "maintenance/ui/TForm21.h"
#include "maintenance/ui/TMutaAnF.h"
#include "reports/ui/TDataNSel.h"
#include "reports/ui/TEviPop.h"
#include "reports/ui/TListe.h"
#include "reports/ui/TTotalCap.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "support/ui/TSugestii.h"
#include "support/ui/TVerNewF.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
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
    hooks.unpackArchive = [this](const QString& archive, const QString& folder) {
        const CommandOutcome outcome =
            Backup::openArchive(archive, folder, [this](const QString& stage, int done, int total) {
                m_splash->setLabel(stage);
                m_splash->setProgress(done, total);
            });
        Present(nullptr, outcome.message);
        return outcome.done;
    };
    hooks.completePendingRestore = [](const QString& dataDir) {
        Present(
            nullptr,
            Backup::applyPendingRestore(dataDir, AppState::current().ProgramDir + QStringLiteral("/DataBAK")).message);
    };
    m_start = StartupSequence::run(QCoreApplication::applicationDirPath(), QCoreApplication::applicationFilePath(),
                                   arguments, hooks);
    if (m_start.failure) {
        m_splash->hide();
        Present(nullptr, *m_start.failure);
        StartupSequence::cleanUp();
        return 1;
    }
    if (m_start.endProcess)
        return 0;
    AppState& s = AppState::current();
    s.Db = m_start.db.get();

    m_main = std::make_unique<TForm3>();
    m_main->setWindowTitle(m_start.caption);
    m_main->setStatusText(m_start.statusText);
    Guarded(nullptr, [&] { m_main->setYearIndex(static_cast<int>(SettingsKeys::Anul.number())); });
    wireCommands();
    m_splash->unsetCursor();
    m_splash->hide();

    QEventLoop loop;
    m_main->setAttribute(Qt::WA_QuitOnClose, false);
    // The main window's close ends its run.
    connect(m_main.get(), &TForm3::closed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    m_main->show();
    loop.exec();

    Guarded(nullptr, [&] {
        SettingsKeys::Anul.writeNumber(m_main->yearIndex());
        ActionLog::WriteLog(*m_start.db, QStringLiteral("Inchidere program Velmora"));
    });
    bool workingCopyDone = false;
    if (m_main->saveOnExit() && !m_restored)
        workingCopyDone = backupOnExit() && !s.OpenArchive.isEmpty();
    // The windows that read the database go before it.
    m_record.reset();
    s.Db = nullptr;
    m_start.db.reset();
    if (m_restored)
        Present(nullptr, Backup::applyPendingRestore(s.DataDir, s.ProgramDir + QStringLiteral("/DataBAK")).message);
    StartupSequence::cleanUp();
    // The working copy of an archive goes once it has been written back.
    if (workingCopyDone)
        BackupFolder::DelDir(s.ProgramDir);
    return 0;
}

bool AppShell::backupOnExit() {
    const AppState& s = AppState::current();
    QString target = s.OpenArchive;
    if (target.isEmpty()) {
        const QString folder = SettingsKeys::CaleSalvari.read();
        QDir().mkpath(folder);
        target = Backup::autoBackupTarget(folder, QDate::currentDate());
    }
    TContor::instance()->setText(QStringLiteral("Pregatesc datele..."));
    ShowProgress();
    const CommandOutcome outcome = Backup::WriteArchive(*m_start.db, s.DataDir, target,
                                                        s.WindowsDir + QStringLiteral("/Temp"), &TContor::showStage);
    HideProgress();
    // On the way out only a failure is told.
    if (!outcome.done)
        Present(nullptr, UserMessage::box(MessageKind::Error, QStringLiteral("Salvare automata"),
                                          QStringLiteral("Eroare la salvare!\r") + outcome.message.text));
    return outcome.done;
}

void AppShell::wireCommands() {
    using C = CommandId;
    m_main->setHandler(C::IstoricModificari, [this] {
        TLogView view(*m_start.db, m_main.get());
        view.exec();
    });
    m_main->setHandler(C::Evidenta, [this] {
        if (!m_record)
            m_record = std::make_unique<TEvidente>(*m_start.db, RecordWindowPages::make(*m_start.db), m_main.get());
        // The next edition's notice comes once per run, before any chapter is open, so choosing
        // the download closes the program normally: nothing pending, the exit backup runs.
        if (TVerNewF::ShowOnce(m_main.get())) {
            m_main->closeAgreeing();
            return;
        }
        // A take-over from the previous edition is offered (or resumed) before the list is read.
        TakeOverWindows::AtRecordWindowOpening(*m_start.db, m_main.get(), m_main->workingYear());
        m_record->ShowRecordWindow(m_main->workingYear());
    });
    m_main->setHandler(C::VerificareRegistru, [this] {
        TVerificare window(
            *m_start.db,
            [this](qint64 idid, int page) {
                if (!m_record)
                    m_record =
                        std::make_unique<TEvidente>(*m_start.db, RecordWindowPages::make(*m_start.db), m_main.get());
                m_record->openAt(m_main->workingYear(), idid, page);
            },
            m_main.get());
        window.Run(m_main->workingYear());
    });
    m_main->setHandler(C::Sugestii, [this] {
        // One form for the run, so a suggestion that could not be sent is there the next time.
        static QPointer<TSugestii> form;
        if (!form)
            form = new TSugestii(m_main.get());
        form->Run();
    });
    m_main->setHandler(C::Parcele, [this] {
        if (!m_parcels)
            m_parcels = std::make_unique<TParcele>(*m_start.db, m_main.get());
        m_parcels->ShowLists(m_main->workingYear());
    });
    m_main->setHandler(C::SalvareIncarcare, [this] {
        TForm21 window(*m_start.db, m_main.get());
        if (window.Run()) {
            // The restored data replaces the current data when the program ends.
            m_restored = true;
            m_main->MBut1->hide();
            m_main->close();
        }
    });
    m_main->setHandler(C::ListeazaRegistrul, [this] {
        // One dialog for the run, so it keeps the choices of the last print.
        static QPointer<TSelRAL> dialog;
        if (!dialog)
            dialog = new TSelRAL(*m_start.db, m_main.get());
        const CommandOutcome outcome = dialog->ShowPrintDialog(m_main->workingYear());
        // A print that worked shows its document; only a refusal or a failure is told.
        if (!outcome.done)
            Present(m_main.get(), outcome.message);
    });
    m_main->setHandler(C::AdaugareDinSalvare, [this] { DataOperations::AddSaveBClick(*m_start.db, m_main.get()); });
    m_main->setHandler(C::CopieAn, [this] {
        // One window for the run: its chapter boxes stay as they were left.
        if (!m_copyYear)
            m_copyYear = std::make_unique<TMutaAnF>(*m_start.db, m_main.get());
        DataOperations::CopiedateledepeunAnpealtan1Click(*m_start.db, *m_copyYear);
    });
    m_main->setHandler(C::CopieVie,
                       [this] { DataOperations::Copie04pe05Click(*m_start.db, m_main.get(), m_main->workingYear()); });
    m_main->setAdministration([this] { administration(m_main.get(), m_admin.get(), m_login.get()); });
    m_main->setHandler(C::PreluareVelmora9,
                       [this] { TakeOverWindows::PreluareClick(*m_start.db, m_main.get(), m_main->workingYear()); });
    m_main->setHandler(C::ImportCorvena, [this] { TakeOverWindows::ImportCorvena1Click(*m_start.db, m_main.get()); });
    m_main->setDialog(C::TotaluriCapitole, [this](QWidget* parent, CommandRequest& request) {
        // Created once; its localities are read anew at every showing.
        static QPointer<TTotalCap> dialog;
        if (!dialog)
            dialog = new TTotalCap(*m_start.db, parent);
        return dialog->ShowTotals(request);
    });
    m_main->setHandler(C::ListeBunuri, [this] {
        // Created once; each showing starts with no conditions.
        static QPointer<TListe> window;
        if (!window)
            window = new TListe(*m_start.db, m_main.get());
        window->ShowListsWindow(m_main->workingYear());
    });
    m_main->setHandler(C::ListaPaid, [this] {
        // The notice about the workbook comes before the workbook opens.
        CommandRequest request;
        request.db = m_start.db.get();
        request.year = m_main->workingYear();
        TContor::instance()->setText(QStringLiteral("Generez raport PAID ..."));
        ShowProgress();
        const CommandOutcome outcome =
            CommandTable::run(*CommandTable::find(C::ListaPaid), request, &TContor::showStage);
        HideProgress();
        Present(m_main.get(), outcome.message);
        if (outcome.done)
            Platform::ShellOpen(outcome.file);
    });
    m_main->setHandler(C::ImportExcel, [this] {
        if (TImportXLS::ImportDinExcel(m_main.get(), m_main->workingYear())) {
            // The imported register replaces the open one once it is closed, as a restore does.
            m_restored = true;
            m_main->MBut1->hide();
            m_main->close();
        }
    });
    m_main->setHandler(C::ModelExcelGol, [this] { TImportXLS::ArataModelExcelGol(m_main.get()); });
    m_main->setDialog(C::EvidentaPopulatiei, [this](QWidget* parent, CommandRequest& request) {
        // Created once: the sex and the dates stay as last chosen; the localities are read anew.
        static QPointer<TEviPop> dialog;
        if (!dialog)
            dialog = new TEviPop(*m_start.db, parent);
        return dialog->ShowPopulationDialog(request);
    });
    m_main->setDialog(C::ListaPersoaneVarsta, [](QWidget* parent, CommandRequest& request) {
        static QPointer<TDataNSel> dialog;
        if (!dialog)
            dialog = new TDataNSel(parent);
        return dialog->AskBirthPeriod(request);
    });
}

void AppShell::administration(TForm3* main, TForm4* admin, TForm5* login) {
    const LoginFlow::Outcome outcome = LoginFlow::click([login]() -> std::optional<QString> {
        QString typed;
        if (login->InputQuery2(typed))
            return typed;
        return std::nullopt;
    });
    const auto showMessage = [&outcome, main] {
        if (outcome.message)
            Present(main, *outcome.message);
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
