#include "editor/ChapterQuery.h"
#include "editor/ChapterStore.h"
#include "tests/TestRegistry.h"
#include "tests/editor/ChapterFixture.h"

#include <QTest>
#include <functional>

// Chapter values over many positions at once, checked against the same values loaded one position
// at a time.
class ChapterQueryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ChapterFixture> m_reg;

    QList<qint64> selected(const ChapterQuery::Selection& s) const {
        QList<qint64> ids;
        for (const ChapterFixture::Place& p : m_reg->places) {
            if ((!s.localit || *s.localit == p.localit) && (!s.tipra || *s.tipra == p.tipra) &&
                (!s.volum || *s.volum == p.volum) && (!s.poz || *s.poz == p.poz))
                ids << p.idid;
        }
        return ids;
    }

    // Whether two years of a chapter hold the same values, cell for cell.
    static bool sameCells(const ChapterValues& a, const ChapterValues& b) {
        const ChapterLayout& l = a.layout();
        for (int r = 0; r < l.rows.size(); ++r) {
            for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, a.year())) {
                if (a.numberAt(r, cell.column) != b.numberAt(r, cell.column) ||
                    a.textAt(r, cell.column) != b.textAt(r, cell.column))
                    return false;
            }
        }
        return true;
    }

    // The selections each query is tried with; the last one's locality is a quote trying to
    // break out of its value, and must simply match nothing.
    static QList<QPair<QString, ChapterQuery::Selection>> selections() {
        return {
            {"all", {}},
            {"locality", {QString("Sat B"), {}, {}, {}}},
            {"type", {{}, 2, {}, {}}},
            {"volume", {{}, {}, 1, {}}},
            {"locality and type", {QString("Sat A"), 1, {}, {}}},
            {"position 2 of every volume of type 1", {{}, 1, {}, 2}},
            {"nobody", {QString("Sat ' OR 1=1 --"), {}, {}, {}}},
        };
    }

    static void addChapters() {
        QTest::addColumn<QString>("chapter");
        for (const char* chapter : {"2a", "2c", "4a", "8", "10b", "11"})
            QTest::newRow(chapter) << QString(chapter);
    }

private slots:
    void init() { m_reg = std::make_unique<ChapterFixture>(); }
    void cleanup() { m_reg.reset(); }

    void sumsAddUpTheLoadedPositions_data() { addChapters(); }
    void sumsAddUpTheLoadedPositions() {
        QFETCH(QString, chapter);
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        m_reg->fillAll(l, {2011, 2012});
        for (const auto& [name, selection] : selections()) {
            ChapterValues expected(l, 2012);
            for (qint64 idid : selected(selection)) {
                const ChapterValues v = ChapterStore::load(*m_reg->db, idid, 2012, l);
                for (int r = 0; r < l.rows.size(); ++r) {
                    for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, 2012)) {
                        if (cell.kind != CellKind::Text)
                            expected.setNumberAt(r, cell.column,
                                                 expected.numberAt(r, cell.column) + v.numberAt(r, cell.column));
                    }
                }
            }
            QVERIFY2(ChapterQuery::sums(*m_reg->db, l, 2012, selection) == expected, qPrintable(name));
        }
    }

    void positionsMeetingConditions_data() { addChapters(); }
    void positionsMeetingConditions() {
        QFETCH(QString, chapter);
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        m_reg->fillAll(l, {2012});
        // A position without its chapter row reads zeros, and is found by "= 0".
        m_reg->db->exec(QString("DELETE FROM \"%1\" WHERE IDID = ?").arg(l.table), {m_reg->places.at(3).idid});

        // A numeric cell of the first row and one of the last row, and a text cell when there is one.
        const ChapterValues probe(l, 2012);
        const int last = int(l.rows.size()) - 1;
        QString number;
        QString text;
        for (const QString& column : probe.columnNames()) {
            QString& kind = l.kindAt(l.valueColumn(column), 0) == CellKind::Text ? text : number;
            if (kind.isEmpty())
                kind = column;
        }
        const int n = l.valueColumn(number);
        const QString first = l.rows.at(0).code;
        const QString final = l.rows.at(last).code;
        const QString someText =
            ChapterStore::load(*m_reg->db, m_reg->places.at(0).idid, 2012, l).textAt(0, l.valueColumn(text));
        const qint64 middle = ChapterStore::load(*m_reg->db, m_reg->places.at(0).idid, 2012, l).numberAt(0, n);

        using C = ChapterQuery::Compare;
        using Meets = std::function<bool(const ChapterValues&)>;
        QList<QPair<QList<ChapterQuery::Condition>, Meets>> cases{
            {{{first, number, C::Equal, 0}}, [&](const ChapterValues& v) { return v.numberAt(0, n) == 0; }},
            {{{first, number, C::NotEqual, {}}}, [&](const ChapterValues& v) { return v.numberAt(0, n) != 0; }},
            {{{final, number, C::Greater, 1000}}, [&](const ChapterValues& v) { return v.numberAt(last, n) > 1000; }},
            {{{final, number, C::Less, 1}}, [&](const ChapterValues& v) { return v.numberAt(last, n) < 1; }},
            {{{first, number, C::LessOrEqual, middle}, {final, number, C::GreaterOrEqual, 1}},
             [&](const ChapterValues& v) { return v.numberAt(0, n) <= middle && v.numberAt(last, n) >= 1; }},
        };
        if (!text.isEmpty()) {
            const int t = l.valueColumn(text);
            cases << qMakePair(QList<ChapterQuery::Condition>{{first, text, C::Equal, {}}},
                               Meets([&](const ChapterValues& v) { return v.textAt(0, t).isEmpty(); }));
            cases << qMakePair(QList<ChapterQuery::Condition>{{first, text, C::Equal, someText}},
                               Meets([&](const ChapterValues& v) { return v.textAt(0, t) == someText; }));
        }
        for (const auto& [name, selection] : selections()) {
            for (const auto& [conditions, meets] : cases) {
                QList<qint64> expected;
                for (qint64 idid : selected(selection)) {
                    if (meets(ChapterStore::load(*m_reg->db, idid, 2012, l)))
                        expected << idid;
                }
                std::sort(expected.begin(), expected.end());
                QVERIFY2(ChapterQuery::positions(*m_reg->db, l, 2012, selection, conditions) == expected,
                         qPrintable(QString("%1, %2 %3")
                                        .arg(name, conditions.constFirst().rowCode, conditions.constFirst().column)));
            }
        }
    }

    void aConditionOnACellNotKeptIsRefused() {
        const ChapterLayout& l = ChapterFixture::layout("2a");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 ChapterQuery::positions(*m_reg->db, l, 2012, {}, {{"19", "TOT", {}, 0}}));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 ChapterQuery::positions(*m_reg->db, l, 2012, {}, {{"01", "TOT; DROP", {}, 0}}));
    }

    void copyOfAYear_data() { addChapters(); }
    // Each selection is copied in a transaction of the test's own and undone with it, so the next
    // starts from the same years.
    void copyOfAYear() {
        QFETCH(QString, chapter);
        const ChapterLayout& l = ChapterFixture::layout(chapter);
        m_reg->fillAll(l, {2011, 2012});
        // One position lacks its target row, one its source row.
        const qint64 noTarget = m_reg->places.at(0).idid;
        const qint64 noSource = m_reg->places.at(5).idid;
        if (l.yearly) {
            m_reg->db->exec(QString("DELETE FROM \"%1\" WHERE IDID = ? AND ANUL = 2012").arg(l.table), {noTarget});
            m_reg->db->exec(QString("DELETE FROM \"%1\" WHERE IDID = ? AND ANUL = 2011").arg(l.table), {noSource});
        }
        QMap<qint64, ChapterValues> before;
        QMap<qint64, ChapterValues> source;
        for (const ChapterFixture::Place& p : m_reg->places) {
            before.insert(p.idid, ChapterStore::load(*m_reg->db, p.idid, 2012, l));
            source.insert(p.idid, ChapterStore::load(*m_reg->db, p.idid, 2011, l));
        }

        for (const auto& [name, selection] : selections()) {
            Database::Transaction tx(*m_reg->db);
            ChapterQuery::copyYear(*m_reg->db, l, 2011, 2012, selection);
            const QList<qint64> chosen = selected(selection);
            for (const ChapterFixture::Place& p : m_reg->places) {
                const ChapterValues now = ChapterStore::load(*m_reg->db, p.idid, 2012, l);
                const bool copied = chosen.contains(p.idid) && !(l.yearly && p.idid == noSource);
                if (!copied) {
                    QVERIFY2(now == *before.constFind(p.idid), qPrintable(name));
                    continue;
                }
                QVERIFY2(sameCells(now, *source.constFind(p.idid)), qPrintable(name));
            }
            if (l.yearly && chosen.contains(noTarget))
                QVERIFY(ChapterStore::exists(*m_reg->db, noTarget, 2012, l));
        }
        for (const ChapterFixture::Place& p : m_reg->places)
            QCOMPARE(ChapterStore::load(*m_reg->db, p.idid, 2012, l), *before.constFind(p.idid));

        // Committed by the caller, the copy stays.
        Database::Transaction tx(*m_reg->db);
        QVERIFY(ChapterQuery::copyYear(*m_reg->db, l, 2011, 2012, {}) > 0);
        tx.commit();
        for (const ChapterFixture::Place& p : m_reg->places) {
            if (!l.yearly || p.idid != noSource)
                QVERIFY(sameCells(ChapterStore::load(*m_reg->db, p.idid, 2012, l), *source.constFind(p.idid)));
        }
    }
};

VELMORA_TEST(ChapterQueryTest)
#include "ChapterQueryTest.moc"
