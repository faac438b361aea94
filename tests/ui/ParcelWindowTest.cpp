#include "app/Platform.h"
#include "households/ParcelList.h"
#include "households/ui/TParcele.h"
#include "tests/TestRegistry.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ReportFileReader.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The parcel and title lists window over a small register: criteria chosen in its lists narrow
// the rows, the counters follow what is shown, and the listing writes exactly those rows.
class ParcelWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    std::unique_ptr<TParcele> w;
    QStringList m_opened;

    void parcel(qint64 idid, int rand, const QString& tarla, const QString& nract, qint64 supin, qint64 supex,
                qint64 idcinel = -1) {
        f->db->insert("CAP2B", {{"IDID", idid},
                                {"ANUL", HouseholdFixture::Year},
                                {"RAND", rand},
                                {"ACT", "Titlu de proprietate"},
                                {"NRACT", nract},
                                {"TARLA", tarla},
                                {"NRTARLA", QString::number(rand)},
                                {"NRPARC", QString("%1/%2").arg(idid).arg(rand)},
                                {"CATEG", 1},
                                {"SUPIN", supin},
                                {"SUPEX", supex},
                                {"IDCINEL", idcinel}});
    }
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        QVERIFY2(index > 0, qPrintable(text));
        combo->setCurrentIndex(index);
    }
    QStringList shownParcels() const {
        QStringList list;
        for (const ParcelListRow& r : w->shownRows())
            list << r.nrparc;
        return list;
    }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        // Reports go beside the program, apart from the templates of the data folder.
        AppState::current().ProgramDir = AppState::current().DataDir + "/program";
        QDir().mkpath(AppState::current().ProgramDir);
        m_opened.clear();
        Platform::setOpener([this](const QString& file) {
            m_opened << file;
            return true;
        });
        const qint64 persons = f->volume("ALFA", 1);
        const qint64 firms = f->volume("ALFA", 3);
        const qint64 a = f->position(persons, 1);
        const qint64 b = f->position(persons, 2);
        const qint64 c = f->position(firms, 1);
        f->db->update("IDENTIFICARE", {{"NUME1", "POPESCU ION"}}, "IDID = ?", {a});
        f->db->update("IDENTIFICARE", {{"NUME1", "IONESCU ANA"}}, "IDID = ?", {b});
        f->db->update("IDENTIFICARE", {{"NUME3", "SC AGRO SRL"}}, "IDID = ?", {c});
        parcel(a, 1, "Lunca", "101", 0, 5000);
        parcel(a, 2, "Deal", "", 1200, 3300, c);
        parcel(b, 1, "Lunca", "102", 0, 7250);
        parcel(b, 2, "Lunca", "103", 600, 0);
        parcel(c, 1, "Lunca", "", 0, 40000);
        w = std::make_unique<TParcele>(*f->db);
        QVERIFY(w->prepare(HouseholdFixture::Year));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup() {
        w.reset();
        f.reset();
        Platform::setOpener({});
    }

    void twoCriteriaNarrowTheListAndTheTotalFollows() {
        QCOMPARE(w->LiniiAfis->text(), QString("5"));
        choose(w->TipRA, "1");
        choose(w->Incadrare, "EXTRAVILAN");
        QCOMPARE(w->LiniiAfis->text(), QString("3"));
        qint64 m2 = 0;
        double shownHectares = 0;
        for (int r = 0; r < w->SMDBGrid3->model()->rowCount(); ++r) {
            const ParcelListRow& row = w->shownRows().at(r);
            QCOMPARE(row.tipra, 1);
            QVERIFY(row.supex > 0);
            m2 += row.supin + row.supex;
            for (int c : {ParcelList::SupIn, ParcelList::SupEx})
                shownHectares += w->SMDBGrid3->model()->index(r, c).data().toString().toDouble();
        }
        QCOMPARE(m2, 5000 + 1200 + 3300 + 7250);
        QCOMPARE(w->TotalSup->text(), QString("1.6750"));
        QCOMPARE(w->TotalSup->text().toDouble(), shownHectares);
        QCOMPARE(w->SMDBGrid3->currentIndex().row(), 0);

        // A column title orders the rows shown, and the row selected stays selected.
        w->SMDBGrid3->setCurrentIndex(w->SMDBGrid3->model()->index(2, 0));
        const qint64 selected = w->shownRows().at(2).nrcrt;
        w->SMDBGrid3TitleClick(ParcelList::SupEx);
        QCOMPARE(w->LiniiAfis->text(), QString("3"));
        QList<qint64> areas;
        for (const ParcelListRow& r : w->shownRows())
            areas << r.supex;
        QCOMPARE(areas, (QList<qint64>{3300, 5000, 7250}));
        QCOMPARE(w->shownRows().at(w->SMDBGrid3->currentIndex().row()).nrcrt, selected);

        // The listing writes the rows as shown, in their order.
        QTest::mouseClick(w->ListBut, Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        const QList<QStringList> rows = readDetailRows(m_opened.first(), 10, 13, 2);
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const ParcelListRow& r = w->shownRows().at(i);
            QCOMPARE(rows.at(i).at(0), QString::number(r.nrcrt));
            QCOMPARE(rows.at(i).at(6), r.nume1);
            QCOMPARE(rows.at(i).at(9), r.nrparc);
            QCOMPARE(rows.at(i).at(12).toDouble(), r.supex / 10000.0);
        }
        QCOMPARE(w->shownRows().at(w->SMDBGrid3->currentIndex().row()).nrcrt, selected);
        QVERIFY(w->isEnabled());
    }

    void anEmptiedDeedNumberListsTheParcelsWithout() {
        w->ActNr->setCurrentIndex(w->ActNr->findText("101"));
        QCOMPARE(shownParcels().size(), 1);
        typeInto(w->ActNr, "");
        QCOMPARE(w->LiniiAfis->text(), QString("2"));
        for (const ParcelListRow& r : w->shownRows())
            QVERIFY(r.actnr.isEmpty());
        // The lessee's name comes from the position it is leased to.
        choose(w->CineL, "DA");
        QCOMPARE(w->shownRows().size(), 1);
        QCOMPARE(w->shownRows().first().arendat, QString("SC AGRO SRL"));
    }

    void enterWalksTheCriteriaAndEscapeCloses() {
        w->Localit->setFocus();
        QTest::keyClick(w->Localit, Qt::Key_Down);
        QCOMPARE(w->LiniiAfis->text(), QString("5")); // the one locality: every parcel
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->TipRA);
        QTest::keyClick(w->TipRA, Qt::Key_Down);
        QCOMPARE(w->LiniiAfis->text(), QString("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->LiniiAfis->text(), QString("0"));
    }

    void nothingShownHasNothingToList() {
        choose(w->Localit, "ALFA");
        choose(w->TipRA, "3");
        choose(w->Incadrare, "INTRAVILAN");
        QCOMPARE(w->LiniiAfis->text(), QString("0"));
        QCOMPARE(w->TotalSup->text(), QString("0.0000"));
        QTest::mouseClick(w->ListBut, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().first().title, QString("Listare Tabel"));
        QCOMPARE(MesajHooks::shown().first().text, QString("Nu aveti ce lista!"));
        QVERIFY(m_opened.isEmpty());
    }
};

VELMORA_TEST(ParcelWindowTest)
#include "ParcelWindowTest.moc"
