#include "app/Platform.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "editor/ui/Cap11Pictures.h"
#include "editor/ui/ChapterPage.h"
#include "households/Parcels.h"
#include "households/ui/ParcelsPage.h"
#include "register/Navigation.h"
#include "tests/TestRegistry.h"
#include "tests/ui/HouseholdFixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

// The pictures attached to parcels and to chapter 11: the stored path is the file the user chose,
// shown through the system, repaired when its folder moved, and the file itself is never touched.
class ParcelPicturesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    std::unique_ptr<ParcelsPage> page;
    qint64 a = 0;
    qint64 b = 0;
    QStringList opened;

    QString dir() const { return f->db->dataDir(); }
    void touch(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpg");
    }
    void parcel(qint64 idid, int rand, int year, const QString& fisier) {
        ParcelInput in;
        in.rand = QString::number(rand);
        in.mp = 100;
        Parcels::insertParcel(*f->db, idid, year, in);
        f->db->exec("UPDATE CAP2B SET FISIER = ? WHERE IDID = ? AND RAND = ? AND ANUL = ?", {fisier, idid, rand, year});
    }
    QString fisier(qint64 idid, int rand, int year = HouseholdFixture::Year) {
        return f->db->scalar("SELECT FISIER FROM CAP2B WHERE IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year})
            .toString();
    }
    void show() {
        const auto p = Navigation::position(*f->db, a);
        page->load(&*p, HouseholdFixture::Year);
    }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        const qint64 vol = f->volume("VALEA MARE", 1);
        a = f->position(vol, 7);
        b = f->position(vol, 8);
        Pickers::reset();
        opened.clear();
        Platform::setOpener([this](const QString& file) {
            opened << file;
            return true;
        });
        page = std::make_unique<ParcelsPage>(*f->db);
    }
    void cleanup() {
        page.reset();
        f.reset();
        Platform::setOpener({});
        Platform::setOpenFailureNotice({});
        Pickers::reset();
    }

    void attachShowAndDetachKeepTheFile() {
        const QString photo = dir() + "/poze/act.jpg";
        touch(photo);
        parcel(a, 1, HouseholdFixture::Year, {});
        show();
        QVERIFY(page->AddPoza->isEnabled());
        QVERIFY(!page->ViewPoza->isEnabled());
        Pickers::queueAnswer(photo);
        QTest::mouseClick(page->AddPoza, Qt::LeftButton);
        QCOMPARE(fisier(a, 1), photo);
        QCOMPARE(page->PozaL->text(), photo);
        QVERIFY(page->ViewPoza->isEnabled());
        QCOMPARE(f->db->scalar("SELECT ACTIUNE FROM LOG ORDER BY IDLOG DESC").toString(),
                 QString("Alegere Poza Parcela Cap.2 b) VALEA MARE TIP 1 Vol.1 Poz.7 Rand 1"));

        QTest::mouseClick(page->ViewPoza, Qt::LeftButton);
        QCOMPARE(opened, QStringList({photo}));

        QTest::mouseClick(page->DelPoza, Qt::LeftButton); // answered no
        QCOMPARE(fisier(a, 1), photo);
        MesajHooks::queueAnswer(MesajResultDa);
        QTest::mouseClick(page->DelPoza, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().last().text, QString("Doriti sa stergeti poza atasata?"));
        QCOMPARE(fisier(a, 1), QString());
        QVERIFY(QFile::exists(photo));
        QVERIFY(!page->DelPoza->isEnabled());
    }

    void aMissingFileIsReported() {
        QDir().mkpath(dir() + "/poze");
        parcel(a, 1, HouseholdFixture::Year, dir() + "/poze/lipsa.jpg");
        show();
        QTest::mouseClick(page->ViewPoza, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().last().title, QString("Afisare Poza"));
        QCOMPARE(MesajHooks::shown().last().text, QString("Fisierul lipsa.jpg nu exista!"));
        QVERIFY(opened.isEmpty());
    }

    void aMovedFolderIsRepointedInEveryYear() {
        const QString old = dir() + "/vechi";
        const QString moved = dir() + "/nou";
        touch(moved + "/p1.jpg");
        parcel(a, 1, HouseholdFixture::Year, old + "/p1.jpg");
        parcel(a, 1, HouseholdFixture::Year - 1, old + "/p1.jpg");
        parcel(b, 3, HouseholdFixture::Year + 1, old + "/sub/p3.jpg");
        parcel(a, 2, HouseholdFixture::Year, dir() + "/vechi2/p2.jpg"); // only its name begins the same
        parcel(b, 4, HouseholdFixture::Year, dir() + "/altele/p4.jpg");
        show();
        page->selectRand(1);

        // Pointing at a file of another name changes nothing.
        MesajHooks::queueAnswer(MesajResultDa);
        Pickers::queueAnswer(moved + "/alta.jpg");
        QTest::mouseClick(page->ViewPoza, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().at(0).text,
                 QString("Nu exista directorul %1!\rMi-l aratati dumneavoastra?").arg(QDir::toNativeSeparators(old)));
        QCOMPARE(MesajHooks::shown().last().text, QString("Mi-ati aratat alta poza!\rMa cam aburiti..."));
        QCOMPARE(fisier(a, 1), old + "/p1.jpg");

        MesajHooks::reset();
        MesajHooks::queueAnswer(MesajResultDa);
        MesajHooks::queueAnswer(MesajResultDa);
        Pickers::queueAnswer(moved + "/P1.JPG");
        QTest::mouseClick(page->ViewPoza, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().at(1).text,
                 QString("Doriti sa schimbam Directorul %1 peste tot?").arg(QDir::toNativeSeparators(old)));
        QCOMPARE(MesajHooks::shown().last().text, QString("Pozele cu pricina au fost redirectionate."));
        QCOMPARE(fisier(a, 1), moved + "/p1.jpg");
        QCOMPARE(fisier(a, 1, HouseholdFixture::Year - 1), moved + "/p1.jpg");
        QCOMPARE(fisier(b, 3, HouseholdFixture::Year + 1), moved + "/sub/p3.jpg");
        QCOMPARE(fisier(a, 2), dir() + "/vechi2/p2.jpg");
        QCOMPARE(fisier(b, 4), dir() + "/altele/p4.jpg");
        QCOMPARE(page->PozaL->text(), moved + "/p1.jpg");

        // Answering no to "everywhere" repoints this parcel alone.
        f->db->exec("UPDATE CAP2B SET FISIER = ? WHERE IDID = ? AND RAND = 1", {old + "/p1.jpg", a});
        show();
        page->selectRand(1);
        MesajHooks::queueAnswer(MesajResultDa);
        MesajHooks::queueAnswer(MesajResultNu);
        Pickers::queueAnswer(moved + "/p1.jpg");
        QTest::mouseClick(page->ViewPoza, Qt::LeftButton);
        QCOMPARE(fisier(a, 1), moved + "/p1.jpg");
        QCOMPARE(fisier(a, 1, HouseholdFixture::Year - 1), old + "/p1.jpg");
    }

    void aPathLongerThanItsColumnIsRefusedWhole_data() {
        QTest::addColumn<bool>("chapter11");
        QTest::newRow("parcel") << false;
        QTest::newRow("chapter 11") << true;
    }
    void aPathLongerThanItsColumnIsRefusedWhole() {
        QFETCH(bool, chapter11);
        const QString folder = dir() + "/" + QString(std::max(1, 230 - int(dir().size())), QLatin1Char('d'));
        const QString photo = folder + "/fotografie-act-de-proprietate.jpg"; // 241 and more characters
        QVERIFY(photo.size() > 240);
        ChapterPage cap11(*f->db, 21);
        const auto p = Navigation::position(*f->db, a);
        cap11.load(&*p, HouseholdFixture::Year);
        parcel(a, 1, HouseholdFixture::Year, {});
        show();
        Pickers::queueAnswer(photo);
        QTest::mouseClick(chapter11 ? cap11.pictures()->AddPozaCap11 : page->AddPoza, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().last().title, QString("Alegere poza"));
        QVERIFY(MesajHooks::shown().last().text.startsWith(
            QString("Calea pozei are %1 de caractere, iar registrul pastreaza cel mult 240").arg(photo.size())));
        QCOMPARE(fisier(a, 1), QString());
        QCOMPARE(f->db->scalar("SELECT FISIER FROM CAP11 WHERE IDID = ? AND ANUL = ?", {a, HouseholdFixture::Year})
                     .toString(),
                 QString());
        QVERIFY(cap11.findChild<QLabel*>("Cap11Fisier")->text().isEmpty());
    }

    void noProgramForThePictureIsSaid() {
        ShowOpenFailures();
        Platform::setOpener([](const QString&) { return false; });
        const QString photo = dir() + "/poze/act.tif";
        touch(photo);
        parcel(a, 1, HouseholdFixture::Year, photo);
        show();
        QTest::mouseClick(page->ViewPoza, Qt::LeftButton);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().last().title, QString("Deschidere fisier"));
        QCOMPARE(MesajHooks::shown().last().text,
                 QString("Nu am gasit niciun program care sa deschida fisierul\r%1\rInstalati un program pentru "
                         "fisierele .tif sau deschideti fisierul din directorul lui.")
                     .arg(QDir::toNativeSeparators(photo)));
    }

    void chapter11HasItsOwnPicture() {
        ChapterPage cap11(*f->db, 21);
        const auto p = Navigation::position(*f->db, a);
        cap11.load(&*p, HouseholdFixture::Year);
        Cap11Pictures* pictures = cap11.pictures();
        QVERIFY(pictures);
        auto* label = cap11.findChild<QLabel*>("Cap11Fisier");
        QVERIFY(!pictures->ShowPozaCap11->isEnabled());

        const QString photo = dir() + "/grajd.jpg";
        Pickers::queueAnswer(photo);
        QTest::mouseClick(pictures->AddPozaCap11, Qt::LeftButton);
        QCOMPARE(f->db->scalar("SELECT FISIER FROM CAP11 WHERE IDID = ? AND ANUL = ?", {a, HouseholdFixture::Year})
                     .toString(),
                 photo);
        QCOMPARE(label->text(), photo);
        QCOMPARE(cap11.pictureFile(), photo);
        QVERIFY(pictures->DelPozaCap11->isEnabled());
        QCOMPARE(f->db->scalar("SELECT ACTIUNE FROM LOG ORDER BY IDLOG DESC").toString(),
                 QString("Alegere Poza Parcela Cap.11 VALEA MARE TIP 1 Vol.1 Poz.7"));

        QTest::mouseClick(pictures->ShowPozaCap11, Qt::LeftButton); // the file is not there
        QCOMPARE(MesajHooks::shown().last().text, QString("Nu exista fisierul cu poza!"));
        touch(photo);
        QTest::mouseClick(pictures->ShowPozaCap11, Qt::LeftButton);
        QCOMPARE(opened, QStringList({photo}));

        MesajHooks::queueAnswer(MesajResultDa);
        QTest::mouseClick(pictures->DelPozaCap11, Qt::LeftButton);
        QCOMPARE(f->db->scalar("SELECT FISIER FROM CAP11 WHERE IDID = ? AND ANUL = ?", {a, HouseholdFixture::Year})
                     .toString(),
                 QString());
        QCOMPARE(label->text(), QString());
        QVERIFY(!pictures->ShowPozaCap11->isEnabled());
        QVERIFY(QFile::exists(photo));
    }
};

VELMORA_TEST(ParcelPicturesTest)
#include "ParcelPicturesTest.moc"
