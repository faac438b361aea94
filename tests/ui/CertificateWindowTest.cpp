#include "app/Platform.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "app/ui/RecordWindowPages.h"
#include "documents/CertificateIssue.h"
#include "documents/CertificateTypes.h"
#include "documents/ui/TAdeverintaF.h"
#include "documents/ui/TDefAdev.h"
#include "documents/ui/TEliberate.h"
#include "documents/ui/TVenituriF.h"
#include "editor/ui/TEvidente.h"
#include "households/ui/TNumericF.h"
#include "tests/TestRegistry.h"
#include "tests/ui/Controls.h"
#include "tests/ui/HouseholdFixture.h"
#include "tests/ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

// The certificate window, its definition dialog and the income rates, driven as a clerk does.
class CertificateWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HouseholdFixture> f;
    QStringList m_opened;
    qint64 m_idid = 0;

    void defineType(TAdeverintaF& w, const QString& name, const QList<int>& boxes) {
        ModalDriver driver([&](QWidget* modal) {
            auto* d = qobject_cast<TDefAdev*>(modal);
            QVERIFY(d);
            QTest::keyClicks(d->TipAdev, name);
            QTest::keyClicks(d->Serveste, "APIA");
            for (int box : boxes)
                d->CheckBoxes.at(box - 1)->setChecked(true);
            d->MemoBut->click();
        });
        w.AddModelBut->click();
        QVERIFY(driver.acted());
    }

private slots:
    void init() {
        f = std::make_unique<HouseholdFixture>();
        const qint64 vol = f->volume("VALEA MARE", 1);
        m_idid = f->position(vol, 4);
        f->member(m_idid, 1, "POPESCU", "Ion", "cap de gospodarie", "NU", "1800101030012");
        f->member(m_idid, 2, "POPESCU", "Ana", "sot/sotie");
        m_opened.clear();
        Platform::setOpener([this](const QString& file) {
            m_opened << file;
            return true;
        });
        BalloonHooks::reset();
    }
    void cleanup() {
        Platform::setOpener({});
        f.reset();
    }

    void ratesAreKeptOnlyWhenSaved() {
        Settings::WriteDbSetting("VENIT", "TI1", "100");
        TVenituriF d;
        d.LoadRates();
        QCOMPARE(d.TI[0]->text(), QString("100"));
        QCOMPARE(d.TE[0]->text(), QString()); // a missing rate is an empty field
        d.show();
        // Four decimals at most: the fifth is refused as it is typed.
        d.TE[0]->setFocus();
        QTest::keyClicks(d.TE[0], "12.34567");
        QCOMPARE(d.TE[0]->text(), QString("12.3456"));
        QTest::keyClicks(d.A[0], "250");
        d.hide();
        // A clerk types a rate and leaves with Escape: nothing of it is kept.
        ModalDriver cancel([](QWidget* modal) {
            auto* v = qobject_cast<TVenituriF*>(modal);
            QTest::keyClicks(v->TE[0], "7");
            QTest::keyClick(v->TE[0], Qt::Key_Escape);
        });
        d.EditRates();
        QCOMPARE(d.TE[0]->text(), QString()); // Escape, as "&Renunt", discards what was typed
        QCOMPARE(SettingsKeys::VenitTE[0].read(), QString());
        ModalDriver save([](QWidget* modal) {
            auto* v = qobject_cast<TVenituriF*>(modal);
            QTest::keyClicks(v->TE[0], "12.3456");
            QTest::keyClicks(v->HCL, "hcl 12/2011");
            v->MemoBut->click();
        });
        d.EditRates();
        QCOMPARE(SettingsKeys::VenitTE[0].read(), QString("12.3456"));
        QCOMPARE(SettingsKeys::VenitHcl.read(), QString("HCL 12/2011"));
        QCOMPARE(d.rates().te[0], 12.3456);
    }

    void aCertificateIsDefinedIssuedKeptAndListed() {
        Settings::SetId("NRADEV", 57);
        TAdeverintaF w(*f->db);
        w.LoadCertificateWindow(m_idid, HouseholdFixture::Year);
        w.show();
        QCOMPARE(w.NrAdev->text(), QString("57"));
        QCOMPARE(w.Titular->currentText(), QString("POPESCU Ion"));
        QCOMPARE(w.Titular->count(), 2);
        QCOMPARE(w.Titular2->currentText(), QString());

        // Nothing to issue on before a type is defined.
        w.ListButon->click();
        QCOMPARE(BalloonHooks::lastText(), QString("Alegeti mai intai un Tip de Adeverinta!"));
        QCOMPARE(BalloonHooks::lastControl(), static_cast<QWidget*>(w.TipAdev));

        defineType(w, "apia", {1, 2, 22});
        QCOMPARE(w.TipAdev->currentText(), QString("APIA"));
        QCOMPARE(w.Serveste->text(), QString("APIA"));
        QCOMPARE(BalloonHooks::lastText(), QString("Puteti aranja putin modelul de aici!"));

        w.Titular2->setEditText("POPESCU Ion");
        w.ListButon->click();
        QCOMPARE(BalloonHooks::lastText(), QString("Individul asta apare si la Titular!"));
        w.Titular2->setEditText("POPESCU Ana");
        w.Calitate->setEditText("sotie");
        w.Intocmit->setText("Ana Pop");
        w.ListButon->click();
        QVERIFY(w.issued());
        QCOMPARE(m_opened.size(), 1);
        QFile doc(m_opened.at(0));
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QByteArray text = doc.readAll();
        QVERIFY(text.contains("POPESCU Ion CNP 1800101030012 si POPESCU Ana in calitate de sotie"));
        QVERIFY(text.contains("Nr. 57 din"));
        // The clerk works on a copy; the kept certificate stays as issued.
        QVERIFY(
            QFile::exists(CertificateIssue::keptFolder(HouseholdFixture::Year) + "/Adeverinta 57 - POPESCU Ion.rtf"));
        QVERIFY(m_opened.at(0) !=
                CertificateIssue::keptFolder(HouseholdFixture::Year) + "/Adeverinta 57 - POPESCU Ion.rtf");

        w.finish();
        QCOMPARE(Settings::PeekId("NRADEV"), 58);
        QCOMPARE(SettingsKeys::RAIntocmit.read(), QString("Ana Pop"));

        ModalDriver list([](QWidget* modal) {
            auto* l = qobject_cast<TEliberate*>(modal);
            QVERIFY(l);
            QCOMPARE(l->Lista->rowCount(), 1);
            QCOMPARE(l->Lista->item(0, 0)->text(), QString("57"));
            QCOMPARE(l->Lista->item(0, 2)->text(), QString("APIA"));
            QCOMPARE(l->Lista->item(0, 4)->text(), QString("VALEA MARE tip 1 vol. 1 poz. 4"));
            l->DeschideBut->click();
            l->reject();
        });
        w.EliberateBut->click();
        QVERIFY(list.acted());
        QCOMPARE(m_opened.last(),
                 CertificateIssue::keptFolder(HouseholdFixture::Year) + "/Adeverinta 57 - POPESCU Ion.rtf");
    }

    void typesAreDeletedAndArrangedWithTheirModels() {
        TAdeverintaF w(*f->db);
        w.LoadCertificateWindow(m_idid, HouseholdFixture::Year);
        w.show();
        w.Button2->click();
        QCOMPARE(BalloonHooks::lastText(), QString("Nu mai aveti ce sterge!"));
        w.Button3->click();
        QCOMPARE(BalloonHooks::lastText(), QString("Nu aveti niciun model definit!"));
        defineType(w, "SCOALA", {1});
        const QString model = CertificateTypes::modelPath(CertificateTypes::find(*f->db, "SCOALA")->id);
        w.Button3->click();
        QCOMPARE(m_opened.last(), model);
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        MesajHooks::queueAnswer(MesajResultDa);
        w.Button2->click();
        MesajHooks::setRecording(false);
        QCOMPARE(MesajHooks::shown().value(0).text, QString("Doriti sa stergeti adeverinta SCOALA ?"));
        QCOMPARE(w.TipAdev->count(), 0);
        QVERIFY(!QFile::exists(model));
    }

    void theRecordWindowOpensItForTheShownPosition() {
        TEvidente w(*f->db, RecordWindowPages::make(*f->db));
        w.prepare(HouseholdFixture::Year);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QString holder;
        ModalDriver driver([&](QWidget* modal) {
            auto* a = qobject_cast<TAdeverintaF*>(modal);
            QVERIFY(a);
            holder = a->Titular->currentText();
            a->CloseBut->click();
        });
        QTest::mouseClick(control<QPushButton>(&w, "AdevBut"), Qt::LeftButton);
        QVERIFY(driver.acted());
        QCOMPARE(holder, QString("POPESCU Ion"));
    }
};

VELMORA_TEST(CertificateWindowTest)
#include "CertificateWindowTest.moc"
