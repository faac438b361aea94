#include "editor/ui/ChapterPage.h"
#include "app/AppState.h"
#include "app/SettingsKeys.h"
#include "editor/CellRules.h"
#include "editor/ChapterGridModel.h"
#include "editor/ui/ChapterGridView.h"
#include "editor/ui/ChapterHeaderView.h"
#include "register/Navigation.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The record window as far as a page sees it: the band's texts are kept.
class HostStub : public RecordHost {
public:
    QStringList errors;
    int busy = 0;
    void ShowCellError(const QString& text) override { errors << text; }
    void BeginBusy(int) override { ++busy; }
    void StepBusy() override {}
    void EndBusy() override { --busy; }
    bool goToPosition(qint64) override { return true; }
    void RefreshPositions() override {}
};

} // namespace

class ChapterPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> m_reg;
    std::unique_ptr<ChapterPage> m_page;
    std::optional<PositionRow> m_position;
    HostStub m_host;

    ChapterPage* open(int chapter, int year = 2012) {
        m_page = std::make_unique<ChapterPage>(*m_reg->db, chapter);
        m_page->setHost(&m_host);
        m_page->resize(900, 600);
        m_page->load(&*m_position, year);
        m_page->show();
        m_page->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(m_page.get())); }();
        return m_page.get();
    }

    // Keys as a clerk types them, each to whatever has the focus: the grid, then the cell's editor.
    // '\n' is Enter, 'v' the Down arrow.
    static void type(const QString& keys) {
        for (QChar c : keys) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            if (c == QLatin1Char('\n'))
                QTest::keyClick(target, Qt::Key_Return);
            else if (c == QLatin1Char('v'))
                QTest::keyClick(target, Qt::Key_Down);
            else
                QTest::keyClick(target, c.toLatin1());
        }
    }

    void goTo(int row, int column) {
        ChapterGridView* g = m_page->grid();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, column));
    }

private slots:
    void init() {
        m_reg = std::make_unique<RegisterFixture>();
        AppState::current().ReadOnlyMode = false;
        const qint64 vol = m_reg->volume("Sat", 1, 1);
        m_position = Navigation::position(*m_reg->db, m_reg->position(vol, 1));
        QVERIFY(m_position);
        m_host.errors.clear();
    }
    void cleanup() {
        m_page.reset();
        m_reg.reset();
        AppState::current().ReadOnlyMode = false;
    }

    void typingGoesThroughTheCellRules_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("accepted");
        const QString none;
        QTest::newRow("3 ha 1.5") << 7 << 3 << 2 << "1.5\n"
                                  << "15" << none << true;
        QTest::newRow("3 ari 1.5") << 7 << 3 << 3 << "1.5\n"
                                   << "1.50" << none << true;
        QTest::newRow("4a ari 150") << 8 << 1 << 3 << "150\n"
                                    << "99.99" << none << true;
        QTest::newRow("4a ari 2.999") << 8 << 1 << 3 << "2.999\n"
                                      << "2.99" << none << true;
        QTest::newRow("2a garden 20") << 4 << 8 << 5 << "20\n"
                                      << "15.00" << CellRules::GardenLimitMessage << true;
        QTest::newRow("2a garden ha") << 4 << 8 << 4 << "3\n"
                                      << "" << CellRules::GardenHaMessage << false;
        QTest::newRow("2a total row") << 4 << 9 << 5 << "5"
                                      << "" << CellRules::ComputedMessage << false;
        QTest::newRow("4b 12.345") << 9 << 1 << 2 << "12.345\n"
                                   << "12.34" << none << true;
        QTest::newRow("10a 2.5") << 19 << 0 << 2 << "2.5\n"
                                 << "2.50" << none << true;
        QTest::newRow("10a 3") << 19 << 0 << 3 << "3\n"
                               << "3.000" << none << true;
        QTest::newRow("7 letters dropped") << 16 << 2 << 2 << "1x2.5\n"
                                           << "125" << none << true;
        QTest::newRow("2c owner quote") << 6 << 0 << 0 << "Ion \"Pop\n"
                                        << "Ion Pop" << none << true;
        QTest::newRow("11 next year") << 21 << 2 << 3 << "2999\n"
                                      << "" << CellRules::yearMessage(2) << true;
        // A comma or a minus sign is said, not dropped unnoticed.
        QTest::newRow("3 ha comma") << 7 << 3 << 2 << "2,5\n"
                                    << "25" << CellRules::WholeNumberMessage << true;
        QTest::newRow("3 ari comma") << 7 << 3 << 3 << "2,5\n"
                                     << "25.00" << CellRules::CommaMessage << true;
        QTest::newRow("9 minus") << 18 << 0 << 2 << "-7\n"
                                 << "7" << CellRules::NegativeMessage << true;
        // A number its column cannot keep is refused whole, naming the cell and what it takes.
        QTest::newRow("3 ha too large") << 7 << 4 << 2 << "94631797098130\n"
                                        << ""
                                        << "Valoare prea mare la randul 05, coloana ha! Scrieti cel mult 99999999."
                                        << false;
        QTest::newRow("3 ha largest") << 7 << 4 << 2 << "99999999\n"
                                      << "99999999" << none << true;
        QTest::newRow("4b too large") << 9 << 1 << 2 << "99999999999999\n"
                                      << ""
                                      << "Valoare prea mare la randul 02, coloana metri patrati! Scrieti cel mult "
                                         "9999999999.99."
                                      << false;
        QTest::newRow("9 too large") << 18 << 0 << 2 << "1000000000\n"
                                     << ""
                                     << "Valoare prea mare la randul 01, coloana bucati! Scrieti cel mult 999999999."
                                     << false;
    }
    void typingGoesThroughTheCellRules() {
        QFETCH(int, chapter);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, error);
        open(chapter);
        QSignalSpy accepted(m_page.get(), &ChapterPage::valueAccepted);
        goTo(row, column);
        type(keys);
        QTEST(m_page->model()->cell(row, column), "shown");
        QCOMPARE(m_host.errors.value(0), error);
        QTEST(!accepted.isEmpty(), "accepted");
        if (!accepted.isEmpty()) {
            QCOMPARE(accepted.first().at(0).toInt(), row);
            QCOMPARE(accepted.first().at(1).toInt(), column);
            // Enter took the value and moved down.
            QCOMPARE(m_page->grid()->currentIndex().row(), row + 1);
        }
    }

    // Typing over a value replaces it; Down takes it and moves like Enter.
    void typingReplacesAndArrowsMove() {
        m_reg->db->exec("UPDATE CAP8 SET SEMI2 = 40 WHERE IDID = ? AND ANUL = 2012", {m_position->idid});
        open(17);
        QCOMPARE(m_page->model()->cell(1, 2), QString("40"));
        goTo(1, 2);
        type("7v");
        QCOMPARE(m_page->model()->cell(1, 2), QString("7"));
        QCOMPARE(m_page->grid()->currentIndex().row(), 2);
        type("v\n");
        QCOMPARE(m_page->grid()->currentIndex().row(), 4);
        QVERIFY(m_host.errors.isEmpty());
    }

    void leaseRowsFollowTheAdministrationSetting() {
        SettingsKeys::AutoArenda.write("DA");
        open(7);
        goTo(2, 2);
        type("5");
        QCOMPARE(m_host.errors, QStringList{CellRules::LeaseMessage});
        QVERIFY(m_page->model()->cell(2, 2).isEmpty());
        SettingsKeys::AutoArenda.write("NU");
        m_page->load(&*m_position, 2012);
        goTo(2, 2);
        type("5\n");
        QCOMPARE(m_page->model()->cell(2, 2), QString("5"));
    }

    void readOnlyGridsTakeNoTyping() {
        AppState::current().ReadOnlyMode = true;
        open(8);
        QSignalSpy accepted(m_page.get(), &ChapterPage::valueAccepted);
        goTo(1, 2);
        type("5\n");
        QVERIFY(m_page->model()->cell(1, 2).isEmpty());
        QVERIFY(accepted.isEmpty());
        QVERIFY(m_host.errors.isEmpty());
        AppState::current().ReadOnlyMode = false;
        m_page->setReadOnly(true);
        m_page->load(&*m_position, 2012);
        goTo(1, 2);
        type("5\n");
        QVERIFY(m_page->model()->cell(1, 2).isEmpty());
        m_page->setReadOnly(false);
        goTo(1, 2);
        type("5\n");
        QCOMPARE(m_page->model()->cell(1, 2), QString("5"));
    }

    // Leaving the page takes a value still being typed, for the position it was typed for.
    void leavingTakesTheOpenCell() {
        open(9);
        QSignalSpy accepted(m_page.get(), &ChapterPage::valueAccepted);
        goTo(3, 2);
        type("12.5");
        QVERIFY(accepted.isEmpty());
        QVERIFY(m_page->leave());
        QCOMPARE(m_page->model()->cell(3, 2), QString("12.5"));
        QCOMPARE(accepted.size(), 1);
    }

    // An area too large for its column never reaches the table, and the page saves on normally.
    void aValueTooLargeIsNeitherShownNorSaved() {
        open(7);
        goTo(4, 2);
        type("94631797098130\n");
        QVERIFY(!m_page->savePending());
        type("3\n");
        QTRY_VERIFY(!m_page->savePending());
        QCOMPARE(
            m_reg->db->scalar("SELECT S5 FROM CAP3 WHERE IDID = ? AND ANUL = 2012", {m_position->idid}).toLongLong(),
            0);
        QCOMPARE(
            m_reg->db->scalar("SELECT S6 FROM CAP3 WHERE IDID = ? AND ANUL = 2012", {m_position->idid}).toLongLong(),
            30000);
    }

    // Delete and Backspace empty a cell, which saves 0; on a computed cell they say why not.
    void deleteAndBackspaceEmptyTheCell_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void deleteAndBackspaceEmptyTheCell() {
        QFETCH(int, key);
        m_reg->db->exec("UPDATE CAP9 SET N3 = 40 WHERE IDID = ? AND ANUL = 2012", {m_position->idid});
        open(18);
        goTo(2, 2);
        QTest::keyClick(m_page->grid(), Qt::Key(key));
        QVERIFY(m_page->model()->cell(2, 2).isEmpty());
        QTRY_COMPARE(
            m_reg->db->scalar("SELECT N3 FROM CAP9 WHERE IDID = ? AND ANUL = 2012", {m_position->idid}).toLongLong(),
            0);
        m_page.reset();
        open(7);
        goTo(0, 2);
        QTest::keyClick(m_page->grid(), Qt::Key(key));
        QCOMPARE(m_host.errors, QStringList{CellRules::ComputedMessage});
    }

    // Chapter 2a opens where the clerk types, not on its computed Total columns; Ctrl+Home and
    // Home bring the first value columns back into view beside the labels.
    void theGridOpensAndGoesHomeOnTypeableCells() {
        open(4);
        QCOMPARE(m_page->grid()->currentIndex(), m_page->model()->index(0, 4));
        m_page.reset();
        open(20);
        m_page->resize(560, 600); // narrower than chapter 10b's columns
        QApplication::processEvents();
        ChapterGridView* g = m_page->grid();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(5, 9));
        QVERIFY(g->horizontalScrollBar()->value() > 0);
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(g->currentIndex(), g->model()->index(0, 2));
        QCOMPARE(g->horizontalScrollBar()->value(), 0);
        // The columns beyond the right edge are announced until the grid is scrolled to them.
        QVERIFY(m_page->scrollHint()->isVisible());
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        QVERIFY(!m_page->scrollHint()->isVisible());
        g->horizontalScrollBar()->setValue(0);
        g->setCurrentIndex(g->model()->index(5, 9));
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(g->currentIndex().column(), 2);
        QCOMPARE(g->horizontalScrollBar()->value(), 0);
    }

    // Every column title is read whole on its line, however many columns it spans.
    void columnTitlesAreReadWhole_data() {
        QTest::addColumn<int>("chapter");
        for (const ChapterLayout& l : ChapterLayout::all())
            QTest::newRow(qPrintable(l.name)) << l.chapter;
    }
    void columnTitlesAreReadWhole() {
        QFETCH(int, chapter);
        open(chapter);
        auto* header = qobject_cast<ChapterHeaderView*>(m_page->grid()->horizontalHeader());
        const QFontMetrics fm = header->fontMetrics();
        for (const ChapterHeaderView::Span& span : header->spans()) {
            int width = 0;
            for (int c = span.first; c <= span.last; ++c)
                width += header->sectionSize(c);
            QVERIFY2(width >= fm.horizontalAdvance(span.text) + 6, qPrintable(span.text));
        }
    }

    // The page shows the chapter row of the position and year, with labels kept at the left.
    void loadShowsTheRowAndFreezesTheLabels() {
        m_reg->db->exec("UPDATE CAP2A SET LOC1 = 25050 WHERE IDID = ? AND ANUL = 2012", {m_position->idid});
        open(4);
        QCOMPARE(m_page->model()->cell(0, 4), QString("2"));
        QCOMPARE(m_page->model()->cell(0, 5), QString("50.50"));
        QCOMPARE(m_host.busy, 0);
        ChapterGridView* g = m_page->grid();
        QVERIFY(g->frozenView());
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        QVERIFY(g->frozenView()->isVisible());
        QVERIFY(!g->frozenView()->isColumnHidden(0) && g->frozenView()->isColumnHidden(4));
        auto* header = qobject_cast<ChapterHeaderView*>(g->horizontalHeader());
        QVERIFY(header);
        QCOMPARE(header->levels(), 3);
        QCOMPARE(g->frozenView()->horizontalHeader()->height(), header->height());
        m_page->load(nullptr, 2012);
        QVERIFY(m_page->model()->cell(0, 4).isEmpty());
    }

    // What a chapter button costs the user: building a page, loading a position, painting it.
    void aPageIsPaintedQuickly() {
        m_reg->db->exec("UPDATE CAP4A SET S1 = 25050, S2 = 300 WHERE IDID = ? AND ANUL = 2012", {m_position->idid});
        QElapsedTimer clock;
        clock.start();
        open(8);
        m_page->repaint();
        const qint64 first = clock.elapsed();
        clock.restart();
        m_page->load(&*m_position, 2013);
        m_page->repaint();
        const qint64 again = clock.elapsed();
        qInfo("chapter 4a page: built, loaded and painted in %lld ms; loaded again and painted in %lld ms", first,
              again);
        QVERIFY(again < 500);
    }
};

VELMORA_TEST(ChapterPageTest)
#include "ChapterPageTest.moc"
