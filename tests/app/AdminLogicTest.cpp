#include "app/AdminPassword.h"
#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/LoginFlow.h"
#include "app/Settings.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/FailureOf.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}
const QString kOldScramble = QStringLiteral("k#Qe1 zP"); // what the older program stored
} // namespace

class AdminLogicTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_secretHash; // "secret", hashed once: hashing is slow on purpose

    QString path(const QString& name) const { return m_dir.path() + '/' + name; }

private slots:
    void initTestCase() {
        for (const char* d : {"data", "local", "win", "complete", "partial", "empty"})
            QVERIFY(QDir().mkpath(path(d)));
        for (const char* d : {"local", "complete"}) {
            Database db(path(d));
            TableCreator::createMissingTables(db);
        }
        {
            Database db(path("partial"));
            TableCreator::createMissingTables(db);
            db.exec("DROP TABLE CAP2A");
        }
        m_secretHash = AdminPassword::hash("secret");
    }

    void init() {
        AppState& s = AppState::current();
        s.DataDir = path("data");
        s.LocalDataDir = path("data");
        s.WindowsDir = path("win");
        s.LoginPassed = false;
        s.ReadOnlyMode = false;
        QFile::remove(s.dbSettingsPath());
        QFile::remove(s.machineSettingsPath());
    }

    void passwordIsStoredAsASaltedHash() {
        QVERIFY(!AdminPassword::isSet());
        QVERIFY(AdminPassword::set("Parola de 1 \"mai\""));
        const QString stored = AdminPassword::stored();
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(!readAll(AppState::current().dbSettingsPath()).contains("Parola"));
        QCOMPARE(AdminPassword::verify(stored, "Parola de 1 \"mai\""), AdminPassword::Check::Ok);
        QCOMPARE(AdminPassword::verify(stored, "parola de 1 \"mai\""), AdminPassword::Check::Wrong);
        QCOMPARE(AdminPassword::verify(stored, "Parola de 1 \"mai\" "), AdminPassword::Check::Wrong);
        // The same password twice gives two different values: a copied settings file says
        // nothing about whether two databases share a password.
        QVERIFY(AdminPassword::hash("Parola de 1 \"mai\"") != stored);

        AdminPassword::clear();
        QVERIFY(!AdminPassword::isSet());
        QCOMPARE(AdminPassword::verify(QString(), QString()), AdminPassword::Check::Wrong);
    }

    void valuesThatAreNotOurHashCannotBeVerified_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("older program's scramble") << kOldScramble;
        QTest::newRow("argon2i, not argon2id")
            << "$argon2i$v=19$m=32768,t=4,p=1$c2FsdHNhbHRzYWx0$YWJjZGVmZ2hpamtsbW5vcHFyc3R1dnd4eXo";
        QTest::newRow("bcrypt") << "$2y$10$abcdefghijklmnopqrstuuJ5a1ZyK6ZfM1pJb0m1Q1x0b2zQ9Gq9y";
        QTest::newRow("our prefix, too long") << "$argon2id$" + QString(200, 'a');
    }
    void valuesThatAreNotOurHashCannotBeVerified() {
        QFETCH(QString, stored);
        QCOMPARE(AdminPassword::verify(stored, "secret"), AdminPassword::Check::UnknownFormat);
        QCOMPARE(AdminPassword::verify(stored, stored), AdminPassword::Check::UnknownFormat);
    }

    void resetClearsThePasswordOfAnotherFolder() {
        const QString other = path("other");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(writeAll(other + "/Velmora.set",
                         "[CONST]\r\nCOMUNA=BUCIUM\r\n[INIT]\r\nWIN=" + kOldScramble.toLatin1() + "\r\n"));
        VERIFY_GOES_THROUGH(AdminPassword::reset(other));
        const QByteArray after = readAll(other + "/Velmora.set");
        QVERIFY(!after.contains(kOldScramble.toLatin1()));
        QVERIFY(after.contains("COMUNA=BUCIUM"));

        const QString error = failureOf([&] { AdminPassword::reset(path("empty")); });
        QVERIFY(!error.isEmpty());
        QVERIFY(error.contains(QDir::toNativeSeparators(path("empty"))));
        QVERIFY(!QFile::exists(path("empty/Velmora.set")));
    }

    void administrareClick_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loggedInAfter");
        QTest::addColumn<bool>("readOnlyAfter");

        const int none = int(LoginFlow::Action::None);
        const int unlock = int(LoginFlow::Action::Unlock);
        const int open = int(LoginFlow::Action::OpenAdministration);
        const QString hash = "<hash>";
        const QString noMessage;
        const QString welcome = "Nu aveti dreptul sa modificati datele!";
        // clang-format off
        QTest::newRow("no password: warned, full rights") << "" << false << false << false << "" << false << unlock
            << "Administrare" << "        ATENTIE!\r\nNu aveti nicio parola!" << true << false;
        QTest::newRow("dialog cancelled") << hash << false << false << true << "" << true << none
            << noMessage << noMessage << false << false;
        QTest::newRow("empty text: read-only") << hash << false << false << false << "" << true << unlock
            << "Bine ati venit!" << welcome << true << true;
        QTest::newRow("wrong password") << hash << false << false << false << "Secret" << true << none
            << "Greseala!" << "PAROLA INCORECTA !" << false << false;
        QTest::newRow("right password") << hash << false << false << false << "secret" << true << unlock
            << noMessage << noMessage << true << false;
        QTest::newRow("older program's value") << kOldScramble << false << false << false << "secret" << true << none
            << "Parola nu poate fi verificata" << "velmora --reset-password --data " << false << false;
        QTest::newRow("older program's value, empty text") << kOldScramble << false << false << false << "" << true
            << unlock << "Bine ati venit!" << welcome << true << true;
        QTest::newRow("administrator again") << hash << true << false << false << "" << false << open
            << noMessage << noMessage << true << false;
        QTest::newRow("read-only user again") << hash << true << true << false << "" << false << none
            << noMessage << noMessage << true << true;
        // clang-format on
    }
    void administrareClick() {
        QFETCH(QString, stored);
        QFETCH(bool, loggedIn);
        QFETCH(bool, readOnly);
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(int, action);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, loggedInAfter);
        QFETCH(bool, readOnlyAfter);

        Settings::WriteDbSetting("INIT", "WIN", stored == "<hash>" ? m_secretHash : stored);
        AppState::current().LoginPassed = loggedIn;
        AppState::current().ReadOnlyMode = readOnly;
        bool wasAsked = false;
        const LoginFlow::Outcome out = LoginFlow::click([&]() -> std::optional<QString> {
            wasAsked = true;
            return cancel ? std::nullopt : std::optional<QString>(typed);
        });

        QCOMPARE(wasAsked, asked);
        QCOMPARE(int(out.action), action);
        QCOMPARE(out.message.has_value(), !title.isEmpty());
        if (out.message) {
            QCOMPARE(out.message->title, title);
            QVERIFY2(out.message->text.contains(text), qPrintable(out.message->text));
        }
        QCOMPARE(AppState::current().LoginPassed, loggedInAfter);
        QCOMPARE(AppState::current().ReadOnlyMode, readOnlyAfter);
    }

    void settingsAreStoredCleaned() {
        AdminSettings s;
        s.TipLoc = 2;
        s.Comuna = "  sat   \"nou\" ";
        s.Judet = 47;
        s.CFE = " RO 123 ";
        s.Primar = "Ion    Popescu";
        s.Secretar = "Ana \"Maria\"";
        s.AutoArenda = false;
        s.save();

        QCOMPARE(Settings::ReadDbSetting("CONST", "COMUNA"), QString("SAT 'NOU'"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "CFE"), QString("RO 123"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "PRIMAR"), QString("Ion Popescu"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "SECRETAR"), QString("Ana 'Maria'"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "AUTOARENDA"), QString("NU"));
        QCOMPARE(Settings::ReadDbSetting("CONST", "JUDET"), QString("47"));

        const AdminSettings back = AdminSettings::load();
        QCOMPARE(back.TipLoc, 2);
        QCOMPARE(AdminSettings::LocalityTypes().at(back.TipLoc), QString("MUNICIPIUL"));
        QCOMPARE(back.Comuna, QString("SAT 'NOU'"));
        QCOMPARE(back.Judet, 47);
        QCOMPARE(back.Primar, QString("Ion Popescu"));
        QVERIFY(!back.AutoArenda);
    }

    void countyIndexesAreTheStoredOnes() {
        const QStringList& c = AdminSettings::Counties();
        QCOMPARE(c.size(), 48);
        QCOMPARE(c.at(0), QString("ALBA"));
        QCOMPARE(c.at(8), QString("BRAILA"));
        QCOMPARE(c.at(10), QString("CARAS-SEVERIN"));
        QCOMPARE(c.at(31), QString("SATU-MARE"));
        QCOMPARE(c.at(41), QString("BUCURESTI"));
        QCOMPARE(c.at(47), QString("SECTOR 6"));
    }

    void oddStoredValuesReadAsDefaults() {
        Settings::WriteDbSetting("CONST", "JUDET", "48");
        Settings::WriteDbSetting("CONST", "TIPLOC", "-1");
        Settings::WriteDbSetting("CONST", "AUTOARENDA", "nu stiu");
        const AdminSettings s = AdminSettings::load();
        QCOMPARE(s.Judet, 0);
        QCOMPARE(s.TipLoc, 0);
        QVERIFY(s.AutoArenda);
    }

    void serverFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("otherSpelling");
        QTest::addColumn<int>("result");
        const int accepted = int(AdminSettings::ServerFolder::Accepted);
        const int self = int(AdminSettings::ServerFolder::ThisDatabase);
        const int wrong = int(AdminSettings::ServerFolder::NotARegister);
        // "local" holds a complete database: the local folder is refused all the same.
        QTest::newRow("the data folder") << "data" << false << self;
        QTest::newRow("the local data folder") << "local" << false << self;
        QTest::newRow("the local data folder, upper case, trailing separator") << "local" << true << self;
        QTest::newRow("a complete database") << "complete" << false << accepted;
        QTest::newRow("one table missing") << "partial" << false << wrong;
        QTest::newRow("no database") << "empty" << false << wrong;
        QTest::newRow("a folder that does not exist") << "missing" << false << wrong;
    }
    void serverFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, otherSpelling);
        QFETCH(int, result);
        AppState::current().LocalDataDir = path("local");
        Settings::WriteMachineSetting("SERVER", "before");

        const QString picked = otherSpelling ? path(folder).toUpper() + "/" : path(folder);
        QCOMPARE(int(AdminSettings::connectServer(picked)), result);
        QCOMPARE(AdminSettings::serverPath(), result == int(AdminSettings::ServerFolder::Accepted)
                                                  ? QDir::toNativeSeparators(path(folder))
                                                  : QString("before"));
    }

    void serverAddressIsTriedBeforeItIsKept_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("named"); // in the message; empty: accepted
        QTest::newRow("no server on the socket")
            << "postgresql:///registru?host=" + path("nimic") << "postgresql:///registru";
        QTest::newRow("a password in the address") << "postgresql://ana:secret@srv/registru"
                                                   << ".pgpass";
        QTest::newRow("not an address") << "postgresql://srv"
                                        << "postgresql://srv";
        if (TestDirs::onServer())
            QTest::newRow("a reachable server") << TestDirs::server() << "";
    }
    void serverAddressIsTriedBeforeItIsKept() {
        QFETCH(QString, address);
        QFETCH(QString, named);
        Settings::WriteMachineSetting("SERVER", "before");
        const QString why = AdminSettings::connectServerAddress(address);
        QVERIFY2(why.contains(named), qPrintable(why));
        QVERIFY2(!why.contains("secret"), qPrintable(why));
        QCOMPARE(why.isEmpty(), named.isEmpty());
        QCOMPARE(AdminSettings::serverPath(), named.isEmpty() ? address : QString("before"));
    }

    void backupFolderMustBeWritable() {
        const QString folder = path("backup");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeAll(folder + "/test.txt", "a user's file"));
        QCOMPARE(AdminSettings::setBackupFolder(folder + "/"), AdminSettings::BackupFolder::Accepted);
        QCOMPARE(AdminSettings::backupPath(), QDir::toNativeSeparators(folder));
        QCOMPARE(readAll(folder + "/test.txt"), QByteArray("a user's file"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"test.txt"});

        QVERIFY(QFile::remove(folder + "/test.txt"));
        QCOMPARE(AdminSettings::setBackupFolder(folder), AdminSettings::BackupFolder::Accepted);
        QVERIFY(QDir(folder).isEmpty());

        QCOMPARE(AdminSettings::setBackupFolder(path("nowhere")), AdminSettings::BackupFolder::NotWritable);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const bool writableAnyway = QFile(folder + "/probe").open(QIODevice::WriteOnly); // running as root
        if (!writableAnyway)
            QCOMPARE(AdminSettings::setBackupFolder(folder), AdminSettings::BackupFolder::NotWritable);
        QFile::remove(folder + "/probe");
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(AdminSettings::backupPath(), QDir::toNativeSeparators(folder));

        AdminSettings::switchBackupOff();
        QCOMPARE(AdminSettings::backupPath(), QString("-"));
    }

    void startupBackupFolder_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("candidates"); // inside the test folder
        QTest::addColumn<QString>("expected");       // "new" stands for the created folder
        QTest::addColumn<QString>("storedAfter");
        const QString blocked = "afile/Salvari_Velmora"; // under a plain file: cannot be created
        const QString fresh = "new/Salvari_Velmora";
        QTest::newRow("already chosen") << "/somewhere" << QStringList{fresh} << "/somewhere"
                                        << "/somewhere";
        QTest::newRow("switched off stays off") << "-" << QStringList{fresh} << "-"
                                                << "-";
        QTest::newRow("first that can be created") << "" << QStringList{blocked, fresh} << "new"
                                                   << "new";
        QTest::newRow("none works: off, nothing stored") << "" << QStringList{blocked} << "-"
                                                         << "";
    }
    void startupBackupFolder() {
        QFETCH(QString, stored);
        QFETCH(QStringList, candidates);
        QFETCH(QString, expected);
        QFETCH(QString, storedAfter);
        QDir(path("new")).removeRecursively();
        QVERIFY(writeAll(path("afile"), "x"));
        Settings::WriteMachineSetting("CALESALVARI", stored);
        QStringList inTestFolder;
        for (const QString& c : candidates)
            inTestFolder << path(c);
        const QString created = QDir::toNativeSeparators(path("new/Salvari_Velmora"));
        const auto actual = [&](const QString& v) { return v == "new" ? created : v; };

        QCOMPARE(AdminSettings::startupBackupFolder(inTestFolder), actual(expected));
        QCOMPARE(AdminSettings::backupPath(), actual(storedAfter));
        QCOMPARE(QFileInfo(created).isDir(), expected == "new");
    }
};

VELMORA_TEST(AdminLogicTest)
#include "AdminLogicTest.moc"
