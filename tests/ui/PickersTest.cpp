#include "app/ui/Pickers.h"
#include "tests/TestRegistry.h"
#include "tests/ui/ModalDriver.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

class PickersTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Pickers::reset(); }
    void cleanup() { Pickers::reset(); }

    void queuedAnswersComeInOrderWithoutADialog() {
        Pickers::queueAnswer("/date/arhive");
        Pickers::queueAnswer(QString());
        Pickers::queueAnswer("/date/raport.xlsx");
        ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }, 200);
        QCOMPARE(Pickers::existingDirectory(nullptr, "Alegeti directorul"), QString("/date/arhive"));
        QCOMPARE(Pickers::openFileName(nullptr, "Deschide", "Salvari (*.vm1)"), QString());
        QCOMPARE(Pickers::saveFileName(nullptr, "Salveaza", "Excel (*.xlsx)", "xlsx"), QString("/date/raport.xlsx"));
        QTest::qWait(20);
        QVERIFY(!driver.acted());
    }

    void withNothingQueuedTheDialogAsks() {
        Pickers::queueAnswer("/ramas");
        Pickers::reset();
        ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QCOMPARE(Pickers::existingDirectory(nullptr, "Alegeti directorul"), QString());
        QVERIFY(driver.acted());
    }

    void savedNameGetsTheDefaultSuffix() {
        QTemporaryDir dir;
        QString title;
        ModalDriver driver([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                return;
            title = dialog->windowTitle();
            dialog->selectFile("Rap1");
            static_cast<QDialog*>(dialog)->accept(); // public in QDialog
        });
        const QString chosen =
            Pickers::saveFileName(nullptr, "Salveaza raportul", "Excel (*.xlsx)", "xlsx", dir.path());
        QCOMPARE(title, QString("Salveaza raportul"));
        QCOMPARE(chosen, QDir(dir.path()).filePath("Rap1.xlsx"));
    }
};

VELMORA_TEST(PickersTest)
#include "PickersTest.moc"
