#include "app/AppState.h"
#include "editor/ui/TEvidente.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// A page that keeps what the frame asked of it.
class PageProbe : public RecordPage {
public:
    explicit PageProbe(bool followsMoves = false, QString ownTitle = {})
        : m_follows(followsMoves), m_title(std::move(ownTitle)) {}

    void load(const PositionRow* position, int year) override {
        loads << qMakePair(position ? position->idid : 0, year);
    }
    void setReadOnly(bool on) override { readOnly = on; }
    bool followsEveryMove() const override { return m_follows; }
    QString title() const override { return m_title; }

    QList<QPair<qint64, int>> loads; // position, year
    bool readOnly = false;

private:
    bool m_follows;
    QString m_title;
};

// A list of positions kept in memory, in place of the register's.
class ListProbe : public PageProbe, public RecordList {
public:
    explicit ListProbe(QList<PositionRow> rows) : PageProbe(true), m_rows(std::move(rows)) {}

    RecordList* list() override { return this; }
    const PositionRow* currentPosition() const override {
        return m_row >= 0 && m_row < m_rows.size() ? &m_rows.at(m_row) : nullptr;
    }
    int currentRow() const override { return m_row; }
    int rowCount() const override { return int(m_rows.size()); }
    void moveTo(int row) override {
        if (row < 0 || row >= m_rows.size())
            return;
        m_row = row;
        host()->positionChanged();
    }
    void restart() override { refresh(); }
    void refresh() override {
        m_row = m_rows.isEmpty() ? -1 : std::max(0, m_row);
        host()->listRead();
        host()->positionChanged();
    }
    bool locate(qint64 idid) override {
        for (int r = 0; r < m_rows.size(); ++r)
            if (m_rows.at(r).idid == idid) {
                moveTo(r);
                return true;
            }
        return false;
    }
    void clear() override { m_row = -1; }

private:
    QList<PositionRow> m_rows;
    int m_row = -1;
};

PositionRow position(qint64 idid, const char* name) {
    PositionRow p;
    p.idid = idid;
    p.poz = idid;
    p.numeAf = QString::fromLatin1(name);
    p.volume.localit = QStringLiteral("ALFA");
    return p;
}

} // namespace

// The record window's frame with pages given to it from outside: it shows them in the order given,
// moves along the one that holds the list, and reaches each only through the page contract.
class RecordFrameTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;
    std::unique_ptr<RegisterFixture> m_register;
    std::unique_ptr<TEvidente> w;
    ListProbe* m_list = nullptr;
    PageProbe* m_grid = nullptr;    // loaded once the moves stop
    PageProbe* m_follows = nullptr; // loaded at every move

    void open(const QList<PositionRow>& rows) {
        m_list = new ListProbe(rows);
        m_grid = new PageProbe(false, QStringLiteral("Titlul paginii"));
        m_follows = new PageProbe(true);
        w = std::make_unique<TEvidente>(*m_register->db,
                                        QList<RecordPageEntry>{
                                            {QStringLiteral("Lista"), QStringLiteral("Lista mare"), m_list},
                                            {QStringLiteral("Urmeaza"), {}, m_follows},
                                            {QStringLiteral("Fara pagina"), {}, nullptr},
                                            {QStringLiteral("Grila"), {}, m_grid},
                                        });
        w->prepare(Year);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    QString titleOf(int chapter) const {
        return w->findChild<QLabel*>(QStringLiteral("P%1Titlu").arg(chapter))->text();
    }

private slots:
    void init() { m_register = std::make_unique<RegisterFixture>(); }
    void cleanup() {
        w.reset();
        m_register.reset();
        AppState::current().ReadOnlyMode = false;
    }

    void readOnlyReachesEveryPage_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only work") << true;
        QTest::newRow("work with rights") << false;
    }
    void readOnlyReachesEveryPage() {
        QFETCH(bool, readOnly);
        AppState::current().ReadOnlyMode = readOnly;
        open({position(1, "ION")});
        for (PageProbe* page : {static_cast<PageProbe*>(m_list), m_grid, m_follows})
            QCOMPARE(page->readOnly, readOnly);

        // The switch made while the window is open reaches every page again.
        AppState::current().ReadOnlyMode = !readOnly;
        w->ApplyReadOnlyMode();
        for (PageProbe* page : {static_cast<PageProbe*>(m_list), m_grid, m_follows})
            QCOMPARE(page->readOnly, !readOnly);
    }

    void theFrameShowsThePagesItIsGiven() {
        open({position(1, "ION"), position(2, "VASILE")});
        QStringList captions;
        for (QPushButton* b : w->ChapterButtons)
            captions << b->text();
        QCOMPARE(captions, QStringList({"Lista", "Urmeaza", "Fara pagina", "Grila"}));
        // The title registered, else the page's own, else the caption.
        QCOMPARE(titleOf(1), QString("Lista mare"));
        QCOMPARE(titleOf(2), QString("Urmeaza"));
        QCOMPARE(titleOf(4), QString("Titlul paginii"));
        QCOMPARE(w->PozAfis->text(), QString("2"));
        QCOMPARE(w->DBText1->text(), QString("ION"));

        // A page chosen is loaded for the list's current position and the working year.
        QTest::mouseClick(w->ChapterButtons.at(3), Qt::LeftButton);
        QCOMPARE(w->CurrentChapter(), 4);
        QCOMPARE(m_grid->loads.last(), qMakePair(qint64(1), Year));

        // The navigator moves the list; the page shown follows once the moves stop.
        QTest::mouseClick(w->NavNext, Qt::LeftButton);
        QCOMPARE(w->DBText1->text(), QString("VASILE"));
        QTRY_COMPARE(m_grid->loads.last(), qMakePair(qint64(2), Year));
        QVERIFY(!w->NavNext->isEnabled());

        // A page that follows every move is loaded at once.
        QTest::mouseClick(w->ChapterButtons.at(1), Qt::LeftButton);
        QTest::mouseClick(w->NavFirst, Qt::LeftButton);
        QCOMPARE(m_follows->loads.last(), qMakePair(qint64(1), Year));

        // A chapter without a page is shown empty, and the list page can be chosen again.
        QTest::mouseClick(w->ChapterButtons.at(2), Qt::LeftButton);
        QCOMPARE(w->CurrentChapter(), 3);
        QTest::mouseClick(w->ChapterButtons.at(0), Qt::LeftButton);
        QCOMPARE(w->CurrentChapter(), 1);
    }

    void anEmptyListLeavesOnlyItsOwnPage() {
        open({});
        QCOMPARE(w->PozAfis->text(), QString("0"));
        QVERIFY(w->ChapterButtons.at(0)->isEnabled());
        for (int i = 1; i < w->ChapterButtons.size(); ++i)
            QVERIFY(!w->ChapterButtons.at(i)->isEnabled());
        QVERIFY(!w->currentPosition());
        QCOMPARE(m_list->loads.last(), qMakePair(qint64(0), Year));
    }
};

VELMORA_TEST(RecordFrameTest)
#include "RecordFrameTest.moc"
