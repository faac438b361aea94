#include "app/AdminSettings.h"
#include "app/SettingsKeys.h"
#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"
#include "app/ui/TForm3.h"
#include "support/ui/TSugestii.h"
#include "support/ui/TVerNewF.h"
#include "tests/TestRegistry.h"
#include "tests/support/HelpFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

class HelpWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HelpFixture> m_fx;

    static void typeSender(TSugestii& form, const QString& phone) {
        form.nume->setText("Ion Popescu");
        form.telefon_fax->setText(phone);
        form.mail->setText("ion.popescu@primarie.ro");
        form.produs->setPlainText("Lista pe strazi sa aiba si blocul.");
    }

private slots:
    void init() {
        m_fx = std::make_unique<HelpFixture>();
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        BalloonHooks::reset();
    }
    void cleanup() {
        MesajHooks::setRecording(false);
        m_fx.reset();
    }

    void theSenderIsRememberedOrTakenFromTheTownHall_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("remembered") << "GURA OCNITEI / DAMBOVITA"
                                    << "GURA OCNITEI / DAMBOVITA";
        QTest::newRow("town hall") << ""
                                   << "BREBU / PRAHOVA";
    }
    void theSenderIsRememberedOrTakenFromTheTownHall() {
        QFETCH(QString, remembered);
        QFETCH(QString, shown);
        AdminSettings admin;
        admin.Comuna = "Brebu";
        admin.Judet = AdminSettings::Counties().indexOf("PRAHOVA");
        admin.save();
        SettingsKeys::SugestieComuna.write(remembered);
        SettingsKeys::Mail.write("ion.popescu@primarie.ro");
        TSugestii form;
        form.fillSender();
        QCOMPARE(form.comuna->text(), shown);
        QCOMPARE(form.mail->text(), QString("ion.popescu@primarie.ro"));
        // Typed in capitals.
        form.telefon_fax->clear();
        QTest::keyClicks(form.telefon_fax, "07a");
        QCOMPARE(form.telefon_fax->text(), QString("07A"));
    }

    // A wrong field or a missing address keeps the form open with what was typed.
    void theFormStaysOpenUntilItCanSend_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("balloon");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong phone") << "0412345678"
                                     << "Telefon incorect!"
                                     << "";
        QTest::newRow("no address") << "0722222777"
                                    << ""
                                    << "Trimiterea sugestiilor nu este configurata pe acest calculator!";
    }
    void theFormStaysOpenUntilItCanSend() {
        QFETCH(QString, phone);
        QFETCH(QString, balloon);
        QFETCH(QString, message);
        TSugestii form;
        form.show();
        typeSender(form, phone);
        form.TrimiteB->click();
        QVERIFY(form.isVisible());
        QCOMPARE(BalloonHooks::lastText(), balloon);
        if (!balloon.isEmpty())
            QCOMPARE(BalloonHooks::lastControl(), form.telefon_fax);
        const QString shown = MesajHooks::shown().isEmpty() ? QString() : MesajHooks::shown().last().text;
        QVERIFY2(message.isEmpty() ? shown.isEmpty() : shown.startsWith(message), qPrintable(shown));
        QCOMPARE(form.produs->toPlainText(), QString("Lista pe strazi sa aiba si blocul."));
    }

    void aDeliveredSuggestionClosesTheFormAndClearsItsText_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<int>("kind");
        QTest::newRow("confirmed") << QByteArray("SUCCES") << true << int(MesajInfo);
        QTest::newRow("refused") << QByteArray("NU") << false << int(MesajError);
    }
    void aDeliveredSuggestionClosesTheFormAndClearsItsText() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, cleared);
        QFETCH(int, kind);
        LocalHttpServer server(reply);
        SettingsKeys::SugestiiURL.write(server.url());
        TSugestii form;
        form.show();
        typeSender(form, "0722222777");
        form.TrimiteB->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.produs->toPlainText().isEmpty(), cleared);
        QCOMPARE(MesajHooks::shown().size(), 1);
        QCOMPARE(MesajHooks::shown().first().title, QString("Transmitere Sugestie"));
        QCOMPARE(MesajHooks::shown().first().kind, kind);
    }

    void theNoticeShowsOncePerRunAndDownloadNeedsALocation_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("known location") << "https://example.ro/kit/Novamora.exe" << true;
        QTest::newRow("no location") << "" << false;
    }
    void theNoticeShowsOncePerRunAndDownloadNeedsALocation() {
        QFETCH(QString, location);
        QFETCH(bool, chosen);
        SettingsKeys::NovamoraURL.write(location);
        AppState::current().NewEditionNoticePending = true;
        bool clicked = false;
        QTimer::singleShot(0, this, [&] {
            auto* notice = qobject_cast<TVerNewF*>(QApplication::activeModalWidget());
            if (!notice)
                return;
            clicked = true;
            notice->DescarcaB->click();
            if (notice->isVisible())
                notice->InchideB->click();
        });
        QCOMPARE(TVerNewF::ShowOnce(nullptr), chosen);
        QVERIFY(clicked);
        QCOMPARE(m_fx->opened, chosen ? QStringList({location}) : QStringList());
        QCOMPARE(MesajHooks::shown().size(), chosen ? 0 : 1);
        // Not again in this run.
        QVERIFY(!TVerNewF::ShowOnce(nullptr));
    }

    // After the download is chosen the program closes the ordinary way: the backup on exit runs
    // and no closing question is put.
    void closingForTheNewEditionAsksNothingAndKeepsTheBackup() {
        const QString backups = m_fx->dir.filePath("salvari");
        QVERIFY(QDir().mkpath(backups));
        SettingsKeys::CaleSalvari.write(backups);
        TForm3 main;
        main.unlock();
        main.show();
        main.closeAgreeing();
        QVERIFY(main.saveOnExit());
        QVERIFY(MesajHooks::shown().isEmpty());
    }
};

VELMORA_TEST(HelpWindowsTest)
#include "HelpWindowsTest.moc"
