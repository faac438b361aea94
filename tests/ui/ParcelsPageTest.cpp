#include "households/ui/ParcelsPage.h"
#include "app/SettingsKeys.h"
#include "app/ui/RecordWindowPages.h"
#include "editor/ui/TEvidente.h"
#include "households/Parcels.h"
#include "households/ParcelsModel.h"
#include "households/ui/TNumericF.h"
#include "households/ui/TOmFind.h"
#include "households/ui/TParcelaAdd.h"
#include "register/Navigation.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ModalDriver.h"
#include <QComboBox>
#include <QLineEdit>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

void area(TParcelaAdd* d, const QString& ha, const QString& ari, const QString& mp) {
    typeInto(control<TNumericF>(d, "Ha"), ha);
    typeInto(control<TNumericF>(d, "Ari"), ari);
    typeInto(control<TNumericF>(d, "mp"), mp);
}

// Picks the position whose head bears `name` in the search window that opens next.
std::unique_ptr<ModalDriver> choosePosition(const QString& name) {
    return std::make_unique<ModalDriver>([name](QWidget* w) {
        auto* find = qobject_cast<TOmFind*>(w);
        QVERIFY(find);
        typeInto(control<QLineEdit>(find, "NumeP"), name);
        QTest::mouseClick(control<QPushButton>(find, "MemoBut"), Qt::LeftButton);
    });
}

} // namespace

class ParcelsPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    std::unique_ptr<ParcelsPage> page;
    qint64 a = 0; // POPESCU's household, poz. 7
    qint64 b = 0; // IONESCU's household, poz. 8

    void show(qint64 idid = 0) {
        const auto p = Navigation::position(*f->db, idid ? idid : a);
        page->load(&*p, HouseholdFixture::Year);
    }
    // Presses a parcel button; `act` drives the parcel dialog, closed afterwards if still open.
    bool press(QPushButton* button, const std::function<void(TParcelaAdd*)>& act) {
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TParcelaAdd*>(w);
            QVERIFY(d);
            act(d);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return driver.acted();
    }
    static void save(TParcelaAdd* d) { QTest::mouseClick(control<QPushButton>(d, "MemoBut"), Qt::LeftButton); }

    // A parcel written as the dialog would write it.
    void parcel(qint64 idid, int rand, qint64 supin, qint64 supex, qint64 lessee = -1, const QString& fisier = {},
                int year = HouseholdFixture::Year) {
        ParcelInput in;
        in.rand = QString::number(rand);
        in.act = "TITLU DE PROPRIETATE";
        in.titulari = {"POPESCU I. Ion"};
        in.intravilan = supin > 0;
        in.mp = supin + supex;
        in.lessee = lessee;
        Parcels::insertParcel(*f->db, idid, year, in);
        if (!fisier.isEmpty())
            f->db->exec("UPDATE CAP2B SET FISIER = ? WHERE IDID = ? AND RAND = ? AND ANUL = ?",
                        {fisier, idid, rand, year});
    }
    QVariant column(qint64 idid, int rand, const QString& name) {
        return f->db->scalar(QString("SELECT %1 FROM CAP2B WHERE IDID = ? AND ANUL = ? AND RAND = ?").arg(name),
                             {idid, HouseholdFixture::Year, rand});
    }
    QList<int> codes(qint64 idid) {
        QList<int> list;
        for (const ParcelRow& r : Parcels::rows(*f->db, idid, HouseholdFixture::Year))
            list << r.rand;
        return list;
    }
    // Chapter 3 rows 2, 3, 9, 10 and 17 of a position.
    QList<qint64> cap3(qint64 idid) {
        Cursor c = f->db->query("SELECT S2, S3, S9, S10, S17 FROM CAP3 WHERE IDID = ? AND ANUL = ?",
                                {idid, HouseholdFixture::Year});
        c.next();
        return {c.integer("S2"), c.integer("S3"), c.integer("S9"), c.integer("S10"), c.integer("S17")};
    }
    QString lastLog() { return f->db->scalar("SELECT ACTIUNE FROM LOG ORDER BY IDLOG DESC").toString(); }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        const qint64 vol = f->volume("VALEA MARE", 1);
        a = f->position(vol, 7);
        b = f->position(vol, 8);
        f->member(a, 1, "POPESCU", "Ion", Kinship::Head);
        f->member(a, 2, "POPESCU", "Maria", Kinship::Spouse);
        f->member(b, 1, "IONESCU", "Vasile", Kinship::Head);
        f->db->exec("UPDATE IDENTIFICARE SET NUME1 = 'POPESCU I. Ion' WHERE IDID = ?", {a});
        f->db->exec("UPDATE IDENTIFICARE SET NUME1 = 'IONESCU V. Vasile' WHERE IDID = ?", {b});
        // Land in use before any lease: 5 ha each.
        f->db->exec("UPDATE CAP3 SET S1 = 50000, S17 = 50000 WHERE ANUL = ?", {HouseholdFixture::Year});
        SettingsKeys::AutoArenda.write("DA");
        page = std::make_unique<ParcelsPage>(*f->db);
        show();
    }
    void cleanup() {
        page.reset();
        f.reset();
    }

    void aSecondParcelStartsFromTheFirstsDeed() {
        QVERIFY(!page->EditParc->isEnabled());
        QVERIFY(press(page->AddParc, [&](TParcelaAdd* d) {
            QCOMPARE(control<QLabel>(d, "TitluL")->text(), QString("Adaugare parcela"));
            QCOMPARE(control<TNumericF>(d, "Rand")->text(), QString("1"));
            QCOMPARE(control<QPlainTextEdit>(d, "Titulari")->toPlainText(), QString("POPESCU Ion\nPOPESCU Maria"));
            QCOMPARE(control<QLabel>(d, "Arendas")->text(), QString("* nearendat *"));
            QCOMPARE(control<QComboBox>(d, "Categ")->count(), 11);
            typeInto(control<QComboBox>(d, "Act"), "titlu de proprietate");
            typeInto(control<QLineEdit>(d, "NrAct"), "1234/56");
            control<QPlainTextEdit>(d, "Titulari")->setPlainText("  POPESCU ION \n\n  POPESCU   MARIA");
            typeInto(control<QComboBox>(d, "Tarla"), "lunca");
            typeInto(control<QLineEdit>(d, "NrParc"), "12/3");
            typeInto(control<QLineEdit>(d, "VecN"), "drum");
            typeInto(control<QLineEdit>(d, "VecS"), "ionescu");
            control<QComboBox>(d, "Categ")->setCurrentIndex(2);
            area(d, "1.5", "0", "0");
            save(d);
            QVERIFY(!d->isVisible());
        }));
        QCOMPARE(lastLog(), QString("Adaugare Parcela Cap.2 b) VALEA MARE TIP 1 Vol.1 Poz.7 Rand 1"));
        QCOMPARE(Parcels::holders(*f->db, a, HouseholdFixture::Year, 1), QStringList({"POPESCU ION", "POPESCU MARIA"}));
        QCOMPARE(column(a, 1, "SUPIN").toLongLong(), 15000);
        QCOMPARE(column(a, 1, "SUPEX").toLongLong(), 0);
        QCOMPARE(column(a, 1, "CATEG").toInt(), 3);
        QCOMPARE(column(a, 1, "IDCINEL").toLongLong(), -1);
        QCOMPARE(page->model()->data(page->model()->index(0, ParcelsModel::SupInTxt)).toString(), QString("1.5000"));
        QCOMPARE(page->model()->data(page->model()->index(0, ParcelsModel::CategTxt)).toString(),
                 QString("Fanete naturale"));
        QCOMPARE(page->TitulariM->toPlainText(), QString("POPESCU ION\nPOPESCU MARIA"));
        QVERIFY(page->EditParc->isEnabled());

        QVERIFY(press(page->AddParc, [&](TParcelaAdd* d) {
            QCOMPARE(control<TNumericF>(d, "Rand")->text(), QString("2"));
            QCOMPARE(control<QComboBox>(d, "Act")->currentText(), QString("TITLU DE PROPRIETATE"));
            QCOMPARE(control<QLineEdit>(d, "NrAct")->text(), QString("1234/56"));
            QCOMPARE(control<QPlainTextEdit>(d, "Titulari")->toPlainText(), QString("POPESCU ION\nPOPESCU MARIA"));
            QCOMPARE(control<QComboBox>(d, "Tarla")->currentText(), QString("LUNCA"));
            QCOMPARE(control<QLineEdit>(d, "VecN")->text(), QString("DRUM"));
            QCOMPARE(control<QLineEdit>(d, "VecS")->text(), QString("IONESCU"));
            QCOMPARE(control<QLineEdit>(d, "NrParc")->text(), QString());
            QCOMPARE(control<TNumericF>(d, "mp")->text(), QString("0"));
        }));
        // Another position starts afresh from its own members.
        show(b);
        QVERIFY(press(page->AddParc, [&](TParcelaAdd* d) {
            QCOMPARE(control<TNumericF>(d, "Rand")->text(), QString("1"));
            QCOMPARE(control<QLineEdit>(d, "NrAct")->text(), QString());
            QCOMPARE(control<QPlainTextEdit>(d, "Titulari")->toPlainText(), QString("IONESCU Vasile"));
            QCOMPARE(control<QComboBox>(d, "Act")->findText("TITLU DE PROPRIETATE") >= 0,
                     true); // deeds typed before are offered
        }));
    }

    void theDialogChecksCodeAndArea_data() {
        QTest::addColumn<QString>("rand");
        QTest::addColumn<QString>("ha");
        QTest::addColumn<QString>("ari");
        QTest::addColumn<QString>("mp");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<qint64>("stored");
        QTest::newRow("no area") << "3"
                                 << "0"
                                 << "0"
                                 << "0"
                                 << "Nu ati scris suprafata!" << 0LL;
        QTest::newRow("five square metres") << "3"
                                            << "0"
                                            << "0"
                                            << "5"
                                            << "" << 5LL;
        QTest::newRow("the three fields add up") << "3"
                                                 << "1.25"
                                                 << "150"
                                                 << "7"
                                                 << "" << 27507LL;
        QTest::newRow("code in use") << "2"
                                     << "1"
                                     << "0"
                                     << "0"
                                     << "Acest Cod Rand exista deja !" << 0LL;
        QTest::newRow("no code") << "0"
                                 << "1"
                                 << "0"
                                 << "0"
                                 << "Codul Rand lipseste!" << 0LL;
    }
    void theDialogChecksCodeAndArea() {
        QFETCH(QString, rand);
        QFETCH(QString, ha);
        QFETCH(QString, ari);
        QFETCH(QString, mp);
        QFETCH(QString, refusal);
        QFETCH(qint64, stored);
        parcel(a, 1, 1000, 0);
        parcel(a, 2, 0, 2000);
        show();
        QVERIFY(press(page->AddParc, [&](TParcelaAdd* d) {
            typeInto(control<TNumericF>(d, "Rand"), rand);
            area(d, ha, ari, mp);
            save(d);
            QCOMPARE(d->isVisible(), !refusal.isEmpty());
            if (!refusal.isEmpty())
                QCOMPARE(BalloonHooks::lastText(), refusal);
        }));
        QCOMPARE(codes(a).size(), refusal.isEmpty() ? 3 : 2);
        if (refusal.isEmpty())
            QCOMPARE(column(a, 3, "SUPIN").toLongLong(), stored);
    }

    void aChangeKeepsItsOwnCodeAndOpensOutsideWhenNothingIsInside() {
        parcel(a, 1, 1000, 0);
        parcel(a, 4, 0, 20304, -1, "/poze/p4.jpg");
        show();
        page->selectRand(4);
        QVERIFY(press(page->EditParc, [&](TParcelaAdd* d) {
            QCOMPARE(control<QLabel>(d, "TitluL")->text(), QString("Modificare parcela"));
            QCOMPARE(control<QComboBox>(d, "Incadrare")->currentText(), QString("EXTRAVILAN"));
            QCOMPARE(control<TNumericF>(d, "Ha")->text(), QString("2"));
            QCOMPARE(control<TNumericF>(d, "Ari")->text(), QString("3"));
            QCOMPARE(control<TNumericF>(d, "mp")->text(), QString("4"));
            typeInto(control<TNumericF>(d, "Rand"), "1");
            save(d);
            QCOMPARE(BalloonHooks::lastText(), QString("Acest Cod Rand exista deja !"));
            QCOMPARE(BalloonHooks::lastControl(), control<TNumericF>(d, "Rand"));
            typeInto(control<TNumericF>(d, "Rand"), "4");
            typeInto(control<QLineEdit>(d, "NrCad"), "555");
            save(d);
            QVERIFY(!d->isVisible());
        }));
        QCOMPARE(codes(a), QList<int>({1, 4}));
        QCOMPARE(column(a, 4, "NRCAD").toString(), QString("555"));
        QCOMPARE(column(a, 4, "SUPEX").toLongLong(), 20304);
        QCOMPARE(column(a, 4, "FISIER").toString(), QString("/poze/p4.jpg")); // the picture stays
        QCOMPARE(Parcels::holders(*f->db, a, HouseholdFixture::Year, 4), QStringList({"POPESCU I. Ion"}));
        QCOMPARE(lastLog(), QString("Modificare Parcela Cap.2 b) VALEA MARE TIP 1 Vol.1 Poz.7 Rand 4"));
    }

    void quotesAreStoredAndShownAsTyped() {
        QVERIFY(press(page->AddParc, [&](TParcelaAdd* d) {
            typeInto(control<QComboBox>(d, "Act"), "act \"x\"");
            typeInto(control<QLineEdit>(d, "NrAct"), "12\"A");
            typeInto(control<QLineEdit>(d, "NrParc"), "P\"1");
            typeInto(control<QLineEdit>(d, "NrCad"), "\"77\"");
            typeInto(control<QLineEdit>(d, "BlocF"), "B\"");
            area(d, "0", "10", "0");
            save(d);
        }));
        QCOMPARE(column(a, 1, "NRACT").toString(), QString("12\"A"));
        QCOMPARE(column(a, 1, "NRPARC").toString(), QString("P\"1"));
        QCOMPARE(column(a, 1, "NRCAD").toString(), QString("\"77\""));
        QCOMPARE(column(a, 1, "BLOCF").toString(), QString("B\""));
        QCOMPARE(column(a, 1, "ACT").toString(), QString("ACT 'X'")); // the deed kind is cleaned
        const auto shown = [&](int c) { return page->model()->data(page->model()->index(0, c)).toString(); };
        QCOMPARE(shown(ParcelsModel::NrAct), QString("12\"A"));
        QCOMPARE(shown(ParcelsModel::NrParc), QString("P\"1"));
        QCOMPARE(shown(ParcelsModel::NrCad), QString("\"77\""));
        QCOMPARE(shown(ParcelsModel::BlocF), QString("B\""));
    }

    void leaseTotalsFollowTheParcels() {
        const QList<qint64> none = {0, 0, 0, 0, 50000};
        // A leases 2 ha to B, chosen in the search window; A itself is refused as lessee.
        QVERIFY(press(page->AddParc, [&](TParcelaAdd* d) {
            area(d, "2", "0", "0");
            control<QComboBox>(d, "Incadrare")->setCurrentText("EXTRAVILAN");
            {
                auto self = choosePosition("POPESCU ION");
                QTest::mouseClick(control<QPushButton>(d, "AlegeB"), Qt::LeftButton);
                QVERIFY(self->acted());
            }
            QCOMPARE(MesajHooks::shown().last().text,
                     QString("Nu puteti alege Arendasul tot persoana care arendeaza!"));
            QCOMPARE(d->lessee(), -1);
            auto other = choosePosition("IONESCU VASILE");
            QTest::mouseClick(control<QPushButton>(d, "AlegeB"), Qt::LeftButton);
            QVERIFY(other->acted());
            QCOMPARE(d->lessee(), b);
            QCOMPARE(control<QLabel>(d, "Arendas")->text(), QString("IONESCU VASILE"));
            save(d);
        }));
        QCOMPARE(cap3(a), QList<qint64>({0, 0, 20000, 20000, 30000}));
        QCOMPARE(cap3(b), QList<qint64>({20000, 20000, 0, 0, 70000}));
        QCOMPARE(page->ArendaL->text(), QString("IONESCU V. Vasile"));

        // The lease removed: both back.
        QVERIFY(press(page->EditParc, [&](TParcelaAdd* d) {
            QCOMPARE(control<QLabel>(d, "Arendas")->text(), QString("IONESCU V. Vasile"));
            QTest::mouseClick(control<QPushButton>(d, "StergeB"), Qt::LeftButton);
            QCOMPARE(control<QLabel>(d, "Arendas")->text(), QString("* nearendat *"));
            save(d);
        }));
        QCOMPARE(cap3(a), none);
        QCOMPARE(cap3(b), none);

        // Leased again, then deleted: both back again.
        QVERIFY(press(page->EditParc, [&](TParcelaAdd* d) {
            auto other = choosePosition("IONESCU VASILE");
            QTest::mouseClick(control<QPushButton>(d, "AlegeB"), Qt::LeftButton);
            save(d);
        }));
        QCOMPARE(cap3(b), QList<qint64>({20000, 20000, 0, 0, 70000}));
        MesajHooks::queueAnswer(MesajResultDa);
        QTest::mouseClick(page->DelParc, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().at(MesajHooks::shown().size() - 2).text,
                 QString("Doriti sa stergeti parcela de la randul 1?"));
        QCOMPARE(MesajHooks::shown().last().text, QString("Parcela a fost stearsa!"));
        QCOMPARE(codes(a), QList<int>());
        QCOMPARE(cap3(a), none);
        QCOMPARE(cap3(b), none);

        // With the setting off, chapter 3 is the clerk's own.
        SettingsKeys::AutoArenda.write("NU");
        parcel(a, 1, 0, 30000);
        show();
        QVERIFY(press(page->EditParc, [&](TParcelaAdd* d) {
            auto other = choosePosition("IONESCU VASILE");
            QTest::mouseClick(control<QPushButton>(d, "AlegeB"), Qt::LeftButton);
            save(d);
        }));
        QCOMPARE(column(a, 1, "IDCINEL").toLongLong(), b);
        QCOMPARE(cap3(b), none);
    }

    void aMovedParcelTakesTheTargetsNextCode() {
        parcel(a, 1, 1000, 0);
        parcel(a, 2, 0, 5000, b);
        parcel(a, 3, 2000, 0);
        parcel(b, 4, 700, 0);
        parcel(b, 9, 800, 0);
        show();

        page->selectRand(2);
        const auto move = [&](const QString& to) {
            auto driver = choosePosition(to);
            QTest::mouseClick(page->MoveParc, Qt::LeftButton);
            QVERIFY(driver->acted());
        };
        move("POPESCU ION");
        QCOMPARE(MesajHooks::shown().last().text, QString("Alegeti o alta gospodarie, nu tot asta!"));
        move("IONESCU VASILE");
        QCOMPARE(MesajHooks::shown().last().text, QString("Nu puteti muta parcela la Arendas!"));
        QCOMPARE(codes(a), QList<int>({1, 2, 3}));

        page->selectRand(3);
        move("IONESCU VASILE");
        QCOMPARE(MesajHooks::shown().at(MesajHooks::shown().size() - 1).text,
                 QString("Alegeti pozitia la care ducem parcela!"));
        QCOMPARE(codes(a), QList<int>({1, 2}));
        QCOMPARE(codes(b), QList<int>({4, 9, 10}));
        QCOMPARE(Parcels::holders(*f->db, b, HouseholdFixture::Year, 10), QStringList({"POPESCU I. Ion"}));
        QCOMPARE(page->selectedRand(), 2); // the previous parcel, the moved one was the last
        QCOMPARE(lastLog(), QString("Mutare Parcela Cap.2 b) VALEA MARE TIP 1 Vol.1 Poz.7 Rand 3 la VALEA MARE TIP 1 "
                                    "Vol.1 Poz.8 Rand 10"));
    }

    void theDetailsAndCommandsFitTheRecordWindow() {
        parcel(a, 1, 1000, 0);
        f->db->exec("UPDATE CAP2B SET ACT = 'CERTIFICAT DE MOSTENITOR', NRACT = '6929/2007', DATAELIB = '1999-11-04' "
                    "WHERE IDID = ?",
                    {a});
        TEvidente w(*f->db, RecordWindowPages::make(*f->db));
        w.prepare(HouseholdFixture::Year);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.size(), QSize(900, 697));
        QVERIFY(w.goToPosition(a));
        w.ChapterButtons.at(4)->click();
        auto* p = w.findChild<ParcelsPage*>();
        QVERIFY(p);
        QTRY_VERIFY(p->ActL->text().contains("6929/2007"));
        QVERIFY(p->ActL->text().contains("din 04.11.1999"));
        // Each caption whole, inside the window: none is cut by the page's edge or by its own width.
        for (QWidget* c :
             std::initializer_list<QWidget*>{p->AddParc, p->EditParc, p->DelParc, p->MoveParc, p->RecalcBut, p->ActL}) {
            const QRect shown(c->mapTo(&w, QPoint(0, 0)), c->size());
            QVERIFY2(w.rect().contains(shown), qPrintable(c->objectName()));
            if (auto* button = qobject_cast<QPushButton*>(c))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
        }
        const QRect needed = p->ActL->fontMetrics().boundingRect(QRect(0, 0, p->ActL->width(), 10000), Qt::TextWordWrap,
                                                                 p->ActL->text());
        QVERIFY(needed.width() <= p->ActL->width() && needed.height() <= p->ActL->height());
    }

    void theParcelCommandsUseTheRecordWindowsOneSearch() {
        TEvidente w(*f->db, RecordWindowPages::make(*f->db));
        w.prepare(HouseholdFixture::Year);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ModalDriver driver([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
        control<QPushButton>(&w, "SearchB")->click(); // "&Cautare om"
        QVERIFY(driver.acted());
        auto* p = w.findChild<ParcelsPage*>();
        QVERIFY(p);
        QCOMPARE(w.findChildren<TOmFind*>().size(), 1);
        QCOMPARE(p->search(), w.findChild<TOmFind*>());
        QCOMPARE(w.findChildren<TOmFind*>().size(), 1);
    }

    void aVanishedLesseeIsShownAsUnidentified() {
        parcel(a, 1, 1000, 0, 987654);
        parcel(a, 2, 1000, 0);
        show();
        page->selectRand(1);
        QCOMPARE(page->ArendaL->text(), QString("* neidentificat! *"));
        page->selectRand(2);
        QCOMPARE(page->ArendaL->text(), QString());
    }

    void theParcelListNeedsParcelsAndItsTemplate() {
        const QString programDir = AppState::current().ProgramDir;
        const QString folder = f->db->dataDir() + "/program";
        QDir().mkpath(folder);
        AppState::current().ProgramDir = folder;
        QTest::mouseClick(page->Button2, Qt::LeftButton);
        QCOMPARE(BalloonHooks::lastText(), QString("Nu aveti ce Tipari!"));
        QCOMPARE(BalloonHooks::lastControl(), page->SMDBGrid2);
        QVERIFY(MesajHooks::shown().isEmpty());

        parcel(a, 1, 1000, 0);
        show();
        QTest::mouseClick(page->Button2, Qt::LeftButton);
        QVERIFY(MesajHooks::shown().last().text.startsWith("Nu pot deschide modelul \"RapC2b.xlsx\"."));
        QCOMPARE(QDir(folder).entryList({"Rap*"}, QDir::Files), QStringList());
        AppState::current().ProgramDir = programDir;
    }
};

VELMORA_TEST(ParcelsPageTest)
#include "ParcelsPageTest.moc"
