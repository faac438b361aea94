#include "households/ui/TFiltruAdd.h"
#include "households/ui/TModiIdentif.h"
#include "households/ui/TOmFind.h"
#include "households/ui/TParcelaAdd.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/HouseholdFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The control a clerk sees with the focus: the list or date box itself, not the edit inside it.
QString focusedName() {
    QWidget* w = QApplication::focusWidget();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

using Make = std::function<QDialog*(Database&)>;

} // namespace

Q_DECLARE_METATYPE(Make)

// The dialogs that moved onto the common dialog frame keep the keys their clerks know: Tab walks
// the controls in the order it always did, and the two buttons keep their captions.
class DialogKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;

private slots:
    void init() { f = std::make_unique<HouseholdFixture>(); }
    void cleanup() { f.reset(); }

    void tabKeepsItsOrder_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QStringList>("tabs");    // from the first control, Tab after Tab
        QTest::addColumn<QStringList>("buttons"); // the save and the close button: name, caption
        QTest::newRow("condition") << Make([](Database&) {
            return new TFiltruAdd;
        }) << QStringList{"Capitol", "Rand", "Coloana", "Minim", "Maxim", "MemoBut", "RenuntBut", "Capitol"}
                                   << QStringList{"MemoBut", "&Am ales", "RenuntBut", "&Renunt"};
        QTest::newRow("person search") << Make([](Database& db) { return new TOmFind(db); }) //
                                       << QStringList{"NumeP",     "CNP",     "NumeG",      "Strada",
                                                      "Nr",        "LocDom",  "DoarCapi",   "SiDecedati",
                                                      "SMDBGrid3", "MemoBut", "InchideBut", "NumeP"}
                                       << QStringList{"MemoBut", "&Am ales", "InchideBut", "&Inchide"};
        QTest::newRow("parcel") << Make([](Database& db) { return new TParcelaAdd(db, nullptr); })
                                << QStringList{"Rand",       "Act",     "NrAct",  "DataElib", "Titulari",  "Mentiuni",
                                               "Tarla",      "NrTarla", "NrParc", "Categ",    "NrCad",     "BlocF",
                                               "VecN",       "VecS",    "VecE",   "VecV",     "Incadrare", "Ha",
                                               "Ari",        "mp",      "AlegeB", "StergeB",  "MemoBut",   "Button1",
                                               "InchideBut", "Rand"}
                                << QStringList{"MemoBut", "&Memoreaza", "InchideBut", "&Inchide"};
        QTest::newRow("identification") << Make([](Database& db) {
            return new TModiIdentif(db);
        }) << QStringList{"Nume1", "Init1", "Prenume1", "Sex1", "DataN1", "Decedat", "CNP1", "Strada1"}
                                        << QStringList{"MemoBut", "&Memoreaza", "InchideBut", "&Inchide"};
    }
    void tabKeepsItsOrder() {
        QFETCH(Make, make);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, buttons);
        std::unique_ptr<QDialog> dialog(make(*f->db));
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // A date box takes Tab through its day, month and year; an empty one would keep it.
        for (QDateEdit* date : dialog->findChildren<QDateEdit*>())
            date->setDate(QDate(1970, 1, 2));
        control(dialog.get(), qPrintable(tabs.first()))->setFocus(Qt::OtherFocusReason);
        QStringList seen{focusedName()};
        for (qsizetype i = 1; i < tabs.size(); ++i) {
            for (int press = 0; press < 4 && focusedName() == seen.last(); ++press)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << focusedName();
        }
        QCOMPARE(seen, tabs);
        for (qsizetype i = 0; i < buttons.size(); i += 2)
            QCOMPARE(control<QPushButton>(dialog.get(), qPrintable(buttons.at(i)))->text(), buttons.at(i + 1));
    }
};

VELMORA_TEST(DialogKeysTest)
#include "DialogKeysTest.moc"
