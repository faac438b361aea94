#include "app/AppState.h"
#include "app/Platform.h"
#include "app/ui/BalloonHint.h"
#include "households/ui/TNumericF.h"
#include "reports/TExportXLSModel.h"
#include "reports/ui/TListe.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// The lists window as a clerk works it: conditions added through the condition dialog, the list
// written and opened, and the refusals said on the grid.
class ListsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;
    QStringList opened;

    int conditionRows(const TListe& window) { return control<QTableWidget>(&window, "SMDBGrid3")->rowCount(); }

private slots:
    void init() {
        f = std::make_unique<RegisterFixture>();
        AppState::current().Db = f->db.get();
        AppState::current().ProgramDir = AppState::current().DataDir;
        const qint64 a = f->position(f->volume("VALEA", 1, 1), 1);
        f->db->exec("UPDATE IDENTIFICARE SET NUME1 = 'POPA ION' WHERE IDID = ?", {a});
        f->db->exec("UPDATE CAP2A SET TOT1 = 25000 WHERE IDID = ? AND ANUL = 2012", {a});
        opened.clear();
        Platform::setOpener([this](const QString& file) {
            opened << file;
            return true;
        });
        BalloonHooks::reset();
    }
    void cleanup() {
        Platform::setOpener({});
        AppState::current().Db = nullptr;
        f.reset();
    }

    void refusalsAreSaidOnTheGrid_data() {
        QTest::addColumn<int>("conditions");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::newRow("a list without conditions") << 0 << "MemoBut"
                                                   << "Nu ati pus nicio conditie!";
        QTest::newRow("nothing to delete") << 0 << "Button2"
                                           << "Nu aveti ce sterge!";
        QTest::newRow("the 1001st condition") << 1000 << "Button1"
                                              << "Nu puteti adauga mai mult de 1000 conditii!";
    }
    void refusalsAreSaidOnTheGrid() {
        QFETCH(int, conditions);
        QFETCH(QString, button);
        QFETCH(QString, hint);
        TListe window(*f->db);
        window.prepare(2012);
        for (int i = 0; i < conditions; ++i)
            window.addCondition({"9", 1, 1, "Tractoare", 1, 0});
        // No condition dialog may open.
        ModalDriver never([](QWidget* w) { static_cast<QDialog*>(w)->reject(); }, 300);
        QTest::mouseClick(control<QPushButton>(&window, button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(BalloonHooks::lastText(), hint);
        QCOMPARE(BalloonHooks::lastControl(), control<QWidget>(&window, "SMDBGrid3"));
        QCOMPARE(conditionRows(window), conditions);
        QVERIFY(opened.isEmpty());
        QTest::qWait(350);
        QVERIFY(!never.acted());
    }

    // A condition chosen in the dialog lands in the grid; "&Arata Lista" opens the list of the
    // year with its value titled by the row's caption; "&Sterge Conditie" takes the condition away.
    void aConditionFromTheDialogMakesTheList() {
        TListe window(*f->db);
        window.prepare(2012);
        ModalDriver choose([](QWidget* dialog) {
            control<QComboBox>(dialog, "Capitol")->setCurrentIndex(0); // 2A
            control<QComboBox>(dialog, "Rand")->setCurrentIndex(0);
            control<QComboBox>(dialog, "Coloana")->setCurrentIndex(0); // Total
            control<TNumericF>(dialog, "Minim")->setText("2");
            QTest::mouseClick(control<QPushButton>(dialog, "MemoBut"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(&window, "Button1"), Qt::LeftButton);
        QVERIFY(choose.acted());
        const QTableWidget* grid = control<QTableWidget>(&window, "SMDBGrid3");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QString("2A"));
        QCOMPARE(grid->item(0, 4)->text(), QString("2.0000"));
        control<QRadioButton>(&window, "MacarUna")->setChecked(true);
        QVERIFY(!window.choices().all);

        QTest::mouseClick(control<QPushButton>(&window, "MemoBut"), Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        TExportXLSModel book;
        QVERIFY(book.OpenTemplate(opened.first()));
        QCOMPARE(book.CellText(6, 15), ConditionList::rowCaptions("2A").at(0));
        QCOMPARE(book.CellText(7, 7), QString("POPA ION"));
        QCOMPARE(book.CellText(7, 15), QString("2.5"));

        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 0);
    }
};

VELMORA_TEST(ListsWindowTest)
#include "ListsWindowTest.moc"
