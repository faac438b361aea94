#include "app/ui/TLogView.h"
#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/Settings.h"
#include "app/ui/BandHeader.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/ui/ModalDriver.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TLogViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;

    QStringList row(QTableView* grid, int r) {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << grid->model()->index(r, c).data().toString();
        return cells;
    }

private slots:
    void init() {
        AppState::current().DataDir = m_dir.path();
        QFile::remove(m_dir.path() + "/Velmora.set");
        m_db = std::make_unique<Database>(m_dir.path());
        TableCreator::createMissingTables(*m_db);
        m_db->exec("DELETE FROM LOG");
    }
    void cleanup() { m_db.reset(); }

    void showsTheLogOldestFirst() {
        // Written out of order, so only IDLOG can put them right.
        m_db->insert("LOG", {{"IDLOG", 12},
                             {"DATAL", QDate(2013, 1, 2)},
                             {"ORA", "08:00:01"},
                             {"ACTIUNE", "Inchidere program Velmora"},
                             {"UTILIZATOR", "PRIMARIE-PC - io"}});
        m_db->insert("LOG", {{"IDLOG", 3},
                             {"DATAL", QDate(2012, 3, 5)},
                             {"ORA", "14:07:59"},
                             {"ACTIUNE", "Pornire Velmora"},
                             {"UTILIZATOR", "PRIMARIE-PC - io"}});
        m_db->insert("LOG", {{"IDLOG", 7}, {"ORA", "09:30:00"}, {"ACTIUNE", "Stergere Volumul 2 loc.Vale"}});
        Settings::SetId("IDLOG", 20);
        AppState::current().OperatorName = "BIROU";
        ActionLog::WriteLog(*m_db, "Adaugare volum 1 tip 1 loc.Deal, 10 pozitii.");

        TLogView view(*m_db);
        view.show();
        QTableView* grid = view.LogGrid;
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(row(grid, 0), QStringList({"05.03.2012", "14:07:59", "Pornire Velmora", "PRIMARIE-PC - io"}));
        QCOMPARE(row(grid, 1), QStringList({"", "09:30:00", "Stergere Volumul 2 loc.Vale", ""}));
        QCOMPARE(row(grid, 2),
                 QStringList({"02.01.2013", "08:00:01", "Inchidere program Velmora", "PRIMARIE-PC - io"}));
        QCOMPARE(row(grid, 3).mid(2), QStringList({"Adaugare volum 1 tip 1 loc.Deal, 10 pozitii.", "BIROU"}));
        QCOMPARE(row(grid, 3).first(), QDate::currentDate().toString("dd.MM.yyyy"));
        for (int c : {0, 1})
            QCOMPARE(grid->model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    }

    void windowTextsAndHeaders() {
        TLogView view(*m_db);
        QCOMPARE(view.windowTitle(), QString("Istoric modificari date"));
        QCOMPARE(view.Titlu->text(), QString("Ultimele actiuni facute in program"));
        QCOMPARE(view.InchideB->text(), QString("&Inchide"));
        QStringList titles;
        for (int c = 0; c < view.LogGrid->model()->columnCount(); ++c)
            titles << view.LogGrid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"Data", "Ora", "Actiunea", "Operator"}));
        QCOMPARE(view.GridHeader, view.LogGrid->horizontalHeader());
        QCOMPARE(view.GridHeader->bandTitle(0), QString("Data si ora"));
        QCOMPARE(view.GridHeader->bandTitle(1), QString("Data si ora"));
        QVERIFY(view.GridHeader->bandTitle(2).isEmpty());
        QVERIFY(view.GridHeader->bandTitle(3).isEmpty());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // "Actiunea" is the wide column.
        for (int c : {0, 1, 3})
            QVERIFY(view.GridHeader->sectionSize(2) > 2 * view.GridHeader->sectionSize(c));
    }

    void clickSelectsTheWholeRowAndNothingIsEdited() {
        for (int i = 0; i < 3; ++i)
            ActionLog::WriteLog(*m_db, QString("Actiunea %1").arg(i));
        TLogView view(*m_db);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTableView* grid = view.LogGrid;
        const QRect cell = grid->visualRect(grid->model()->index(1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4);
        QVERIFY(grid->selectionModel()->isRowSelected(1, {}));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(grid, "x");
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            QVERIFY(!editor->isVisible());
        QCOMPARE(row(grid, 1).at(2), QString("Actiunea 1"));
    }

    void showingAgainReadsNewEntries() {
        ActionLog::WriteLog(*m_db, "Pornire Velmora");
        TLogView view(*m_db);
        view.show();
        QCOMPARE(view.LogGrid->model()->rowCount(), 1);
        view.hide();
        ActionLog::WriteLog(*m_db, "Recalculare loc.Deal TIP 1 Vol.1 Pozitia 3.");
        view.show();
        QCOMPARE(view.LogGrid->model()->rowCount(), 2);
    }

    void closes_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Inchide") << false;
    }
    void closes() {
        QFETCH(bool, escape);
        ActionLog::WriteLog(*m_db, "Pornire Velmora");
        TLogView view(*m_db);
        ModalDriver driver([&](QWidget* w) {
            auto* v = qobject_cast<TLogView*>(w);
            if (!v)
                return;
            if (escape)
                QTest::keyClick(v->LogGrid, Qt::Key_Escape);
            else
                QTest::mouseClick(v->InchideB, Qt::LeftButton);
        });
        view.exec();
        QVERIFY(driver.acted());
        QVERIFY(!driver.timedOut());
        QVERIFY(!view.isVisible());
    }
};

VELMORA_TEST(TLogViewTest)
#include "TLogViewTest.moc"
