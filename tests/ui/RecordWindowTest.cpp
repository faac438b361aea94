#include "app/AppState.h"
#include "app/ui/Mesaj.h"
#include "app/ui/RecordWindowPages.h"
#include "editor/RecordWindowState.h"
#include "editor/ui/PositionsModel.h"
#include "editor/ui/PositionsPage.h"
#include "editor/ui/TEvidente.h"
#include "households/DemoRegister.h"
#include "households/PersonSearchModel.h"
#include "households/ui/TOmFind.h"
#include "register/Navigation.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class RecordWindowTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;
    std::unique_ptr<RegisterFixture> m_register;
    Database* m_db = nullptr;
    std::unique_ptr<TEvidente> w;

    void openRegister(int positions) {
        m_register = std::make_unique<RegisterFixture>();
        m_db = m_register->db.get();
        if (positions > 0)
            DemoRegister::generate(*m_db, {positions, 11, 2, 30});
        w = std::make_unique<TEvidente>(*m_db, RecordWindowPages::make(*m_db));
    }

    void open() {
        w->prepare(Year);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    QList<PositionRow> listed() const { return w->findChild<PositionsPage*>()->model()->rows(); }
    QPushButton* dateIdB() const { return w->findChild<QPushButton*>("DateIdB"); }

    // The header, the members box and the list's current row agree on one position.
    void verifyShows(const PositionRow& p) {
        QCOMPARE(w->currentPosition()->idid, p.idid);
        QCOMPARE(w->DBText1->text(), p.numeAf);
        QCOMPARE(w->DBText2->text(), p.volume.localit);
        QCOMPARE(w->DBText5->text(), QString::number(p.poz));
        QCOMPARE(w->ListaMembriM->toPlainText().split('\n'), Navigation::memberLines(*m_db, p.idid, Year));
    }

    // Shown when its page is: pages other than the current one are hidden as a whole.
    bool shownOnItsPage(QWidget* c) const {
        for (; c && c != w.get() && c->parentWidget() != w->PageControl1; c = c->parentWidget())
            if (c->isHidden())
                return false;
        return c != nullptr;
    }

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

private slots:
    void cleanup() {
        w.reset();
        m_db = nullptr;
        m_register.reset();
        AppState::current().ReadOnlyMode = false;
        MesajHooks::setRecording(false);
        MesajHooks::reset();
    }

    void opensOnTheFirstVolumeOfTheFirstLocality() {
        openRegister(150);
        open();
        const QString localit = Navigation::localities(*m_db).first();
        const qint64 tipra = Navigation::registerTypes(*m_db, localit).first();
        const qint64 volum = Navigation::volumes(*m_db, localit, tipra).first();
        QCOMPARE(w->windowTitle(), QString("Evidenta gospodarii"));
        QCOMPARE(w->size(), QSize(900, 697));
        QCOMPARE(control<QComboBox>(w.get(), "LocalitC")->currentText(), localit);
        QCOMPARE(control<QComboBox>(w.get(), "TipRAC")->currentText(), QString::number(tipra));
        QCOMPARE(control<QComboBox>(w.get(), "VolumC")->currentText(), QString::number(volum));

        const QList<PositionRow> expected = Navigation::positions(*m_db, {localit, tipra, volum});
        QVERIFY(expected.size() > 20);
        QCOMPARE(control<QTableView>(w.get(), "SMDBGrid3")->model()->rowCount(), expected.size());
        QCOMPARE(w->PozAfis->text(), QString::number(expected.size()));
        verifyShows(expected.first());
        QCOMPARE(w->CurrentChapter(), 1);
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        for (int n = 2; n <= 23; ++n)
            QVERIFY(w->ChapterButtons.at(n - 1)->isEnabled());
        QCOMPARE(w->ChapterButtons.at(2)->text(), QString("Cap.1 - Componenta gospodariei "));
        QCOMPARE(w->ChapterButtons.at(22)->text(), QString("Cap.13 - Mentiuni speciale"));
    }

    void anEmptyRegisterOpensOnAnEmptyList() {
        openRegister(0);
        open();
        QCOMPARE(control<QTableView>(w.get(), "SMDBGrid3")->model()->rowCount(), 0);
        QCOMPARE(w->PozAfis->text(), QString("0"));
        QCOMPARE(w->DBText1->text(), QString());
        for (int n = 2; n <= 23; ++n)
            QVERIFY(!w->ChapterButtons.at(n - 1)->isEnabled());
        QVERIFY(w->ChapterButtons.first()->isEnabled());
    }

    void selectorsChooseTheVolumeListed() {
        openRegister(150);
        open();
        const QStringList localities = Navigation::localities(*m_db);
        QVERIFY(localities.size() >= 2);
        control<QComboBox>(w.get(), "LocalitC")->setFocus();
        QTest::keyClick(control<QComboBox>(w.get(), "LocalitC"), Qt::Key_Down);
        const QString second = localities.at(1);
        QCOMPARE(control<QComboBox>(w.get(), "LocalitC")->currentText(), second);
        const QList<qint64> types = Navigation::registerTypes(*m_db, second);
        QCOMPARE(control<QComboBox>(w.get(), "TipRAC")->count(), types.size());
        QCOMPARE(control<QComboBox>(w.get(), "TipRAC")->currentText(), QString::number(types.first()));
        const QList<qint64> volumes = Navigation::volumes(*m_db, second, types.first());
        QCOMPARE(control<QComboBox>(w.get(), "VolumC")->currentText(), QString::number(volumes.first()));
        QCOMPARE(listed().first().volume.key(), (VolumeKey{second, types.first(), volumes.first()}));
        verifyShows(listed().first());

        // A volume of its own: only the list changes.
        QVERIFY(volumes.size() >= 2);
        QTest::keyClick(control<QComboBox>(w.get(), "VolumC"), Qt::Key_Down);
        const QList<PositionRow> expected = Navigation::positions(*m_db, {second, types.first(), volumes.at(1)});
        QCOMPARE(listed().size(), expected.size());
        verifyShows(expected.first());
        QCOMPARE(control<QComboBox>(w.get(), "LocalitC")->currentText(), second);
    }

    void keyboardWorkKeepsTheFocusThroughBusySteps() {
        openRegister(150);
        open();
        w->activateWindow();
        // A change of locality refills the other selectors and the list behind the busy bar;
        // the clerk then goes on typing in the same box.
        control<QComboBox>(w.get(), "LocalitC")->setFocus();
        QTest::keyClick(control<QComboBox>(w.get(), "LocalitC"), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(control<QComboBox>(w.get(), "LocalitC")));
        QTest::keyClick(control<QComboBox>(w.get(), "LocalitC"), Qt::Key_Up);
        QCOMPARE(control<QComboBox>(w.get(), "LocalitC")->currentIndex(), 0);
        control<QComboBox>(w.get(), "VolumC")->setFocus();
        QTest::keyClick(control<QComboBox>(w.get(), "VolumC"), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(control<QComboBox>(w.get(), "VolumC")));

        // Tab leaves the positions list instead of walking its cells into the next household.
        const qint64 before = w->currentPosition()->idid;
        control<QTableView>(w.get(), "SMDBGrid3")->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(w->currentPosition()->idid, before);
        QVERIFY(QApplication::focusWidget() != control<QTableView>(w.get(), "SMDBGrid3"));
    }

    void choosingAPersonInTheSearchJumpsToHisPosition() {
        openRegister(150);
        open();
        // A household of another volume than the one shown.
        const qint64 target =
            m_db->scalar("SELECT MAX(IDID) FROM IDENTIFICARE WHERE IDVOL <> ?", {w->currentPosition()->idvol})
                .toLongLong();
        QVERIFY(target > 0);
        ModalDriver driver([&](QWidget* dialog) {
            auto* find = qobject_cast<TOmFind*>(dialog);
            QVERIFY(find);
            const PersonFilterModel* people = find->filterModel();
            for (int r = 0; r < people->rowCount(); ++r) {
                if (people->person(r).idid == target) {
                    control<QTableView>(find, "SMDBGrid3")->setFocus();
                    control<QTableView>(find, "SMDBGrid3")
                        ->setCurrentIndex(control<QTableView>(find, "SMDBGrid3")->model()->index(r, 0));
                    QTest::keyClick(control<QTableView>(find, "SMDBGrid3"), Qt::Key_Return);
                    return;
                }
            }
            find->reject();
        });
        control<QPushButton>(w.get(), "SearchB")->click();
        QVERIFY(driver.acted());
        QCOMPARE(w->currentPosition()->idid, target);
        QCOMPARE(w->DBText5->text(), QString::number(w->currentPosition()->poz));
    }

    void navigatorMovesThePosition_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("row"); // -1: the last
        QTest::newRow("next") << QStringList{"NavNext"} << 1;
        QTest::newRow("next, next, prior") << QStringList{"NavNext", "NavNext", "NavPrior"} << 1;
        QTest::newRow("last") << QStringList{"NavLast"} << -1;
        QTest::newRow("last, first") << QStringList{"NavLast", "NavFirst"} << 0;
        QTest::newRow("prior on the first stays") << QStringList{"NavPrior"} << 0;
        QTest::newRow("next on the last stays") << QStringList{"NavLast", "NavNext"} << -1;
    }
    void navigatorMovesThePosition() {
        QFETCH(QStringList, buttons);
        QFETCH(int, row);
        openRegister(150);
        open();
        for (const QString& name : buttons)
            click(w->findChild<QToolButton*>(name));
        verifyShows(listed().at(row < 0 ? listed().size() - 1 : row));
    }

    void rapidNextClicksEndOnThePositionReached() {
        openRegister(150);
        open();
        QSignalSpy loads(w.get(), &TEvidente::chapterLoaded);
        click(w->ChapterButtons.at(6));
        QCOMPARE(w->CurrentChapter(), 7);
        for (int i = 0; i < 20; ++i)
            click(w->NavNext);
        const PositionRow reached = listed().at(20);
        verifyShows(reached);
        // Chapter 7 is loaded again, for the position the clicks ended on.
        QTRY_COMPARE(w->CurrentChapter(), 7);
        QCOMPARE(loads.last(), (QList<QVariant>{7, reached.idid}));
        QCOMPARE(w->PageControl1->currentIndex(), 6);
    }

    void pressingTheShownChapterReloadsNothing() {
        openRegister(40);
        open();
        QSignalSpy loads(w.get(), &TEvidente::chapterLoaded);
        click(w->ChapterButtons.at(1));
        click(w->ChapterButtons.at(1));
        QCOMPARE(loads.size(), 1);
        QCOMPARE(w->PageControl1->currentIndex(), 1);
        // Moving keeps the identification page on the new position without loading it again.
        click(w->NavNext);
        QCOMPARE(w->findChild<QLabel*>("NUME1")->text(), listed().at(1).text("NUME1").trimmed());
        QCOMPARE(loads.size(), 1);
    }

    void theLastChapterPressedWins() {
        // A load lets pending clicks run; one arriving meanwhile is served after it, not inside it.
        RecordWindowState state;
        int down = 7;
        QList<int> loads;
        std::function<bool(int)> load = [&](int n) {
            loads << n;
            if (n == 7) {
                down = 3;
                state.switchChapter([&] { return down; }, load);
                down = 12;
                state.switchChapter([&] { return down; }, load);
                [&] { QCOMPARE(loads, QList<int>{7}); }(); // nothing nested
            }
            return true;
        };
        state.switchChapter([&] { return down; }, load);
        QCOMPARE(loads, (QList<int>{7, 12}));
        QCOMPARE(state.CurrentChapter(), 12);
        state.switchChapter([&] { return down; }, load);
        QCOMPARE(loads.size(), 2);
    }

    void identificationFollowsTheRegisterType_data() {
        QTest::addColumn<int>("tipra");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QString>("nameColumn");
        QTest::newRow("persons of the locality") << 1 << QStringList{"Tabel1", "Tabel2"} << "NUME1";
        QTest::newRow("persons from elsewhere") << 2 << QStringList{"Tabel1", "Tabel2"} << "NUME1";
        QTest::newRow("legal entity of the locality") << 3 << QStringList{"Tabel3"} << "NUME3";
        QTest::newRow("legal entity from elsewhere") << 4 << QStringList{"Tabel3", "Tabel4"} << "NUME4";
    }
    void identificationFollowsTheRegisterType() {
        QFETCH(int, tipra);
        QFETCH(QStringList, panels);
        QFETCH(QString, nameColumn);
        openRegister(400);
        open();
        QString localit;
        for (const QString& l : Navigation::localities(*m_db))
            if (Navigation::registerTypes(*m_db, l).contains(tipra))
                localit = l;
        if (localit.isEmpty())
            QSKIP("the demo register has no volume of this type");
        const qint64 volum = Navigation::volumes(*m_db, localit, tipra).first();
        w->findChild<PositionsPage*>()->GoToVolume(localit, QString::number(tipra), QString::number(volum));
        click(w->ChapterButtons.at(1));
        QCOMPARE(w->PageControl1->currentIndex(), 1);
        for (const QString panel : {"Tabel1", "Tabel2", "Tabel3", "Tabel4"})
            QCOMPARE(w->findChild<QWidget*>(panel)->isVisibleTo(w.get()), panels.contains(panel));
        const PositionRow& p = listed().first();
        QVERIFY(!p.text(nameColumn).trimmed().isEmpty());
        QCOMPARE(w->findChild<QLabel*>(nameColumn)->text(), p.text(nameColumn).trimmed());
        QCOMPARE(w->DBText1->text(), p.numeAf);
        QVERIFY(dateIdB()->isVisibleTo(w.get()));
        QVERIFY(dateIdB()->isEnabled());
    }

    void readOnlyWorkHidesTheChangingCommands_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("with rights") << false;
        QTest::newRow("read-only") << true;
    }
    void readOnlyWorkHidesTheChangingCommands() {
        QFETCH(bool, readOnly);
        openRegister(40);
        AppState::current().ReadOnlyMode = readOnly;
        open();
        for (const char* name :
             {"AddVolB", "ModiVolB", "DelVolB", "RenumB", "AdevBut", "ExportB", "AddPozB", "ModiPozB", "DelPozB",
              "DateIdB", "AddOmB", "DelPoza", "AddPoza", "Button2", "RecalcBut", "AddPozaCap11"}) {
            QWidget* c = w->findChild<QWidget*>(name);
            QVERIFY2(c, name);
            QCOMPARE(shownOnItsPage(c), !readOnly);
        }
        for (const char* name : {"SearchB", "ViewPoza", "NavNext", "But5", "CloseBut"})
            QVERIFY2(shownOnItsPage(w->findChild<QWidget*>(name)), name);
        // The captions of the command rows go with their buttons.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == "Volum:" || l->text() == "Pozitie:")
                QCOMPARE(shownOnItsPage(l), !readOnly);

        // The Delete key on the list deletes only where the command is offered.
        MesajHooks::setRecording(true);
        MesajHooks::queueAnswer(MesajResultDa);
        MesajHooks::queueAnswer(MesajResultNu);
        const int before = listed().size();
        const PositionRow second = listed().at(1);
        click(w->NavFirst);
        control<QTableView>(w.get(), "SMDBGrid3")->setFocus();
        QTest::keyClick(control<QTableView>(w.get(), "SMDBGrid3"), Qt::Key_Delete);
        QCOMPARE(MesajHooks::shown().isEmpty(), readOnly);
        QCOMPARE(listed().size(), readOnly ? before : before - 1);
        if (!readOnly)
            verifyShows(second); // the list goes on to the next position
    }

    // A name changed elsewhere (a new head of household) shows in the list and the header when
    // the list is chosen again, on the same position.
    void theListShowsNamesChangedElsewhere() {
        openRegister(40);
        open();
        click(w->NavNext);
        const qint64 idid = w->currentPosition()->idid;
        click(w->ChapterButtons.at(2));
        // The members page asks for the list again after a change of its own.
        m_db->exec("UPDATE IDENTIFICARE SET NUME1 = 'ZAMFIR V. VASILE' WHERE IDID = ?", {idid});
        w->pageOf(3)->host()->RefreshPositions();
        QCOMPARE(w->DBText1->text(), QString("ZAMFIR V. VASILE"));
        QCOMPARE(w->currentPosition()->idid, idid);
        m_db->exec("UPDATE IDENTIFICARE SET NUME1 = 'ZAMFIR I. ION' WHERE IDID = ?", {idid});
        click(w->ChapterButtons.at(0));
        QCOMPARE(w->currentPosition()->idid, idid);
        QCOMPARE(w->DBText1->text(), QString("ZAMFIR I. ION"));
        QCOMPARE(w->findChild<PositionsPage*>()->model()->rows().at(1).numeAf, QString("ZAMFIR I. ION"));
    }

    // A chapter that cannot be read says so, and the page shown stays with its button down.
    void aChapterThatFailsToLoadIsNotShown() {
        openRegister(40);
        open();
        click(w->ChapterButtons.at(6));
        QCOMPARE(w->PageControl1->currentIndex(), 6);
        m_db->exec("DROP TABLE CAP9");
        MesajHooks::setRecording(true);
        click(w->ChapterButtons.at(17));
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(w->PageControl1->currentIndex(), 6);
        QVERIFY(w->ChapterButtons.at(6)->isChecked());
        QVERIFY(w->CurrentChapter() != 18);
        click(w->ChapterButtons.at(3));
        QCOMPARE(w->PageControl1->currentIndex(), 3);
        QCOMPARE(w->CurrentChapter(), 4);
    }

    // The window opens centred on the screen; pages 22 and 23 carry their chapters' titles; every
    // command of a page is there once, by its own name.
    void windowLayout() {
        openRegister(40);
        w->prepare(Year);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(
            (w->frameGeometry().center() - screen.center()).manhattanLength() <= 2,
            qPrintable(QString("%1,%2").arg(w->frameGeometry().center().x()).arg(w->frameGeometry().center().y())));
        QCOMPARE(w->findChild<QLabel*>("P22Titlu")->text(),
                 QString("Cap. 12 - Modificari efectuate cu privire la situatia juridica a terenului"));
        QCOMPARE(w->findChild<QLabel*>("P23Titlu")->text(), QString("Cap. 13 - Mentiuni speciale"));
        for (const char* name : {"AddParc", "EditParc", "MoveParc", "DelParc", "RecalcBut", "AddPoza", "ViewPoza",
                                 "DelPoza", "Button2", "AddPozaCap11", "ShowPozaCap11", "DelPozaCap11"})
            QVERIFY2(w->findChildren<QWidget*>(name).size() == 1, name);
    }

    void escapeClosesTheWindowWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("positions list") << "SMDBGrid3";
        QTest::newRow("locality selector") << "LocalitC";
        QTest::newRow("members box") << "ListaMembriM";
        QTest::newRow("chapter button") << "But3";
    }
    void escapeClosesTheWindowWhereverTheFocusIs() {
        QFETCH(QString, control);
        openRegister(30);
        open();
        QWidget* c = w->findChild<QWidget*>(control);
        w->activateWindow();
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }
};

VELMORA_TEST(RecordWindowTest)
#include "RecordWindowTest.moc"
