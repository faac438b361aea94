#include "editor/ChapterSave.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLoad.h"
#include "editor/GridCells.h"
#include "register/Navigation.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

// A chapter grid typed into, saved and read back: what the clerk sees after the save is what
// the table holds, with one log line per save.
class ChapterSaveTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;
    std::unique_ptr<RegisterFixture> m_reg;
    qint64 m_idid = 0;
    QString m_prefix;

    Database& db() { return *m_reg->db; }

    // Types a value as the clerk does (cell rules, normalisation); fails the test when refused.
    static void type(ChapterGridModel& grid, int row, int column, const QString& text) {
        QVERIFY2(grid.setData(grid.index(row, column), text),
                 qPrintable(QString("cell %1,%2 refused %3").arg(row).arg(column).arg(text)));
    }
    static QStringList stored(const ChapterGridModel& m) {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            for (const GridCells::StoredCell& cell : GridCells::storedCells(m.layout(), r, Year))
                out << QString("%1=%2").arg(cell.field, GridCells::readStored(m, r, cell).toString());
        return out;
    }
    QStringList logLines() {
        QStringList lines;
        Cursor c = db().query("SELECT ACTIUNE FROM LOG ORDER BY IDLOG");
        while (c.next())
            lines << c.text("ACTIUNE");
        return lines;
    }
    qint64 value(const QString& sql) { return db().scalar(sql, {m_idid, Year}).toLongLong(); }

private slots:
    void init() {
        m_reg = std::make_unique<RegisterFixture>();
        const qint64 vol = m_reg->volume("VALEA MARE", 1, 3);
        m_reg->position(vol, 1);
        m_idid = m_reg->position(vol, 7);
        db().exec("UPDATE IDENTIFICARE SET NUME1 = 'POPESCU I. Ion' WHERE IDID = ?", {m_idid});
        m_prefix = ChapterSave::logPrefix(*Navigation::position(db(), m_idid));
        db().exec("DELETE FROM LOG");
    }
    void cleanup() { m_reg.reset(); }

    void logPrefixNamesThePosition() {
        QCOMPARE(m_prefix.left(40), QString("Modificare la loc.VALEA MARE TIP 1 Vol.3"));
        QVERIFY(m_prefix.contains(" Poz.7 : "));
    }

    // Each chapter: values typed through the grid, the save, and a fresh grid loaded from the
    // table shows exactly the grid the save computed and wrote.
    void roundTrip_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QStringList>("typed"); // "row,column=text"
        QTest::newRow("2a split") << 4 << QStringList{"0,4=2", "0,5=50", "2,4=1", "6,6=3", "0,8=1"};
        QTest::newRow("2c forests") << 6 << QStringList{"0,0=POPA ION", "0,2=12", "0,3=4A", "0,4=3", "1,6=1"};
        QTest::newRow("3 use") << 7 << QStringList{"3,2=2", "9,2=1", "15,3=20"};
        QTest::newRow("4a chain") << 8 << QStringList{"1,2=1", "1,3=20", "11,2=2", "25,3=15", "164,2=1"};
        QTest::newRow("4b square metres") << 9 << QStringList{"1,2=120.50", "2,2=30.00"};
        // The second value takes the gardens past 1500 square metres: it is lowered to the limit.
        QTest::newRow("4c cap") << 10 << QStringList{"1,2=1000.00", "3,2=800.25"};
        QTest::newRow("5a trees") << 11 << QStringList{"2,2=4", "3,3=2"};
        QTest::newRow("5b orchards") << 12 << QStringList{"2,2=1", "2,4=300"};
        QTest::newRow("6 irrigated") << 15 << QStringList{"1,2=1", "1,3=5"};
        QTest::newRow("7 animals") << 16 << QStringList{"2,2=2", "2,3=1", "41,2=25"};
        QTest::newRow("8 stock") << 17 << QStringList{"0,2=2", "1,2=1", "0,3=3"};
        QTest::newRow("9 machines") << 18 << QStringList{"0,2=1", "60,2=2"};
        QTest::newRow("10a fertilisers") << 19 << QStringList{"0,2=1.50", "0,3=250.125"};
        QTest::newRow("10b chemicals") << 20 << QStringList{"2,4=1.25", "2,5=100.500", "3,6=2.00", "3,9=7.000"};
        QTest::newRow("11 buildings") << 21 << QStringList{"0,3=85.50", "1,3=2", "2,3=1990", "0,4=CASA"};
    }
    void roundTrip() {
        QFETCH(int, chapter);
        QFETCH(QStringList, typed);
        const ChapterLayout& l = *ChapterLayout::forChapter(chapter);
        ChapterGridModel grid(l);
        grid.setCalendarYear(2026);
        ChapterLoad::LoadChapter(db(), grid, m_idid, Year);
        int row = 0;
        int column = 0;
        for (const QString& t : typed) {
            const QStringList rc = t.section('=', 0, 0).split(',');
            row = rc.at(0).toInt();
            column = rc.at(1).toInt();
            type(grid, row, column, t.section('=', 1));
            if (QTest::currentTestFailed())
                return;
            ChapterSave::SalvareGrila(db(), grid, m_idid, Year, row, column, m_prefix);
        }
        ChapterGridModel fresh(l);
        QVERIFY(ChapterLoad::LoadChapter(db(), fresh, m_idid, Year).found);
        // Every value as the table keeps it, and every cell's text but those typed: the cell
        // rules may leave a typed "120.50" as "120.5", which the load shows "120.50".
        QCOMPARE(stored(fresh), stored(grid));
        QSet<QString> typedCells;
        for (const QString& t : typed)
            typedCells << t.section('=', 0, 0);
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                if (!typedCells.contains(QString("%1,%2").arg(r).arg(c)))
                    QCOMPARE(fresh.cell(r, c), grid.cell(r, c));
        if (chapter == 10) // the garden limit held, in the grid as in the table
            QCOMPARE(value("SELECT S1 FROM CAP4C WHERE IDID = ? AND ANUL = ?"), 150000);
        QCOMPARE(logLines().size(), typed.size());
        QCOMPARE(logLines().last(), m_prefix + ChapterSave::logText(l, row));
    }

    void chapter3RowFourWritesSquareMetresAndLogsItsIndex() {
        ChapterGridModel grid(*ChapterLayout::forChapter(7));
        ChapterLoad::LoadChapter(db(), grid, m_idid, Year);
        type(grid, 3, 2, "2");
        const ChapterSave::Result r = ChapterSave::SalvareGrila(db(), grid, m_idid, Year, 3, 2, m_prefix);
        QVERIFY(r.saved);
        QCOMPARE(value("SELECT S4 FROM CAP3 WHERE IDID = ? AND ANUL = ?"), 20000);
        QCOMPARE(logLines(), QStringList{m_prefix + " CAP.3, randul 3"});
        // Other years and positions keep their rows.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM CAP3 WHERE S4 <> 0").toInt(), 1);
    }

    void logTextsPerChapter_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("text");
        QTest::newRow("2a") << 4 << " CAP.2A, randul 5";
        QTest::newRow("2c") << 6 << " CAP.2c), randul 5";
        QTest::newRow("4b") << 9 << " CAP.4b, randul 5";
        QTest::newRow("5d") << 14 << " CAP.5d, randul 5";
        QTest::newRow("10a") << 19 << " CAP.10 a), randul 5";
        QTest::newRow("10b") << 20 << " CAP.10 b), randul 5";
        QTest::newRow("11") << 21 << " CAP.11, randul 5";
    }
    void logTextsPerChapter() {
        QFETCH(int, chapter);
        QFETCH(QString, text);
        QCOMPARE(ChapterSave::logText(*ChapterLayout::forChapter(chapter), 5), text);
    }

    void typingAForestCodeSavesNothing() {
        ChapterGridModel grid(*ChapterLayout::forChapter(6));
        ChapterLoad::LoadChapter(db(), grid, m_idid, Year);
        grid.setCell(0, 4, "3"); // as if typed earlier but not saved
        const ChapterSave::Result r = ChapterSave::SalvareGrila(db(), grid, m_idid, Year, 0, 1, m_prefix);
        QVERIFY(!r.saved);
        QVERIFY(logLines().isEmpty());
        QCOMPARE(db().scalar("SELECT SUM(TOTAL) FROM CAP2C WHERE IDID = ?", {m_idid}).toLongLong(), 0);
    }

    void chapter2cWritesEveryRowAndTheYearsColumn() {
        ChapterGridModel grid(*ChapterLayout::forChapter(6));
        ChapterLoad::LoadChapter(db(), grid, m_idid, Year);
        type(grid, 19, 6, "2");
        ChapterSave::SalvareGrila(db(), grid, m_idid, Year, 19, 6, m_prefix);
        // 2012 is the third year of the period.
        QCOMPARE(db().scalar("SELECT S3 FROM CAP2C WHERE IDID = ? AND RAND = 20", {m_idid}).toLongLong(), 20000);
        QCOMPARE(logLines(), QStringList{m_prefix + " CAP.2c), randul 19"});
    }

    void saving2aRewritesChapter3RowsOneAndSeventeen() {
        db().exec("UPDATE CAP3 SET S1 = 5, S2 = 100, S9 = 30, S17 = 1 WHERE IDID = ? AND ANUL = ?", {m_idid, Year});
        ChapterGridModel grid(*ChapterLayout::forChapter(4));
        ChapterLoad::LoadChapter(db(), grid, m_idid, Year);
        type(grid, 0, 4, "3");
        ChapterSave::SalvareGrila(db(), grid, m_idid, Year, 0, 4, m_prefix);
        const qint64 total = AreaCellsToM2(grid, 4, 9); // TOTAL AGRICOL situated in the locality
        QCOMPARE(value("SELECT S1 FROM CAP3 WHERE IDID = ? AND ANUL = ?"), total);
        QCOMPARE(value("SELECT S17 FROM CAP3 WHERE IDID = ? AND ANUL = ?"), total + 100 - 30);
        QCOMPARE(value("SELECT LOC1 FROM CAP2A WHERE IDID = ? AND ANUL = ?"), 30000);
    }

    // The row a position should have had since its creation is made, not silently skipped.
    void aMissingChapterRowIsCreatedAndWritten() {
        db().exec("DELETE FROM CAP9 WHERE IDID = ? AND ANUL = ?", {m_idid, Year});
        db().exec("DELETE FROM CAP2C WHERE IDID = ? AND RAND > 10", {m_idid});
        ChapterGridModel grid(*ChapterLayout::forChapter(18));
        QVERIFY(!ChapterLoad::LoadChapter(db(), grid, m_idid, Year).found);
        type(grid, 4, 2, "3");
        QVERIFY(ChapterSave::SalvareGrila(db(), grid, m_idid, Year, 4, 2, m_prefix).created);
        QCOMPARE(value("SELECT N5 FROM CAP9 WHERE IDID = ? AND ANUL = ?"), 3);
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM CAP9 WHERE IDID = ?", {m_idid}).toInt(), 5);

        ChapterGridModel forests(*ChapterLayout::forChapter(6));
        ChapterLoad::LoadChapter(db(), forests, m_idid, Year);
        type(forests, 14, 4, "1");
        QVERIFY(ChapterSave::SalvareGrila(db(), forests, m_idid, Year, 14, 4, m_prefix).created);
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM CAP2C WHERE IDID = ?", {m_idid}).toInt(), 20);
        QCOMPARE(db().scalar("SELECT TOTAL FROM CAP2C WHERE IDID = ? AND RAND = 15", {m_idid}).toLongLong(), 10000);

        // Land typed for a position that has neither its land row nor the chapter that follows it.
        db().exec("DELETE FROM CAP2A WHERE IDID = ? AND ANUL = ?", {m_idid, Year});
        db().exec("DELETE FROM CAP3 WHERE IDID = ? AND ANUL = ?", {m_idid, Year});
        ChapterGridModel land(*ChapterLayout::forChapter(4));
        QVERIFY(!ChapterLoad::LoadChapter(db(), land, m_idid, Year).found);
        type(land, 0, 4, "2");
        QVERIFY(ChapterSave::SalvareGrila(db(), land, m_idid, Year, 0, 4, m_prefix).created);
        QCOMPARE(value("SELECT LOC1 FROM CAP2A WHERE IDID = ? AND ANUL = ?"), 20000);
        QCOMPARE(value("SELECT S1 FROM CAP3 WHERE IDID = ? AND ANUL = ?"), 20000);
    }

    void readOnlyModeSavesNothing() {
        ChapterGridModel grid(*ChapterLayout::forChapter(18));
        ChapterLoad::LoadChapter(db(), grid, m_idid, Year);
        grid.setCell(0, 2, "4");
        AppState::current().ReadOnlyMode = true;
        const bool saved = ChapterSave::SalvareGrila(db(), grid, m_idid, Year, 0, 2, m_prefix).saved;
        AppState::current().ReadOnlyMode = false;
        QVERIFY(!saved);
        QCOMPARE(value("SELECT N1 FROM CAP9 WHERE IDID = ? AND ANUL = ?"), 0);
        QVERIFY(logLines().isEmpty());
    }

    // A value the table cannot hold fails the whole save: no row change, no log line.
    void aFailedSaveLeavesTheChapterAndTheLogAsTheyWere() {
        ChapterGridModel grid(*ChapterLayout::forChapter(18));
        ChapterLoad::LoadChapter(db(), grid, m_idid, Year);
        grid.setCell(0, 2, "4");
        grid.setCell(1, 2, "99999999999999");
        QVERIFY_THROWS_EXCEPTION(std::exception, ChapterSave::SalvareGrila(db(), grid, m_idid, Year, 1, 2, m_prefix));
        QCOMPARE(value("SELECT N1 FROM CAP9 WHERE IDID = ? AND ANUL = ?"), 0);
        QVERIFY(logLines().isEmpty());
        const UserMessage m = ChapterSave::failureMessage(std::runtime_error("x"));
        QCOMPARE(m.title, QString("Memorare modificari"));
        QVERIFY(m.text.startsWith("Eroare la memorarea datelor!\rNu s-a memorat modificarea."));
    }

    void notesBecomeRowsOf120_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("widths");
        // 250 characters in three lines and two separators between them: 252 characters.
        QTest::newRow("250 in three lines")
            << QStringList{QString(100, 'a'), QString(100, 'b'), QString(50, 'c')} << QList<int>{120, 120, 12};
        QTest::newRow("empty memo") << QStringList{} << QList<int>{};
        QTest::newRow("empty lines only") << QStringList{"", ""} << QList<int>{};
        QTest::newRow("one short line") << QStringList{"Vandut 0.5 ha"} << QList<int>{13};
        QTest::newRow("exactly 120") << QStringList{QString(120, 'x')} << QList<int>{120};
        QTest::newRow("121 with its separator") << QStringList{QString(120, 'x'), "y"} << QList<int>{120, 2};
    }
    void notesBecomeRowsOf120() {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, widths);
        db().insert("CAP13", {{"IDID", m_idid}, {"RAND", 1}, {"OBS", "vechi"}});
        db().insert("CAP13", {{"IDID", m_idid}, {"RAND", 2}, {"OBS", "vechi"}});
        ChapterSave::SaveNotes(db(), 23, m_idid, lines, m_prefix);
        QList<int> stored;
        Cursor c = db().query("SELECT RAND, OBS FROM CAP13 WHERE IDID = ? ORDER BY RAND", {m_idid});
        while (c.next()) {
            QCOMPARE(c.integer("RAND"), stored.size() + 1);
            stored << int(c.text("OBS").size());
        }
        QCOMPARE(stored, widths);
        QCOMPARE(logLines(), QStringList{m_prefix + " CAP.13."});
        // Read back, the lines are those typed (trailing empty lines aside).
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        QCOMPARE(ChapterLoad::LoadNotes(db(), 23, m_idid, '~'), lines);
    }

    void aDoubleQuoteInANoteBecomesAnApostrophe() {
        QCOMPARE(ChapterSave::notesRows({"Act \"vanzare\"  nr. 3", "", "x"}, '~'),
                 QStringList{"Act 'vanzare'  nr. 3~~x"});
    }

    // A save killed at any moment leaves the chapter row either as before or as after, and its
    // log line exactly when the row is the new one.
    void aKilledSaveIsAllOrNothing() {
        SKIP_ON_SERVER("a killed process and the database file it was writing");
        const QString exe = TestDirs::siblingProgram("chaptersaver");
        QVERIFY2(QFile::exists(exe), "chaptersaver not built");
        const QString dir = AppState::current().DataDir;
        m_reg->db.reset(); // the child writes; this process only reads between the rounds
        QRandomGenerator random(20261213);
        qint64 last = 0;
        for (int round = 0; round < 8; ++round) {
            QProcess child;
            child.start(exe, {dir, QString::number(m_idid), QString::number(last + 1)});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(10000)); // "ready": the saves run from now on
            QTest::qWait(5 + int(random.bounded(120)));
            child.kill();
            QVERIFY(child.waitForFinished());

            Database check(dir);
            const qint64 n =
                check.scalar("SELECT N1 FROM CAP9 WHERE IDID = ? AND ANUL = ?", {m_idid, Year}).toLongLong();
            const qint64 n2 =
                check.scalar("SELECT N2 FROM CAP9 WHERE IDID = ? AND ANUL = ?", {m_idid, Year}).toLongLong();
            QCOMPARE(n2, n); // the row is whole: both cells of one save
            QVERIFY2(n >= last, "a committed save was lost");
            // Save k wrote N1 = N2 = k with the log line "Salvare <k> ...": lines 1 .. n, no more.
            QCOMPARE(check.scalar("SELECT COUNT(*) FROM LOG").toLongLong(), n);
            if (n > 0)
                QVERIFY(check.scalar("SELECT ACTIUNE FROM LOG ORDER BY IDLOG DESC")
                            .toString()
                            .startsWith(QString("Salvare %1 ").arg(n)));
            last = n;
        }
        QVERIFY2(last > 0, "no save finished before the kills");
        m_reg->db = std::make_unique<Database>(dir);
    }
};

VELMORA_TEST(ChapterSaveTest)
#include "ChapterSaveTest.moc"
