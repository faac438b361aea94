#include "app/AppState.h"
#include "app/ui/Mesaj.h"
#include "app/ui/RecordWindowPages.h"
#include "editor/ChapterGridModel.h"
#include "editor/ui/ChapterGridView.h"
#include "editor/ui/ChapterPage.h"
#include "editor/ui/NotesPage.h"
#include "editor/ui/PositionsModel.h"
#include "editor/ui/PositionsPage.h"
#include "editor/ui/TEvidente.h"
#include "editor/ui/TObsEdit.h"
#include "households/DemoRegister.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/RefusingTrigger.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The save of the record window: a value is saved for the chapter and position it was typed
// for, however fast the clerk moves on.
class ChapterSaveWindowTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;
    static constexpr int Cap3 = 7;
    static constexpr int Cap9 = 18;
    static constexpr int Cap10a = 19;
    std::unique_ptr<RegisterFixture> m_register;
    Database* m_db = nullptr;
    std::unique_ptr<TEvidente> w;

    void openWindow() {
        m_register = std::make_unique<RegisterFixture>();
        m_db = m_register->db.get();
        DemoRegister::generate(*m_db, {40, 5, 1, 30});
        m_db->exec("DELETE FROM LOG");
        w = std::make_unique<TEvidente>(*m_db, RecordWindowPages::make(*m_db));
        w->prepare(Year);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // Presses a chapter button and waits until its page is loaded.
    void showChapter(int n) {
        QSignalSpy loaded(w.get(), &TEvidente::chapterLoaded);
        QTest::mouseClick(w->ChapterButtons.at(n - 1), Qt::LeftButton);
        QTRY_VERIFY(w->CurrentChapter() == n);
    }

    qint64 cell(const QString& sql, qint64 idid) { return m_db->scalar(sql, {idid, Year}).toLongLong(); }
    qint64 log() { return m_db->scalar("SELECT COUNT(*) FROM LOG").toLongLong(); }

private slots:
    void cleanup() {
        w.reset();
        m_db = nullptr;
        m_register.reset();
        AppState::current().ReadOnlyMode = false;
        MesajHooks::setRecording(false);
        MesajHooks::reset();
    }

    void aValueTypedJustBeforeLeavingIsSavedWhereItWasTyped_data() {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("another chapter") << "chapter";
        QTest::newRow("next position") << "next";
        QTest::newRow("closing the window") << "close";
    }
    void aValueTypedJustBeforeLeavingIsSavedWhereItWasTyped() {
        QFETCH(QString, leaveBy);
        openWindow();
        showChapter(Cap9);
        auto* page = qobject_cast<ChapterPage*>(w->pageOf(Cap9));
        QVERIFY(page);
        const qint64 typedFor = w->currentPosition()->idid;
        const qint64 next = w->findChild<PositionsPage*>()->model()->rows().at(1).idid;
        const qint64 nextBefore = cell("SELECT N3 FROM CAP9 WHERE IDID = ? AND ANUL = ?", next);
        const QString cap10aBefore =
            m_db->scalar("SELECT group_concat(S1 || ',' || C1) FROM CAP10A WHERE ANUL = ?", {Year}).toString();

        // The value is accepted and, with no event let through, the clerk moves on at once.
        QVERIFY(page->model()->setData(page->model()->index(2, 2), "7"));
        QVERIFY(page->savePending());
        if (leaveBy == "chapter")
            QTest::mouseClick(w->ChapterButtons.at(Cap10a - 1), Qt::LeftButton);
        else if (leaveBy == "next")
            QTest::mouseClick(w->NavNext, Qt::LeftButton);
        else
            QTest::mouseClick(w->CloseBut, Qt::LeftButton);

        QCOMPARE(cell("SELECT N3 FROM CAP9 WHERE IDID = ? AND ANUL = ?", typedFor), 7);
        QCOMPARE(log(), 1);
        QVERIFY(!page->savePending());
        QTest::qWait(200); // whatever the window does next, nothing else is written
        QCOMPARE(log(), 1);
        QCOMPARE(cell("SELECT N3 FROM CAP9 WHERE IDID = ? AND ANUL = ?", next), nextBefore);
        QCOMPARE(m_db->scalar("SELECT group_concat(S1 || ',' || C1) FROM CAP10A WHERE ANUL = ?", {Year}).toString(),
                 cap10aBefore);
        if (leaveBy == "next") {
            QTRY_COMPARE(page->idid(), next);
            QCOMPARE(page->model()->cell(2, 2), nextBefore ? QString::number(nextBefore) : QString());
        }
    }

    void twoQuickValuesMakeOneSaveLoggedWithTheSecondRow() {
        openWindow();
        showChapter(Cap9);
        auto* page = qobject_cast<ChapterPage*>(w->pageOf(Cap9));
        const qint64 idid = w->currentPosition()->idid;
        QSignalSpy ticks(page->SaveTime(), &QTimer::timeout);
        QVERIFY(page->model()->setData(page->model()->index(1, 2), "3"));
        QVERIFY(page->model()->setData(page->model()->index(5, 2), "4"));
        QTRY_COMPARE(log(), 1);
        QTest::qWait(150);
        QCOMPARE(log(), 1);
        QCOMPARE(ticks.size(), 1);
        QVERIFY(m_db->scalar("SELECT ACTIUNE FROM LOG").toString().endsWith(" CAP.9, randul 5"));
        QCOMPARE(cell("SELECT N2 FROM CAP9 WHERE IDID = ? AND ANUL = ?", idid), 3);
        QCOMPARE(cell("SELECT N6 FROM CAP9 WHERE IDID = ? AND ANUL = ?", idid), 4);
        QCOMPARE(page->EditedRow(), 5);
    }

    // A save the database refuses is undone whole: the page shows what the table holds, and the
    // next value is saved on its own.
    void aRefusedSaveLeavesThePageAsTheTableHoldsIt() {
        openWindow();
        showChapter(Cap9);
        auto* page = qobject_cast<ChapterPage*>(w->pageOf(Cap9));
        const qint64 idid = w->currentPosition()->idid;
        m_db->exec("UPDATE CAP9 SET N5 = 2, N6 = 0 WHERE IDID = ? AND ANUL = ?", {idid, Year});
        page->load(w->currentPosition(), Year);
        refuseChanges(*m_db, "refuz", "UPDATE", "CAP9", "valoare refuzata", "NEW.N5 = 13");
        MesajHooks::setRecording(true);

        QVERIFY(page->model()->setData(page->model()->index(4, 2), "13"));
        QTRY_VERIFY(!page->savePending());
        QCOMPARE(MesajHooks::shown().size(), 1);
        QVERIFY(MesajHooks::shown().first().text.startsWith("Eroare la memorarea datelor!"));
        QCOMPARE(page->model()->cell(4, 2), QString("2"));
        QCOMPARE(log(), 0);

        QVERIFY(page->model()->setData(page->model()->index(5, 2), "7"));
        QTRY_VERIFY(!page->savePending());
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(cell("SELECT N6 FROM CAP9 WHERE IDID = ? AND ANUL = ?", idid), 7);
        QCOMPARE(cell("SELECT N5 FROM CAP9 WHERE IDID = ? AND ANUL = ?", idid), 2);
        QCOMPARE(log(), 1);
    }

    // A total grown past what its column keeps stops the save, naming the total's cell.
    void aTotalTooLargeIsRefusedNamingItsCell() {
        openWindow();
        showChapter(Cap3);
        auto* page = qobject_cast<ChapterPage*>(w->pageOf(Cap3));
        const qint64 idid = w->currentPosition()->idid;
        const qint64 before = cell("SELECT S4 FROM CAP3 WHERE IDID = ? AND ANUL = ?", idid);
        MesajHooks::setRecording(true);
        // Each lease form may hold nearly 100,000,000 ha, their sum (row 02) cannot.
        for (int row : {3, 4})
            QVERIFY(page->model()->setData(page->model()->index(row, 2), "99999999"));
        QTRY_VERIFY(!page->savePending());
        QCOMPARE(MesajHooks::shown().size(), 1);
        QVERIFY2(MesajHooks::shown().first().text.contains(
                     "Valoare prea mare la randul 02, coloana ha! Scrieti cel mult 99999999."),
                 qPrintable(MesajHooks::shown().first().text));
        QCOMPARE(cell("SELECT S4 FROM CAP3 WHERE IDID = ? AND ANUL = ?", idid), before);
        QCOMPARE(log(), 0);
    }

    // The warnings of one save are each shown in turn, in the order the chapter gives them.
    void severalWarningsAreEachShownInTurn() {
        openWindow();
        showChapter(Cap10a);
        auto* page = qobject_cast<ChapterPage*>(w->pageOf(Cap10a));
        m_db->exec("UPDATE CAP10A SET S1 = 0, S2 = 0, S3 = 0, S4 = 0, S5 = 0, S6 = 0, S7 = 0, S8 = 0, C1 = 0, "
                   "C2 = 0, C3 = 0, C4 = 0, C5 = 0, C6 = 0, C7 = 0, C8 = 0 WHERE IDID = ? AND ANUL = ?",
                   {w->currentPosition()->idid, Year});
        page->load(w->currentPosition(), Year);
        QVERIFY(page->model()->setData(page->model()->index(2, 2), "2"));
        QVERIFY(page->model()->setData(page->model()->index(7, 2), "3"));
        QTRY_VERIFY(!page->savePending());
        QVERIFY(w->EroPanel->isVisible());
        for (const char* line :
             {"La linia 3 lipseste Suprafata sau cantitatea!", "La linia 6 lipseste Suprafata sau cantitatea!",
              "La linia 8 lipseste Suprafata sau cantitatea!"})
            QTRY_COMPARE_WITH_TIMEOUT(w->EroText->text(), QString(line), TEvidente::BandTurnMs + 1000);
        QVERIFY(w->EroPanel->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w->EroPanel->isVisible(), TEvidente::BandMs + 1000);
    }

    // Tab walks the cells and leaves the grid after the last one; Shift+Tab on the first cell
    // goes back to the chapter's button. A value typed into the last cell is kept.
    void tabLeavesTheGridAtItsEnds() {
        openWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        showChapter(Cap9);
        auto* page = qobject_cast<ChapterPage*>(w->pageOf(Cap9));
        ChapterGridView* grid = page->grid();
        const int last = page->model()->rowCount() - 1;
        grid->setFocus();
        grid->setCurrentIndex(page->model()->index(last, 2));
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != grid);
        QCOMPARE(grid->currentIndex(), page->model()->index(last, 2));

        grid->setFocus();
        QTest::keyClick(grid, '5');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != grid && !grid->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(grid->currentIndex(), page->model()->index(last, 2));
        QTRY_COMPARE(cell("SELECT N61 FROM CAP9 WHERE IDID = ? AND ANUL = ?", w->currentPosition()->idid), 5);

        grid->setFocus();
        grid->setCurrentIndex(page->model()->index(0, 2));
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->ChapterButtons.at(Cap9 - 1)));
        QCOMPARE(grid->currentIndex(), page->model()->index(0, 2));
    }

    void notesAreEditedAndSavedAtOnce() {
        openWindow();
        showChapter(23);
        auto* page = qobject_cast<NotesPage*>(w->pageOf(23));
        QVERIFY(page);
        const qint64 idid = w->currentPosition()->idid;
        auto* button = w->findChild<QPushButton*>("Cap13But");
        QVERIFY(button && button->isEnabled());
        QCOMPARE(button->text(), QString("M&odifica Mentiunile"));

        ModalDriver typeAndSave([](QWidget* d) {
            auto* e = qobject_cast<TObsEdit*>(d);
            QCOMPARE(e->TitluL->text(), QString("Cap. 13 - Mentiuni speciale"));
            e->ObsMemo->setPlainText("Prima linie\nA doua linie");
            QTest::mouseClick(e->MemoBut, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(typeAndSave.acted());
        QCOMPARE(m_db->scalar("SELECT OBS FROM CAP13 WHERE IDID = ?", {idid}).toString(),
                 QString("Prima linie~A doua linie"));
        QCOMPARE(w->findChild<QPlainTextEdit*>("Cap13R")->toPlainText(), QString("Prima linie\nA doua linie"));
        QCOMPARE(log(), 1);

        // "&Renunt" leaves the text as it was.
        ModalDriver cancel([](QWidget* d) {
            auto* e = qobject_cast<TObsEdit*>(d);
            QCOMPARE(e->ObsMemo->toPlainText(), QString("Prima linie\nA doua linie"));
            e->ObsMemo->setPlainText("altceva");
            QTest::mouseClick(e->RenuntBut, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(cancel.acted());
        QCOMPARE(m_db->scalar("SELECT OBS FROM CAP13 WHERE IDID = ?", {idid}).toString(),
                 QString("Prima linie~A doua linie"));
        QCOMPARE(log(), 1);

        // An empty memo deletes the rows.
        ModalDriver empty([](QWidget* d) {
            auto* e = qobject_cast<TObsEdit*>(d);
            e->ObsMemo->clear();
            QTest::mouseClick(e->MemoBut, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(empty.acted());
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CAP13 WHERE IDID = ?", {idid}).toInt(), 0);
        QCOMPARE(w->findChild<QPlainTextEdit*>("Cap13R")->toPlainText(), QString());
    }

    void readOnlyModeDisablesTheNotesButtons() {
        openWindow();
        AppState::current().ReadOnlyMode = true;
        w->ApplyReadOnlyMode();
        showChapter(22);
        QVERIFY(!w->findChild<QPushButton*>("Cap12But")->isEnabled());
        QVERIFY(w->findChild<QPlainTextEdit*>("Cap12R")->isReadOnly());
        AppState::current().ReadOnlyMode = false;
        w->ApplyReadOnlyMode();
        QVERIFY(w->findChild<QPushButton*>("Cap12But")->isEnabled());
    }
};

VELMORA_TEST(ChapterSaveWindowTest)
#include "ChapterSaveWindowTest.moc"
