#include "cli/CommandLine.h"
#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/Settings.h"
#include "app/commands/CommandTable.h"
#include "store/Database.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

QString readBack(FILE* f) {
    std::rewind(f);
    QByteArray bytes;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(n));
    std::fclose(f);
    return QString::fromLocal8Bit(bytes);
}

struct Ran {
    int code = -1; // -1: the windows would start
    QString out;
    QString err;
};

// What the program does with a command line, as its entry point decides it: a command runs
// headless; anything else must be what the windows accept, or it is refused.
Ran start(const QStringList& arguments) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    Ran r;
    if (CommandLine::isCommand(arguments))
        r.code = CommandLine::run(arguments, out, err);
    else if (!CommandLine::windowsMayStart(arguments, err))
        r.code = 2;
    r.out = readBack(out);
    r.err = readBack(err);
    return r;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("VELMORA_CONFIG_DIR", path("config").toUtf8());
        AppState::current().ReadOnlyMode = false;
    }
    void cleanup() { qunsetenv("VELMORA_CONFIG_DIR"); }

    void wrongCommandLinesAreRefusedWithTheUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("fullUsage");
        QTest::newRow("mistyped command") << QStringList{"backpu"} << "Comanda necunoscuta: backpu" << true;
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "Optiune necunoscuta: --bogus" << true;
        QTest::newRow("--data without folder") << QStringList{"--data"} << "Lipseste directorul dupa --data." << true;
        QTest::newRow("two archives") << QStringList{"a.vm1", "b.vm1"} << "o singura salvare" << true;
        QTest::newRow("--data and an archive") << QStringList{"--data", "D", "a.vm1"} << "--data nu se poate" << true;
        QTest::newRow("option of another command")
            << QStringList{"backup", "--data", "D", "--from", "a.vm1"} << "Optiune necunoscuta: --from" << false;
        QTest::newRow("required option missing")
            << QStringList{"backup", "--data", "D"} << "Indicati arhiva cu --to F.vm1." << false;
        QTest::newRow("option without value")
            << QStringList{"backup", "--data", "D", "--to"} << "Lipseste valoarea pentru --to" << false;
        QTest::newRow("check without archive")
            << QStringList{"check"} << "Indicati F.vm1: velmora check F.vm1" << false;
        QTest::newRow("check, two archives")
            << QStringList{"check", "a.vm1", "b.vm1"} << "Argument neasteptat: b.vm1" << false;
        QTest::newRow("report without name") << QStringList{"report"} << "Indicati raportul" << false;
        QTest::newRow("unknown report") << QStringList{"report", "parcel"} << "Raport necunoscut: parcel" << false;
        QTest::newRow("year outside the register") << QStringList{"report", "parcele", "--data", "D", "--an", "2020"}
                                                   << "Anul trebuie sa fie intre 2010 si 2014." << false;
        QTest::newRow("copy-year without chapters")
            << QStringList{"copy-year", "--data", "D", "--from", "2010", "--to", "2011"}
            << "Indicati capitolele cu --chapters 1,2a,...|all." << false;
        // A switch takes no value: the next word is read as the next option.
        QTest::newRow("merge, a switch before the archive")
            << QStringList{"merge", "--replace", "--from", "a.vm1"}
            << "Indicati directorul bazei de date cu --data DIR." << false;
    }
    void wrongCommandLinesAreRefusedWithTheUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        QFETCH(bool, fullUsage);
        for (QString& a : arguments)
            if (a == "D")
                a = path("Data");
        const Ran r = start(arguments);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        if (fullUsage)
            QVERIFY(r.err.contains("velmora backup --data DIR --to F.vm1"));
        QVERIFY(r.out.isEmpty());
        // Nothing was made on the way.
        QVERIFY(!QFileInfo::exists(path("Data")));
    }

    void whatTheWindowsAccept_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("--data") << QStringList{"--data", "D"};
        QTest::newRow("an archive") << QStringList{"D/copie.vm1"};
        QTest::newRow("an archive that is not there") << QStringList{"copie.vm1"};
    }
    void whatTheWindowsAccept() {
        QFETCH(QStringList, arguments);
        for (QString& a : arguments)
            a.replace("D", path("Data"));
        const Ran r = start(arguments);
        QCOMPARE(r.code, -1);
        QVERIFY(r.err.isEmpty());
    }

    void theUsageListsEveryCommandOfTheTable() {
        const QString usage = CommandLine::usage();
        for (const char* line :
             {"velmora --data DIR", "velmora backup --data DIR --to F.vm1", "velmora restore --data DIR --from F.vm1",
              "velmora check F.vm1", "velmora demo --data DIR [--positions N]", "velmora --reset-password --data DIR",
              "velmora report --list", "velmora report parcele --data DIR"})
            QVERIFY2(usage.contains(line), line);
    }

    void theDemoFillsTheTownHallSoTheRecordWindowOpensAtOnce_data() {
        QTest::addColumn<QString>("typedBefore");
        QTest::addColumn<QString>("commune");
        QTest::newRow("empty settings") << ""
                                        << "VALEA MARE";
        QTest::newRow("the user's own name stays") << "BUCIUM"
                                                   << "BUCIUM";
    }
    void theDemoFillsTheTownHallSoTheRecordWindowOpensAtOnce() {
        QFETCH(QString, typedBefore);
        QFETCH(QString, commune);
        AppState::current().DataDir = path("Data");
        QDir().mkpath(path("Data"));
        if (!typedBefore.isEmpty())
            Settings::WriteDbSetting("CONST", "COMUNA", typedBefore);
        const Ran r = start({"demo", "--data", path("Data"), "--positions", "12"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("Registru demonstrativ:"), qPrintable(r.out));
        QCOMPARE(AppState::current().DataDir, QDir::cleanPath(path("Data")));
        const AdminSettings town = AdminSettings::load();
        QCOMPARE(town.Comuna, commune);
        if (typedBefore.isEmpty()) {
            // Stored as the administration window stores it: the county's index, the kind's index.
            QCOMPARE(Settings::ReadDbSetting("CONST", "JUDET"),
                     QString::number(AdminSettings::Counties().indexOf("IASI")));
            QCOMPARE(Settings::ReadDbSetting("CONST", "TIPLOC"), QString("0"));
        }
        QVERIFY(!MainRules::settingsCheck("Administrare"));
    }

    // Without the password no command of the table that changes data runs, whichever way it is
    // started: the command line refuses with the windows' own words and touches nothing.
    void commandsThatChangeDataAreRefusedWithoutThePassword() {
        QVERIFY(CommandTable::command("backup")->rule == CommandRule::ReadOnly);
        AppState::current().ReadOnlyMode = true;
        for (const CommandEntry& e : CommandTable::entries()) {
            if (e.name.isEmpty() || !e.group.isEmpty() || e.rule != CommandRule::ReadOnly)
                continue;
            QStringList args{e.name};
            for (const CommandOption& o : e.options)
                if (o.required)
                    args << "--" + o.name << path(o.name);
            if (!e.argument.isEmpty())
                args << path("argument");
            const Ran r = start(args);
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.trimmed() == MainRules::ReadOnlyText.trimmed(), qPrintable(e.name + ": " + r.err));
            QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
            QStringList made = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            made.removeAll("config"); // the settings of this machine, where the program keeps its own
            QCOMPARE(made, QStringList());
        }
    }

    void reportsAreFoundInTheTableAndRunHeadless() {
        const Ran list = start({"report", "--list"});
        QCOMPARE(list.code, 0);
        QVERIFY2(list.out.startsWith("parcele\t"), qPrintable(list.out));
        QVERIFY2(list.out.contains("\nopis\t"), qPrintable(list.out));

        const Ran empty = start({"report", "parcele", "--data", path("Data")});
        QCOMPARE(empty.code, 1);
        QVERIFY2(empty.err.contains("nu exista o baza de date Velmora completa"), qPrintable(empty.err));

        QCOMPARE(start({"demo", "--data", path("Data"), "--positions", "40"}).code, 0);
        const Ran r = start({"report", "parcele", "--data", path("Data"), "--an", "2011"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("Lista parcelelor pe anul 2011"), qPrintable(r.out));
        const QString written = r.out.section(": ", -1).trimmed();
        QVERIFY2(written.endsWith(".xlsx") && QFileInfo(written).size() > 0, qPrintable(written));
        // Beside the data folder, never in the build folder.
        QVERIFY(written.startsWith(m_dir->path()));

        const Ran none = start({"report", "parcele", "--data", path("Data"), "--localitate", "NICAIERI"});
        QCOMPARE(none.code, 1);
        QCOMPARE(none.err.trimmed(), QString("Nu aveti ce lista!"));

        // The register index of a volume, on the data folder's own template.
        QString localit, tipra, volum;
        {
            Database db(path("Data"));
            Cursor c = db.query("SELECT LOCALIT, TIPRA, VOLUM FROM VOLUME ORDER BY IDVOL");
            QVERIFY(c.next());
            localit = c.text("LOCALIT");
            tipra = QString::number(c.integer("TIPRA"));
            volum = QString::number(c.integer("VOLUM"));
        }
        const Ran index = start({"report", "opis", "--data", path("Data"), "--localitate", localit, "--tip", tipra,
                                 "--volum", volum, "--ordine", "nume"});
        QCOMPARE(index.code, 0);
        QVERIFY2(index.out.startsWith("Opisul volumului " + volum), qPrintable(index.out));
        QVERIFY(QFileInfo(index.out.section(": ", -1).trimmed()).size() > 0);
        QVERIFY(QFileInfo::exists(path("Data/ModelOpis.xlsx")));
        const Ran noVolume = start(
            {"report", "opis", "--data", path("Data"), "--localitate", localit, "--tip", tipra, "--volum", "999"});
        QCOMPARE(noVolume.code, 1);
        QVERIFY2(noVolume.err.contains("nu are pozitii"), qPrintable(noVolume.err));
    }

    // The register check tells a script by its exit code whether the workbook it wrote has findings.
    void registerCheckExitsByItsFindings() {
        QCOMPARE(start({"demo", "--data", path("Data"), "--positions", "30"}).code, 0);
        const QString clean = path("clean.xlsx");
        const Ran none = start({"report", "check", "--data", path("Data"), "--an", "2012", "--to", clean});
        QCOMPARE(none.code, 0);
        QVERIFY2(none.out.startsWith("Nicio constatare"), qPrintable(none.out + none.err));
        QVERIFY(QFileInfo(clean).size() > 0);

        {
            Database db(path("Data"));
            db.exec("UPDATE CAP8 SET SEMI9 = SEMI9 + 3 WHERE ANUL = 2012 AND IDID = (SELECT MIN(IDID) FROM CAP8)");
        }
        const QString found = path("found.xlsx");
        // The selection's English names are the same options.
        const Ran some = start({"report", "check", "--data", path("Data"), "--year", "2012", "--to", found});
        QCOMPARE(some.code, 1);
        QVERIFY2(some.err.startsWith("Constatari gasite: 1 "), qPrintable(some.err));
        QVERIFY(QFileInfo(found).size() > 0);
        // Another year is not touched by the change.
        QCOMPARE(start({"report", "check", "--data", path("Data"), "--an", "2013", "--to", found}).code, 0);

        const Ran wrong = start({"report", "check", "--data", path("Data"), "--type", "x", "--to", found});
        QCOMPARE(wrong.code, 2);
        QCOMPARE(start({"report", "check", "--data", path("Data")}).code, 2);
    }

    // The register's form of a position, or of a range, headless: the same document as the
    // windows', and the Romanian refusal with a non-zero exit.
    void registerPrintRunsHeadless() {
        QCOMPARE(start({"demo", "--data", path("Data"), "--positions", "30"}).code, 0);
        QString localit, tipra, volum;
        qint64 first = 0;
        {
            Database db(path("Data"));
            Cursor c = db.query("SELECT V.LOCALIT, V.TIPRA, V.VOLUM, MIN(I.POZ) AS P FROM VOLUME V JOIN IDENTIFICARE I "
                                "ON I.IDVOL = V.IDVOL GROUP BY V.IDVOL ORDER BY V.IDVOL");
            QVERIFY(c.next());
            localit = c.text("LOCALIT");
            tipra = QString::number(c.integer("TIPRA"));
            volum = QString::number(c.integer("VOLUM"));
            first = c.integer("P");
        }
        const QStringList volume{"report",     "register", "--data", path("Data"), "--an",     "2012",
                                 "--locality", localit,    "--type", tipra,        "--volume", volum};
        const QString one = path("poz.rtf");
        const Ran r = start(volume + QStringList{"--position", QString::number(first), "--two-pages", "--to", one});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(QString("Pozitia %1 a fost scrisa in").arg(first)), qPrintable(r.out + r.err));
        QFile doc(one);
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QByteArray text = doc.readAll();
        QVERIFY(text.startsWith("{\\rtf1") && text.contains("REGISTRUL AGRICOL") && !text.contains("#CAP1NUME"));

        const QString range = path("volum.rtf");
        const Ran all = start(volume + QStringList{"--position", QString::number(first), "--to-position", "9999",
                                                   "--alonja", "1", "--to", range});
        QCOMPARE(all.code, 0);
        QVERIFY2(all.out.contains("Alonja"), qPrintable(all.out));
        QVERIFY(QFileInfo(path("volum-alonja.xlsx")).size() > 0);

        const Ran missing = start(volume + QStringList{"--position", "9999", "--to", path("nu.rtf")});
        QCOMPARE(missing.code, 1);
        QVERIFY2(missing.err.startsWith("Nu exista Pozitia aleasa!"), qPrintable(missing.err));
        QVERIFY(!QFileInfo::exists(path("nu.rtf")));
        const Ran zero = start(volume + QStringList{"--position", "0", "--to", path("nu.rtf")});
        QCOMPARE(zero.code, 2);
        QVERIFY2(zero.err.startsWith("Pozitia aleasa este aiurea!"), qPrintable(zero.err));
    }

    // A certificate issued headless goes through the window's logic: kept in the data folder, copied
    // where asked, numbered by the counter unless a number is given.
    void certificatesAreIssuedHeadless() {
        QCOMPARE(start({"demo", "--data", path("Data"), "--positions", "20"}).code, 0);
        QString localit, tipra, volum, poz, holder;
        {
            Database db(path("Data"));
            Cursor c =
                db.query("SELECT v.LOCALIT, v.TIPRA, v.VOLUM, i.POZ, m.NUME, m.INIT, m.PRENUME FROM IDENTIFICARE i "
                         "JOIN VOLUME v ON v.IDVOL = i.IDVOL JOIN CAP1 m ON m.IDID = i.IDID AND m.ANUL = 2012 "
                         "AND m.RAND = 1 WHERE v.TIPRA = 1 ORDER BY i.IDID");
            QVERIFY(c.next());
            localit = c.text("LOCALIT");
            tipra = QString::number(c.integer("TIPRA"));
            volum = QString::number(c.integer("VOLUM"));
            poz = QString::number(c.integer("POZ"));
            holder = c.text("NUME") + " " + c.text("INIT") + ". " + c.text("PRENUME");
        }
        const QStringList where{"report",   "certificate", "--data",     path("Data"), "--year",
                                "2012",     "--locality",  localit,      "--type",     tipra,
                                "--volume", volum,         "--position", poz,          "--holder",
                                holder,     "--date",      "12.03.2012", "--purpose",  "APIA"};
        const qint64 next = Settings::PeekId("NRADEV");
        const Ran numbered = start(where + QStringList{"--boxes", "1,2,22", "--number", "57", "--to", path("a.rtf")});
        QCOMPARE(numbered.code, 0);
        QVERIFY2(numbered.out.startsWith("Adeverinta nr. 57: "), qPrintable(numbered.out + numbered.err));
        QFile doc(path("a.rtf"));
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QByteArray text = doc.readAll();
        QVERIFY(text.contains("Nr. 57 din 12.03.2012") && text.contains(holder.toLatin1() + " CNP "));
        QVERIFY(text.contains("Terenuri aflate in proprietate: ") && text.contains("Venit anual: "));
        QVERIFY(QFile::exists(path("Data/Adeverinte/2012/Adeverinta 57 - " + holder + ".rtf")));
        QCOMPARE(Settings::PeekId("NRADEV"), next); // a given number leaves the counter

        const Ran counted = start(where + QStringList{"--boxes", "19", "--to", path("b.rtf")});
        QCOMPARE(counted.code, 0);
        QVERIFY2(counted.out.startsWith(QString("Adeverinta nr. %1: ").arg(next)), qPrintable(counted.out));
        QCOMPARE(Settings::PeekId("NRADEV"), next + 1);

        const Ran unknownKind = start(where + QStringList{"--kind", "APIA", "--to", path("c.rtf")});
        QCOMPARE(unknownKind.code, 2);
        QVERIFY2(unknownKind.err.contains("nu este definit"), qPrintable(unknownKind.err));
        QCOMPARE(start(where + QStringList{"--to", path("c.rtf")}).code, 2);
        QCOMPARE(start(where + QStringList{"--boxes", "1,23", "--to", path("c.rtf")}).code, 2);
        QVERIFY(!QFile::exists(path("c.rtf")));
    }
};

VELMORA_TEST(CommandLineTest)
#include "CommandLineTest.moc"
