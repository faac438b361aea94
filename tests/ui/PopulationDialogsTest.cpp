#include "app/AppState.h"
#include "app/Platform.h"
#include "app/commands/CommandTable.h"
#include "app/ui/Mesaj.h"
#include "app/ui/TForm3.h"
#include "reports/PopulationRegister.h"
#include "reports/TExportXLSModel.h"
#include "reports/ui/TDataNSel.h"
#include "reports/ui/TEviPop.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

// The two population dialogs as a clerk uses them: the localities offered, the choices handed to
// the list, the last choice kept, a period that ends before it begins refused on the spot, and the
// main window opening the list chosen.
class PopulationDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;
    QStringList opened;

private slots:
    void init() {
        f = std::make_unique<RegisterFixture>();
        AppState::current().Db = f->db.get();
        AppState::current().ProgramDir = AppState::current().DataDir;
        const qint64 a = f->position(f->volume("VALEA", 1, 1), 1);
        f->position(f->volume("DEAL", 2, 1), 1); // domiciled elsewhere: not a choice
        f->db->exec("UPDATE CAP1 SET NUME = 'POP', INIT = 'I', PRENUME = 'Ana', CODSEX = '2', DATAN = '1960-02-03' "
                    "WHERE IDID = ?",
                    {a});
        opened.clear();
        Platform::setOpener([this](const QString& file) {
            opened << file;
            return true;
        });
        MesajHooks::reset();
        MesajHooks::setRecording(true);
    }
    void cleanup() {
        MesajHooks::setRecording(false);
        Platform::setOpener({});
        AppState::current().Db = nullptr;
        f.reset();
    }

    void theMainWindowListsThePersonsChosen() {
        AppState::current().LoginPassed = true;
        TForm3 main;
        main.unlock();
        main.setYearIndex(2);
        TEviPop dialog(*f->db, &main);
        main.setDialog(CommandId::EvidentaPopulatiei,
                       [&dialog](QWidget*, CommandRequest& request) { return dialog.ShowPopulationDialog(request); });
        auto pick = std::make_unique<ModalDriver>([](QWidget* w) {
            const auto* localit = w->findChild<QComboBox*>("Localit");
            QCOMPARE(localit->count(), 2);
            QCOMPARE(localit->itemText(1), QString("VALEA"));
            QCOMPARE(w->findChild<QDateEdit*>("Data0")->date(), QDate(1899, 12, 31));
            w->findChild<QComboBox*>("Localit")->setCurrentText("VALEA");
            w->findChild<QComboBox*>("Sex")->setCurrentText("feminin");
            w->findChild<QDateEdit*>("Data0")->setDate(QDate(1950, 1, 1));
            QTest::mouseClick(w->findChild<QPushButton*>("MemoBut"), Qt::LeftButton);
        });
        main.actionFor(CommandId::EvidentaPopulatiei)->trigger();
        QCOMPARE(opened.size(), 1);
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(opened.first()));
        QCOMPARE(book.CellText(4, 3), QString("VALEA"));
        QCOMPARE(book.CellText(5, 3), QString("feminin"));
        QCOMPARE(book.CellText(9, 3), QString("POP I. Ana"));

        // Shown again, the sex and the dates are those of the last list.
        CommandRequest request;
        auto again = std::make_unique<ModalDriver>(
            [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("MemoBut"), Qt::LeftButton); });
        QVERIFY(dialog.ShowPopulationDialog(request));
        QCOMPARE(request.option("sex"), QString("feminin"));
        QCOMPARE(request.option("born-from"), QString("01.01.1950"));
        QVERIFY(!request.options.contains("localitate"));
    }

    void aPeriodEndingBeforeItBeginsIsRefused() {
        TDataNSel dialog;
        CommandRequest request;
        bool stayed = false;
        auto drive = std::make_unique<ModalDriver>([&stayed](QWidget* w) {
            w->findChild<QDateEdit*>("Data0")->setDate(QDate(2000, 1, 1));
            w->findChild<QDateEdit*>("Data1")->setDate(QDate(1990, 1, 1));
            QTest::mouseClick(w->findChild<QPushButton*>("MemoBut"), Qt::LeftButton);
            stayed = w->isVisible();
            w->findChild<QDateEdit*>("Data1")->setDate(QDate(2010, 12, 31));
            QTest::mouseClick(w->findChild<QPushButton*>("MemoBut"), Qt::LeftButton);
        });
        QVERIFY(dialog.AskBirthPeriod(request));
        QVERIFY(stayed);
        QCOMPARE(request.option("born-from"), QString("01.01.2000"));
        QCOMPARE(request.option("born-to"), QString("31.12.2010"));
    }
};

VELMORA_TEST(PopulationDialogsTest)
#include "PopulationDialogsTest.moc"
