#include "app/ui/FormDialog.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A dialog of three fields, the middle one hidden, titled after its rows were laid out.
class ThreeFields : public FormDialog {
public:
    ThreeFields() : FormDialog(QStringLiteral("ThreeFields"), QStringLiteral("Proba")) {
        // Made in another order than they are walked, so the walk cannot come from the making.
        auto* last = new QCheckBox(QStringLiteral("Ultimul"), this);
        last->setObjectName(QStringLiteral("Last"));
        auto* hidden = new QLineEdit(this);
        hidden->setObjectName(QStringLiteral("Hidden"));
        auto* first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("First"));
        addRow(QStringLiteral("Primul"), first);
        addRow(QStringLiteral("Ascuns"), hidden);
        addUnder(last);
        hidden->hide();
        walkFields({first, hidden, last});
        title()->setText(QStringLiteral("Titlu"));
        connect(saveButton(), &QPushButton::clicked, this, &QDialog::accept);
    }
};

QString focusedName(const QWidget& dialog) {
    return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
}

} // namespace

class FormDialogTest : public QObject {
    Q_OBJECT

private slots:
    void keysWalkTheFieldsAndTheButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("names");
        // Enter stops on "&Memoreaza" so that the next Enter saves; Tab goes on to "&Inchide".
        QTest::newRow("Enter") << int(Qt::Key_Return) << QStringList{"First", "Last", "MemoBut", "MemoBut"};
        QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringList{"First", "Last", "MemoBut", "InchideBut"};
    }
    void keysWalkTheFieldsAndTheButtons() {
        QFETCH(int, key);
        QFETCH(QStringList, names);
        ThreeFields dialog;
        QStringList seen;
        ModalDriver driver([&](QWidget*) {
            QVERIFY(control<QLabel>(&dialog, "TitluL")->geometry().bottom() < control(&dialog, "First")->y());
            control(&dialog, "First")->setFocus();
            seen << focusedName(dialog);
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(dialog.focusWidget(), Qt::Key(key));
                seen << focusedName(dialog);
            }
            // The last step from a button: Enter presses "&Memoreaza", Tab moves on.
            if (key == Qt::Key_Tab)
                QTest::keyClick(dialog.focusWidget(), Qt::Key(key));
            seen << focusedName(dialog);
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(driver.acted());
        QCOMPARE(seen, names);
    }

    void buttonsAndEscapeEndTheDialog_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        QTest::newRow("&Memoreaza") << "MemoBut" << int(QDialog::Accepted);
        QTest::newRow("&Inchide") << "InchideBut" << int(QDialog::Rejected);
        QTest::newRow("Escape") << "" << int(QDialog::Rejected);
    }
    void buttonsAndEscapeEndTheDialog() {
        QFETCH(QString, action);
        QFETCH(int, result);
        ThreeFields dialog;
        ModalDriver driver([&](QWidget*) {
            if (action.isEmpty())
                QTest::keyClick(control(&dialog, "First"), Qt::Key_Escape);
            else
                control<QPushButton>(&dialog, qPrintable(action))->click();
        });
        QCOMPARE(dialog.exec(), result);
        QVERIFY(driver.acted());
        QCOMPARE(control<QPushButton>(&dialog, "MemoBut")->text(), QString("&Memoreaza"));
        QCOMPARE(control<QPushButton>(&dialog, "InchideBut")->text(), QString("&Inchide"));
    }
};

VELMORA_TEST(FormDialogTest)
#include "FormDialogTest.moc"
