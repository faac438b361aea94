#include "app/AppState.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "households/ui/TNumericF.h"
#include "register/Positions.h"
#include "register/Volumes.h"
#include "register/ui/TVolAdd.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        field = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    QTest::keyClicks(field, text);
}

// The control a focused widget belongs to (an editable list's own edit stands for the list).
QWidget* fieldOf(QWidget* w) {
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

struct Typed {
    QString localit;
    int tipra = 1;
    QString volum;
    QString nrfile;
    QString pozstart;
};

void fill(TVolAdd* d, const Typed& t) {
    typeInto(control<QComboBox>(d, "LocalitC"), t.localit);
    control<QComboBox>(d, "TipRAC")->setCurrentIndex(t.tipra - 1);
    typeInto(control<QLineEdit>(d, "VolumE"), t.volum);
    typeInto(control<QLineEdit>(d, "NrFileE"), t.nrfile);
    typeInto(control<QLineEdit>(d, "PozStartE"), t.pozstart);
}

} // namespace

class VolumeDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> m_register;
    Database* m_db = nullptr;

    qint64 volume(const QString& localit, int tipra, int volum, const QString& siruta) {
        VolumeRow v;
        v.localit = localit;
        v.tipra = tipra;
        v.volum = volum;
        v.nrfile = 50;
        v.pozstart = 1;
        v.siruta = siruta;
        return Volumes::CreateVolume(*m_db, v).idvol;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return m_db->scalar(sql, params).toInt(); }

    // Runs the record window's "&Adauga Volum" with `act` driving the dialog; the dialog is
    // closed afterwards if `act` left it open.
    CommandOutcome addVolume(const std::function<void(TVolAdd*)>& act) {
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TVolAdd*>(w);
            QVERIFY(d);
            act(d);
            if (d->isVisible())
                d->reject();
        });
        const CommandOutcome result = TVolAdd(*m_db).addVolume();
        if (!driver.acted())
            QTest::qFail("the volume dialog was not shown", __FILE__, __LINE__);
        return result;
    }

private slots:
    void init() {
        m_register = std::make_unique<RegisterFixture>();
        m_db = m_register->db.get();
        volume("VALEA MARE", 1, 2, "12345");
        volume("DEALU MIC", 1, 1, "67890");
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

    void volumeNumberUniquePerLocalityAndType_data() {
        QTest::addColumn<int>("tipra");
        QTest::addColumn<bool>("saved");
        QTest::newRow("same type: refused") << 1 << false;
        QTest::newRow("another type: accepted") << 3 << true;
    }
    void volumeNumberUniquePerLocalityAndType() {
        QFETCH(int, tipra);
        QFETCH(bool, saved);
        QString hint;
        QString hintControl;
        bool stayedOpen = false;
        const CommandOutcome result = addVolume([&](TVolAdd* d) {
            fill(d, {"valea mare", tipra, "2", "30", "1"});
            QTest::mouseClick(control(d, "MemoBut"), Qt::LeftButton);
            hint = BalloonHooks::lastText();
            hintControl = BalloonHooks::lastControl() ? BalloonHooks::lastControl()->objectName() : QString();
            stayedOpen = d->isVisible();
        });
        QCOMPARE(result.done, saved);
        QCOMPARE(stayedOpen, !saved);
        QCOMPARE(count("SELECT COUNT(*) FROM VOLUME WHERE LOCALIT = 'VALEA MARE' AND VOLUM = 2"), saved ? 2 : 1);
        if (saved) {
            QVERIFY(hint.isEmpty());
            QCOMPARE(result.message.text, QString("Volumul a fost adaugat cu succes!"));
        } else {
            QCOMPARE(hint, QString("Volumul exista deja !!"));
            QCOMPARE(hintControl, QString("VolumE"));
        }
    }

    void firstPositionAboveOneAsksTheLaw_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no keeps the dialog open") << int(MesajResultNu);
        QTest::newRow("yes saves") << int(MesajResultDa);
    }
    void firstPositionAboveOneAsksTheLaw() {
        QFETCH(int, answer);
        const bool yes = answer == MesajResultDa;
        MesajHooks::queueAnswer(answer);
        bool stayedOpen = false;
        QString kept;
        const CommandOutcome result = addVolume([&](TVolAdd* d) {
            fill(d, {"LUNCA", 1, "1", "100", "5"});
            QTest::mouseClick(control(d, "MemoBut"), Qt::LeftButton);
            stayedOpen = d->isVisible();
            kept = control<QLineEdit>(d, "PozStartE")->text() + '/' + control<QComboBox>(d, "LocalitC")->currentText();
        });
        QCOMPARE(MesajHooks::shown().size(), 1);
        const MesajHooks::Shown q = MesajHooks::shown().first();
        QCOMPARE(q.title, QString("Memorare Volum"));
        QCOMPARE(q.text,
                 QString("Dupa lege, volumul se numeroteaza incepand cu pozitia 001.\rContinuam asa cum ati ales?"));
        QCOMPARE(q.buttons, MesajDa | MesajNu);
        QCOMPARE(q.kind, int(MesajWarning));
        QCOMPARE(stayedOpen, !yes);
        QCOMPARE(kept, QString("5/LUNCA"));
        QCOMPARE(result.done, yes);
        // The new volume starts with one position, numbered as its first.
        QCOMPARE(count("SELECT COUNT(*) FROM IDENTIFICARE I, VOLUME V WHERE I.IDVOL = V.IDVOL "
                       "AND V.LOCALIT = 'LUNCA' AND V.POZSTART = 5 AND I.POZ = 5"),
                 yes ? 1 : 0);
    }

    void enterWalksTheFieldsAndEscapeCancels() {
        QStringList seen;
        const CommandOutcome result = addVolume([&](TVolAdd* d) {
            QVERIFY(!control(d, "RenumPanel")->isVisible());
            for (int i = 0; i < 6; ++i) {
                seen << fieldOf(d->focusWidget())->objectName();
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            }
            seen << fieldOf(d->focusWidget())->objectName();
            QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        });
        QVERIFY(!result.done);
        // The dialog shows no RenumC when adding, so Enter goes from the first position to the button.
        const QStringList names{"LocalitC", "TipRAC", "SirutaC", "VolumE", "NrFileE", "PozStartE", "MemoBut"};
        QCOMPARE(seen, names);
        QCOMPARE(count("SELECT COUNT(*) FROM VOLUME"), 2);
    }

    void sirutaFollowsTheLocality_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("siruta");
        QTest::newRow("a listed locality brings its code") << "dealu mic"
                                                           << "67890";
        QTest::newRow("a new locality has none") << "PADURENI"
                                                 << "";
    }
    void sirutaFollowsTheLocality() {
        QFETCH(QString, typed);
        QFETCH(QString, siruta);
        QString shown;
        addVolume([&](TVolAdd* d) {
            QCOMPARE(control<QComboBox>(d, "SirutaC")->currentText(),
                     QString("67890")); // the first locality's, as listed
            typeInto(control<QComboBox>(d, "LocalitC"), typed);
            QCOMPARE(control<QComboBox>(d, "LocalitC")->currentText(), typed.toUpper());
            shown = control<QComboBox>(d, "SirutaC")->currentText();
        });
        QCOMPARE(shown, siruta);
    }

    void changeOffersRenumbering() {
        const qint64 idvol = m_db->scalar("SELECT IDVOL FROM VOLUME WHERE LOCALIT = 'VALEA MARE'").toLongLong();
        m_db->exec("UPDATE IDENTIFICARE SET POZ = 3 WHERE IDVOL = ?", {idvol});
        Positions::CreatePosition(*m_db, idvol, 9, 0, "0", "NU");
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TVolAdd*>(w);
            QVERIFY(control(d, "RenumPanel")->isVisible());
            QCOMPARE(control<QLineEdit>(d, "VolumE")->text(), QString("2"));
            QCOMPARE(control<QLineEdit>(d, "NrFileE")->text(), QString("50"));
            control<QCheckBox>(d, "RenumC")->setChecked(true);
            QTest::mouseClick(control(d, "MemoBut"), Qt::LeftButton);
        });
        const CommandOutcome result = TVolAdd(*m_db).changeVolume(idvol);
        QVERIFY(driver.acted());
        QVERIFY(result.done);
        QCOMPARE(count("SELECT COUNT(*) FROM IDENTIFICARE WHERE IDVOL = ? AND POZ IN (1, 2)", {idvol}), 2);
    }

    void readOnlyOffersNoSaving() {
        AppState::current().ReadOnlyMode = true;
        // The command does nothing at all ...
        {
            QWidget* modal = nullptr;
            ModalDriver none(
                [&](QWidget* w) {
                    modal = w;
                    static_cast<QDialog*>(w)->reject();
                },
                300);
            QVERIFY(!TVolAdd(*m_db).addVolume().done);
            QTest::qWait(50);
            QVERIFY(!modal);
        }
        // ... and the dialog shown anyway has no save button, nor does Enter save.
        TVolAdd dialog(*m_db);
        dialog.FillLocalities(Volumes::prepareAdd(*m_db));
        bool memoVisible = true;
        ModalDriver driver([&](QWidget*) {
            memoVisible = control(&dialog, "MemoBut")->isVisible();
            fill(&dialog, {"LUNCA", 1, "9", "10", "1"});
            QTest::keyClick(control<QLineEdit>(&dialog, "PozStartE"), Qt::Key_Return);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            dialog.reject();
        });
        QVERIFY(!dialog.ShowVolumeDialog("Adaugare volum nou", 0));
        QVERIFY(driver.acted());
        QVERIFY(!memoVisible);
        QCOMPARE(count("SELECT COUNT(*) FROM VOLUME"), 2);
    }
};

VELMORA_TEST(VolumeDialogTest)
#include "VolumeDialogTest.moc"
