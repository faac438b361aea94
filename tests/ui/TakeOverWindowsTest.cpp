#include "import/ui/TakeOverWindows.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "import/ui/TPreluareMod.h"
#include "import/ui/TVolSet.h"
#include "tests/TestRegistry.h"
#include "tests/import/OldEditionFolder.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TakeOverWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        BalloonHooks::reset();
        Pickers::reset();
    }
    void cleanup() {
        MesajHooks::setRecording(false);
        Pickers::reset();
    }

    // "&Continua" takes 25 positions or more; fewer are pointed out on the number and the dialog
    // stays open; "&Opreste" stops.
    void theVolumeDialogAsksForEnoughPositions_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("hint");
        QTest::newRow("too few") << "24" << true << "Sunt prea putine pozitii intr-un registru!";
        QTest::newRow("enough") << "25" << false << "";
        QTest::newRow("most") << "999" << false << "";
    }
    void theVolumeDialogAsksForEnoughPositions() {
        QFETCH(QString, typed);
        QFETCH(bool, stop);
        QFETCH(QString, hint);
        TVolSet dialog;
        bool stayedOpen = false;
        QString shown;
        ModalDriver driver([&](QWidget*) {
            shown = dialog.Localit->text() + "/" + dialog.Tip->text() + "/" + dialog.Volum->text();
            dialog.NrPoz->setText(typed);
            dialog.NuMaiIntreba->setChecked(true);
            dialog.findChild<QPushButton*>("MemoBut")->click();
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.findChild<QPushButton*>("InchideBut")->click();
        });
        const VolumeAnswer answer = dialog.Ask({"SAT", 2, 3});
        QCOMPARE(shown, QString("SAT/2/3"));
        QCOMPARE(answer.stop, stop);
        QCOMPARE(stayedOpen, stop);
        QCOMPARE(BalloonHooks::lastText(), hint);
        if (!stop) {
            QCOMPARE(answer.positions, typed.toInt());
            QVERIFY(answer.dontAskAgain);
        }
    }

    // The menu command: the folder picked, the question, the order and the first volume's dialog,
    // then the positions are there.
    void theTakeOverRunsFromTheMenu() {
        RegisterFixture reg;
        QTemporaryDir oldDir;
        OldEditionFolder old;
        for (int k = 1; k <= 30; ++k)
            old.household(k, "SAT", 1, 1, 31 - k);
        old.write(oldDir.filePath("Data"));
        Pickers::queueAnswer(oldDir.path());
        MesajHooks::queueAnswer(MesajResultDa);
        QWidget parent;
        std::unique_ptr<ModalDriver> volume;
        ModalDriver order([&](QWidget* w) {
            auto* dialog = qobject_cast<TPreluareMod*>(w);
            QVERIFY(dialog);
            dialog->Criteriu->setCurrentIndex(1);
            volume = std::make_unique<ModalDriver>([](QWidget* v) {
                auto* volumeDialog = qobject_cast<TVolSet*>(v);
                QVERIFY(volumeDialog);
                volumeDialog->NrPoz->setText("25");
                volumeDialog->NuMaiIntreba->setChecked(true);
                volumeDialog->findChild<QPushButton*>("MemoBut")->click();
            });
            dialog->findChild<QPushButton*>("MemoBut")->click();
        });
        TakeOverWindows::PreluareClick(*reg.db, &parent, 2010);
        QVERIFY(order.acted());
        QVERIFY(volume && volume->acted());
        QCOMPARE(MesajHooks::shown().first().text, QString("Doriti sa preluati datele din Velmora9 ?"));
        QCOMPARE(reg.db->scalar("SELECT COUNT(*) FROM IDENTIFICARE").toInt(), 30);
        QCOMPARE(reg.db->scalar("SELECT COUNT(*) FROM VOLUME").toInt(), 2);
        QCOMPARE(MesajHooks::shown().size(), 1); // nothing else to tell
    }

    void aFolderWithoutTheOtherProgramsDataIsRefused() {
        RegisterFixture reg;
        QTemporaryDir folder;
        Pickers::queueAnswer(folder.path());
        QWidget parent;
        TakeOverWindows::ImportCorvena1Click(*reg.db, &parent);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().first().title, QString("Import Corvena"));
        QCOMPARE(MesajHooks::shown().first().text, QString("Date Corvena incorecte!\rLipseste Intrari.dbf!"));
    }
};

VELMORA_TEST(TakeOverWindowsTest)
#include "TakeOverWindowsTest.moc"
