#include "households/ui/TCNPEdit.h"
#include "households/ui/TModiIdentif.h"
#include "households/ui/TModiIdentif2.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ModalDriver.h"
#include <QComboBox>
#include <QLineEdit>

#include <QGroupBox>
#include <QPushButton>

class IdentificationDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    std::unique_ptr<TModiIdentif> households;
    std::unique_ptr<TModiIdentif2> entities;

    // Opens the dialog of the position's type; `act` drives it, and it is closed afterwards if
    // still open. Returns what the entry point returned.
    template <typename Dialog> bool edit(Dialog* dialog, qint64 idid, const std::function<void(Dialog*)>& act) {
        ModalDriver driver([&](QWidget* w) {
            QCOMPARE(w, dialog);
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        const bool saved = dialog->edit(idid, HouseholdFixture::Year);
        [&] { QVERIFY2(driver.acted(), "the dialog was not shown"); }();
        return saved;
    }
    static void save(IdentificationDialog* d) { QTest::mouseClick(control<QPushButton>(d, "MemoBut"), Qt::LeftButton); }
    static void fillHead(TModiIdentif* d, const QString& nume, const QString& init, const QString& prenume) {
        typeInto(control<QLineEdit>(d, "Nume1"), nume);
        typeInto(control<QLineEdit>(d, "Init1"), init);
        typeInto(control<QLineEdit>(d, "Prenume1"), prenume);
    }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        households = std::make_unique<TModiIdentif>(*f->db);
        entities = std::make_unique<TModiIdentif2>(*f->db);
    }
    void cleanup() {
        households.reset();
        entities.reset();
        f.reset();
    }

    void theCodeMustBeAPersonalOrFiscalCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("saved");
        QTest::newRow("personal code") << "1800101221144" << true;
        QTest::newRow("fiscal code") << "18547290" << true;
        QTest::newRow("fiscal code with blanks") << "185 472 90" << true;
        QTest::newRow("fiscal code with RO") << "RO14399840" << true;
        QTest::newRow("personal code, wrong check digit") << "1630615123458" << false;
        QTest::newRow("fiscal code, wrong check digit") << "18547291" << false;
        QTest::newRow("two digits") << "12" << false;
        QTest::newRow("none") << "" << true;
    }
    void theCodeMustBeAPersonalOrFiscalCode() {
        QFETCH(QString, code);
        QFETCH(bool, saved);
        const qint64 idid = f->position(f->volume("VALEA MARE", 1), 1);
        const bool result = edit<TModiIdentif>(households.get(), idid, [&](TModiIdentif* d) {
            fillHead(d, "ABCESCU", "I", "Defan");
            control<TCNPEdit>(d, "CNP1")->setText(code); // a fiscal code is not typed here but comes with imported data
            save(d);
            if (!saved) {
                QVERIFY(d->isVisible());
                QCOMPARE(BalloonHooks::lastText(), QString("Asta nu e nici CNP, nici CUI!"));
                QCOMPARE(BalloonHooks::lastControl(), control<TCNPEdit>(d, "CNP1"));
            }
        });
        QCOMPARE(result, saved);
        QCOMPARE(f->ident(idid, "CNP1"), saved ? code : QString());
    }

    void composedNamesHaveAPeriodOnlyAfterAnInitial_data() {
        QTest::addColumn<QString>("init");
        QTest::addColumn<QString>("prenume");
        QTest::addColumn<QString>("nume1");
        QTest::newRow("with initial") << "I"
                                      << "Defan"
                                      << "ABCESCU I. Defan";
        QTest::newRow("without initial") << ""
                                         << "Defan"
                                         << "ABCESCU Defan";
        QTest::newRow("composed first name") << ""
                                             << "ghia-defa"
                                             << "ABCESCU Ghia-Defa";
    }
    void composedNamesHaveAPeriodOnlyAfterAnInitial() {
        QFETCH(QString, init);
        QFETCH(QString, prenume);
        QFETCH(QString, nume1);
        const qint64 idid = f->position(f->volume("VALEA MARE", 1), 1);
        QVERIFY(edit<TModiIdentif>(households.get(), idid, [&](TModiIdentif* d) {
            fillHead(d, "ABCESCU", init, prenume);
            typeInto(d->field("Strada1"), "Morii");
            save(d);
        }));
        QCOMPARE(f->ident(idid, "NUME1"), nume1);
        QCOMPARE(f->ident(idid, "STRADA1"), QString("Morii"));
        // The head's own row of the year holds the same person.
        Cursor c = f->db->query("SELECT NUME, INIT, PRENUME FROM CAP1 WHERE IDID = ? AND ANUL = ? AND RAND = 1",
                                {idid, HouseholdFixture::Year});
        QVERIFY(c.next());
        QCOMPARE(c.text("NUME") + "|" + c.text("INIT") + "|" + c.text("PRENUME"),
                 "ABCESCU|" + init + "|" + nume1.section(' ', -1));
    }

    void onlyPeopleFromElsewhereNeedTheirDomicile_data() {
        QTest::addColumn<int>("tipra");
        QTest::addColumn<bool>("saved");
        QTest::newRow("type 1") << 1 << true;
        QTest::newRow("type 2") << 2 << false;
    }
    void onlyPeopleFromElsewhereNeedTheirDomicile() {
        QFETCH(int, tipra);
        QFETCH(bool, saved);
        const qint64 idid = f->position(f->volume("VALEA MARE", tipra), 1);
        QCOMPARE(edit<TModiIdentif>(households.get(), idid,
                                    [&](TModiIdentif* d) {
                                        fillHead(d, "ABCESCU", "", "Defan");
                                        save(d);
                                        if (!saved)
                                            QCOMPARE(BalloonHooks::lastText(),
                                                     QString("Lipseste Localitatea domiciliului stabil!"));
                                    }),
                 saved);
    }

    void aStoredLocalityFillsItsCode() {
        const qint64 vol = f->volume("VALEA MARE", 2);
        const qint64 other = f->position(vol, 1);
        f->db->update("IDENTIFICARE", {{"LOC2", "PASCANI"}, {"SIRUTA2", "95364"}}, "IDID = ?", {other});
        const qint64 idid = f->position(vol, 2);
        QVERIFY(edit<TModiIdentif>(households.get(), idid, [&](TModiIdentif* d) {
            fillHead(d, "ABCESCU", "", "Defan");
            typeInto(d->field("Loc2"), "PASCANI");
            QCOMPARE(d->fieldText("Siruta2"), QString("95364"));
            typeInto(d->field("Loc2"), "PASCANII");
            QCOMPARE(d->fieldText("Siruta2"), QString());
            typeInto(d->field("Loc2"), "PASCANI");
            save(d);
        }));
        QCOMPARE(f->ident(idid, "SIRUTA2"), QString("95364"));
    }

    void aDuplicateCodeIsSavedOnlyAfterYes() {
        const qint64 vol = f->volume("VALEA MARE", 1);
        const qint64 other = f->position(vol, 1);
        f->member(other, 2, "IONESCU", "Ana", "sot/sotie", "NU", "2970702435244");
        const qint64 idid = f->position(vol, 2);
        auto fill = [&](TModiIdentif* d) {
            fillHead(d, "POPA", "", "Ana");
            control<TCNPEdit>(d, "CNP1")->setText("2970702435244");
            save(d);
        };
        QVERIFY(!edit<TModiIdentif>(households.get(), idid, fill));
        QCOMPARE(MesajHooks::shown().last().title, QString("Verificare CNP/CUI"));
        QCOMPARE(MesajHooks::shown().last().text,
                 QString("CNP/CUI mai exista la IONESCU . Ana loc. VALEA MARE, TIP 1\rvolumul 1 pozitia 1!\r"
                         "Memoram datele asa?"));
        QCOMPARE(f->ident(idid, "CNP1"), QString());
        MesajHooks::queueAnswer(MesajResultDa);
        QVERIFY(edit<TModiIdentif>(households.get(), idid, fill));
        QCOMPARE(f->ident(idid, "CNP1"), QString("2970702435244"));
    }

    void theDialogEditsTheLivingHeadWhateverItsRow() {
        // The head of row 1 died and his wife, in row 2, took over: the position bears her name.
        const qint64 idid = f->position(f->volume("VALEA MARE", 1), 1);
        f->member(idid, 1, "POPESCU", "Ion", Kinship::NotRelated, "DA", "1630615123457");
        f->member(idid, 2, "POPESCU", "Maria", Kinship::Head, "NU", "2970702435244");
        f->db->update("IDENTIFICARE", {{"NUME1", "POPESCU Maria"}, {"CNP1", "2970702435244"}}, "IDID = ?", {idid});
        QVERIFY(edit<TModiIdentif>(households.get(), idid, [&](TModiIdentif* d) {
            QCOMPARE(control<QLineEdit>(d, "Prenume1")->text(), QString("Maria"));
            QCOMPARE(control<TCNPEdit>(d, "CNP1")->text(), QString("2970702435244"));
            QCOMPARE(control<QComboBox>(d, "Decedat")->currentText(), QString("NU"));
            typeInto(control<QLineEdit>(d, "Prenume1"), "Mariana");
            save(d);
        }));
        // No question about her own code, and each person keeps his own.
        QVERIFY(MesajHooks::shown().isEmpty());
        QCOMPARE(f->ident(idid, "NUME1"), QString("POPESCU Mariana"));
        QCOMPARE(f->ident(idid, "CNP1"), QString("2970702435244"));
        Cursor c = f->db->query("SELECT RAND, PRENUME, CNP, COD, DECEDAT FROM CAP1 WHERE IDID = ? AND ANUL = ? "
                                "ORDER BY RAND",
                                {idid, HouseholdFixture::Year});
        QStringList rows;
        while (c.next())
            rows << QStringList{c.text("RAND"), c.text("PRENUME"), c.text("CNP"), c.text("COD"), c.text("DECEDAT")}
                        .join(':');
        QCOMPARE(rows, QStringList({"1:Ion:1630615123457:5:DA", "2:Mariana:2970702435244:1:NU"}));
    }

    void aSirutaCodeTakesDigitsOnly() {
        const qint64 idid = f->position(f->volume("VALEA MARE", 2), 1);
        QVERIFY(edit<TModiIdentif>(households.get(), idid, [&](TModiIdentif* d) {
            fillHead(d, "ABCESCU", "", "Defan");
            typeInto(d->field("Loc2"), "PASCANI");
            typeInto(d->field("Siruta2"), "95.36-4,");
            QCOMPARE(d->fieldText("Siruta2"), QString("95364"));
            save(d);
        }));
        QCOMPARE(f->ident(idid, "SIRUTA2"), QString("95364"));
    }

    void enterOnTheLastFieldSaves_data() {
        QTest::addColumn<int>("tipra");
        QTest::addColumn<QString>("last");
        QTest::newRow("household") << 1 << "Apart2";
        QTest::newRow("legal entity of the locality") << 3 << "CUIR";
        QTest::newRow("legal entity from elsewhere") << 4 << "CodExpl4";
    }
    void enterOnTheLastFieldSaves() {
        QFETCH(int, tipra);
        QFETCH(QString, last);
        const qint64 idid = f->position(f->volume("VALEA MARE", tipra), 1);
        auto act = [&](IdentificationDialog* d) {
            QWidget* field = d->field(last);
            QVERIFY(field);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(!d->isVisible());
        };
        if (tipra <= 2) {
            QVERIFY(edit<TModiIdentif>(households.get(), idid, [&](TModiIdentif* d) {
                fillHead(d, "ABCESCU", "", "Defan");
                act(d);
            }));
            QCOMPARE(f->ident(idid, "NUME1"), QString("ABCESCU Defan"));
        } else {
            QVERIFY(edit<TModiIdentif2>(entities.get(), idid, [&](TModiIdentif2* d) {
                typeInto(d->field("Nume3"), "SC AGRO SRL");
                if (tipra == 4)
                    typeInto(d->field("Nume4"), "SC AGRO SRL");
                act(d);
            }));
            QCOMPARE(f->ident(idid, "NUME3"), QString("SC AGRO SRL"));
        }
    }

    void aSubunitWithoutNameTakesTheUnitsDataFirst() {
        const qint64 idid = f->position(f->volume("VALEA MARE", 4), 1);
        QVERIFY(edit<TModiIdentif2>(entities.get(), idid, [&](TModiIdentif2* d) {
            QVERIFY(control<QGroupBox>(d, "Tip4P")->isVisible());
            QCOMPARE(d->fieldText("Loc4"), QString("VALEA MARE")); // the volume's locality
            typeInto(d->field("Nume3"), "SC AGRO SRL");
            d->setFieldText("Jud3", "VASLUI");
            typeInto(d->field("Loc3"), "TARGU  FRUMOS"); // cleaned as typed, the words kept
            typeInto(d->field("Loc4"), "");
            typeInto(d->field("CUIR"), "18547290");
            save(d);
            QVERIFY(d->isVisible()); // shown for checking first
            QCOMPARE(d->fieldText("Nume4"), QString("SC AGRO SRL"));
            QCOMPARE(d->fieldText("Jud4"), QString("VASLUI"));
            QCOMPARE(d->fieldText("Loc4"), QString("TARGU FRUMOS"));
            QCOMPARE(f->ident(idid, "NUME4"), QString());
            typeInto(control<QLineEdit>(d, "NumeR"), "POPA");
            typeInto(control<QLineEdit>(d, "PrenumeR"), "Ion");
            save(d);
        }));
        QCOMPARE(f->ident(idid, "NUME4"), QString("SC AGRO SRL"));
        QCOMPARE(f->ident(idid, "LOC4"), QString("TARGU FRUMOS"));
        QCOMPARE(f->ident(idid, "NUMER"), QString("POPA Ion"));
        QCOMPARE(f->ident(idid, "CUIR"), QString("18547290"));
    }

    void readOnlyModeSavesNothing() {
        const qint64 idid = f->position(f->volume("VALEA MARE", 1), 1);
        AppState::current().ReadOnlyMode = true;
        IdentificationInput in;
        in.tipra = 1;
        in.nume = "ABCESCU";
        in.prenume = "Defan";
        const CommandOutcome r = Identification::save(*f->db, idid, HouseholdFixture::Year, in);
        QVERIFY(!r.done);
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(f->ident(idid, "NUME1"), QString());
        QVERIFY(!edit<TModiIdentif>(households.get(), idid, [&](TModiIdentif* d) {
            QVERIFY(!control<QPushButton>(d, "MemoBut")->isVisible());
        }));
    }

    void anEntityNeedsItsNameAndAValidCode_data() {
        QTest::addColumn<QString>("nume3");
        QTest::addColumn<QString>("cuir");
        QTest::addColumn<QString>("hint");
        QTest::newRow("no name") << ""
                                 << ""
                                 << "Lipseste Denumirea unitatii!";
        QTest::newRow("wrong code") << "SC AGRO SRL"
                                    << "1630615123458"
                                    << "Asta nu e nici CNP, nici CUI!";
    }
    void anEntityNeedsItsNameAndAValidCode() {
        QFETCH(QString, nume3);
        QFETCH(QString, cuir);
        QFETCH(QString, hint);
        const qint64 idid = f->position(f->volume("VALEA MARE", 3, 1, "100521"), 1);
        QVERIFY(!edit<TModiIdentif2>(entities.get(), idid, [&](TModiIdentif2* d) {
            QVERIFY(!control<QGroupBox>(d, "Tip4P")->isVisible());
            QCOMPARE(d->fieldText("Siruta3"), QString("100521")); // the volume's code for its seat
            typeInto(d->field("Nume3"), nume3);
            d->setFieldText("CUIR", cuir);
            save(d);
            QCOMPARE(BalloonHooks::lastText(), hint);
        }));
        QCOMPARE(f->ident(idid, "NUME3"), QString());
    }
};

VELMORA_TEST(IdentificationDialogTest)
#include "IdentificationDialogTest.moc"
