#include "households/ParcelList.h"
#include "app/AppState.h"
#include "register/Positions.h"
#include "register/Volumes.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The parcel and title lists read every parcel of the year once, with its owner, deed and
// lessee, and the criteria narrow them as the window's lists promise.
class ParcelListTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    QList<ParcelListRow> m_rows;
    qint64 m_firm = 0;

    qint64 volume(int tipra) {
        VolumeRow v;
        v.localit = tipra == 1 ? "ALFA" : "BETA";
        v.tipra = tipra;
        v.volum = 1;
        v.nrfile = 100;
        v.pozstart = 1;
        return Volumes::InsertVolumeRow(*m_db, v);
    }
    qint64 position(qint64 idvol, int poz, const QString& nameColumn, const QString& name,
                    const QString& anulat = "NU") {
        const qint64 idid = Positions::CreatePosition(*m_db, idvol, poz, 0, "R" + QString::number(poz), anulat);
        m_db->update("IDENTIFICARE", {{nameColumn, name}}, "IDID = ?", {idid});
        return idid;
    }
    void parcel(qint64 idid, int rand, const QString& tarla, const QString& nrtarla, const QString& nract, qint64 supin,
                qint64 supex, qint64 idcinel, int anul = Year, const QVariant& issued = {}) {
        m_db->insert("CAP2B", {{"IDID", idid},
                               {"ANUL", anul},
                               {"RAND", rand},
                               {"ACT", "Titlu de proprietate"},
                               {"NRACT", nract},
                               {"DATAELIB", issued},
                               {"TARLA", tarla},
                               {"NRTARLA", nrtarla},
                               {"NRPARC", QString::number(rand)},
                               {"CATEG", rand % 2 ? 1 : 3},
                               {"SUPIN", supin},
                               {"SUPEX", supex},
                               {"IDCINEL", idcinel}});
    }

private slots:
    void initTestCase() {
        AppState& s = AppState::current();
        s.DataDir = m_dir.path();
        s.WindowsDir = m_dir.path() + "/windows";
        QDir().mkpath(s.WindowsDir);
        m_db = std::make_unique<Database>(m_dir.path());
        TableCreator::createMissingTables(*m_db);

        const qint64 persons = volume(1);
        const qint64 firms = volume(3);
        // Added firm first, so the build order (persons before firms) is not the insertion order.
        m_firm = position(firms, 1, "NUME3", "SC AGRO SRL");
        const qint64 ion = position(persons, 1, "NUME1", "POPESCU ION");
        const qint64 gone = position(persons, 2, "NUME1", "ANULAT VASILE", "DA");
        parcel(m_firm, 1, "ULIȚA MARE", "6", "300", 0, 30000, 999999); // leased to a position that is gone
        parcel(ion, 1, "Lunca", "5", "101", 0, 5000, -1, Year, QDate(1996, 3, 10));
        parcel(ion, 2, "Deal", "", "", 1200, 0, m_firm);
        parcel(ion, 3, "Deal", "2", "", 800, 700, -1);
        parcel(ion, 4, "Lunca", "5", "101", 0, 9999, -1, Year - 1); // another year
        parcel(gone, 1, "Lunca", "5", "777", 0, 4000, -1);          // a cancelled position
        m_rows = ParcelList::build(*m_db, Year);
    }

    void buildsEveryParcelOfTheYearOnce() {
        QCOMPARE(m_rows.size(), 4);
        QStringList seen;
        for (const ParcelListRow& r : m_rows)
            seen << QString("%1 %2 %3 %4").arg(r.nrcrt).arg(r.nume1, r.nrparc, r.arendat);
        // Persons first; the firm's parcel leased to a position that is gone shows no lessee.
        QCOMPARE(seen, QStringList({"1 POPESCU ION 1 ", "2 POPESCU ION 2 SC AGRO SRL", "3 POPESCU ION 3 ",
                                    "4 SC AGRO SRL 1 "}));
        QCOMPARE(m_rows.at(0).actdata, QString("Titlu de proprietate / 10.03.1996"));
        QCOMPARE(m_rows.at(1).actdata, QString("Titlu de proprietate"));
        QCOMPARE(m_rows.at(0).categs, Schema::codeName(Schema::LandCategoryNames(), 1));
        QCOMPARE(m_rows.at(3).localit, QString("BETA"));
        QCOMPARE(m_rows.at(3).tipra, 3);
    }

    void criteriaNarrowTheList_data() {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<qint64>>("shown"); // running numbers, in the list's order

        QTest::newRow("nothing chosen") << ""
                                        << "" << QList<qint64>{2, 3, 1, 4};
        QTest::newRow("locality") << "localit"
                                  << "BETA" << QList<qint64>{4};
        QTest::newRow("type") << "tipra"
                              << "1" << QList<qint64>{2, 3, 1};
        QTest::newRow("built-up area") << "incadrare"
                                       << "INTRAVILAN" << QList<qint64>{2, 3};
        QTest::newRow("outside it") << "incadrare"
                                    << "EXTRAVILAN" << QList<qint64>{3, 1, 4};
        QTest::newRow("leased") << "cineL"
                                << "DA" << QList<qint64>{2, 4};
        QTest::newRow("not leased") << "cineL"
                                    << "NU" << QList<qint64>{3, 1};
        QTest::newRow("deed number") << "actNr"
                                     << "101" << QList<qint64>{1};
        QTest::newRow("deed number emptied") << "actNr"
                                             << "" << QList<qint64>{2, 3};
        QTest::newRow("tarla number emptied") << "nrTarla"
                                              << "" << QList<qint64>{2};
        QTest::newRow("cadastral number emptied") << "nrCad"
                                                  << "" << QList<qint64>{2, 3, 1, 4};
        QTest::newRow("category") << "categ" << Schema::codeName(Schema::LandCategoryNames(), 3) << QList<qint64>{2};
        QTest::newRow("lessee") << "arendas"
                                << "SC AGRO SRL" << QList<qint64>{2};
        // Clerks type with or without diacritics, and old data has the cedilla forms of s and t.
        QTest::newRow("tarla without diacritics") << "tarla"
                                                  << "ULITA MARE" << QList<qint64>{4};
        QTest::newRow("tarla, cedilla form") << "tarla"
                                             << "ULIŢA MARE" << QList<qint64>{4};
        QTest::newRow("tarla, small letters") << "tarla"
                                              << "ulița mare" << QList<qint64>{4};
        QTest::newRow("a name with a quote") << "nume1"
                                             << "POPESCU \"ION" << QList<qint64>{};
    }
    void criteriaNarrowTheList() {
        QFETCH(QString, criterion);
        QFETCH(QString, value);
        QFETCH(QList<qint64>, shown);
        ParcelCriteria c;
        QHash<QString, QString*> fields{{"localit", &c.localit}, {"tipra", &c.tipra}, {"nume1", &c.nume1},
                                        {"actNr", &c.actNr},     {"categ", &c.categ}, {"incadrare", &c.incadrare},
                                        {"nrTarla", &c.nrTarla}, {"nrCad", &c.nrCad}, {"arendas", &c.arendas},
                                        {"cineL", &c.cineL},     {"tarla", &c.tarla}};
        if (!criterion.isEmpty())
            *fields.value(criterion) = value;
        QList<qint64> numbers;
        for (const ParcelListRow& r : ParcelList::shown(m_rows, c))
            numbers << r.nrcrt;
        QCOMPARE(numbers, shown);
    }

    void sortingByAColumnKeepsTheFilter() {
        ParcelCriteria c;
        c.tipra = "1";
        QList<qint64> numbers;
        for (const ParcelListRow& r : ParcelList::shown(m_rows, c, ParcelList::SupEx))
            numbers << r.nrcrt;
        QCOMPARE(numbers, (QList<qint64>{2, 3, 1}));
        QCOMPARE(ParcelList::totalArea(ParcelList::shown(m_rows, c)), 1200 + 800 + 700 + 5000);
        QCOMPARE(ParcelList::hectares(7700), QString("0.7700"));
    }
};

VELMORA_TEST(ParcelListTest)
#include "ParcelListTest.moc"
