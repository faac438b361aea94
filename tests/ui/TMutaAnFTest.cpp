#include "maintenance/ui/TMutaAnF.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "maintenance/Backup.h"
#include "maintenance/ui/DataOperations.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

struct Register : RegisterFixture {
    QList<qint64> ids;
    Register() {
        ids << positions(volume("SAT B", 1, 3), {4, 2});
        ids << positions(volume("SAT A", 2, 1), {1});
        db->update("IDENTIFICARE", {{"ANULAT", "DA"}}, "IDID = ?", {ids[1]});
        db->exec("DELETE FROM CAP1");
        db->insert("CAP1", {{"IDID", ids[0]}, {"ANUL", 2010}, {"RAND", 1}, {"NUME", "DIN 2010"}});
        db->insert("CAP1", {{"IDID", ids[0]}, {"ANUL", 2011}, {"RAND", 1}, {"NUME", "DIN 2011"}});
    }
    QString member(int year) {
        return db->scalar("SELECT NUME FROM CAP1 WHERE IDID = ? AND ANUL = ?", {ids[0], year}).toString();
    }
};

QStringList items(const QComboBox* c) {
    QStringList list;
    for (int i = 0; i < c->count(); ++i)
        list << c->itemText(i);
    return list;
}

} // namespace

class TMutaAnFTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        BalloonHooks::reset();
    }
    void cleanup() { MesajHooks::setRecording(false); }

    // "&Copie" with the same year twice points at the target year and stays; a target year
    // before the source asks first, and only "Da" accepts.
    void theYearsAreCheckedBeforeTheCopy_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("question");
        QTest::newRow("the same year") << 1 << 1 << 0 << false << "Combinatia asta de ani este incorecta!"
                                       << "";
        QTest::newRow("forwards") << 0 << 1 << 0 << true << ""
                                  << "";
        QTest::newRow("backwards, Da") << 2 << 1 << int(MesajResultDa) << true << ""
                                       << "Sigur copiem datele din anul 2012 in anul 2011?";
        QTest::newRow("backwards, Nu") << 2 << 1 << int(MesajResultNu) << false << ""
                                       << "Sigur copiem datele din anul 2012 in anul 2011?";
    }
    void theYearsAreCheckedBeforeTheCopy() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, hint);
        QFETCH(QString, question);
        Register r;
        TMutaAnF window(*r.db);
        if (answer)
            MesajHooks::queueAnswer(answer);
        bool stayedOpen = false;
        ModalDriver driver([&](QWidget*) {
            window.DinAnul->setCurrentIndex(from);
            window.InAnul->setCurrentIndex(to);
            window.findChild<QPushButton*>("MemoBut")->click();
            stayedOpen = window.isVisible();
            if (stayedOpen)
                window.reject();
        });
        QCOMPARE(window.Run(), accepted);
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(BalloonHooks::lastText(), hint);
        if (!hint.isEmpty())
            QCOMPARE(BalloonHooks::lastControl(), window.InAnul);
        QCOMPARE(MesajHooks::shown().isEmpty() ? QString() : MesajHooks::shown().first().text, question);
    }

    // The lists are filled at each opening; the chapter boxes stay as they were left.
    void theBoxesAreKeptBetweenOpenings() {
        Register r;
        TMutaAnF window(*r.db);
        ModalDriver first([&](QWidget*) {
            window.boxes.at(0)->setChecked(true);
            window.boxes.at(14)->setChecked(true);
            window.reject();
        });
        QVERIFY(!window.Run());
        r.volume("SAT C", 1, 9);
        QStringList checked;
        QStringList localities;
        QStringList positions;
        ModalDriver second([&](QWidget*) {
            for (QCheckBox* b : window.boxes) {
                if (b->isChecked())
                    checked << b->objectName();
            }
            localities = items(window.Localit);
            positions = items(window.Poz);
            window.reject();
        });
        QVERIFY(!window.Run());
        QCOMPARE(checked, (QStringList{"CheckBox1", "CheckBox15"}));
        QCOMPARE(localities, (QStringList{"* toate *", "SAT A", "SAT B", "SAT C"}));
        QCOMPARE(positions, (QStringList{"* toate *", "1", "4"})); // 2 is cancelled
        QCOMPARE(window.choice().chapters, (QStringList{"1", "8"}));
    }

    // From the menu: the window, the warning that the target year's data is lost, the copy.
    void theMenuCopiesAfterTheWarning_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("member");
        QTest::newRow("Da") << int(MesajResultDa) << "DIN 2010";
        QTest::newRow("Nu") << int(MesajResultNu) << "DIN 2011";
    }
    void theMenuCopiesAfterTheWarning() {
        QFETCH(int, answer);
        QFETCH(QString, member);
        Register r;
        TMutaAnF window(*r.db);
        MesajHooks::queueAnswer(answer);
        ModalDriver driver([&](QWidget*) {
            window.boxes.at(0)->setChecked(true);
            window.DinAnul->setCurrentIndex(0);
            window.InAnul->setCurrentIndex(1);
            window.findChild<QPushButton*>("MemoBut")->click();
        });
        DataOperations::CopiedateledepeunAnpealtan1Click(*r.db, window);
        QCOMPARE(r.member(2011), member);
        const QList<MesajHooks::Shown>& shown = MesajHooks::shown();
        QCOMPARE(shown.first().title, QString("Copiere An"));
        QCOMPARE(shown.first().text,
                 QString("Atentie!! Datele din Anul 2011 se pierd!\rDoriti sa copiati datele din anul 2010 in anul "
                         "2011?"));
        QCOMPARE(shown.last().text,
                 answer == MesajResultDa ? QString("Datele au fost copiate cu succes!") : shown.first().text);
    }

    void theVineCommandAsksForTheWorkingYear() {
        Register r;
        r.db->update("CAP2A", {{"TOT4", 500}, {"TOT6", 200}}, "IDID = ? AND ANUL = 2013", {r.ids[0]});
        MesajHooks::queueAnswer(MesajResultDa);
        DataOperations::Copie04pe05Click(*r.db, nullptr, 2013);
        QCOMPARE(MesajHooks::shown().first().text, QString("Doriti sa treceti toata via pe rod pe anul 2013 ?"));
        QCOMPARE(MesajHooks::shown().last().text, QString("Via a fost pusa toata pe rod!"));
        QCOMPARE(r.db->scalar("SELECT TOT5 FROM CAP2A WHERE IDID = ? AND ANUL = 2013", {r.ids[0]}).toInt(), 300);
    }

    // From the menu: the archive, the two questions, the merge and its message.
    void theMenuAddsABackup() {
        QTemporaryDir dir;
        {
            Register other;
            QVERIFY(
                Backup::WriteArchive(*other.db, other.db->dataDir(), dir.filePath("b.vm1"), dir.filePath("s")).done);
        }
        Register r;
        r.positions(r.volume("SAT D", 1, 1), {1});
        Pickers::queueAnswer(dir.filePath("b.vm1"));
        MesajHooks::queueAnswer(MesajResultDa);
        MesajHooks::queueAnswer(MesajResultNu);
        DataOperations::AddSaveBClick(*r.db, nullptr);
        const QList<MesajHooks::Shown>& shown = MesajHooks::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].text,
                 QString("Salvarea indicata contine 3 pozitii.\rDoriti sa le adaugam la cele existente?"));
        QCOMPARE(shown[1].text, QString("Salvarea indicata contine 3 pozitii care exista deja!\rDoriti sa le "
                                        "inlocuim pe cele existente?"));
        QCOMPARE(shown[2].title, QString(" Adaugare date din salvare"));
        QCOMPARE(shown[2].text, QString("Adaugarea s-a facut cu bine!"));
        QCOMPARE(r.db->scalar("SELECT COUNT(*) FROM IDENTIFICARE").toInt(), 4);
        Pickers::reset();
    }
};

VELMORA_TEST(TMutaAnFTest)
#include "TMutaAnFTest.moc"
