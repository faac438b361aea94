#include "app/AppState.h"
#include "app/Platform.h"
#include "app/commands/CommandTable.h"
#include "app/ui/Mesaj.h"
#include "app/ui/TForm3.h"
#include "reports/TExportXLSModel.h"
#include "reports/ui/TTotalCap.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

// The two report commands of the main window as a clerk runs them: the totals' dialog chooses the
// households and the workbook opens with their sums; the statistical form opens at once; without
// the password the totals are refused and the form is still written.
class TotalCapTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;
    QStringList opened;

    // Picks the locality and type (texts as listed) and presses the button.
    static std::unique_ptr<ModalDriver> choose(const QString& localit, const QString& tipra, const char* button) {
        return std::make_unique<ModalDriver>([=](QWidget* w) {
            w->findChild<QComboBox*>("Localit")->setCurrentText(localit);
            w->findChild<QComboBox*>("TipRA")->setCurrentText(tipra);
            QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
        });
    }

private slots:
    void init() {
        f = std::make_unique<RegisterFixture>();
        AppState::current().Db = f->db.get();
        AppState::current().ProgramDir = AppState::current().DataDir;
        const qint64 a = f->position(f->volume("VALEA", 1, 1), 1);
        const qint64 b = f->position(f->volume("DEAL", 1, 1), 1);
        f->volume(" ", 2, 1); // a volume without a locality is no choice
        f->db->exec("UPDATE CAP2A SET LOC1 = 12500 WHERE IDID = ? AND ANUL = 2012", {a});
        f->db->exec("UPDATE CAP2A SET LOC1 = 30000 WHERE IDID = ? AND ANUL = 2012", {b});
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
        AppState::current().ReadOnlyMode = false;
        f.reset();
    }

    void theDialogListsTheLocalitiesAndGivesTheChoices() {
        TTotalCap dialog(*f->db);
        CommandRequest request;
        auto pick = choose("VALEA", "1", "MemoBut");
        QVERIFY(dialog.ShowTotals(request));
        QCOMPARE(request.option("localitate"), QString("VALEA"));
        QCOMPARE(request.option("tip"), QString("1"));
        const QComboBox* localit = dialog.findChild<QComboBox*>("Localit");
        QCOMPARE(localit->count(), 3);
        QCOMPARE(localit->itemText(0), TTotalCap::Any);
        QCOMPARE(localit->itemText(1), QString("DEAL"));

        // "* indiferent *" in both lists: every position, no choice passed on.
        auto any = choose(TTotalCap::Any, TTotalCap::Any, "MemoBut");
        QVERIFY(dialog.ShowTotals(request));
        QVERIFY(!request.options.contains("localitate"));
        QVERIFY(!request.options.contains("tip"));

        auto cancel = choose("DEAL", "2", "CloseBut");
        QVERIFY(!dialog.ShowTotals(request));
    }

    void theMainWindowRunsBothReports() {
        AppState::current().LoginPassed = true;
        TForm3 main;
        main.unlock();
        main.setYearIndex(2);
        TTotalCap dialog(*f->db, &main);
        main.setDialog(CommandId::TotaluriCapitole,
                       [&dialog](QWidget*, CommandRequest& request) { return dialog.ShowTotals(request); });

        auto pick = choose("VALEA", TTotalCap::Any, "MemoBut");
        main.actionFor(CommandId::TotaluriCapitole)->trigger();
        QCOMPARE(opened.size(), 1);
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(opened.first()));
        book.SelectSheet(2);
        QCOMPARE(book.CellText(6, 3), QString("1.25"));

        main.actionFor(CommandId::FormularStatistic)->trigger();
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened.last().endsWith(".rtf"));

        // Without the password: the totals are refused before the dialog, the form is written.
        AppState::current().ReadOnlyMode = true;
        auto never = choose("VALEA", TTotalCap::Any, "MemoBut");
        main.actionFor(CommandId::TotaluriCapitole)->trigger();
        QVERIFY(!never->acted());
        QCOMPARE(MesajHooks::shown().constLast().title, QString("Totaluri pe capitole"));
        QCOMPARE(MesajHooks::shown().constLast().text, QString("\rNu puteti umbla aici fara parola!"));
        main.actionFor(CommandId::FormularStatistic)->trigger();
        QCOMPARE(opened.size(), 3);
        AppState::current().LoginPassed = false;
    }
};

VELMORA_TEST(TotalCapTest)
#include "TotalCapTest.moc"
