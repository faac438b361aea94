#include "support/Suggestion.h"
#include "app/SettingsKeys.h"
#include "tests/TestRegistry.h"
#include "tests/support/HelpFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <QTest>
#include <memory>

namespace {

SuggestionFields valid() {
    SuggestionFields f;
    f.nume = QStringLiteral("Ion Popescu");
    f.telefon_fax = QStringLiteral("0722222777");
    f.mail = QStringLiteral("ion.popescu@primarie.ro");
    f.comuna = QStringLiteral("BREBU / PRAHOVA");
    f.produs = {QStringLiteral("Lista pe strazi sa aiba si blocul.")};
    return f;
}

} // namespace

class SuggestionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HelpFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<HelpFixture>(); }
    void cleanup() { m_fx.reset(); }

    void theFirstWrongFieldGetsItsBalloon_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hintOn");
        QTest::addColumn<QString>("text");
        QTest::newRow("name of two letters") << "nume"
                                             << "  Io  "
                                             << "nume"
                                             << "Nume incorect!";
        QTest::newRow("phone of a fixed line elsewhere") << "telefon"
                                                         << "0412345678"
                                                         << "telefon_fax"
                                                         << "Telefon incorect!";
        QTest::newRow("phone of nine digits") << "telefon"
                                              << "072222277"
                                              << "telefon_fax"
                                              << "Telefon incorect!";
        QTest::newRow("mobile phone") << "telefon"
                                      << "0712345678"
                                      << ""
                                      << "";
        QTest::newRow("mail without domain") << "mail"
                                             << "ion@ro"
                                             << "mail"
                                             << "Email incorect!";
        QTest::newRow("one line of 9") << "produs"
                                       << "123456789"
                                       << "produs"
                                       << "Sugestia dvs e prea scurta!";
        QTest::newRow("one line of 10") << "produs"
                                        << "1234567890"
                                        << ""
                                        << "";
        QTest::newRow("blanks do not count") << "produs"
                                             << "  1234   5678  "
                                             << "produs"
                                             << "Sugestia dvs e prea scurta!";
        QTest::newRow("two lines of 10 in all") << "produs"
                                                << "12345\n67890"
                                                << ""
                                                << "";
        QTest::newRow("two lines of 9 in all") << "produs"
                                               << "1234\n56789"
                                               << "produs"
                                               << "Sugestia dvs e prea scurta!";
    }
    void theFirstWrongFieldGetsItsBalloon() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, hintOn);
        QFETCH(QString, text);
        SuggestionFields f = valid();
        if (field == "nume")
            f.nume = value;
        else if (field == "telefon")
            f.telefon_fax = value;
        else if (field == "mail")
            f.mail = value;
        else
            f.produs = value.split('\n');
        const auto wrong = Suggestion::check(f);
        QCOMPARE(wrong ? wrong->field : QString(), hintOn);
        QCOMPARE(wrong ? wrong->text : QString(), text);
    }

    void theServerReadsExactlyWhatWasTyped() {
        LocalHttpServer server("OK SUCCES");
        SettingsKeys::SugestiiURL.write(server.url());
        SuggestionFields f;
        f.nume = QStringLiteral("Ana-Maria \"Ştefănescu\" & Fiii");
        f.telefon_fax = QStringLiteral("0722222777");
        f.mail = QStringLiteral("ana+registru@primaria-brebu.ro");
        f.comuna = QStringLiteral("ŢĂNDĂREI / IALOMIŢA");
        f.produs = {QStringLiteral("Suma = 5% din total & restul #2"), QStringLiteral("a doua linie: 'ghilimele' ?")};
        const Suggestion::Sent sent = Suggestion::SendSuggestion(f);
        QVERIFY(sent.delivered);
        QCOMPARE(server.targets().size(), 1);
        QVERIFY(server.targets().first().startsWith("/sugestii.php?"));
        const QList<QPair<QString, QString>> expected = {
            {"nume", "Velmora " + f.nume},     {"comuna", f.comuna}, {"telefon_fax", f.telefon_fax}, {"mail", f.mail},
            {"produs", f.produs.join("\r\n")},
        };
        QCOMPARE(LocalHttpServer::decodedQuery(server.targets().first()), expected);
        QVERIFY(server.headers().first().contains("User-Agent: Sugestii"));
    }

    void theOutcomeSaysWhetherItArrived_data() {
        QTest::addColumn<QString>("endpoint"); // "server", or the setting's own text
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("confirmed") << "server" << QByteArray("SUCCES") << false << true << int(MessageKind::Information)
                                   << "Mesajul a fost transmis!";
        QTest::newRow("answer without confirmation")
            << "server" << QByteArray("EROARE: baza indisponibila") << false << false << int(MessageKind::Error)
            << "Mesajul nu poate fi transmis!";
        QTest::newRow("no answer") << "server" << QByteArray() << true << false << int(MessageKind::Error)
                                   << "Mesajul nu poate fi transmis!";
        QTest::newRow("no address") << "" << QByteArray() << false << false << int(MessageKind::Warning)
                                    << "Trimiterea sugestiilor nu este configurata";
        QTest::newRow("not a web address") << "ftp://127.0.0.1/sugestii.php" << QByteArray() << false << false
                                           << int(MessageKind::Warning) << "Trimiterea sugestiilor nu este configurata";
    }
    void theOutcomeSaysWhetherItArrived() {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, reply);
        QFETCH(bool, silent);
        QFETCH(bool, delivered);
        QFETCH(int, kind);
        QFETCH(QString, startsWith);
        LocalHttpServer server(reply, silent);
        SettingsKeys::SugestiiURL.write(endpoint == "server" ? server.url() : endpoint);
        QList<int> steps;
        const Suggestion::Sent sent = Suggestion::SendSuggestion(
            valid(), [&](const QString&, int done, int) { steps << done; }, 400);
        QCOMPARE(sent.delivered, delivered);
        QCOMPARE(int(sent.message.kind), kind);
        QCOMPARE(sent.message.title, QString("Transmitere Sugestie"));
        QVERIFY2(sent.message.text.startsWith(startsWith), qPrintable(sent.message.text));
        QCOMPARE(server.targets().size(), endpoint == "server" ? 1 : 0);
        if (endpoint == "server")
            QCOMPARE(steps, QList<int>({1, 2}));
        // The sender is remembered only when the suggestion arrived.
        QCOMPARE(Suggestion::remembered().mail, delivered ? valid().mail : QString());
    }
};

VELMORA_TEST(SuggestionTest)
#include "SuggestionTest.moc"
