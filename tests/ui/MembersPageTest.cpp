#include "households/ui/MembersPage.h"
#include "households/MembersModel.h"
#include "households/ui/TCNPEdit.h"
#include "households/ui/TNumericF.h"
#include "households/ui/TOmAdd.h"
#include "register/Navigation.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// An empty row number keeps the one proposed; an empty code types none.
void fillPerson(TOmAdd* d, const QString& nume, const QString& prenume, const QString& denum,
                const QString& nrRand = {}, const QString& cnp = {}) {
    if (!nrRand.isEmpty())
        typeInto(control<QLineEdit>(d, "NrRand"), nrRand);
    typeInto(control<QLineEdit>(d, "Nume"), nume);
    typeInto(control<QLineEdit>(d, "Prenume"), prenume);
    if (!cnp.isEmpty())
        typeInto(control<QLineEdit>(d, "CNP"), cnp);
    control<QComboBox>(d, "Denum")->setCurrentText(denum);
}

// What the record window does after a member command: it reads the position list again, then
// the page shown once more for the same position.
class ReloadingHost : public RecordHost {
public:
    ReloadingHost(Database& db, MembersPage& page, qint64 idid) : m_db(db), m_page(page), m_idid(idid) {}
    void BeginBusy(int) override {}
    void StepBusy() override {}
    void EndBusy() override {}
    void ShowCellError(const QString&) override {}
    bool goToPosition(qint64) override { return true; }
    void RefreshPositions() override {
        const auto p = Navigation::position(m_db, m_idid);
        m_page.load(&*p, HouseholdFixture::Year);
    }

private:
    Database& m_db;
    MembersPage& m_page;
    qint64 m_idid;
};

} // namespace

class MembersPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    std::unique_ptr<MembersPage> page;
    qint64 idid = 0;

    void show() {
        const auto p = Navigation::position(*f->db, idid);
        page->load(&*p, HouseholdFixture::Year);
    }
    void select(int rand) {
        page->selectRand(rand);
        QCOMPARE(page->selectedRand(), rand);
    }
    // Presses a member button; `act` drives the person dialog, which is closed afterwards if it
    // is still open. Returns whether the dialog was shown.
    bool press(QPushButton* button, const std::function<void(TOmAdd*)>& act) {
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TOmAdd*>(w);
            QVERIFY(d);
            act(d);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return driver.acted();
    }
    static void save(TOmAdd* d) { QTest::mouseClick(control(d, "MemoBut"), Qt::LeftButton); }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        idid = f->position(f->volume("VALEA MARE", 1), 7);
        f->member(idid, 1, "POPESCU", "Ion", Kinship::Head);
        page = std::make_unique<MembersPage>(*f->db);
        show();
    }
    void cleanup() {
        page.reset();
        f.reset();
    }

    void aSecondLivingHeadIsRefusedUntilTheFirstIsDeceased() {
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            QCOMPARE(control<QLabel>(d, "TitluL")->text(), QString("Adaugare persoana"));
            QCOMPARE(control<QLineEdit>(d, "Nume")->text(), QString("POPESCU")); // the selected member's family name
            QCOMPARE(control<QLineEdit>(d, "NrRand")->text(), QString("2"));
            fillPerson(d, "POPESCU", "Maria", Kinship::Head);
            save(d);
            QVERIFY(d->isVisible());
            QCOMPARE(BalloonHooks::lastText(), QString("Exista deja un cap de gospodarie in viata!"));
            QCOMPARE(BalloonHooks::lastControl(), control(d, "Denum"));
        }));
        QCOMPARE(f->members(idid), QStringList({"1:POPESCU:1:NU"}));

        select(1);
        QVERIFY(press(page->ModiOmB, [&](TOmAdd* d) {
            QVERIFY(!control<QLineEdit>(d, "NrRand")->isEnabled());
            control<QComboBox>(d, "Decedat")->setCurrentText("DA");
            save(d);
        }));
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            fillPerson(d, "POPESCU", "maria-ana", Kinship::Head);
            save(d);
        }));
        QCOMPARE(f->members(idid), QStringList({"1:POPESCU:5:DA", "2:POPESCU:1:NU"}));
        QCOMPARE(f->db
                     ->scalar("SELECT DENUM FROM CAP1 WHERE IDID = ? AND ANUL = ? AND RAND = 1",
                              {idid, HouseholdFixture::Year})
                     .toString(),
                 QString("neinrudit"));
        // The household takes its new head's name; the grid shows the new person selected.
        QCOMPARE(f->ident(idid, "NUME1"), QString("POPESCU Maria-Ana"));
        QCOMPARE(page->selectedRand(), 2);
        const QString log = f->db->scalar("SELECT ACTIUNE FROM LOG ORDER BY IDLOG DESC").toString();
        QCOMPARE(log, QString("Adaugare persoana POPESCU Maria-Ana, loc.VALEA MARE TIP 1 vol.1 poz.7"));

        // The former head keeps his new relationship when his row is edited again: the living head stays.
        select(1);
        QVERIFY(press(page->ModiOmB, [&](TOmAdd* d) {
            QCOMPARE(control<QComboBox>(d, "Denum")->currentText(), QString("neinrudit"));
            control<QPlainTextEdit>(d, "Mentiuni")->setPlainText("decedat in 2012");
            save(d);
        }));
        QCOMPARE(f->members(idid), QStringList({"1:POPESCU:5:DA", "2:POPESCU:1:NU"}));
        QCOMPARE(page->DBMemo1->toPlainText(), QString("decedat in 2012"));
    }

    void theOnlyLivingHeadCannotBeDemoted_data() {
        QTest::addColumn<int>("headRow");
        QTest::newRow("head in row 1") << 1;
        QTest::newRow("head in row 2, row 1 deceased") << 2;
    }
    void theOnlyLivingHeadCannotBeDemoted() {
        QFETCH(int, headRow);
        if (headRow == 2) {
            f->member(idid, 1, "POPESCU", "Ion", Kinship::NotRelated, "DA");
            f->member(idid, 2, "POPESCU", "Maria", Kinship::Head);
        } else {
            f->member(idid, 2, "POPESCU", "Maria", Kinship::Spouse);
        }
        const QStringList before = f->members(idid);
        show();
        select(headRow);
        QVERIFY(press(page->ModiOmB, [&](TOmAdd* d) {
            control<QComboBox>(d, "Denum")->setCurrentText("fiu/fiica");
            save(d);
            QVERIFY(d->isVisible());
            QCOMPARE(BalloonHooks::lastText(), QString("Nu puteti lasa gospodaria fara cap!\nV-am corectat eu..."));
            QCOMPARE(control<QComboBox>(d, "Denum")->currentText(), QString(Kinship::Head));
        }));
        QCOMPARE(f->members(idid), before);
        // Nor may a second head be named while this one lives, whatever the first row holds.
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            fillPerson(d, "POPESCU", "Dan", Kinship::Head);
            save(d);
            QVERIFY(d->isVisible());
            QCOMPARE(BalloonHooks::lastText(), QString("Exista deja un cap de gospodarie in viata!"));
        }));
        QCOMPARE(f->members(idid), before);
    }

    void theGridStaysOnTheMemberJustTouched() {
        for (int r = 2; r <= 5; ++r)
            f->member(idid, r, "POPESCU", QString("Copil%1").arg(r), "fiu/fiica");
        ReloadingHost host(*f->db, *page, idid);
        page->setHost(&host);
        show();
        select(4);
        QVERIFY(press(page->ModiOmB, [&](TOmAdd* d) {
            control<QPlainTextEdit>(d, "Mentiuni")->setPlainText("plecat in strainatate");
            save(d);
        }));
        QCOMPARE(page->selectedRand(), 4);
        QCOMPARE(page->DBMemo1->toPlainText(), QString("plecat in strainatate"));
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            fillPerson(d, "POPESCU", "Elena", "fiu/fiica", "3");
            save(d);
        }));
        QCOMPARE(page->selectedRand(), 3);
        QCOMPARE(page->model()->rows().at(2).prenume, QString("Elena"));
        MesajHooks::queueAnswer(MesajResultDa);
        select(5);
        QTest::mouseClick(page->DelOmB, Qt::LeftButton);
        QCOMPARE(page->selectedRand(), 4); // the row before the one deleted
        page->setHost(nullptr);
    }

    void theHeadCannotBeDeletedAndTheOthersMoveUp() {
        f->member(idid, 2, "POPESCU", "Maria", "sot/sotie");
        f->member(idid, 3, "POPESCU", "Dan", "fiu/fiica");
        f->member(idid, 4, "POPESCU", "Ana", "fiu/fiica");
        show();

        select(1);
        QTest::mouseClick(page->DelOmB, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().last().text, QString("Nu puteti sterge Capul de gospodarie!"));
        QCOMPARE(f->members(idid).size(), 4);

        select(2);
        MesajHooks::queueAnswer(MesajResultDa);
        QTest::mouseClick(page->DelOmB, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().last().text, QString("Doriti sa stergeti pe POPESCU Maria?"));
        QCOMPARE(f->members(idid), QStringList({"1:POPESCU:1:NU", "2:POPESCU:3:NU", "3:POPESCU:3:NU"}));
        QCOMPARE(page->model()->rows().at(1).prenume, QString("Dan"));
        QCOMPARE(page->selectedRand(), 1);
    }

    void movingRowTwoToFourKeepsTheOthersInOrder() {
        const QStringList names = {"BRAD", "CIRES", "DUD", "ELM"};
        for (int i = 0; i < names.size(); ++i)
            f->member(idid, i + 2, names[i], "Ion", "alte rude");
        show();
        select(2);
        QVERIFY(press(page->ModiOmB, [&](TOmAdd* d) {
            QCOMPARE(control<QLabel>(d, "TitluL")->text(), QString("Modificare date"));
            typeInto(control<QLineEdit>(d, "NrRand"), "4");
            save(d);
        }));
        QStringList order;
        for (const MemberRow& r : page->model()->rows())
            order << QString("%1:%2").arg(r.rand).arg(r.nume);
        QCOMPARE(order, QStringList({"1:POPESCU", "2:CIRES", "3:DUD", "4:BRAD", "5:ELM"}));
        QCOMPARE(page->selectedRand(), 4);
        const QString log = f->db->scalar("SELECT ACTIUNE FROM LOG ORDER BY IDLOG DESC").toString();
        QCOMPARE(log, QString("Modifica persoana BRAD Ion, loc.VALEA MARE TIP 1 vol.1 poz.7"));
    }

    void twoLivingSpousesOnlyAfterYes() {
        f->member(idid, 2, "POPESCU", "Maria", "sot/sotie");
        show();
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            fillPerson(d, "IONESCU", "Elena", "sot/sotie");
            save(d); // no answer queued: "&Nu"
            QVERIFY(d->isVisible());
            QCOMPARE(MesajHooks::shown().last().title, QString("Verificare persoana"));
            QVERIFY(MesajHooks::shown().last().text.startsWith("Legile Romaniei nu permit mai multe sotii vii!!"));
        }));
        QCOMPARE(f->members(idid).size(), 2);

        MesajHooks::queueAnswer(MesajResultDa);
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            fillPerson(d, "IONESCU", "Elena", "sot/sotie");
            save(d);
        }));
        QCOMPARE(f->members(idid).last(), QString("3:IONESCU:2:NU"));
    }

    void aCodeKnownElsewhereIsAddedOnlyAfterYes() {
        const qint64 other = f->position(f->volume("DEALU MIC", 1, 2), 3);
        f->member(other, 2, "IONESCU", "Ana", "sot/sotie", "NU", "2970702435244");
        auto add = [&](TOmAdd* d) {
            fillPerson(d, "POPESCU", "Ana", "fiu/fiica", {}, "2970702435244");
            save(d);
        };
        QVERIFY(press(page->AddOmB, add));
        QCOMPARE(MesajHooks::shown().last().title, QString("Adaugare membru"));
        QCOMPARE(MesajHooks::shown().last().text,
                 QString("CNP-ul deja exista loc.DEALU MIC TIP 1 Vol. 2 Poz. 3, IONESCU . Ana\rContinuam asa ?"));
        QCOMPARE(f->members(idid).size(), 1);
        MesajHooks::queueAnswer(MesajResultDa);
        QVERIFY(press(page->AddOmB, add));
        QCOMPARE(f->members(idid).size(), 2);
    }

    void checksOfThePersonDialog_data() {
        QTest::addColumn<QString>("nrRand");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("control");
        QTest::newRow("row 0") << "0"
                               << "POPA"
                               << ""
                               << "Numar rand incorect!"
                               << "NrRand";
        QTest::newRow("row 1 taken") << "1"
                                     << "POPA"
                                     << ""
                                     << "Nu puteti inlocui linia 1!"
                                     << "NrRand";
        QTest::newRow("short name") << "2"
                                    << "PO"
                                    << ""
                                    << "Nume incorect!"
                                    << "Nume";
        QTest::newRow("31 February") << "2"
                                     << "POPA"
                                     << "1800231221144"
                                     << "CNP incorect!"
                                     << "CNP";
        QTest::newRow("first digit 3") << "2"
                                       << "POPA"
                                       << "3800101221148"
                                       << "CNP incorect!"
                                       << "CNP";
    }
    void checksOfThePersonDialog() {
        QFETCH(QString, nrRand);
        QFETCH(QString, nume);
        QFETCH(QString, cnp);
        QFETCH(QString, hint);
        QFETCH(QString, control);
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            fillPerson(d, nume, "Ion", "fiu/fiica", nrRand, cnp);
            save(d);
            QVERIFY(d->isVisible());
            QCOMPARE(BalloonHooks::lastText(), hint);
            QCOMPARE(BalloonHooks::lastControl()->objectName(), control);
        }));
        QCOMPARE(f->members(idid).size(), 1);
    }

    void theCodeGivesSexAndBirthDateAndTakesOnlyDigits() {
        QVERIFY(press(page->AddOmB, [&](TOmAdd* d) {
            control<QLineEdit>(d, "CNP")->setFocus();
            QTest::keyClicks(control<QLineEdit>(d, "CNP"), "2a9-7");
            for (const char c : QByteArray("07024352"))
                QTest::keyClick(control<QLineEdit>(d, "CNP"), static_cast<Qt::Key>(Qt::Key_0 + (c - '0')),
                                Qt::KeypadModifier);
            QTest::keyClicks(control<QLineEdit>(d, "CNP"), "44");
            QCOMPARE(control<QLineEdit>(d, "CNP")->text(), QString("2970702435244"));
            QCOMPARE(control<QComboBox>(d, "Sex")->currentText(), QString("F"));
            QCOMPARE(control<QDateEdit>(d, "DataN")->date(), QDate(1997, 7, 2));
            QTest::keyClick(control<QLineEdit>(d, "CNP"), Qt::Key_5); // full: ignored
            QCOMPARE(control<QLineEdit>(d, "CNP")->text(), QString("2970702435244"));
            QTest::keyClick(control<QLineEdit>(d, "CNP"), Qt::Key_Backspace);
            QCOMPARE(control<QLineEdit>(d, "CNP")->text(), QString("297070243524"));
            // An empty code leaves the birth date unknown, shown as "-".
            control<QLineEdit>(d, "CNP")->selectAll();
            QTest::keyClick(control<QLineEdit>(d, "CNP"), Qt::Key_Delete);
            fillPerson(d, "POPESCU", "Ana", "fiu/fiica");
            save(d);
        }));
        QCOMPARE(page->model()->rows().last().datanAf(), QString("-"));
    }

    void readOnlyModeChangesNothing() {
        f->member(idid, 2, "POPESCU", "Maria", "sot/sotie");
        AppState::current().ReadOnlyMode = true;
        const MemberResult r =
            Members::deleteMember(*f->db, idid, HouseholdFixture::Year, 2, [](const UserMessage&) { return true; });
        QVERIFY(!r.done);
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(f->members(idid).size(), 2);
        page->setReadOnly(true);
        QVERIFY(!page->OmPanel->isVisibleTo(page.get()));
    }
};

VELMORA_TEST(MembersPageTest)
#include "MembersPageTest.moc"
