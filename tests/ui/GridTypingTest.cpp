#include "tests/ui/GridTyping.h"
#include "app/AppState.h"
#include "app/ui/RecordWindowPages.h"
#include "households/DemoRegister.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>

// A clerk typing at speed: the saves that follow the values never take the keyboard away from
// the grid, and every key reaches the cell it was typed into.
class GridTypingTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<TEvidente> w;

private slots:
    void cleanup() {
        w.reset();
        m_db.reset();
        m_dir.reset();
    }

    void fastTypingKeepsEveryValueInItsCell_data() {
        QTest::addColumn<int>("fastest");
        QTest::addColumn<int>("slowest");
        QTest::newRow("5 ms apart") << 5 << 5;
        QTest::newRow("5 to 20 ms apart") << 5 << 20;
        QTest::newRow("20 ms apart") << 20 << 20;
    }
    void fastTypingKeepsEveryValueInItsCell() {
        QFETCH(int, fastest);
        QFETCH(int, slowest);
        m_dir = std::make_unique<QTemporaryDir>();
        AppState& s = AppState::current();
        s.DataDir = m_dir->path();
        s.WindowsDir = m_dir->path() + "/windows";
        s.ReadOnlyMode = false;
        QDir().mkpath(s.WindowsDir);
        m_db = std::make_unique<Database>(m_dir->path());
        TableCreator::createMissingTables(*m_db);
        DemoRegister::generate(*m_db, {20, 3, 1, 20});
        w = std::make_unique<TEvidente>(*m_db, RecordWindowPages::make(*m_db));
        w->prepare(Year);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));

        const qint64 idid = w->currentPosition()->idid;
        const QList<GridTyping::Script> scripts = GridTyping::thirtyCells();
        GridTyping::clearRows(*m_db, scripts, idid, Year);
        const auto pause = [&](int i) { return fastest + (i * 7) % (slowest - fastest + 1); };
        for (const GridTyping::Script& script : scripts) {
            QVERIFY(GridTyping::type(*w, script, pause));
            // The keyboard is still the grid's: the clerk goes on without touching the mouse.
            QCOMPARE(QApplication::focusWidget(), qobject_cast<ChapterPage*>(w->pageOf(script.chapter))->grid());
            GridTyping::waitForSave(*w, script.chapter);
        }
        QCOMPARE(GridTyping::lost(*m_db, scripts, idid, Year), QStringList());
    }
};

VELMORA_TEST(GridTypingTest)
#include "GridTypingTest.moc"
