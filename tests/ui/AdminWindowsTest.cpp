#include "app/AdminPassword.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "app/ui/TForm4.h"
#include "app/ui/TForm5.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class AdminWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TForm4> m_form;

    QString path(const QString& name) const { return m_dir.path() + '/' + name; }
    MesajHooks::Shown lastMessage() const {
        return MesajHooks::shown().isEmpty() ? MesajHooks::Shown{} : MesajHooks::shown().last();
    }

private slots:
    void initTestCase() {
        for (const char* d : {"data", "win", "server", "empty"})
            QVERIFY(QDir().mkpath(path(d)));
        Database db(path("server"));
        TableCreator::createMissingTables(db);
    }

    void init() {
        AppState& s = AppState::current();
        s.DataDir = path("data");
        s.LocalDataDir = path("data");
        s.WindowsDir = path("win");
        QFile::remove(s.dbSettingsPath());
        QFile::remove(s.machineSettingsPath());
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        Pickers::reset();
        BalloonHooks::reset();
        m_form = std::make_unique<TForm4>();
        m_form->prepare();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() {
        m_form.reset();
        MesajHooks::setRecording(false);
        Pickers::reset();
    }

    void enterWalksTheWindowAndEscapeCloses() {
        const QList<QWidget*> chain{
            control<QComboBox>(m_form.get(), "TipLocC"),    control<QLineEdit>(m_form.get(), "ComunaE"),
            control<QComboBox>(m_form.get(), "JudetC"),     control<QLineEdit>(m_form.get(), "CFE"),
            control<QLineEdit>(m_form.get(), "PrimarE"),    control<QLineEdit>(m_form.get(), "SecretarE"),
            control<QCheckBox>(m_form.get(), "AutoArenda"), control(m_form.get(), "SaveBut")};
        QCOMPARE(QApplication::focusWidget(), control(m_form.get(), "TipLocC"));
        for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
            QTest::keyClick(chain.at(i), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), chain.at(i + 1));
        }

        control<QLineEdit>(m_form.get(), "ParolaNoua")->setFocus();
        QTest::keyClicks(control<QLineEdit>(m_form.get(), "ParolaNoua"), "unu");
        QTest::keyClick(control<QLineEdit>(m_form.get(), "ParolaNoua"), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), control(m_form.get(), "IncaOdata"));
        QTest::keyClicks(control<QLineEdit>(m_form.get(), "IncaOdata"), "doi");
        // Enter presses "&Schimba parola": the boxes differ.
        QTest::keyClick(control<QLineEdit>(m_form.get(), "IncaOdata"), Qt::Key_Return);
        QCOMPARE(lastMessage().title, QString("Eroare la completare"));
        QCOMPARE(lastMessage().text, QString("Nu ati scris parola noua la fel in cele doua casute !"));
        QVERIFY(!AdminPassword::isSet());
        QVERIFY(m_form->isVisible());

        QTest::keyClick(control<QLineEdit>(m_form.get(), "IncaOdata"), Qt::Key_Escape);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
    }

    void tabWalksTheWholeWindowInReadingOrder() {
        const QStringList names{"TipLocC",    "ComunaE",    "JudetC",    "CFE",      "PrimarE",   "SecretarE",
                                "AutoArenda", "ParolaNoua", "IncaOdata", "SchimbaB", "ModiCaleB", "DelCaleB",
                                "ModiSaveB",  "DelSaveB",   "SaveBut",   "RenuntB",  "TipLocC"};
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < names.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, names);
    }

    void passwordIsSetThenClearedWithDa() {
        control<QLineEdit>(m_form.get(), "ParolaNoua")->setText("parola buna");
        control<QLineEdit>(m_form.get(), "IncaOdata")->setText("parola buna");
        control<QPushButton>(m_form.get(), "SchimbaB")->click();
        QCOMPARE(lastMessage().title, QString("Confirmare"));
        QCOMPARE(AdminPassword::verify(AdminPassword::stored(), "parola buna"), AdminPassword::Check::Ok);
        QVERIFY(control<QLineEdit>(m_form.get(), "ParolaNoua")->text().isEmpty() &&
                control<QLineEdit>(m_form.get(), "IncaOdata")->text().isEmpty());

        MesajHooks::queueAnswer(MesajResultNu);
        control<QPushButton>(m_form.get(), "SchimbaB")->click();
        QCOMPARE(lastMessage().text, QString("ATENTIE !\r\nDoriti sa dezactivati parola de administrator?"));
        QVERIFY(AdminPassword::isSet());

        MesajHooks::queueAnswer(MesajResultDa);
        control<QPushButton>(m_form.get(), "SchimbaB")->click();
        QVERIFY(!AdminPassword::isSet());
    }

    void serverPath_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ends");
        QTest::newRow("the local data folder") << "data"
                                               << "Selectare Cale salvari"
                                               << "Nu puteti salva aici!" << false;
        QTest::newRow("no database there")
            << "empty"
            << "Conectare server"
            << "Baza de date " + QDir::toNativeSeparators(path("empty")) + "\rNU este corecta!\rVerificati ce-ati ales!"
            << false;
        QTest::newRow("a complete database") << "server"
                                             << "Conectat la server"
                                             << "Conectarea la server a reusit!\rPorniti programul din nou !" << true;
    }
    void serverPath() {
        QFETCH(QString, folder);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, ends);
        QSignalSpy endSpy(m_form.get(), &TForm4::endProgramRequested);
        Pickers::queueAnswer(path(folder) + "/");
        control<QPushButton>(m_form.get(), "ModiCaleB")->click();

        QCOMPARE(lastMessage().title, title);
        QCOMPARE(lastMessage().text, text);
        QCOMPARE(m_form->mustEndProgram(), ends);
        QCOMPARE(endSpy.count(), ends ? 1 : 0);
        QCOMPARE(m_form->isVisible(), !ends);
        QCOMPARE(Settings::ReadMachineSetting("SERVER"), ends ? QDir::toNativeSeparators(path(folder)) : QString());
        QCOMPARE(control<QLabel>(m_form.get(), "CaleServer")->text(),
                 ends ? QDir::toNativeSeparators(path(folder)) : QString("-"));
    }

    void clearingPathsThatAreNotSetOnlyPointsAtThem() {
        Settings::WriteMachineSetting("CALESALVARI", "-");
        m_form->prepare();
        control<QPushButton>(m_form.get(), "DelCaleB")->click();
        QCOMPARE(BalloonHooks::lastText(), QString("Nu aveti ce sterge."));
        QCOMPARE(BalloonHooks::lastControl(), control(m_form.get(), "CaleServer"));
        control<QPushButton>(m_form.get(), "DelSaveB")->click();
        QCOMPARE(BalloonHooks::lastText(), QString("Salvarea automata este deja dezactivata."));
        QVERIFY(MesajHooks::shown().isEmpty());

        Settings::WriteMachineSetting("SERVER", path("server"));
        m_form->prepare();
        MesajHooks::queueAnswer(MesajResultDa);
        control<QPushButton>(m_form.get(), "DelCaleB")->click();
        QCOMPARE(Settings::ReadMachineSetting("SERVER"), QString());
        QCOMPARE(lastMessage().title, QString("Deconectat de la server"));
        QVERIFY(m_form->mustEndProgram());
    }

    void backupFolderIsRefusedInNetworkMode() {
        AppState::current().DataDir = path("server");
        control<QPushButton>(m_form.get(), "ModiSaveB")->click();
        QCOMPARE(lastMessage().text, QString("Numai Serverul poate salva automat!"));
        QCOMPARE(Settings::ReadMachineSetting("CALESALVARI"), QString());
    }

    void memoreazaStoresCleanedValues() {
        control<QLineEdit>(m_form.get(), "ComunaE")->setFocus();
        QTest::keyClicks(control<QLineEdit>(m_form.get(), "ComunaE"), "  sat  \"nou\"");
        QCOMPARE(control<QLineEdit>(m_form.get(), "ComunaE")->text(), QString("  SAT  \"NOU\""));
        control<QLineEdit>(m_form.get(), "PrimarE")->setText(" Ion   Pop ");
        control<QComboBox>(m_form.get(), "JudetC")->setCurrentIndex(47);
        control<QComboBox>(m_form.get(), "TipLocC")->setCurrentIndex(1);
        control<QCheckBox>(m_form.get(), "AutoArenda")->setChecked(false);
        control<QPushButton>(m_form.get(), "SaveBut")->click();

        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(Settings::ReadDbSetting("CONST", "COMUNA"), QString("SAT 'NOU'"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "PRIMAR"), QString("Ion Pop"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "JUDET"), QString("47"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "TIPLOC"), QString("1"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "AUTOARENDA"), QString("NU"));
    }

    void renuntLeavesTheSettingsAsStored() {
        Settings::WriteDbSetting("CONST", "COMUNA", "BUCIUM");
        m_form->prepare();
        control<QLineEdit>(m_form.get(), "ComunaE")->setText("ALTA");
        control<QPushButton>(m_form.get(), "RenuntB")->click();
        QCOMPARE(Settings::ReadDbSetting("CONST", "COMUNA"), QString("BUCIUM"));
        m_form->prepare();
        QCOMPARE(control<QLineEdit>(m_form.get(), "ComunaE")->text(), QString("BUCIUM"));
    }

    void logInDialog_data() {
        QTest::addColumn<int>("key"); // 0: click "&Inchide"
        QTest::addColumn<bool>("result");
        QTest::newRow("Enter presses Verifica") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Inchide") << 0 << false;
    }
    void logInDialog() {
        QFETCH(int, key);
        QFETCH(bool, result);
        TForm5 dialog;
        QCOMPARE(dialog.windowTitle(), QString("Autentificare"));
        dialog.Parola->setText("left over");
        QString boxAtStart = "not shown";
        ModalDriver driver([&](QWidget*) {
            boxAtStart = dialog.Parola->text();
            QTest::keyClicks(dialog.Parola, "s3cret");
            if (key == 0)
                dialog.InchideB->click();
            else
                QTest::keyClick(dialog.Parola, Qt::Key(key));
        });
        QString typed = "unchanged";
        QCOMPARE(dialog.InputQuery2(typed), result);
        QVERIFY(!driver.timedOut());
        QCOMPARE(boxAtStart, QString());
        QCOMPARE(typed, result ? QString("s3cret") : QString("unchanged"));
    }
};

VELMORA_TEST(AdminWindowsTest)
#include "AdminWindowsTest.moc"
