#include "app/AppState.h"
#include "app/Templates.h"
#include "tests/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}
} // namespace

// The start-up writes the list templates beside the data when they are missing and leaves
// the ones the user edited, and the old ".xls" templates of an older data folder, alone.
class TemplateExtractionTest : public QObject {
    Q_OBJECT
private slots:
    void writesMissingTemplatesOnly() {
        QTemporaryDir dir;
        AppState& s = AppState::current();
        s.ProgramDir = dir.filePath("program");
        s.DataDir = dir.filePath("program/Data");
        QDir().mkpath(s.DataDir);
        write(s.DataDir + "/RapC1.xlsx", "edited by the user");
        write(s.DataDir + "/ModelOpis.xls", "old edited template");
        Templates::ExtractTemplates();
        for (const char* stem : {"ModelOpis", "RapC2b"})
            QCOMPARE(contents(s.DataDir + "/" + stem + ".xlsx"),
                     contents(QStringLiteral(":/templates/%1.xlsx").arg(stem)));
        QVERIFY(!contents(":/templates/RapC2b.xlsx").isEmpty());
        QCOMPARE(contents(s.DataDir + "/RapC1.xlsx"), QByteArray("edited by the user"));
        QCOMPARE(contents(s.DataDir + "/ModelOpis.xls"), QByteArray("old edited template"));
    }
};

VELMORA_TEST(TemplateExtractionTest)
#include "TemplateExtractionTest.moc"
