#include "app/AppState.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "households/ui/TNumericF.h"
#include "register/Navigation.h"
#include "register/Positions.h"
#include "register/Volumes.h"
#include "register/ui/TModiROL.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class PositionDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> m_register;
    Database* m_db = nullptr;
    qint64 m_vol1 = 0; // VALEA MARE, type 1, volume 1: positions 1 to 7
    qint64 m_vol3 = 0; // VALEA MARE, type 2, volume 3: position 4 with roll 77

    qint64 volume(int tipra, int volum) {
        VolumeRow v;
        v.localit = "VALEA MARE";
        v.tipra = tipra;
        v.volum = volum;
        v.nrfile = 50;
        v.pozstart = 1;
        return Volumes::InsertVolumeRow(*m_db, v);
    }
    QList<int> numbers(qint64 idvol) {
        QList<int> list;
        Cursor c = m_db->query("SELECT POZ FROM IDENTIFICARE WHERE IDVOL = ? ORDER BY POZ", {idvol});
        while (c.next())
            list << int(c.integer("POZ"));
        return list;
    }

    // "A&dauga pozitie" on volume 1 with `act` driving the dialog, which is closed afterwards if
    // `act` left it open.
    CommandOutcome addToVolume1(const std::function<void(TModiROL*)>& act) {
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TModiROL*>(w);
            QVERIFY(d);
            act(d);
            if (d->isVisible())
                d->reject();
        });
        const CommandOutcome result =
            TModiROL(*m_db).addPosition(Navigation::localities(*m_db), "VALEA MARE", "1", "1", m_vol1);
        if (!driver.acted())
            QTest::qFail("the position dialog was not shown", __FILE__, __LINE__);
        return result;
    }

private slots:
    void init() {
        m_register = std::make_unique<RegisterFixture>();
        m_db = m_register->db.get();
        m_vol1 = volume(1, 1);
        for (int poz = 1; poz <= 7; ++poz)
            Positions::CreatePosition(*m_db, m_vol1, poz, 0, "0", "NU");
        m_vol3 = volume(2, 3);
        Positions::CreatePosition(*m_db, m_vol3, 4, 0, "77", "NU");
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        BalloonHooks::reset();
    }
    void cleanup() {
        MesajHooks::setRecording(false);
        AppState::current().ReadOnlyMode = false;
        m_db = nullptr;
        m_register.reset();
    }

    void rollOfAnotherHousehold_data() {
        QTest::addColumn<QString>("roll");
        QTest::addColumn<QString>("hint");
        QTest::newRow("taken in another volume and type")
            << "77"
            << "ROLUL 77 exista in VALEA MARE la Volumul 3\n pozitia 4 TIP 2!";
        QTest::newRow("no roll is never refused") << "0"
                                                  << "";
        QTest::newRow("a free roll, typed in small letters") << "r12"
                                                             << "";
    }
    void rollOfAnotherHousehold() {
        QFETCH(QString, roll);
        QFETCH(QString, hint);
        QString hintControl;
        const CommandOutcome result = addToVolume1([&](TModiROL* d) {
            QVERIFY(!control<QComboBox>(d, "LocalitC")->isEnabled() && !control<QComboBox>(d, "TipRAC")->isEnabled() &&
                    !control<QComboBox>(d, "VolumC")->isEnabled());
            QCOMPARE(control<QComboBox>(d, "LocalitC")->currentText(), QString("VALEA MARE"));
            QCOMPARE(control<QComboBox>(d, "VolumC")->currentText(), QString("1"));
            typeInto(control<QLineEdit>(d, "ROLE"), roll);
            typeInto(control<QLineEdit>(d, "PozitiaE"), "8");
            QTest::mouseClick(control(d, "MemoBut"), Qt::LeftButton);
            hintControl = BalloonHooks::lastControl() ? BalloonHooks::lastControl()->objectName() : QString();
        });
        QCOMPARE(BalloonHooks::lastText(), hint);
        QCOMPARE(result.done, hint.isEmpty());
        if (hint.isEmpty()) {
            QCOMPARE(m_db->scalar("SELECT ROL FROM IDENTIFICARE WHERE IDID = ?", {result.idid}).toString(),
                     roll.toUpper());
            QCOMPARE(numbers(m_vol1), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        } else {
            QCOMPARE(hintControl, QString("ROLE"));
            QCOMPARE(numbers(m_vol1), QList<int>({1, 2, 3, 4, 5, 6, 7}));
        }
    }

    void takenNumberInsertsByShifting_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("yes: 5, 6, 7 become 6, 7, 8") << int(MesajResultDa) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("no: nothing changes") << int(MesajResultNu) << QList<int>{1, 2, 3, 4, 5, 6, 7};
    }
    void takenNumberInsertsByShifting() {
        QFETCH(int, answer);
        QFETCH(QList<int>, expected);
        const qint64 oldFifth =
            m_db->scalar("SELECT IDID FROM IDENTIFICARE WHERE IDVOL = ? AND POZ = 5", {m_vol1}).toLongLong();
        MesajHooks::queueAnswer(answer);
        bool stayedOpen = false;
        const CommandOutcome result = addToVolume1([&](TModiROL* d) {
            QCOMPARE(d->focusWidget(), control(d, "PozitiaE"));
            typeInto(control<QLineEdit>(d, "PozitiaE"), "5");
            control<QComboBox>(d, "Anulat")->setCurrentIndex(control<QComboBox>(d, "Anulat")->findText("DA"));
            QTest::mouseClick(control(d, "MemoBut"), Qt::LeftButton);
            stayedOpen = d->isVisible();
        });
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().first().title, QString("Verificare pozitie"));
        QCOMPARE(MesajHooks::shown().first().text,
                 QString("Pozitia 5 exista deja!\rDoriti sa inseram pozitia in acel loc ?"));
        const bool yes = answer == MesajResultDa;
        QCOMPARE(stayedOpen, !yes);
        QCOMPARE(result.done, yes);
        QCOMPARE(numbers(m_vol1), expected);
        if (yes) {
            QCOMPARE(m_db->scalar("SELECT POZ FROM IDENTIFICARE WHERE IDID = ?", {result.idid}).toInt(), 5);
            QCOMPARE(m_db->scalar("SELECT ANULAT FROM IDENTIFICARE WHERE IDID = ?", {result.idid}).toString(),
                     QString("DA"));
            QCOMPARE(m_db->scalar("SELECT POZ FROM IDENTIFICARE WHERE IDID = ?", {oldFifth}).toInt(), 6);
        }
    }

    void changeMovesToAnotherVolume() {
        const qint64 idid = m_db->scalar("SELECT IDID FROM IDENTIFICARE WHERE IDVOL = ?", {m_vol3}).toLongLong();
        QStringList names;
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TModiROL*>(w);
            QCOMPARE(control<QLineEdit>(d, "ROLE")->text(), QString("77"));
            QVERIFY(control<QComboBox>(d, "VolumC")->isEnabled());
            // Enter walks from the locality list to the button.
            for (int i = 0; i < 6; ++i) {
                names << d->focusWidget()->objectName();
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            }
            names << d->focusWidget()->objectName();
            control<QComboBox>(d, "TipRAC")->setCurrentIndex(control<QComboBox>(d, "TipRAC")->findText("1"));
            control<QComboBox>(d, "VolumC")->setCurrentIndex(control<QComboBox>(d, "VolumC")->findText("1"));
            typeInto(control<QLineEdit>(d, "PozitiaE"), "9");
            QTest::keyClick(control(d, "MemoBut"), Qt::Key_Return);
        });
        const CommandOutcome result = TModiROL(*m_db).changePosition(Navigation::localities(*m_db), idid);
        QVERIFY(driver.acted());
        QVERIFY(result.done);
        QCOMPARE(numbers(m_vol1), QList<int>({1, 2, 3, 4, 5, 6, 7, 9}));
        // The volume left without positions is gone.
        QVERIFY(!m_db->scalar("SELECT 1 FROM VOLUME WHERE IDVOL = ?", {m_vol3}).isValid());
        QCOMPARE(names, QStringList({"LocalitC", "TipRAC", "VolumC", "PozitiaE", "PagE", "Anulat", "MemoBut"}));
    }

    void readOnlyOffersNoSaving() {
        AppState::current().ReadOnlyMode = true;
        {
            QWidget* modal = nullptr;
            ModalDriver none(
                [&](QWidget* w) {
                    modal = w;
                    static_cast<QDialog*>(w)->reject();
                },
                300);
            QVERIFY(!TModiROL(*m_db).addPosition(Navigation::localities(*m_db), "VALEA MARE", "1", "1", m_vol1).done);
            QTest::qWait(50);
            QVERIFY(!modal);
        }

        TModiROL dialog(*m_db);
        dialog.PrepareDialog(Navigation::localities(*m_db), Positions::prepareAdd(*m_db, "VALEA MARE", "1", "1"));
        bool memoVisible = true;
        ModalDriver driver([&](QWidget*) {
            memoVisible = control(&dialog, "MemoBut")->isVisible();
            typeInto(control<QLineEdit>(&dialog, "PozitiaE"), "8");
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            dialog.reject();
        });
        QVERIFY(!dialog.ShowPositionDialog("Adaugare pozitie", 0, true, m_vol1));
        QVERIFY(driver.acted());
        QVERIFY(!memoVisible);
        QCOMPARE(numbers(m_vol1), QList<int>({1, 2, 3, 4, 5, 6, 7}));
    }
};

VELMORA_TEST(PositionDialogTest)
#include "PositionDialogTest.moc"
