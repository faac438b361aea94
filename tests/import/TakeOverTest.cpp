#include "import/TakeOver.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "import/ConvertHousehold.h"
#include "tests/FailureOf.h"
#include "tests/TestRegistry.h"
#include "tests/import/OldEditionFolder.h"
#include "tests/register/RegisterFixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

// What the windows would answer: every question "&Da", the order given, the volume dialogs in
// turn (then the last answer again).
struct Script {
    int order = 0;
    QList<VolumeAnswer> volumes = {{false, 25, true}};
    QList<VolumeQuestion> asked;
    QList<UserMessage> questions;
    std::function<void(qint64)> converted;
    std::function<void(qint64)> committed;

    TakeOverHooks hooks() {
        TakeOverHooks h;
        h.ask = [this](const UserMessage& q) {
            questions << q;
            return true;
        };
        h.chooseOrder = [this]() -> std::optional<int> { return order; };
        h.defineVolume = [this](const VolumeQuestion& q) {
            asked << q;
            return volumes.size() > 1 ? volumes.takeFirst() : volumes.first();
        };
        h.converted = [this](qint64 taken) {
            if (converted)
                converted(taken);
        };
        h.committed = [this](qint64 taken) {
            if (committed)
                committed(taken);
        };
        return h;
    }
};

// A stop of the program in the middle of a household: nothing after it runs.
struct Cut : std::runtime_error {
    Cut() : std::runtime_error("cut") {}
};

} // namespace

class TakeOverTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> reg;
    std::unique_ptr<QTemporaryDir> oldDir;
    QString oldFolder() const { return oldDir->path() + "/Velmora9/Data"; }

    // `count` households of one locality and type, codes 1.., in volume 1 by position.
    void households(OldEditionFolder& old, int count, const QString& localit = "SAT", int tipra = 1) {
        for (int k = 1; k <= count; ++k)
            old.household(k, localit, tipra, 1, k);
    }

    QList<QList<qint64>> volumes() {
        QList<QList<qint64>> list;
        Cursor c = reg->db->query("SELECT V.VOLUM, V.NRFILE, COUNT(I.IDID) AS N FROM VOLUME V LEFT JOIN IDENTIFICARE I "
                                  "ON I.IDVOL = V.IDVOL GROUP BY V.IDVOL, V.VOLUM, V.NRFILE ORDER BY V.IDVOL");
        while (c.next())
            list << QList<qint64>{c.integer("VOLUM"), c.integer("NRFILE"), c.integer("N")};
        return list;
    }

    // The old household codes (kept in ROL) of the positions, in volume and position order.
    QStringList takenCodes() {
        QStringList codes;
        Cursor c = reg->db->query("SELECT I.ROL FROM IDENTIFICARE I JOIN VOLUME V ON V.IDVOL = I.IDVOL "
                                  "ORDER BY V.LOCALIT, V.TIPRA, V.VOLUM, I.POZ");
        while (c.next())
            codes << c.text("ROL");
        return codes;
    }

    static QStringList numbers(int from, int to) {
        QStringList list;
        for (int k = from; k <= to; ++k)
            list << QString::number(k);
        return list;
    }

    CommandOutcome offer(Script& script, bool resume = false) {
        return TakeOver::OfferTakeOver(*reg->db, oldFolder(), resume, 2010, script.hooks());
    }

private slots:
    void init() {
        reg = std::make_unique<RegisterFixture>();
        oldDir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        reg.reset();
        oldDir.reset();
    }

    void volumesHoldTheNumberOfPositionsAsked() {
        OldEditionFolder old;
        households(old, 60);
        old.write(oldFolder());
        Script script;
        VERIFY_DONE(offer(script));
        QCOMPARE(volumes(), (QList<QList<qint64>>{{1, 25, 25}, {2, 25, 25}, {3, 25, 10}}));
        QCOMPARE(takenCodes(), numbers(1, 60));
        QCOMPARE(script.asked.size(), 1); // "Nu ma mai intreba !" was checked at the first
        QCOMPARE(SettingsKeys::ImportPozPreluate.read(), QString());
        QVERIFY(reg->logLines().contains("S-au importat date din 2009. Pozitii importate: 60/60."));
    }

    void householdsComeInTheOrderChosen_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("locality, type, volume, position") << 0 << QStringList{"4", "3", "1", "2", "5"};
        QTest::newRow("locality, type, street, number") << 1 << QStringList{"4", "2", "1", "3", "5"};
    }
    void householdsComeInTheOrderChosen() {
        QFETCH(int, order);
        QFETCH(QStringList, codes);
        OldEditionFolder old;
        // numbers compare as numbers ("9" before "10"); another locality comes after
        old.household(1, "ALBA", 1, 2, 1, {{"STRADA", "Lunga"}, {"NR", "10"}});
        old.household(2, "ALBA", 1, 2, 2, {{"STRADA", "Lunga"}, {"NR", "9A"}});
        old.household(3, "ALBA", 1, 1, 9, {{"STRADA", "Mare"}, {"NR", "1"}});
        old.household(4, "ALBA", 1, 1, 3, {{"STRADA", "Lunca"}, {"NR", "7"}});
        old.household(5, "BRAN", 1, 1, 1, {{"STRADA", "Alba"}, {"NR", "1"}});
        old.write(oldFolder());
        Script script;
        script.order = order;
        script.volumes = {{false, 25, false}};
        VERIFY_DONE(offer(script));
        QCOMPARE(takenCodes(), codes);
        QCOMPARE(script.asked.size(), 2); // a volume dialog per locality (asked again after a change)
    }

    // Stopped at the second volume dialog, the take-over keeps its place; the next opening of the
    // record window offers to go on, and going on starts at the volume that was not made.
    void aStopAtAVolumeResumesAtTheNextHousehold() {
        OldEditionFolder old;
        households(old, 60);
        old.write(oldFolder());
        Script first;
        first.volumes = {{false, 25, false}, {true, 0, false}};
        VERIFY_DONE(offer(first));
        QCOMPARE(SettingsKeys::ImportPozPreluate.read(), QString("25"));
        QCOMPARE(SettingsKeys::ImportVol.read(), QString("1"));
        QCOMPARE(volumes(), (QList<QList<qint64>>{{1, 25, 25}}));

        SettingsKeys::Velmora9Cale.write(oldDir->path() + "/Velmora9");
        Script again;
        again.volumes = {{false, 30, true}};
        VERIFY_DONE(TakeOver::AtRecordWindowOpening(*reg->db, 2010, again.hooks()));
        QCOMPARE(again.questions.first().text,
                 QString("Aveti inceput un import de date din Velmora9 oprit la pozitia 25.\rContinuati acum "
                         "preluarea datelor?"));
        QCOMPARE(again.asked.first().volum, 2);
        QCOMPARE(volumes(), (QList<QList<qint64>>{{1, 25, 25}, {2, 30, 30}, {3, 30, 5}}));
        QCOMPARE(takenCodes(), numbers(1, 60));
        QCOMPARE(SettingsKeys::ImportPozPreluate.read(), QString());
    }

    // The program stops in the middle of a household (before or after its rows are committed,
    // before its counters are written): the household is in whole or not at all, and the resume
    // takes each household exactly once, filling the volume that was being filled.
    void aCutOffHouseholdIsTakenOnce_data() {
        QTest::addColumn<bool>("afterCommit");
        QTest::addColumn<int>("positionsAfterCut");
        QTest::newRow("rows written, not committed") << false << 30;
        QTest::newRow("committed, counters not written") << true << 31;
    }
    void aCutOffHouseholdIsTakenOnce() {
        QFETCH(bool, afterCommit);
        QFETCH(int, positionsAfterCut);
        OldEditionFolder old;
        households(old, 60);
        for (int k = 1; k <= 60; ++k)
            old.add("Tarlale", {{"CODID", k}, {"CODT", 1000 + k}, {"TARLA", "T"}, {"SUPRAF", 100}});
        old.write(oldFolder());
        Script script;
        auto cut = [](qint64 taken) {
            if (taken == 30)
                throw Cut();
        };
        (afterCommit ? script.committed : script.converted) = cut;
        QVERIFY_THROWS_EXCEPTION(Cut, offer(script));
        QCOMPARE(reg->db->scalar("SELECT COUNT(*) FROM IDENTIFICARE").toInt(), positionsAfterCut);
        QCOMPARE(reg->db->scalar("SELECT COUNT(*) FROM CAP2B").toInt(), positionsAfterCut * 5);

        QCOMPARE(TakeOver::StoppedAt(*reg->db), positionsAfterCut);
        Script resume;
        VERIFY_DONE(offer(resume, true));
        QCOMPARE(volumes(), (QList<QList<qint64>>{{1, 25, 25}, {2, 25, 25}, {3, 25, 10}}));
        QCOMPARE(takenCodes(), numbers(1, 60));
        QCOMPARE(reg->db->scalar("SELECT COUNT(*) FROM CAP2B").toInt(), 300);
        // the volume being filled is filled to its number; only the next one is asked for
        QCOMPARE(resume.asked.size(), 1);
        QCOMPARE(resume.asked.first().volum, 3);
    }

    void refusals_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<bool>("registerInUse");
        QTest::addColumn<QString>("message");
        QTest::newRow("last year 2006") << 2006 << "" << false << "Baza de date nu contine nimic concret!";
        QTest::newRow("a table missing") << 2009 << "Cap8" << false << "nu sunt datele Velmora9";
        QTest::newRow("a register in use") << 2009 << "" << true << "Registrul are deja volume sau pozitii.";
    }
    void refusals() {
        QFETCH(int, year);
        QFETCH(QString, leftOut);
        QFETCH(bool, registerInUse);
        QFETCH(QString, message);
        OldEditionFolder old;
        old.year = year;
        households(old, 3);
        old.write(oldFolder(), {leftOut});
        if (registerInUse)
            reg->position(reg->volume("SAT", 1, 1), 1);
        const QMap<QString, int> before = reg->rowCounts();
        Script script;
        const CommandOutcome outcome = offer(script);
        QVERIFY(!outcome.done);
        QVERIFY2(outcome.message.text.contains(message), qPrintable(outcome.message.text));
        QCOMPARE(reg->rowCounts(), before);
    }

    void aHouseholdIsConverted() {
        OldEditionFolder old;
        old.household(7, "Ştefăneşti", 1, 1, 1,
                      {{"STRADA", "Ţării \"Noi\"; bl. Â"}, {"NR", "12"}, {"ROL", "R-7"}, {"SIRUTA", "1234"}});
        old.add("Cap1", {{"CODID", 7},
                         {"COD", 3},
                         {"NUMEP", "POPA ion-ştefan"},
                         {"CNP", "5010101123456"},
                         {"CODSEX", "1"},
                         {"MENTIUNI", "fiu; \"mic\""}});
        old.add("Cap1", {{"CODID", 7},
                         {"COD", 1},
                         {"NUMEP", "ţurcanu  v. ăndrei"},
                         {"CNP", "1600101123456"},
                         {"CODSEX", "1"},
                         {"DATAN", QDate(1960, 1, 1)},
                         {"MENTIUNI", "Decedat 2009"}});
        old.add("Cap2", {{"CODID", 7}, {"RAND", 9}, {"AHA", 1}, {"AARI", 2.5}, {"BHA", 1}, {"IHA", 0}, {"IARI", 50}});
        old.add("Cap2", {{"CODID", 7}, {"RAND", 6}, {"AHA", 2}});
        old.add("Tarlale", {{"CODID", 7},
                            {"CODT", 20},
                            {"TARLA", "La \"Vii\""},
                            {"CATEG", "LIVEZI"},
                            {"INTRA", "INTRAVILAN"},
                            {"SUPRAF", 500},
                            {"DATAELIB", QDate(2001, 2, 3)}});
        old.add("Tarlale", {{"CODID", 7}, {"CODT", 10}, {"TARLA", "Şes"}, {"CATEG", "ARABIL"}, {"SUPRAF", 800}});
        old.add("OmTarla", {{"CODT", 20}, {"TITULAR", "ionescu maria"}});
        old.add("PozeTarla", {{"CODT", 20}, {"FISIER", "poza.jpg"}});
        old.add("Cap10", {{"CODID", 7}, {"RAND", 1}, {"DETALII", 1.5}, {"OBS", "casă"}});
        old.add("Cap10", {{"CODID", 7}, {"RAND", 2}, {"DETALII", 3}, {"OBS", "2"}});
        old.add("Cap11", {{"CODID", 7}, {"MENTIUNI", QString(250, 'x')}});
        old.write(oldFolder());
        Script script;
        VERIFY_DONE(offer(script));
        const qint64 id = reg->db->scalar("SELECT IDID FROM IDENTIFICARE").toLongLong();
        Database& db = *reg->db;
        const auto value = [&](const QString& sql) { return db.scalar(sql, {id}).toString(); };
        QCOMPARE(value("SELECT V.LOCALIT FROM VOLUME V JOIN IDENTIFICARE I ON I.IDVOL = V.IDVOL WHERE I.IDID = ?"),
                 QString("Ştefăneşti"));
        QCOMPARE(value("SELECT STRADA1 || '|' || NR1 || '|' || ROL || '|' || NUME1 || '|' || CNP1 FROM IDENTIFICARE "
                       "WHERE IDID = ?"),
                 QString("Ţării \"Noi\"; bl. Â|12|R-7|ŢURCANU V. Ăndrei|1600101123456"));
        QCOMPARE(value("SELECT RAND || ':' || NUME || '/' || INIT || '/' || PRENUME || '/' || DECEDAT || '/' || DENUM "
                       "|| '/' || MENTIUNI FROM CAP1 WHERE IDID = ? AND ANUL = 2010 ORDER BY RAND"),
                 QString("1:ŢURCANU/V/Ăndrei/DA/cap de gospodarie/Decedat 2009"));
        QCOMPARE(db.scalar("SELECT DATAN FROM CAP1 WHERE IDID = ? AND ANUL = 2010 AND RAND = 1", {id}).toDate(),
                 QDate(1960, 1, 1));
        QCOMPARE(value("SELECT NUME || '/' || PRENUME || '/' || COD || '/' || DENUM || '/' || MENTIUNI FROM CAP1 "
                       "WHERE IDID = ? AND RAND = 2"),
                 QString("POPA/Ion-Ştefan/3/fiu/fiica/fiu; \"mic\""));
        // land: old row 9 to 11 and also to 12, its sub-row, so 17 counts it once; old row 6 to 7; a
        // row's total is its LOC + ALTE whatever the old total said (row 7 has neither)
        QCOMPARE(value("SELECT TOT11 || ',' || TOT12 || ',' || TOT17 || ',' || LOC11 || ',' || INTRA11 || ',' || "
                       "EXTRA11 || ',' || TOT7 FROM CAP2A WHERE IDID = ? AND ANUL = 2010"),
                 QString("10000,10000,10000,10000,5000,5000,0"));
        // parcels in code order, one row a year, holders and picture with theirs
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP2B WHERE IDID = ? AND RAND = 2", {id}).toInt(), 5);
        QCOMPARE(value("SELECT TARLA || '|' || CATEG || '|' || SUPIN || '|' || SUPEX || '|' || FISIER || '|' || "
                       "IDCINEL || '|' || BLOCF FROM CAP2B WHERE IDID = ? AND ANUL = 2014 AND RAND = 2"),
                 QString("La \"Vii\"|5|500|0|poza.jpg|-1|0"));
        QCOMPARE(db.scalar("SELECT DATAELIB FROM CAP2B WHERE IDID = ? AND ANUL = 2014 AND RAND = 2", {id}).toDate(),
                 QDate(2001, 2, 3));
        QCOMPARE(value("SELECT TARLA || '|' || CATEG || '|' || SUPIN || '|' || SUPEX FROM CAP2B WHERE IDID = ? AND "
                       "ANUL = 2012 AND RAND = 1"),
                 QString("Şes|1|0|800"));
        QCOMPARE(value("SELECT COUNT(*) || '|' || MIN(TITULAR) FROM CAP2BTITULARI WHERE IDID = ? AND RAND = 2"),
                 QString("5|IONESCU Maria"));
        // buildings: row 1 holds ares, row 2 does not
        QCOMPARE(value("SELECT S1 || '|' || DET1 || '|' || S2 FROM CAP11 WHERE IDID = ? AND ANUL = 2010"),
                 QString("150|casă|3"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP13 WHERE IDID = ?", {id}).toInt(), 3);
    }

    // Every converted chapter is what its rules make of it, with the totals the rules give, not
    // the old tables' own.
    void convertedChaptersHoldUnderTheirRules() {
        OldEditionFolder old;
        old.household(1, "SAT", 1, 1, 1);
        // old rows with areas in hectares, or with counts
        const auto areas = [&](const char* table, const QList<QPair<double, double>>& rows) {
            for (const auto& [row, hectares] : rows)
                old.add(
                    table,
                    {{"CODID", 1}, {"RAND", row}, {"HA", int(hectares)}, {"ARI", (hectares - int(hectares)) * 100}});
        };
        const auto counts = [&](const char* table, const QList<QPair<double, int>>& rows) {
            for (const auto& [row, nr] : rows)
                old.add(table, {{"CODID", 1}, {"RAND", row}, {"NR", nr}});
        };
        // land: arable (1), orchards (6, to 7), woods (9, to 11 and 12) partly in another place,
        // buildings (10, to 14) inside the village
        for (const auto& [row, loc, other, inside] :
             QList<std::tuple<int, int, int, int>>{{1, 300, 0, 0}, {6, 100, 0, 0}, {9, 100, 100, 0}, {10, 50, 0, 50}})
            old.add(
                "Cap2",
                {{"CODID", 1}, {"RAND", row}, {"AARI", loc + other}, {"BARI", loc}, {"CARI", other}, {"IARI", inside}});
        areas("Cap3", {{1, 9}, {5, 1}, {9, 0.5}});
        areas("Cap4", {{1, 1}, {16, 0.25}, {20, 0.5}, {27, 2}, {28, 0.5}, {18, 1}, {17, 0.25}, {29, 0.1}});
        counts("Cap5", {{2, 5}, {3, 3}, {12, 4}, {14, 2}});
        counts("Cap7", {{1, 50},
                        {2, 3},
                        {3, 2},
                        {4, 1},
                        {6, 2},
                        {7, 1},
                        {11, 10},
                        {12, 6},
                        {14.1, 1},
                        {15, 4},
                        {16, 3},
                        {17, 5},
                        {18, 1},
                        {20, 2},
                        {28, 20},
                        {29, 8}});
        counts("Cap9", {{2, 1}, {3, 2}});
        old.write(oldFolder());
        Script script;
        VERIFY_DONE(offer(script));
        Database& db = *reg->db;
        const qint64 id = db.scalar("SELECT IDID FROM IDENTIFICARE").toLongLong();

        const ChapterValues land2a = ChapterStore::load(db, id, 2010, *ChapterLayout::named("2a"));
        std::map<QString, ChapterValues> stored;
        for (const char* name : {"2a", "3", "4a", "5a", "7", "9"}) {
            const ChapterLayout& layout = *ChapterLayout::named(name);
            const ChapterValues values = ChapterStore::load(db, id, 2010, layout);
            const ChapterContext copied = ChapterRules::contextOf(land2a, layout.copiedCells());
            ChapterValues expected = values;
            ChapterRules::apply(expected, {}, copied);
            ChapterRules::retypeRows(expected, copied);
            QVERIFY2(values == expected, name);
            stored.emplace(name, values);
        }

        // row/column = value, by chapter
        const QList<QPair<const char*, QStringList>> totals = {
            // 17 = 11+13+...+16: the woods' sub-row 12 counted once
            {"2a", {"10/TOT=40000", "17/TOT=25000", "18/LOC=55000", "14/INTRA=5000"}},
            // 1 is the land's agricultural area, not the old row 1
            {"3", {"01/S=40000", "02/S=10000", "09/S=5000", "17/S=45000"}},
            // 22 with the potatoes; the old totals of fodder (76) and of the other industrial crops
            // (37) kept, what their one known part leaves in 81 and 39
            {"4a",
             {"01/S=10000", "22/S=7500", "76/S=20000", "81/S=15000", "37/S=10000", "39/S=7500", "82/S=1000",
              "83/S=1000", "150/S=48500", "153/S=48500"}},
            {"5a", {"01/R=10", "01/T=4"}},
            // the old cows are dairy cows (20); 1 and 26 the sums of their rows, not the old totals; the
            // old pigs' total in 39, so 37 counts it with the sows
            {"7",
             {"20/SEMI=3", "19/SEMI=3", "17/SEMI=5", "11/SEMI=6", "01/SEMI=8", "26/SEMI=7", "39/SEMI=5", "37/SEMI=6",
              "62/SEMI=20"}},
            {"9", {"02/N=3"}},
        };
        for (const auto& [chapter, cells] : totals) {
            const ChapterValues& values = stored.at(chapter);
            for (const QString& t : cells) {
                const QStringList cell = t.section('=', 0, 0).split('/');
                QCOMPARE(QString("%1 %2=%3").arg(chapter, cell.join('/')).arg(values.number(cell[0], cell[1])),
                         QString("%1 %2").arg(chapter, t));
            }
        }
    }

    // An old part larger than its whole (lucerne above the fodder total, land inside the village
    // above the village's part) leaves no cell below 0: the whole grows to the part.
    void oldPartsAboveTheirWholeLeaveNoNegativeCell() {
        OldEditionFolder old;
        old.household(1, "SAT", 1, 1, 1);
        old.add("Cap4", {{"CODID", 1}, {"RAND", 27}, {"HA", 1}});
        old.add("Cap4", {{"CODID", 1}, {"RAND", 28}, {"HA", 2}});
        old.add("Cap2", {{"CODID", 1}, {"RAND", 1}, {"AHA", 1}, {"BHA", 1}, {"IHA", 2}});
        old.write(oldFolder());
        Script script;
        VERIFY_DONE(offer(script));
        const auto cells = [&](const QString& sql) { return reg->db->scalar(sql).toString(); };
        QCOMPARE(cells("SELECT S76 || ',' || S80 || ',' || S81 FROM CAP4A WHERE ANUL = 2010"),
                 QString("20000,20000,0"));
        QCOMPARE(cells("SELECT TOT1 || ',' || LOC1 || ',' || INTRA1 || ',' || EXTRA1 FROM CAP2A WHERE ANUL = 2010"),
                 QString("10000,10000,10000,0"));
    }

    // Where an old row goes: a data table of old table, old row, value -> new cells and values.
    void oldRowsGoWhereTheMapsSay_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<double>("row");
        QTest::addColumn<QString>("expected"); // "TABLE:cell=value,cell=value"
        QTest::newRow("animals 14.1 to 31") << "Cap7" << 14.1 << "CAP7:SEMI31=4,SEMI29=0";
        QTest::newRow("animals 14.5 dropped") << "Cap7" << 14.5 << "CAP7:SEMI29=0,SEMI31=0,SEMI14=0";
        QTest::newRow("animals 2 with its sums") << "Cap7" << 2.0 << "CAP7:SEMI2=0,SEMI17=4,SEMI19=4,SEMI20=4,SEMI11=4";
        QTest::newRow("animals 20 to 40, 39 raised to it") << "Cap7" << 20.0 << "CAP7:SEMI40=4,SEMI39=4";
        QTest::newRow("crops 27 also to 28") << "Cap4" << 11.0 << "CAP4A:S27=30000,S28=30000,S150=30000,S153=30000";
        QTest::newRow("crops 33 dropped") << "Cap4" << 33.0 << "CAP4A:S33=0,S150=0";
        QTest::newRow("crops 1 into the arable total") << "Cap4" << 1.0 << "CAP4A:S2=30000,S1=30000,S150=30000";
        QTest::newRow("land use 6 adds to 7") << "Cap3" << 6.0 << "CAP3:S7=30000,S6=0";
        QTest::newRow("fruit trees 2 to 2 and 7") << "Cap5" << 2.0 << "CAP5A:R2=4,R7=4,R1=4";
        QTest::newRow("fruit trees 12 to T22") << "Cap5" << 12.0 << "CAP5A:T22=4,R12=0,T1=4";
        QTest::newRow("machines 3 to 2") << "Cap9" << 3.0 << "CAP9:N2=4,N3=0";
        QTest::newRow("machines 40 to 55") << "Cap9" << 40.0 << "CAP9:N55=4";
        QTest::newRow("machines beyond the table") << "Cap9" << 70.0 << "CAP9:N61=0";
    }
    void oldRowsGoWhereTheMapsSay() {
        QFETCH(QString, table);
        QFETCH(double, row);
        QFETCH(QString, expected);
        OldEditionFolder old;
        old.household(1, "SAT", 1, 1, 1);
        old.add(table, {{"CODID", 1}, {"RAND", row}, {"HA", 3}, {"NR", 4}});
        old.write(oldFolder());
        Script script;
        VERIFY_DONE(offer(script));
        const QString newTable = expected.section(':', 0, 0);
        QStringList found;
        QStringList wanted;
        for (const QString& cell : expected.section(':', 1).split(',')) {
            const QString column = cell.section('=', 0, 0);
            wanted << cell;
            found
                << column + "=" +
                       reg->db->scalar(QString("SELECT %1 FROM %2 WHERE ANUL = 2010").arg(column, newTable)).toString();
        }
        QCOMPARE(found, wanted);
    }

    void oldNamesAreSplit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("full");
        QTest::newRow("one word") << "popescu"
                                  << "POPESCU ";
        QTest::newRow("initial with a dot") << "popescu i. ion  vasile"
                                            << "POPESCU I. Ion Vasile";
        QTest::newRow("no initial") << "popescu ion"
                                    << "POPESCU Ion";
        QTest::newRow("initial without a dot") << "popescu v maria.a"
                                               << "POPESCU V. Maria.A";
        QTest::newRow("Romanian letters") << "şerban ţ. ştefan-ăndrei"
                                          << "ŞERBAN Ţ. Ştefan-Ăndrei";
        QTest::newRow("a quote stays") << "o\"neill ana"
                                       << "O\"NEILL Ana";
    }
    void oldNamesAreSplit() {
        QFETCH(QString, text);
        QFETCH(QString, full);
        QCOMPARE(ConvertHousehold::SplitOldName(text).full(), full);
    }

    void remarksAreCutIntoRows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lengths");
        QString words;
        while (words.size() < 300)
            words += "cuvant ";
        QTest::newRow("300 characters of words") << words.left(300) << QList<int>{118, 118, 62};
        QTest::newRow("300 characters, no break") << QString(300, 'a') << QList<int>{120, 120, 60};
        QTest::newRow("ends at punctuation") << QString(100, 'a') + "," + QString(50, 'b') << QList<int>{101, 50};
        QTest::newRow("short") << " scurt " << QList<int>{5};
    }
    void remarksAreCutIntoRows() {
        QFETCH(QString, text);
        QFETCH(QList<int>, lengths);
        QList<int> got;
        for (const QString& row : ConvertHousehold::RemarkRows(text))
            got << row.size();
        QCOMPARE(got, lengths);
    }
};

VELMORA_TEST(TakeOverTest)
#include "TakeOverTest.moc"
