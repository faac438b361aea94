#include "import/ImportModel.h"

#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/SettingsKeys.h"
#include "households/CnpCheck.h"
#include "import/ModelLayout.h"
#include "import/ModelWorkbook.h"
#include "import/SheetBook.h"
#include "maintenance/Backup.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/import/ModelFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// How a test case spoils the good model.
using Change = std::function<void(ModelFixture&)>;
Q_DECLARE_METATYPE(Change)

namespace {

const QString kValidCnp = [] {
    const QString first = QStringLiteral("185010112345");
    return first + QString::number(CnpCheck::checkDigit(first));
}();

// Names and streets as town halls type them: both forms of the Romanian letters, quotes, a semicolon.
const QString kStreet = QString::fromUtf8("\xC8\x98"
                                          "coala \"Mare\"; 'v' \xC8\x9B\xC5\x9F\xC5\xA3\xC4\x83\xC3\xAE\xC3\xA2");
const QString kFirm = QString::fromUtf8("SC \"Agro \xC8\x98tef\xC4\x83nescu\" SRL; \xC5\x9E\xC5\xA2");

QVariantList identificationRow(const QString& localit, int tip, int volum, int poz, const QVariant& rol) {
    QVariantList r{localit, tip, volum, poz, rol};
    while (r.size() < 54)
        r << QString();
    return r;
}

QVariantList landRow(const QString& localit, int tip, int volum, int poz, int year,
                     const QMap<int, QList<double>>& rows) {
    QVariantList r{localit, tip, volum, poz, year};
    for (int k = 1; k <= 18; ++k) {
        const QList<double> v = rows.value(k, {0, 0, 0});
        r << v.at(0) << v.at(1) << v.at(2);
    }
    return r;
}

QVariantList buildingsRow(const QString& localit, int tip, int volum, int poz, int year,
                          const QMap<int, double>& rows) {
    QVariantList r{localit, tip, volum, poz, year};
    for (int k = 1; k <= 19; ++k)
        r << rows.value(k, 0);
    return r;
}

// Two volumes of persons and one of legal entities, one of them without any position.
ModelFixture baseModel() {
    ModelFixture m;
    m.add("VOLUME", {"COMUNA X", "1234", "Sat Nou", 1, "54321", 1, 100});
    m.add("VOLUME", {"COMUNA X", "1234", "SAT NOU", 3, "", 2, 50});
    m.add("VOLUME", {"COMUNA X", "1234", "DEAL", 1, "", 9, 10});

    QVariantList first = identificationRow("SAT NOU", 1, 1, 1, 101);
    first[5] = QVariant::fromValue(InlineText{kStreet}); // STRADA1
    first[6] = "12A";                                    // NR1
    m.add("IDENTIFICARE", first);
    m.add("IDENTIFICARE", identificationRow("sat nou", 1, 1, 2, QString()));
    QVariantList firm = identificationRow("SAT NOU", 3, 2, 1, 7);
    firm[23] = kFirm; // NUME3
    m.add("IDENTIFICARE", firm);

    // Position 1: a member before the head of the household, whose "Cod rand" is not 1.
    m.add("CAP1", {"SAT NOU", 1, 1, 1, 2, "", "", "maria", "", "", 2, "sotie", "12.03.1960", "", ""});
    m.add("CAP1", {"SAT NOU", 1, 1, 1, 7, QString::fromUtf8("\xC8\x9Aoni\xC8\x9B\xC4\x83"), "i", "ion vasile",
                   kValidCnp, "", 1, "x", "", "", "nu"});
    // Position 2: no personal code, the sex and the birth date typed (the date as a spreadsheet keeps it).
    m.add("CAP1", {"SAT NOU", 1, 1, 2, 1, "POP", "", "ana", "", 1, 1, "cap", 40000, "", ""});
    m.add("CAP1", {"SAT NOU", 1, 1, 2, 3, "POP", "", "dan", "1234567890123", "", 3, "fiu", "", "", "da"});
    m.add("CAP1", {"SAT NOU", 1, 1, 2, 4, "POP", "", "eva", "", "", 4, "nepoata", "", "", " Da "});

    // Arable 1.5 ha (1 in the locality), vineyards 1 ha of which 0.5 bearing, a garden of 0.1 ha;
    // the sheet's own totals are wrong and are recomputed.
    m.add("CAP2A", landRow("SAT NOU", 1, 1, 1, 2011,
                           {{1, {1.5, 1, 0.5}},
                            {4, {1, 1, 0}},
                            {5, {0.5, 0.5, 0}},
                            {9, {0.1, 0.1, 0}},
                            {10, {9, 9, 0}},
                            {18, {1, 0.5, 0.5}}}));
    m.add("CAP11", buildingsRow("SAT NOU", 3, 2, 1, 2012, {{1, 120.5}, {2, 2}, {3, 1980}, {13, 30}}));
    return m;
}

QByteArray folderPrint(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(f.absoluteFilePath());
        file.open(QIODevice::ReadOnly);
        hash.addData(f.fileName().toUtf8());
        hash.addData(file.readAll());
    }
    return hash.result();
}

} // namespace

// A filled spreadsheet model becomes the register: every sheet the import reads is checked before
// anything of the data folder changes, and a complete run replaces the folder, the old files kept.
class ImportModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data, m_bak, m_file;

    CommandOutcome import(const ModelFixture& model, QStringList* notices = nullptr) {
        if (!model.write(m_file))
            qFatal("cannot write the model");
        return ImportModel::run(m_file, m_data, m_bak, 2010, {}, [notices](const UserMessage& n) {
            if (notices)
                *notices << n.title + ": " + n.text;
        });
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        AppState& s = AppState::current();
        s.ProgramDir = m_dir->filePath("prog");
        m_data = s.ProgramDir + "/Data";
        m_bak = s.ProgramDir + "/DataBAK";
        m_file = m_dir->filePath("model.xlsx");
        s.DataDir = m_data;
        s.WindowsDir = m_dir->filePath("win");
        s.OperatorName = "PRIMARIE";
        QDir().mkpath(m_data);
        QDir().mkpath(s.WindowsDir);
        // The register the import replaces, with the town hall's name set.
        Database db(m_data);
        TableCreator::createMissingTables(db);
        db.exec("INSERT INTO VOLUME (IDVOL, LOCALIT, TIPRA, SIRUTA, VOLUM, NRFILE, POZSTART) VALUES (900, 'VECHI', 1, "
                "'', 1, 1, 1)");
        AdminSettings townHall;
        townHall.Comuna = "COMUNA X";
        townHall.save();
        SettingsKeys::Win.write("$argon2id$parola");
    }

    void aFilledModelBecomesTheRegister() {
        const QByteArray before = folderPrint(m_data);
        QStringList notices;
        const CommandOutcome outcome = import(baseModel(), &notices);
        QVERIFY2(outcome.done, qPrintable(outcome.message.text));
        QCOMPARE(outcome.message.title, QString("Import Baza din Excel"));
        QCOMPARE(outcome.message.text, QString("Importul s-a efectuat cu succes!"));
        // Only the personal code that is wrong is told, and the import went on.
        QCOMPARE(notices, QStringList{"Observatie: Cap.1 CNP incorect la linia 5!"});
        QCOMPARE(folderPrint(m_bak), before);
        QVERIFY(!QFileInfo::exists(Backup::stagingDir(m_data)));
        QCOMPARE(AdminSettings::load().Comuna, QString("COMUNA X"));
        // The administrator's password still guards the imported register.
        QCOMPARE(SettingsKeys::Win.read(), QString("$argon2id$parola"));

        Database db(m_data);
        // The volume no position uses is gone; localities are kept in capitals.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM VOLUME").toInt(), 2);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM VOLUME WHERE LOCALIT = 'DEAL' OR LOCALIT = 'VECHI'").toInt(), 0);
        QCOMPARE(db.scalar("SELECT SIRUTA FROM VOLUME WHERE TIPRA = 1").toString(), QString("54321"));
        const auto idid = [&](int tip, int volum, int poz) {
            return db
                .scalar("SELECT I.IDID FROM IDENTIFICARE I JOIN VOLUME V ON V.IDVOL = I.IDVOL WHERE V.TIPRA = ? AND "
                        "V.VOLUM = ? AND I.POZ = ?",
                        {tip, volum, poz})
                .toLongLong();
        };
        const qint64 p1 = idid(1, 1, 1), p2 = idid(1, 1, 2), firm = idid(3, 2, 1);
        QVERIFY(p1 > 0 && p2 > 0 && firm > 0);
        // Texts arrive exactly as typed.
        QCOMPARE(db.scalar("SELECT STRADA1 FROM IDENTIFICARE WHERE IDID = ?", {p1}).toString(), kStreet);
        QCOMPARE(db.scalar("SELECT NUME3 FROM IDENTIFICARE WHERE IDID = ?", {firm}).toString(), kFirm);
        QCOMPARE(db.scalar("SELECT ROL FROM IDENTIFICARE WHERE IDID = ?", {p1}).toString(), QString("101"));
        // The household's name comes from its head, wherever the head's row stands in the sheet.
        QCOMPARE(db.scalar("SELECT NUME1 FROM IDENTIFICARE WHERE IDID = ?", {p1}).toString(),
                 QString::fromUtf8("\xC8\x9AONI\xC8\x9A\xC4\x82 I. Ion Vasile"));
        QCOMPARE(db.scalar("SELECT NUME1 FROM IDENTIFICARE WHERE IDID = ?", {firm}).toString(), QString());

        // Chapter 1 of the working year: the head fills row 1, the others are added.
        Cursor c = db.query("SELECT RAND, NUME, INIT, PRENUME, CNP, CODSEX, COD, DENUM, DATAN, DECEDAT FROM CAP1 WHERE "
                            "IDID IN (?, ?) AND ANUL = 2010 ORDER BY IDID, RAND",
                            {p1, p2});
        QStringList rows;
        while (c.next())
            rows << QStringList{c.text("RAND"),   c.text("NUME"), c.text("INIT"),  c.text("PRENUME"), c.text("CNP"),
                                c.text("CODSEX"), c.text("COD"),  c.text("DENUM"), c.text("DATAN"),   c.text("DECEDAT")}
                        .join('|');
        const QStringList expected{
            QString::fromUtf8("1|\xC8\x9AONI\xC8\x9A\xC4\x82|I|Ion Vasile|") + kValidCnp +
                "|1|1|cap de gospodarie|1985-01-01|NU",
            "2|||Maria||2|2|sot/sotie|1960-03-12|NU",
            "1|POP||Ana||1|1|cap de gospodarie|2009-07-06|NU",
            "3|POP||Dan|1234567890123|1|3|fiu/fiica||DA",
            "4|POP||Eva||2|4|nepoata||DA",
        };
        QCOMPARE(rows, expected);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP1 WHERE ANUL = 2011 AND IDID = ?", {p1}).toInt(), 1);

        // Chapter 2a in square metres, its totals recomputed; chapter 3 follows.
        c = db.query("SELECT TOT1, LOC1, ALTE1, EXTRA1, INTRA9, TOT10, LOC10, ALTE10, INTRA10, EXTRA10, TOT18 "
                     "FROM CAP2A WHERE IDID = ? AND ANUL = 2011",
                     {p1});
        QVERIFY(c.next());
        QStringList land;
        for (int i = 0; i < c.fieldCount(); ++i)
            land << c.value(i).toString();
        QCOMPARE(land.join(' '), QString("15000 10000 5000 10000 1000 26000 21000 5000 1000 20000 26000"));
        QCOMPARE(db.scalar("SELECT S1 || '/' || S17 FROM CAP3 WHERE IDID = ? AND ANUL = 2011", {p1}).toString(),
                 QString("21000/21000"));
        QCOMPARE(db.scalar("SELECT TOT1 FROM CAP2A WHERE IDID = ? AND ANUL = 2010", {p1}).toInt(), 0);
        // Chapter 11: areas in hundredths, the material and the year as written.
        QCOMPARE(
            db.scalar("SELECT S1 || '/' || S2 || '/' || S3 || '/' || S13 FROM CAP11 WHERE IDID = ? AND ANUL = 2012",
                      {firm})
                .toString(),
            QString("12050/2/1980/3000"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM LOG WHERE ACTIUNE = 'Preluare date din Excel!'").toInt(), 1);
    }

    void aFaultInTheModelLeavesTheDataAsItWas_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString open = "Import din Excel";
        const QString result = "Import Baza din Excel";
        QTest::newRow("22 sheets") << Change([](ModelFixture& m) { m.sheets.removeLast(); }) << open
                                   << "Fisierul indicat nu contine 23 de pagini!";
        QTest::newRow("24 sheets") << Change([](ModelFixture& m) {
            m.sheets << ModelFixture::Sheet{"ALTA", {}};
        }) << open << "Fisierul indicat nu contine 23 de pagini!";
        QTest::newRow("a volume twice") << Change([](ModelFixture& m) {
            m.add("VOLUME", {"COMUNA X", "1234", "sat nou", 1.7, "", 1, 5});
        }) << result << "Loc. SAT NOU, TIP 1, Volumul 1 APARE DE 2 ori!";
        QTest::newRow("a type outside 1-4") << Change([](ModelFixture& m) { m.cell("VOLUME", 2, 4) = 5; }) << result
                                            << "Eroare la Foaia de lucru VOLUME Linia 2, Coloana TIP !";
        QTest::newRow("a volume that is not declared")
            << Change([](ModelFixture& m) { m.cell("IDENTIFICARE", 4, 3) = 7; }) << result
            << "Eroare la Foaia de lucru IDENTIFICARE Linia 4: Volumul nu este declarat la Volume!";
        QTest::newRow("a position twice")
            << Change([](ModelFixture& m) { m.cell("IDENTIFICARE", 4, 4) = 1; }) << result
            << "Eroare la Foaia de lucru IDENTIFICARE!\r Aveti linii dublate, cu aceeasi localitate, tip, volum si "
               "pozitie!";
        QTest::newRow("a position number that is not a number")
            << Change([](ModelFixture& m) { m.cell("IDENTIFICARE", 3, 4) = "unu"; }) << result
            << "Eroare la Foaia de lucru IDENTIFICARE Linia 3, Coloana POZITIA !";
        QTest::newRow("an empty relationship text")
            << Change([](ModelFixture& m) { m.cell("CAP1", 3, 12) = ""; }) << result
            << "Eroare la Foaia de lucru CAP1 Linia 3, Coloana Denumire !";
        QTest::newRow("a member's locality in small letters")
            << Change([](ModelFixture& m) { m.cell("CAP1", 2, 1) = "sat nou"; }) << result
            << "Eroare la Foaia de lucru CAP1 Linia 2: Volumul nu este declarat la Volume!";
        QTest::newRow("a total one square metre off")
            << Change([](ModelFixture& m) { m.cell("CAP2A", 3, 6) = 1.5001; }) << result
            << "Eroare la Foaia de lucru CAP2A Linia 3, Totalul la Cod Rand 1 !";
        QTest::newRow("vineyards below their parts") << Change([](ModelFixture& m) {
            m.cell("CAP2A", 3, 21) = 0.6; // row 6: TOT, LOC
            m.cell("CAP2A", 3, 22) = 0.6;
        }) << result << "Eroare la Foaia de lucru CAP2A Linia 3, Cod Rand 4 mai mic decat Rand 5 + 6 !";
        QTest::newRow("a year outside the register")
            << Change([](ModelFixture& m) { m.cell("CAP2A", 3, 5) = 2009; }) << result
            << "Eroare la Foaia de lucru CAP2A Linia 3, Coloana ANUL !";
        QTest::newRow("building material 6")
            << Change([](ModelFixture& m) { m.cell("CAP11", 2, 7) = 6; }) << result
            << "Eroare la Foaia de lucru CAP11 Linia 2, Cod Rand 1, Cod material incorect !";
        QTest::newRow("a building put into use after the register")
            << Change([](ModelFixture& m) { m.cell("CAP11", 2, 8) = 2015; }) << result
            << "Eroare la Foaia de lucru CAP11 Linia 2, Cod Rand 1, Anul constructiei !";
        QTest::newRow("a volume number the register cannot hold")
            << Change([](ModelFixture& m) { m.cell("VOLUME", 2, 6) = 12345678; }) << result << "Problema de preluare!";
        QTest::newRow("not a workbook") << Change() << open << "Fisierul indicat este deschis deja!";
    }
    void aFaultInTheModelLeavesTheDataAsItWas() {
        QFETCH(Change, change);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const QByteArray before = folderPrint(m_data);
        CommandOutcome outcome;
        if (change) {
            ModelFixture m = baseModel();
            change(m);
            outcome = import(m);
        } else {
            QFile f(m_file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a spreadsheet at all");
            f.close();
            outcome = ImportModel::run(m_file, m_data, m_bak, 2010);
        }
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.message.title, title);
        QCOMPARE(outcome.message.text.section('\r', 0, message.count('\r')), message);
        QCOMPARE(folderPrint(m_data), before);
        QVERIFY(!QFileInfo::exists(Backup::stagingDir(m_data)));
        QVERIFY(!QFileInfo::exists(m_bak));
        QCOMPARE(AppState::current().DataDir, m_data);
    }

    // The model the program hands out is what the import reads: 23 sheets in order, the heads where
    // the import names them, and an import of it as it is gives an empty register.
    void theEmptyModelIsReadBack() {
        QString error;
        const QByteArray bytes = ModelWorkbook::bytes(error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        std::unique_ptr<SheetBook> book = SheetBook::open(m_file, error);
        QVERIFY2(book, qPrintable(error));
        QCOMPARE(book->sheetCount(), 23);
        QStringList names;
        for (int i = 0; i < book->sheetCount(); ++i)
            names << book->sheetName(i);
        QCOMPARE(names, QStringList({"VOLUME", "IDENTIFICARE", "CAP1",   "CAP2A",  "CAP2B", "CAP2C", "CAP3", "CAP4A",
                                     "CAP4B",  "CAP4C",        "CAP5A",  "CAP5B",  "CAP5C", "CAP5D", "CAP6", "CAP7",
                                     "CAP8",   "CAP9",         "CAP10A", "CAP10B", "CAP11", "CAP12", "CAP13"}));
        const auto header = [&](int sheet, int row, int columns) {
            SheetRows rows;
            QString e;
            book->readSheet(sheet, columns, rows, e);
            for (const SheetRow& r : rows.rows)
                if (r.number == row)
                    return r.cells;
            return QStringList();
        };
        QCOMPARE(header(0, 1, 7), QStringList({"UAT/Comuna", "Cod fiscal", "Localitate componenta", "TIP", "SIRUTA",
                                               "Volumul", "Nr.Pozitii"}));
        const QStringList ident = header(1, 2, 54);
        QCOMPARE(ident.mid(0, 6), QStringList({"LOCALITATEA", "TIP", "VOLUMUL", "POZITIA", "ROL unic", "Strada"}));
        QCOMPARE(ident.mid(33, 3), QStringList({"Nume si prenume", "Localitatea", "SIRUTA"}));
        QCOMPARE(ident.last(), QString("Cod Exploatatie"));
        const QStringList groups = header(1, 1, 54);
        QCOMPARE(QStringList({groups.at(0), groups.at(5), groups.at(14), groups.at(23), groups.at(33), groups.at(44)}),
                 QStringList({"Identificare", "TIP 1", "TIP 2", "TIP 3", "Reprezentant", "TIP 4"}));
        QCOMPARE(header(2, 1, 15).mid(4), QStringList({"Cod rand", "Nume", "Initaiala", "Prenume", "CNP", "Cod sex",
                                                       "Cod", "Denumire", "Data nasterii", "MENTIUNI", "DECEDAT"}));
        const QStringList land = header(3, 1, 59);
        QCOMPARE(QStringList({land.at(4), land.at(5), land.at(56)}),
                 QStringList({"ANUL", "COD RAND 01 - ha -", "COD RAND 18 - ha -"}));
        QCOMPARE(header(3, 2, 59).mid(5, 3), QStringList({"TOTAL", "Localitate", "Alte loc."}));
        const QStringList buildings = header(20, 1, 24);
        QCOMPARE(buildings.mid(5, 3), QStringList({"COD RAND 01 - mp -", "COD RAND 02", "COD RAND 03"}));
        QCOMPARE(buildings.last(), QString("COD RAND 19 - mp -"));

        const CommandOutcome outcome = ImportModel::run(m_file, m_data, m_bak, 2010);
        QVERIFY2(outcome.done, qPrintable(outcome.message.text));
        Database db(m_data);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM VOLUME").toInt(), 0);
    }
};

VELMORA_TEST(ImportModelTest)
#include "ImportModelTest.moc"
