#include "households/PersonSearchModel.h"
#include "households/ui/TFiltruAdd.h"
#include "households/ui/TNumericF.h"
#include "households/ui/TOmFind.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ModalDriver.h"
#include <QLineEdit>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

class PersonSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    std::unique_ptr<TOmFind> find;
    qint64 abca = 0, abcescu = 0, firm = 0;

    // The names the grid shows, top to bottom.
    QStringList listed() const {
        QStringList names;
        for (int r = 0; r < find->filterModel()->rowCount(); ++r)
            names << find->filterModel()->person(r).numep;
        return names;
    }
    std::optional<qint64> pick(const std::function<void(TOmFind*)>& act) {
        ModalDriver driver([&](QWidget* w) {
            QCOMPARE(w, find.get());
            act(find.get());
            if (find->isVisible())
                find->reject();
        });
        return find->pick(HouseholdFixture::Year);
    }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        const qint64 vol = f->volume("VALEA MARE", 1, 3);
        abca = f->position(vol, 4);
        f->member(abca, 1, "ABCA", "Ion", Kinship::Head);
        f->member(abca, 2, "ABCA", "Maria", "sot/sotie", "DA");
        f->db->update("IDENTIFICARE", {{"NUME1", "ABCA Ion"}, {"STRADA1", "Morii"}, {"NR1", "12"}}, "IDID = ?", {abca});
        abcescu = f->position(vol, 5);
        f->member(abcescu, 1, "ABCESCU", "Dan", Kinship::Head);
        f->member(abcescu, 2, "ABCESCU", "Ilie", "fiu/fiica");
        f->db->update("IDENTIFICARE", {{"NUME1", "ABCESCU Dan"}, {"STRADA1", "Morii"}, {"NR1", "120"}}, "IDID = ?",
                      {abcescu});
        firm = f->position(f->volume("VALEA MARE", 3, 1), 1);
        f->member(firm, 1, "ABD", "Vasile", Kinship::Head);
        f->db->exec("UPDATE IDENTIFICARE SET ANULAT = 'DA', NUME3 = 'SC ABD SRL' WHERE IDID = ?", {firm});
        find = std::make_unique<TOmFind>(*f->db);
    }
    void cleanup() {
        find.reset();
        f.reset();
    }

    void typingNarrowsTheListAndEnterChoosesThePosition() {
        const auto chosen = pick([&](TOmFind* d) {
            // Deceased persons are hidden; a cancelled position's people are found.
            QCOMPARE(listed(), QStringList({"ABCA ION", "ABCESCU DAN", "ABCESCU ILIE", "ABD VASILE"}));
            QCOMPARE(control<QLabel>(d, "LiniiAfisate")->text(), QString("4"));
            typeInto(control<QLineEdit>(d, "NumeP"), "abc");
            QCOMPARE(listed(), QStringList({"ABCA ION", "ABCESCU DAN", "ABCESCU ILIE"}));
            QTest::keyClicks(control<QLineEdit>(d, "NumeP"), "E");
            QCOMPARE(listed(), QStringList({"ABCESCU DAN", "ABCESCU ILIE"}));
            QCOMPARE(control<QLabel>(d, "LiniiAfisate")->text(), QString("2"));
            control<QTableView>(d, "SMDBGrid3")->setFocus();
            QTest::keyClick(control<QTableView>(d, "SMDBGrid3"), Qt::Key_Down);
            QTest::keyClick(control<QTableView>(d, "SMDBGrid3"), Qt::Key_Return);
        });
        QCOMPARE(chosen, std::optional<qint64>(abcescu));
        QCOMPARE(find->chosen()->numep, QString("ABCESCU ILIE"));
        QCOMPARE(find->chosen()->poz, 5);
        QCOMPARE(find->chosen()->volum, 3);
    }

    void filters_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("number is exact") << "Nr"
                                         << "12"
                                         << "" << QStringList({"ABCA ION"});
        QTest::newRow("street begins") << "Strada"
                                       << "MOR"
                                       << "" << QStringList({"ABCA ION", "ABCESCU DAN", "ABCESCU ILIE"});
        QTest::newRow("position name") << "NumeG"
                                       << "SC"
                                       << "" << QStringList({"ABD VASILE"});
        QTest::newRow("only heads") << ""
                                    << ""
                                    << "DoarCapi" << QStringList({"ABCA ION", "ABCESCU DAN", "ABD VASILE"});
        QTest::newRow("with the deceased")
            << ""
            << ""
            << "SiDecedati" << QStringList({"ABCA ION", "ABCA MARIA", "ABCESCU DAN", "ABCESCU ILIE", "ABD VASILE"});
    }
    void filters() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, check);
        QFETCH(QStringList, names);
        pick([&](TOmFind* d) {
            if (!field.isEmpty())
                typeInto(d->findChild<QWidget*>(field), text);
            if (!check.isEmpty())
                d->findChild<QCheckBox*>(check)->setChecked(true);
            QCOMPARE(listed(), names);
        });
        // The check boxes are kept for the next search.
        if (!check.isEmpty())
            QVERIFY(find->findChild<QCheckBox*>(check)->isChecked());
    }

    void romanianLettersAreFoundWithAndWithoutDiacritics_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("name, no diacritics") << "NumeP"
                                             << "POPA STEFAN-T";
        QTest::newRow("name, cedilla forms") << "NumeP" << QString::fromUtf8("POPA ŞTEFAN-Ţ");
        QTest::newRow("name, comma forms") << "NumeP" << QString::fromUtf8("POPA ȘTEFAN-Ț");
        QTest::newRow("position name") << "NumeG" << QString::fromUtf8("POPA Ș");
        QTest::newRow("street, no diacritics") << "Strada"
                                               << "ULITA";
        QTest::newRow("street, comma form") << "Strada" << QString::fromUtf8("ULIȚ");
        QTest::newRow("street, cedilla form") << "Strada" << QString::fromUtf8("ULIŢ");
    }
    void romanianLettersAreFoundWithAndWithoutDiacritics() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        const qint64 popa = f->position(f->volume("VALEA MARE", 1, 3), 9);
        f->member(popa, 1, "POPA", QString::fromUtf8("Ștefan-Țică"), Kinship::Head);
        f->db->update("IDENTIFICARE",
                      {{"NUME1", QString::fromUtf8("POPA Ștefan-Țică")}, {"STRADA1", QString::fromUtf8("Ulița Mare")}},
                      "IDID = ?", {popa});
        pick([&](TOmFind* d) {
            typeInto(d->findChild<QWidget*>(field), text);
            // The first names are shown in capitals by the Unicode rules, "Ă" and "Ț" included.
            QCOMPARE(listed(), QStringList({QString::fromUtf8("POPA ȘTEFAN-ȚICĂ")}));
        });
    }

    void sortingByATitleKeepsThePersonSelected() {
        pick([&](TOmFind* d) {
            d->filterModel()->setFilter({});
            control<QTableView>(d, "SMDBGrid3")->setCurrentIndex(d->filterModel()->index(1, 0)); // ABCESCU DAN
            control<QTableView>(d, "SMDBGrid3")->horizontalHeader()->sectionClicked(PersonSearchModel::Poz);
            QCOMPARE(listed().first(), QString("ABD VASILE")); // position 1
            QCOMPARE(d->filterModel()->person(control<QTableView>(d, "SMDBGrid3")->currentIndex().row()).numep,
                     QString("ABCESCU DAN"));
        });
    }

    void anEmptyYearChoosesNothing() {
        f->db->exec("DELETE FROM CAP1");
        const auto chosen = pick([&](TOmFind* d) {
            QTest::mouseClick(control<QPushButton>(d, "MemoBut"), Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(BalloonHooks::lastText(), QString("Nu ati ales nimic!"));
        });
        QVERIFY(!chosen);
    }

    void conditionChecks_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("minim");
        QTest::addColumn<QString>("maxim");
        QTest::addColumn<QString>("hint");
        QTest::newRow("nothing") << 0 << "0"
                                 << "0"
                                 << "Nu ati specificat nicio valoare!";
        QTest::newRow("fraction of trees") << 5 << "2.5"
                                           << "10"
                                           << "Aici trebuie o valoare intreaga!";
        QTest::newRow("fraction of hectares") << 0 << "2.5"
                                              << "10"
                                              << "";
        QTest::newRow("whole trees") << 5 << "2"
                                     << "10"
                                     << "";
    }
    void conditionChecks() {
        QFETCH(int, chapter);
        QFETCH(QString, minim);
        QFETCH(QString, maxim);
        QFETCH(QString, hint);
        TFiltruAdd dialog;
        dialog.setRowCaptions([](const QString& code) { return QStringList{code + " rand 1", code + " rand 2"}; });
        bool accepted = false;
        ModalDriver driver([&](QWidget*) {
            control<QComboBox>(&dialog, "Capitol")->setCurrentIndex(chapter);
            typeInto(control<TNumericF>(&dialog, "Minim"), minim);
            typeInto(control<TNumericF>(&dialog, "Maxim"), maxim);
            QTest::mouseClick(control<QPushButton>(&dialog, "MemoBut"), Qt::LeftButton);
            if (!hint.isEmpty())
                QCOMPARE(BalloonHooks::lastText(), hint);
            if (dialog.isVisible())
                dialog.reject();
        });
        accepted = dialog.AskCondition();
        QCOMPARE(accepted, hint.isEmpty());
        if (accepted) {
            QCOMPARE(dialog.rowText(), chapter == 5 ? QString("5A rand 1") : QString("2A rand 1"));
            QCOMPARE(dialog.maxim(), 10.0);
        }
    }
};

VELMORA_TEST(PersonSearchTest)
#include "PersonSearchTest.moc"
