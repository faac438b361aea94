#include "app/AdminPassword.h"
#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/Settings.h"
#include "app/commands/CommandTable.h"
#include "app/ui/AppShell.h"
#include "app/ui/Mesaj.h"
#include "app/ui/TContor.h"
#include "app/ui/TForm3.h"
#include "app/ui/TForm4.h"
#include "app/ui/TForm5.h"
#include "store/DbError.h"
#include "tests/TestRegistry.h"
#include "tests/ui/ModalDriver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Types into the log-in dialog once it is up and presses Enter.
std::unique_ptr<ModalDriver> answerLogin(TForm5* login, const QString& typed) {
    return std::make_unique<ModalDriver>([login, typed](QWidget*) {
        QTest::keyClicks(login->Parola, typed);
        QTest::keyClick(login->Parola, Qt::Key_Return);
    });
}

MesajHooks::Shown lastMessage() {
    return MesajHooks::shown().isEmpty() ? MesajHooks::Shown{} : MesajHooks::shown().constLast();
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm3> m_main;
    std::unique_ptr<TForm4> m_admin;
    std::unique_ptr<TForm5> m_login;

    void clickAdministrare() { AppShell::administration(m_main.get(), m_admin.get(), m_login.get()); }

    // Keys reach the window's shortcuts only while it is the active window, as for a user.
    void pressKey(Qt::Key key) {
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QTest::keyClick(m_main.get(), key);
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        AppState& s = AppState::current();
        s.DataDir = s.LocalDataDir = m_dir->path() + "/Data";
        s.ProgramDir = m_dir->path();
        s.WindowsDir = m_dir->path() + "/win";
        s.OpenArchive.clear();
        s.LoginPassed = s.ReadOnlyMode = false;
        QDir().mkpath(s.DataDir);
        MesajHooks::reset();
        MesajHooks::setRecording(true);
        m_main = std::make_unique<TForm3>();
        m_admin = std::make_unique<TForm4>();
        m_login = std::make_unique<TForm5>();
        m_main->setAdministration([this] { clickAdministrare(); });
        m_main->show();
    }
    void cleanup() {
        m_main.reset();
        m_admin.reset();
        m_login.reset();
        MesajHooks::setRecording(false);
        AppState::current().LoginPassed = AppState::current().ReadOnlyMode = false;
    }

    void theToolbarStartsLocked() {
        QVERIFY(m_main->MButAdm->isVisible());
        QVERIFY(m_main->ModelF->isVisible());
        for (QToolButton* b : {m_main->MBut1, m_main->MButP, m_main->MBut2, m_main->MBut3})
            QVERIFY(!b->isVisible());
        // F1 does nothing before the log-in.
        bool opened = false;
        m_main->setHandler(CommandId::Evidenta, [&] { opened = true; });
        pressKey(Qt::Key_F1);
        QVERIFY(!opened);
        QCOMPARE(m_main->Anul->count(), 5);
        QCOMPARE(m_main->Anul->itemText(0), QString("2010"));
    }

    void withoutAPasswordTheUserIsWarnedAndGetsFullRights() {
        clickAdministrare();
        QCOMPARE(lastMessage().title, QString("Administrare"));
        QCOMPARE(lastMessage().text, QString("        ATENTIE!\r\nNu aveti nicio parola!"));
        QVERIFY(m_main->isUnlocked());
        QVERIFY(!AppState::current().ReadOnlyMode);
        QVERIFY(m_main->MBut1->isVisible());
        QVERIFY(m_main->MButAdm->isVisible());
    }

    void logIns_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        QTest::newRow("right password") << "secret" << true << false << "";
        QTest::newRow("wrong password") << "gresit" << false << false << "PAROLA INCORECTA !";
        QTest::newRow("empty password") << "" << true << true << "Nu aveti dreptul sa modificati datele!";
    }
    void logIns() {
        QFETCH(QString, typed);
        QFETCH(bool, unlocked);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        AdminPassword::set("secret");
        auto driver = answerLogin(m_login.get(), typed);
        clickAdministrare();
        QVERIFY(driver->acted());
        QCOMPARE(m_main->isUnlocked(), unlocked);
        QCOMPARE(AppState::current().ReadOnlyMode, readOnly);
        QCOMPARE(lastMessage().text, message);
        if (readOnly) {
            QVERIFY(!m_main->MButAdm->isVisible());
            for (auto c : {CommandId::SalvareIncarcare, CommandId::AdaugareDinSalvare, CommandId::ListeazaRegistrul}) {
                m_main->setHandler(c, [] {});
                QVERIFY(!m_main->actionFor(c)->isEnabled());
            }
        }
        if (!unlocked)
            QVERIFY(!m_main->MBut1->isVisible());
    }

    // Every command of the window that changes data refuses a read-only user with the one
    // refusal, under its own title; an item that needs rights cannot even be chosen.
    void everyCommandThatChangesDataRefusesTheSameWay() {
        AppState::current().ReadOnlyMode = true;
        m_main->unlock();
        QList<CommandId> ran;
        for (const CommandEntry* e : CommandTable::at(CommandPlace::Toolbar) +
                                         CommandTable::at(CommandPlace::ReportsMenu) +
                                         CommandTable::at(CommandPlace::UtilitiesMenu)) {
            if (e->isHeading() || e->rule != CommandRule::ReadOnly)
                continue;
            const CommandId id = e->id;
            m_main->setHandler(id, [&ran, id] { ran << id; });
            MesajHooks::reset();
            if (e->place == CommandPlace::Toolbar) {
                QToolButton* button = nullptr;
                for (QToolButton* b : m_main->findChildren<QToolButton*>())
                    button = b->text() == e->caption ? b : button;
                QVERIFY2(button, qPrintable(e->caption));
                button->click();
            } else if (e->needsRights) {
                QVERIFY2(!m_main->actionFor(id)->isEnabled(), qPrintable(e->caption));
                continue;
            } else {
                m_main->actionFor(id)->trigger();
            }
            QVERIFY2(ran.isEmpty(), qPrintable(e->caption));
            QCOMPARE(lastMessage().title, e->ruleTitle);
            QCOMPARE(lastMessage().text, MainRules::ReadOnlyText);
        }
    }

    void readOnlyUserIsRefusedParceleButMayCopyYears() {
        AppState::current().ReadOnlyMode = true;
        m_main->unlock();
        bool parcele = false, copy = false;
        m_main->setHandler(CommandId::Parcele, [&] { parcele = true; });
        m_main->setHandler(CommandId::CopieAn, [&] { copy = true; });
        m_main->MButP->click();
        QVERIFY(!parcele);
        QCOMPARE(lastMessage().title, QString("Parcele"));
        QCOMPARE(lastMessage().text, QString("\rNu puteti umbla aici fara parola!"));
        m_main->actionFor(CommandId::CopieAn)->trigger();
        QVERIFY(copy);
    }

    void aCommandNotBuiltYetIsShownDisabled() {
        m_main->unlock();
        QAction* report = m_main->actionFor(CommandId::ModelOpis);
        QVERIFY(report);
        QVERIFY(!report->isEnabled());
        QVERIFY(m_main->actionFor(CommandId::IstoricModificari));
        // The same for the toolbar.
        QVERIFY(m_main->MButP->isVisible());
        QVERIFY(!m_main->MButP->isEnabled());
        m_main->setHandler(CommandId::Parcele, [] {});
        QVERIFY(m_main->MButP->isEnabled());
    }

    void aFailingCommandEndsInAMessageAndTheWindowGoesOn() {
        m_main->unlock();
        m_main->setHandler(CommandId::IstoricModificari,
                           [] { throw DbError(QStringLiteral("database is locked"), DbError::Busy); });
        m_main->actionFor(CommandId::IstoricModificari)->trigger();
        QCOMPARE(lastMessage().title, QString("Eroare"));
        QVERIFY(lastMessage().text.startsWith("Baza de date este folosita chiar acum de alt calculator."));
        QVERIFY(lastMessage().text.endsWith("database is locked"));
        QVERIFY(m_main->isVisible());
    }

    void aCommandWithLogicRunsWithTheChoicesOfItsDialog() {
        // A report added later is an entry with its logic function, and a dialog for its choices.
        QList<CommandEntry> table = CommandTable::entries();
        QList<CommandRequest> runs;
        for (CommandEntry& e : table) {
            if (e.id == CommandId::TotaluriCapitole)
                e.logic = [&runs](const CommandRequest& request, const CommandProgress& progress) {
                    runs << request;
                    progress("Capitolul 2a", 1, 2);
                    if (request.option("capitol") == "rau")
                        throw DbError(QStringLiteral("disk I/O error"), DbError::IoError);
                    return CommandOutcome::success(
                        UserMessage::box(MessageKind::Information, "Totaluri pe capitole", "Raportul este gata."));
                };
        }
        TForm3 main(nullptr, table);
        main.setAdministration([this] { clickAdministrare(); });
        main.unlock();
        main.setYearIndex(2);
        QAction* totals = main.actionFor(CommandId::TotaluriCapitole);
        QVERIFY(totals->isEnabled());

        QString choice; // empty: the user closes the dialog
        main.setDialog(CommandId::TotaluriCapitole, [&choice](QWidget*, CommandRequest& request) {
            request.options.insert("capitol", choice);
            return !choice.isEmpty();
        });
        totals->trigger();
        QVERIFY(runs.isEmpty());
        QVERIFY(MesajHooks::shown().isEmpty());

        choice = "2a";
        totals->trigger();
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().year, 2012);
        QCOMPARE(runs.first().option("capitol"), QString("2a"));
        QVERIFY(runs.first().open);
        QCOMPARE(lastMessage().text, QString("Raportul este gata."));

        // A failure ends in its message, with the progress window gone.
        choice = "rau";
        totals->trigger();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(lastMessage().title, QString("Eroare"));
        QVERIFY(lastMessage().text.endsWith("disk I/O error"));
        QVERIFY(!TContor::instance()->isVisible());

        // Without the password the entry's rule refuses before any dialog.
        AppState::current().ReadOnlyMode = true;
        choice = "2a";
        totals->trigger();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(lastMessage().title, QString("Totaluri pe capitole"));
        QCOMPARE(lastMessage().text, QString("\rNu puteti umbla aici fara parola!"));
    }

    void theRecordWindowNeedsTheTownHallsName() {
        m_main->unlock();
        bool opened = false;
        m_main->setHandler(CommandId::Evidenta, [&] { opened = true; });
        // The administration window opens; it is closed without filling the name.
        ModalDriver closeAdmin([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        m_main->MBut1->click();
        QVERIFY(closeAdmin.acted());
        QVERIFY(!opened);
        QCOMPARE(MesajHooks::shown().first().title, QString("Problema"));
        QVERIFY(MesajHooks::shown().first().text.startsWith("Nu ati completat denumirea primariei la Administrare!"));
        Settings::WriteDbSetting("CONST", "COMUNA", "BUCIUM");
        pressKey(Qt::Key_F1);
        QVERIFY(opened);
    }

    void closing_data() {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<bool>("network");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("save");
        QTest::newRow("local, yes") << false << false << 6 << "Salvare Automata" << true;
        QTest::newRow("local, no") << false << false << 7 << "Salvare Automata" << false;
        QTest::newRow("network: never offered") << false << true << 6 << "" << false;
        QTest::newRow("archive, yes") << true << false << 6 << "Salvare modificari" << true;
        QTest::newRow("archive, no: nothing more asked") << true << false << 7 << "Salvare modificari" << false;
    }
    void closing() {
        QFETCH(bool, archive);
        QFETCH(bool, network);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(bool, save);
        AppState& s = AppState::current();
        const QString backups = m_dir->path() + "/salvari";
        QDir().mkpath(backups);
        Settings::WriteMachineSetting("CALESALVARI", backups);
        if (archive)
            s.OpenArchive = m_dir->path() + "/copie.vm1";
        if (network)
            s.DataDir = m_dir->path() + "/server";
        m_main->unlock();
        MesajHooks::queueAnswer(answer);
        pressKey(Qt::Key_Escape);
        QVERIFY(!m_main->isVisible());
        QCOMPARE(m_main->saveOnExit(), save);
        QCOMPARE(MesajHooks::shown().size(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty())
            QCOMPARE(MesajHooks::shown().first().title, asked);
    }
};

VELMORA_TEST(MainWindowTest)
#include "MainWindowTest.moc"
