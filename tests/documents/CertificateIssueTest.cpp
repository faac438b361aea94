#include "documents/CertificateIssue.h"
#include "app/AdminSettings.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "documents/CertificateTypes.h"
#include "documents/IssuedCertificates.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int Year = 2012;

QString fileText(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}

QString valueOf(const Placeholders& p, const QString& key) {
    for (const Placeholder& x : p)
        if (x.key == key)
            return x.value;
    return QStringLiteral("<none>");
}

} // namespace

// Defining certificate types and issuing certificates: the models, the checks of the windows, the
// values a certificate prints, the numbers and the copy kept of every certificate issued.
class CertificateIssueTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RegisterFixture> f;
    qint64 m_idid = 0;

    void member(int rand, const QString& nume, const QString& init, const QString& prenume, const QString& cnp,
                const QString& denum) {
        f->db->exec("DELETE FROM CAP1 WHERE IDID = ? AND ANUL = ? AND RAND = ?", {m_idid, Year, rand});
        f->db->insert("CAP1", {{"IDID", m_idid},
                               {"ANUL", Year},
                               {"RAND", rand},
                               {"NUME", nume},
                               {"INIT", init},
                               {"PRENUME", prenume},
                               {"CNP", cnp},
                               {"DENUM", denum},
                               {"DECEDAT", "NU"}});
    }

    CertificateTypes::Definition definition(const QList<int>& boxes, double duty = 0) {
        return {"ADEVERINTA APIA", "APIA", duty, boxes};
    }

    CertificateRequest request(const QString& model) {
        CertificateRequest r;
        r.idid = m_idid;
        r.year = Year;
        r.type = "ADEVERINTA APIA";
        r.model = model;
        r.number = 57;
        r.date = QDate(2012, 3, 12);
        r.receiptDate = QDate(2012, 3, 12);
        r.holders = CertificateIssue::holders(*f->db, m_idid, Year);
        r.holder = r.holders.value(0);
        r.purpose = "APIA";
        r.draftedBy = "Ana Pop";
        return r;
    }

    QString definedModel(const QList<int>& boxes, double duty = 0) {
        const CommandOutcome o = CertificateTypes::define(*f->db, definition(boxes, duty));
        return o.done ? o.file : QString();
    }

private slots:
    void init() {
        f = std::make_unique<RegisterFixture>();
        AdminSettings town;
        town.TipLoc = 0;
        town.Comuna = "DEALU MARE";
        town.Judet = AdminSettings::Counties().indexOf("ARGES");
        town.Primar = "Ion Vasilescu";
        town.Secretar = "Maria Pop";
        town.save();
        const qint64 vol = f->volume("VALEA MARE", 1, 3);
        m_idid = f->position(vol, 41, "R12");
        member(1, "POPESCU", "I", "Ion", "1800101030012", "cap de gospodarie");
        member(2, "POPESCU", "", "Maria", "", "sot/sotie");
        member(3, "POPESCU", "I", "Dan", "5000101030015", "fiu/fiica");
    }
    void cleanup() { f.reset(); }

    void aTypeRepeatsTheContentParagraphPerBox() {
        Settings::SetId(Counters::IdAdev, 7);
        const QString model = definedModel({1, 2, 22});
        QCOMPARE(model, CertificateTypes::modelPath(7));
        QCOMPARE(f->db->scalar("SELECT TIPADEV FROM ADEVERINTE WHERE IDADEV = 7").toString(),
                 QString("ADEVERINTA APIA"));
        QStringList paragraphs;
        for (const QString& line : fileText(model).split("\r\n"))
            if (line.contains("\\sa60"))
                paragraphs << line;
        QCOMPARE(paragraphs.size(), 3);
        QVERIFY2(paragraphs.at(0).endsWith("agricole fara pesonalitate juridica: [Cap1]\\par"),
                 qPrintable(paragraphs.at(0)));
        QVERIFY2(paragraphs.at(1).endsWith("proprietate: [Cap2a]\\par"), qPrintable(paragraphs.at(1)));
        QVERIFY2(paragraphs.at(2).endsWith("anual: [Venit]\\par"), qPrintable(paragraphs.at(2)));
        const QString text = fileText(model);
        QVERIFY(text.contains("Terenuri aflate in proprietate: [Cap2a]"));
        QVERIFY(text.contains("JUDE\\'deUL ARGES") && text.contains("COMUNA DEALU MARE"));
        QVERIFY(text.contains("[Titular][Titular2]")); // left for the issue
    }

    void stampDuty_data() {
        QTest::addColumn<double>("duty");
        QTest::addColumn<bool>("written");
        QTest::newRow("0.40 lei") << 0.40 << false;
        QTest::newRow("2 lei") << 2.0 << true;
    }
    void stampDuty() {
        QFETCH(double, duty);
        QFETCH(bool, written);
        const QString text = fileText(definedModel({1}, duty));
        QCOMPARE(text.contains("Incasat taxa de timbru 2 lei"), written);
        QCOMPARE(text.contains("cu chitanta nr. [CHITNR] / [CHITDATA]"), written);
        QVERIFY(!text.contains("Incasat taxa de timbru 0"));
        QVERIFY(!text.contains("[TaxaT]") && !text.contains("[Chitanta]"));
    }

    void definitionIsChecked_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("no name") << "   "
                                 << "APIA"
                                 << "TipAdev"
                                 << "Nu ati scris Denumirea Adeverintei!";
        QTest::newRow("same name") << " adeverinta  apia "
                                   << "APIA"
                                   << "TipAdev"
                                   << "Acesta Denumire exista deja!";
        QTest::newRow("no purpose") << "ALTA"
                                    << " "
                                    << "Serveste"
                                    << "Adeverinta asta nu serveste la nimic!";
        QTest::newRow("accepted") << "alta \"buna\""
                                  << "banca"
                                  << ""
                                  << "";
    }
    void definitionIsChecked() {
        QFETCH(QString, name);
        QFETCH(QString, purpose);
        QFETCH(QString, field);
        QFETCH(QString, text);
        CertificateTypes::Definition d{name, purpose, 0, {1}};
        const auto refused = CertificateTypes::check(d, {"ADEVERINTA APIA"});
        QCOMPARE(refused ? refused->field : QString(), field);
        QCOMPARE(refused ? refused->text : QString(), text);
        if (!refused)
            QCOMPARE(d.name, QString("ALTA 'BUNA'"));
    }

    void aNameWithQuotesIsKeptAndDeletedWhole() {
        CertificateTypes::Definition d{"O'NEIL \"X\"; DROP TABLE ADEVERINTE", "x", 0, {1}};
        QVERIFY(!CertificateTypes::check(d, {}));
        const CommandOutcome o = CertificateTypes::define(*f->db, d);
        QVERIFY(o.done);
        QCOMPARE(CertificateTypes::all(*f->db).value(0).name, QString("O'NEIL 'X'; DROP TABLE ADEVERINTE"));
        Answers yes({true});
        QVERIFY(CertificateTypes::remove(*f->db, d.name, yes.ask()).done);
        QCOMPARE(yes.asked.value(0).text, QString("Doriti sa stergeti adeverinta O'NEIL 'X'; DROP TABLE ADEVERINTE ?"));
        QVERIFY(CertificateTypes::all(*f->db).isEmpty());
        QVERIFY(!QFile::exists(o.file));
    }

    void issueIsChecked_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("holder2");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("draftedBy");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("no type") << ""
                                 << "A"
                                 << ""
                                 << "x"
                                 << "y"
                                 << "TipAdev"
                                 << "Alegeti mai intai un Tip de Adeverinta!";
        QTest::newRow("no holder") << "T"
                                   << "  "
                                   << ""
                                   << "x"
                                   << "y"
                                   << "Titular"
                                   << "Lipseste Titularul Adeverintei!";
        QTest::newRow("same person") << "T"
                                     << "POPA  Ion"
                                     << "POPA Ion"
                                     << "x"
                                     << "y"
                                     << "Titular2"
                                     << "Individul asta apare si la Titular!";
        QTest::newRow("no purpose") << "T"
                                    << "A"
                                    << ""
                                    << " "
                                    << "y"
                                    << "Serveste"
                                    << "Adeverinta asta nu serveste la nimic!";
        QTest::newRow("nobody drew it up") << "T"
                                           << "A"
                                           << ""
                                           << "x"
                                           << " "
                                           << "Intocmit"
                                           << "Cum va cheama?";
        QTest::newRow("accepted") << "T"
                                  << "A"
                                  << ""
                                  << "x"
                                  << "y"
                                  << ""
                                  << "";
    }
    void issueIsChecked() {
        QFETCH(QString, type);
        QFETCH(QString, holder);
        QFETCH(QString, holder2);
        QFETCH(QString, purpose);
        QFETCH(QString, draftedBy);
        QFETCH(QString, field);
        QFETCH(QString, text);
        CertificateRequest r;
        r.type = type;
        r.holder = holder;
        r.holder2 = holder2;
        r.capacity = "frate";
        r.purpose = purpose;
        r.draftedBy = draftedBy;
        const auto refused = CertificateIssue::check(r);
        QCOMPARE(refused ? refused->field : QString(), field);
        QCOMPARE(refused ? refused->text : QString(), text);
        if (holder2.isEmpty() && field != "TipAdev")
            QVERIFY(r.capacity.isEmpty()); // no second person, no capacity
    }

    void holderAndSecondPerson_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("holder2");
        QTest::addColumn<QString>("titular");
        QTest::addColumn<QString>("titular2");
        QTest::addColumn<QString>("cnp");
        QTest::newRow("listed both") << "POPESCU I. Ion"
                                     << "POPESCU I. Dan"
                                     << "POPESCU I. Ion CNP 1800101030012"
                                     << " si POPESCU I. Dan CNP 5000101030015 in calitate de fiu"
                                     << "1800101030012";
        QTest::newRow("listed without a code") << "POPESCU Maria"
                                               << ""
                                               << "POPESCU Maria"
                                               << " "
                                               << "";
        QTest::newRow("second not listed") << "POPESCU I. Ion"
                                           << "Vasile Ion"
                                           << "POPESCU I. Ion CNP 1800101030012"
                                           << " si Vasile Ion"
                                           << "1800101030012";
        QTest::newRow("typed by hand") << "Gheorghe Ana"
                                       << ""
                                       << "Gheorghe Ana"
                                       << " "
                                       << "<none>";
    }
    void holderAndSecondPerson() {
        QFETCH(QString, holder);
        QFETCH(QString, holder2);
        QFETCH(QString, titular);
        QFETCH(QString, titular2);
        QFETCH(QString, cnp);
        CertificateRequest r = request(QString());
        r.holder = holder;
        r.holder2 = holder2;
        r.capacity = "fiu";
        QVERIFY(!CertificateIssue::check(r));
        const Placeholders p = CertificateIssue::placeholders(*f->db, r);
        QCOMPARE(valueOf(p, "[TITULAR]"), titular);
        QCOMPARE(valueOf(p, "[TITULAR2]"), titular2);
        QCOMPARE(valueOf(p, "[CNP]"), cnp);
        QCOMPARE(valueOf(p, "[TITULAR2FARACNP]"), holder2.isEmpty() ? QString("<none>") : holder2);
        QCOMPARE(valueOf(p, "[NRPERS]"), QString("3 (trei)"));
        QCOMPARE(valueOf(p, "[ADRESA]"), QString("satul VALEA MARE"));
        QCOMPARE(valueOf(p, "[LOCART]"), QString("comunei"));
        QCOMPARE(valueOf(p, "[ROL]"), QString("R12"));
    }

    void sevenMembersAreCountedInWords() {
        for (int rand = 4; rand <= 7; ++rand)
            member(rand, "POPESCU", "", QString("Copil%1").arg(rand), "", "fiu/fiica");
        const Placeholders p = CertificateIssue::placeholders(*f->db, request(QString()));
        QCOMPARE(valueOf(p, "[NRPERS]"), QString("7 (sapte)"));
    }

    void issuingWritesAndKeepsTheCertificate() {
        const QString model = definedModel({1, 2, 22}, 2);
        CertificateRequest r = request(model);
        r.receipt = 0;
        r.otherMentions = {"  are ", "datorii "};
        QVERIFY(!CertificateIssue::check(r));
        const CommandOutcome first = CertificateIssue::issue(*f->db, r);
        QVERIFY2(first.done, qPrintable(first.message.text));
        QCOMPARE(first.file, CertificateIssue::keptFolder(Year) + "/Adeverinta 57 - POPESCU I. Ion.rtf");
        const QString text = fileText(first.file);
        for (const char* shown :
             {"Nr. 57 din 12.03.2012", "cu chitanta nr. ____________ / 12.03.2012", "POPESCU I. Ion CNP 1800101030012",
              "volumul 3", "pozi\\'feia 41", "tip 1", "Venit anual: 0 lei;", "are datorii", "Ion Vasilescu", "Ana Pop"})
            QVERIFY2(text.contains(shown), shown);
        QVERIFY2(!text.contains("[Titular2]") && !text.contains("[Continut]"), qPrintable(text));
        // The same number again is kept beside the first, never over it.
        r.holder = "POPESCU I. Dan";
        const CommandOutcome second = CertificateIssue::issue(*f->db, r);
        QCOMPARE(second.file, CertificateIssue::keptFolder(Year) + "/Adeverinta 57 - POPESCU I. Dan.rtf");
        const CommandOutcome third = CertificateIssue::issue(*f->db, r);
        QCOMPARE(third.file, CertificateIssue::keptFolder(Year) + "/Adeverinta 57 - POPESCU I. Dan (2).rtf");
        QVERIFY(QFile::exists(second.file));
        QCOMPARE(f->logLines().mid(f->logLines().size() - 3),
                 (QStringList{"Eliberare Adeverinta POPESCU I. Ion.", "Eliberare Adeverinta POPESCU I. Dan.",
                              "Eliberare Adeverinta POPESCU I. Dan."}));
        const QList<IssuedCertificates::Entry> issued = IssuedCertificates::list(Year);
        QCOMPARE(issued.size(), 3);
        QCOMPARE(issued.at(0).type, QString("ADEVERINTA APIA"));
        QCOMPARE(issued.at(0).position, QString("VALEA MARE tip 1 vol. 3 poz. 41"));
        QCOMPARE(issued.at(0).date, QDate(2012, 3, 12));
    }

    void aHolderNameCannotLeaveTheFolder() {
        CertificateRequest r = request(definedModel({1}));
        r.holder = "../../Velmora";
        const CommandOutcome o = CertificateIssue::issue(*f->db, r);
        QVERIFY(o.done);
        QCOMPARE(QFileInfo(o.file).absolutePath(), CertificateIssue::keptFolder(Year));
    }

    void aHandTypedHolderLeavesTheCodePlaceholder() {
        const QString path = CertificateTypes::modelPath(99);
        QFile m(path);
        QVERIFY(m.open(QIODevice::WriteOnly));
        m.write("{\\rtf1\\ansi\r\n\\pard [Titular] [CNP]\\par\r\n}\r\n");
        m.close();
        CertificateRequest r = request(path);
        r.holder = "Gheorghe Ana";
        const CommandOutcome o = CertificateIssue::issue(*f->db, r);
        QVERIFY(o.done);
        QVERIFY2(fileText(o.file).contains("Gheorghe Ana [CNP]"), qPrintable(fileText(o.file)));
    }

    void aMissingModelIsReported() {
        CertificateRequest r = request(CertificateTypes::modelPath(5));
        const CommandOutcome o = CertificateIssue::issue(*f->db, r);
        QVERIFY(!o.done);
        QCOMPARE(o.message.title, QString("Listare Adeverinta"));
        QVERIFY(o.message.text.startsWith("Modelul "));
        QVERIFY(o.message.text.endsWith(" nu exista!\rStergeti Adeverinta si creati-o din nou!"));
        QVERIFY(IssuedCertificates::list(Year).isEmpty());
    }

    void numbersFollowTheLastIssued() {
        Settings::SetId(Counters::NrAdev, 60);
        QCOMPARE(CertificateIssue::takeNumber(), 60);
        CertificateIssue::closed(false, 60, " Ana   Pop ");
        QCOMPARE(Settings::PeekId(Counters::NrAdev), 61); // opened and closed: the number is skipped
        QCOMPARE(SettingsKeys::RAIntocmit.read(), QString("Ana Pop"));
        QCOMPARE(CertificateIssue::takeNumber(), 61);
        CertificateIssue::closed(true, 57, "Ana Pop");
        QCOMPARE(Settings::PeekId(Counters::NrAdev), 58);
    }

    void theBaseModelIsRestoredOnRequest() {
        QVERIFY(!CertificateTypes::resetBaseModel({}).done);
        QVERIFY(CertificateTypes::ensureBaseModel());
        QFile edited(CertificateTypes::basePath());
        QVERIFY(edited.open(QIODevice::Append));
        edited.write("edited");
        edited.close();
        Answers no({false});
        QVERIFY(!CertificateTypes::resetBaseModel(no.ask()).done);
        QVERIFY(QFile::exists(CertificateTypes::basePath()));
        Answers yes({true});
        const CommandOutcome o = CertificateTypes::resetBaseModel(yes.ask());
        QCOMPARE(o.message.text, QString("Matrita a fost inlocuita cu cea originala!"));
        QVERIFY(CertificateTypes::ensureBaseModel());
        QVERIFY(!fileText(CertificateTypes::basePath()).contains("edited"));
    }

    void theHelpExplainsThePlaceholders() {
        const QString help = CertificateTypes::writeHelp();
        QVERIFY(help.endsWith(".rtf") && QFileInfo(help).fileName().startsWith("HelpModel"));
        const QString text = fileText(help);
        for (const char* key : {"[TITULAR2]", "[CAP2B]", "[CAP3CR", "[VENITLUNAR]", "[APIACAP2B]", ".ACTA", ".TOTAL.",
                                "[CASA1FaraAn]", "[CONTINUT]"})
            QVERIFY2(text.contains(key), key);
    }

    // A word processor reads the certificate with the base model's Romanian letters and the names'.
    void libreOfficeReadsTheCertificate() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed; the certificate is not opened by a word processor");
        AdminSettings town = AdminSettings::load();
        town.Primar = QString::fromUtf8("\u015Etef\u0103nescu \u0162ic\u0103"); // the settings file keeps cedillas
        town.save();
        CertificateRequest r = request(definedModel({1, 22}));
        r.holder = QString::fromUtf8("\u015ETEF\u0102NESCU \u0162. Ionu\u0163");
        const CommandOutcome o = CertificateIssue::issue(*f->db, r);
        QVERIFY(o.done);
        const QString out = QFileInfo(o.file).absolutePath() + "/txt";
        QProcess lo;
        lo.start(soffice, {"-env:UserInstallation=file://" + QFileInfo(o.file).absolutePath() + "/lo-profile",
                           "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", out, o.file});
        QVERIFY2(lo.waitForFinished(180000), "LibreOffice did not finish");
        QFile txt(out + "/" + QFileInfo(o.file).completeBaseName() + ".txt");
        QVERIFY2(txt.open(QIODevice::ReadOnly), qPrintable(QString::fromUtf8(lo.readAllStandardError())));
        const QString text = QString::fromUtf8(txt.readAll());
        for (const char* shown :
             {"R O M \u00c2 N I A", "JUDE\u0162UL ARGES", "A D E V E R I N \u0162 \u0102,",
              "Prim\u0103ria comunei DEALU MARE",
              "jude\u0163ul ARGES, adevere\u015fte prin prezenta c\u0103 \u015eTEF\u0102NESCU \u0162. Ionu\u0163 , cu "
              "domiciliul \u00een satul VALEA MARE",
              "Elib\u0103r\u0103m prezenta pentru a-i servi la APIA.", "\u00centocmit",
              "\u015Etef\u0103nescu \u0162ic\u0103", "Venit anual: 0 lei;"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(QString::fromUtf8(shown) + "\n" + text));
    }
};

VELMORA_TEST(CertificateIssueTest)
#include "CertificateIssueTest.moc"
