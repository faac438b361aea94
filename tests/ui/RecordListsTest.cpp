#include "app/Platform.h"
#include "app/Templates.h"
#include "app/ui/RecordWindowPages.h"
#include "editor/ui/PositionsModel.h"
#include "editor/ui/PositionsPage.h"
#include "editor/ui/TEvidente.h"
#include "editor/ui/TOpisOrd.h"
#include "households/DemoRegister.h"
#include "households/MembersModel.h"
#include "households/ui/MembersPage.h"
#include "register/Navigation.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ReportFileReader.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>

// The lists the record window writes: the register index of the volume listed and the member
// list of a position, read back from the files written.
class RecordListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    QStringList m_opened;

    void start() {
        f = std::make_unique<HouseholdFixture>();
        // Reports go beside the program, apart from the templates of the data folder.
        AppState::current().ProgramDir = AppState::current().DataDir + "/program";
        QDir().mkpath(AppState::current().ProgramDir);
        Templates::ExtractTemplates();
        m_opened.clear();
        Platform::setOpener([this](const QString& file) {
            m_opened << file;
            return true;
        });
    }
    QStringList reportsWritten() const {
        return QDir(AppState::current().ProgramDir).entryList({"Rap*.xlsx"}, QDir::Files);
    }

    // Presses "&Opis" and picks the order in the ordering dialog.
    void exportIndex(TEvidente& w, bool byName) {
        ModalDriver driver([byName](QWidget* modal) {
            auto* d = qobject_cast<TOpisOrd*>(modal);
            QVERIFY(d);
            (byName ? d->Ord2 : d->Ord1)->setChecked(true);
            d->findChild<QPushButton*>("AmAlesB")->click();
        });
        QTest::mouseClick(control<QPushButton>(&w, "ExportB"), Qt::LeftButton);
        QVERIFY(driver.acted());
    }

private slots:
    void cleanup() {
        f.reset();
        Platform::setOpener({});
    }

    void indexByNameListsTheVolumeOnceAndKeepsThePosition() {
        start();
        DemoRegister::generate(*f->db, {40, 1, 1, 40});
        TEvidente w(*f->db, RecordWindowPages::make(*f->db));
        w.prepare(HouseholdFixture::Year);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<PositionRow> listed = w.findChild<PositionsPage*>()->model()->rows();
        QVERIFY(listed.size() > 20);
        QVERIFY(w.findChild<PositionsPage*>()->locateIdid(listed.at(7).idid));
        QCoreApplication::processEvents();
        QSignalSpy loads(&w, &TEvidente::chapterLoaded);
        QSignalSpy moves(control<QTableView>(&w, "SMDBGrid3")->selectionModel(),
                         &QItemSelectionModel::currentRowChanged);

        exportIndex(w, true);
        QCOMPARE(m_opened.size(), 1);
        const QList<QStringList> rows = readDetailRows(m_opened.first(), 14, 5, 2);
        QCOMPARE(rows.size(), listed.size());
        QHash<QString, const PositionRow*> byPoz;
        for (const PositionRow& p : listed)
            byPoz.insert(QString::number(p.poz), &p);
        QSet<QString> seen;
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList& r = rows.at(i);
            const PositionRow* p = byPoz.value(r.at(1));
            QVERIFY2(p, qPrintable(r.join('|')));
            QVERIFY2(!seen.contains(r.at(1)), "a position is listed twice");
            seen << r.at(1);
            QCOMPARE(r.at(0), QString::number(i + 1));
            QCOMPARE(r.at(2), p->numeAf.trimmed());
            QCOMPARE(r.at(3), p->rol.trimmed());
            QCOMPARE(r.at(4), p->adresaAf.trimmed());
            if (i > 0)
                QVERIFY2(QString::compare(rows.at(i - 1).at(2), r.at(2), Qt::CaseInsensitive) <= 0,
                         qPrintable(rows.at(i - 1).at(2) + " > " + r.at(2)));
        }
        QCOMPARE(readCell(m_opened.first(), 8, 3), listed.first().volume.localit);
        QCOMPARE(readCell(m_opened.first(), 10, 3), QString::number(listed.first().volume.volum));

        // Back on the same position, and nothing was moved or reloaded on the way.
        QCOMPARE(w.currentPosition()->idid, listed.at(7).idid);
        QCOMPARE(loads.size(), 0);
        QCOMPARE(moves.size(), 0);

        // The dialog offers the last choice again; by position the list comes in its own order.
        ModalDriver check([](QWidget* modal) {
            auto* d = qobject_cast<TOpisOrd*>(modal);
            QVERIFY(d && d->Ord2->isChecked());
            d->Ord1->setChecked(true);
            d->findChild<QPushButton*>("AmAlesB")->click();
        });
        QTest::mouseClick(control<QPushButton>(&w, "ExportB"), Qt::LeftButton);
        QVERIFY(check.acted());
        QCOMPARE(m_opened.size(), 2);
        const QList<QStringList> inOrder = readDetailRows(m_opened.at(1), 14, 5, 2);
        QCOMPARE(inOrder.size(), listed.size());
        for (int i = 0; i < listed.size(); ++i)
            QCOMPARE(inOrder.at(i).at(1), QString::number(listed.at(i).poz));

        // Giving up in the dialog writes nothing.
        ModalDriver cancel([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QTest::mouseClick(control<QPushButton>(&w, "ExportB"), Qt::LeftButton);
        QVERIFY(cancel.acted());
        QCOMPARE(m_opened.size(), 2);
        QVERIFY(control<QPushButton>(&w, "AdevBut")->isEnabled()); // the certificate window takes the position
    }

    void anEmptyVolumeHasNothingToList() {
        start();
        f->volume("ALFA", 1);
        TEvidente w(*f->db, RecordWindowPages::make(*f->db));
        w.prepare(HouseholdFixture::Year);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.findChild<PositionsPage*>()->model()->rowCount(), 0);

        QTest::mouseClick(control<QPushButton>(&w, "ExportB"), Qt::LeftButton);
        QCOMPARE(BalloonHooks::lastText(), QString("Nu aveti ce exporta!"));
        QCOMPARE(BalloonHooks::lastControl(), control<QTableView>(&w, "SMDBGrid3"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        QVERIFY(control<QPushButton>(&w, "AdevBut")->isEnabled());
        QTest::mouseClick(control<QPushButton>(&w, "AdevBut"), Qt::LeftButton);
        QCOMPARE(BalloonHooks::lastText(), QString("Alegeti mai intai o gospodarie!"));
        QCOMPARE(BalloonHooks::lastControl(), control<QTableView>(&w, "SMDBGrid3"));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(reportsWritten().isEmpty());
    }

    void aMissingTemplateIsReported() {
        start();
        DemoRegister::generate(*f->db, {5, 1, 1, 5});
        QVERIFY(QFile::remove(AppState::current().DataDir + "/ModelOpis.xlsx"));
        TEvidente w(*f->db, RecordWindowPages::make(*f->db));
        w.prepare(HouseholdFixture::Year);
        exportIndex(w, false);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().first().title, QString("Opis"));
        QVERIFY(MesajHooks::shown().first().text.contains("ModelOpis.xlsx"));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(reportsWritten().isEmpty());
    }

    void memberListWritesTheMembersShown() {
        start();
        const qint64 idvol = f->volume("ALFA", 1, 3);
        const qint64 idid = f->position(idvol, 12);
        f->member(idid, 1, "POPESCU", "Ion", "CAP DE GOSPODARIE");
        f->member(idid, 2, "POPESCU", "Maria", "SOTIE");
        f->member(idid, 3, "POPESCU", "Dan", "FIU");
        const std::optional<PositionRow> p = Navigation::position(*f->db, idid);
        MembersPage page(*f->db);
        page.load(&*p, HouseholdFixture::Year);

        QTest::mouseClick(page.Button1, Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        const QList<QStringList> rows = readDetailRows(m_opened.first(), 15, 5);
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const MemberRow& m = page.model()->rows().at(i);
            QCOMPARE(rows.at(i).at(0), QString::number(m.rand));
            QCOMPARE(rows.at(i).at(1), m.numeAf());
            QCOMPARE(rows.at(i).at(4), m.denum);
        }
        QCOMPARE(readCell(m_opened.first(), 8, 3), QString("ALFA"));
        QCOMPARE(readCell(m_opened.first(), 10, 3), QString("3"));
        QCOMPARE(readCell(m_opened.first(), 11, 3), QString("12"));

        // A chapter without members gives the header alone.
        f->db->exec("DELETE FROM CAP1 WHERE IDID = ?", {idid});
        page.load(&*p, HouseholdFixture::Year);
        QTest::mouseClick(page.Button1, Qt::LeftButton);
        QCOMPARE(m_opened.size(), 2);
        QVERIFY(readDetailRows(m_opened.at(1), 15, 5).isEmpty());
        QCOMPARE(readCell(m_opened.at(1), 11, 3), QString("12"));

        // Without its template the list is not written, and the user is told.
        QVERIFY(QFile::remove(AppState::current().DataDir + "/RapC1.xlsx"));
        QTest::mouseClick(page.Button1, Qt::LeftButton);
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QVERIFY(MesajHooks::shown().first().text.contains("RapC1.xlsx"));
    }
};

VELMORA_TEST(RecordListsTest)
#include "RecordListsTest.moc"
