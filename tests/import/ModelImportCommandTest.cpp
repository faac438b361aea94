#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/import/ModelFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// `velmora import model` runs the import of the windows: a fault prints the same message and ends
// with a failure code, leaving the register folder as it was.
class ModelImportCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    int velmora(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("VELMORA_CONFIG_DIR", path("config"));
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMORA_PROGRAM), args);
        if (!p.waitForFinished(120000))
            return -1;
        if (out)
            *out = p.readAllStandardOutput();
        if (err)
            *err = p.readAllStandardError();
        return p.exitCode();
    }

private slots:
    void theCommandEndsAsTheImportDoes_data() {
        QTest::addColumn<QVariant>("volume"); // the volume number of the model's only volume
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        QTest::newRow("a good model") << QVariant(3) << true << 0
                                      << "Cap.1 CNP incorect la linia 2!\nImportul s-a efectuat cu succes!";
        QTest::newRow("a fault in the model")
            << QVariant("trei") << true << 1 << "Eroare la Foaia de lucru VOLUME Linia 2, Coloana Volumul !";
        QTest::newRow("no such file") << QVariant(3) << false << 2 << "Fisierul";
    }
    void theCommandEndsAsTheImportDoes() {
        QFETCH(QVariant, volume);
        QFETCH(bool, fileExists);
        QFETCH(int, code);
        QFETCH(QString, said);
        ModelFixture model;
        model.add("VOLUME", {"COMUNA X", "1", "SAT", 1, "", volume, 10});
        model.add("IDENTIFICARE", {"SAT", 1, 3, 1});
        model.add("CAP1", {"SAT", 1, 3, 1, 1, "POP", "", "ion", "1850101123456", "", 1, "cap", "", "", ""});
        const QString file = path(QTest::currentDataTag()) + ".xlsx";
        if (fileExists)
            QVERIFY(model.write(file));
        const QString data = path(QString(QTest::currentDataTag()).replace(' ', '_'));
        QByteArray out, err;
        QCOMPARE(velmora({"import", "model", "--data", data, "--from", file, "--year", "2012"}, &out, &err), code);
        QVERIFY2(QString::fromUtf8(code == 0 ? out : err).contains(said), (out + err).constData());
        QCOMPARE(TableCreator::isCompleteRegister(data), code == 0);
        if (code == 0) {
            Database db(data);
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM CAP1 WHERE ANUL = 2012 AND NUME = 'POP'").toInt(), 1);
        }
    }
};

VELMORA_TEST(ModelImportCommandTest)
#include "ModelImportCommandTest.moc"
