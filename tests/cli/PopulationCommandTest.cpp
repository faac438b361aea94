#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/commands/CommandTable.h"
#include "cli/CommandLine.h"
#include "reports/TExportXLSModel.h"
#include "tests/TestRegistry.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

int run(const QStringList& arguments) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const int code = CommandLine::run(arguments, out, err);
    std::fclose(out);
    std::fclose(err);
    return code;
}

} // namespace

// The population lists, street registers and accounting reports written by a script through the
// menus' logic, the choices it cannot take refused with exit code 2, and the menus refused in
// read-only work.
class PopulationCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString data() const { return m_dir.filePath("Data"); }

private slots:
    void initTestCase() { QCOMPARE(run({"demo", "--data", data(), "--positions", "40"}), 0); }

    void scriptsWriteTheLists_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("population, women of a period")
            << QStringList{"population", "--sex", "feminin", "--born-from", "01.01.1950", "--born-to", "1990-12-31"}
            << 0 << 6 << 3 << "01.01.1950 - 31.12.1990";
        QTest::newRow("age") << QStringList{"age", "--born-from", "01.01.2000"} << 0 << 3 << 1
                             << "LISTA NUMARULUI DE PERSOANE PE GOSPODARIE";
        QTest::newRow("families") << QStringList{"families"} << 0 << 4 << 1 << "anul 2012";
        QTest::newRow("streets by household") << QStringList{"streets-households"} << 0 << 4 << 1 << "Dupa gospodarii";
        QTest::newRow("streets") << QStringList{"streets"} << 0 << 4 << 1 << "Dupa strazi";
        QTest::newRow("accounting, land") << QStringList{"accounting", "--variant", "terenuri"} << 0 << 3 << 1
                                          << "TERENURI AFLATE IN PROPRIETATE PE RAZA LOCALITATII";
        QTest::newRow("accounting, buildings") << QStringList{"accounting", "--variant", "constructii"} << 0 << 2 << 1
                                               << "CONSTRUCTII PE RAZA LOCALITATII";
        QTest::newRow("accounting, cumulated by default") << QStringList{"accounting"} << 0 << 2 << 1 << "Localitatea";
        QTest::newRow("an unknown sex") << QStringList{"population", "--sex", "x"} << 2 << 0 << 0 << "";
        QTest::newRow("a date that does not exist")
            << QStringList{"age", "--born-from", "31.02.2000"} << 2 << 0 << 0 << "";
        QTest::newRow("a period that ends before it begins")
            << QStringList{"population", "--born-from", "01.01.2000", "--born-to", "01.01.1990"} << 2 << 0 << 0 << "";
        QTest::newRow("an unknown variant") << QStringList{"accounting", "--variant", "animale"} << 2 << 0 << 0 << "";
    }
    void scriptsWriteTheLists() {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        const QString book = m_dir.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()));
        QCOMPARE(run(QStringList{"report"} + options + QStringList{"--data", data(), "--year", "2012", "--to", book}),
                 code);
        QCOMPARE(QFileInfo::exists(book), code == 0);
        if (code != 0)
            return;
        TExportXLSModel model;
        QVERIFY(model.OpenTemplate(book));
        QCOMPARE(model.CellText(row, column), text);
    }

    void menusAreRefusedWithoutThePassword_data() {
        QTest::addColumn<int>("id");
        for (CommandId id :
             {CommandId::EvidentaPopulatiei, CommandId::ListaPersoaneVarsta, CommandId::CentralizatorFamilii,
              CommandId::NomenclatorGospodarii, CommandId::NomenclatorStrazi, CommandId::RaportCumulat,
              CommandId::RaportTerenuri, CommandId::RaportConstructii})
            QTest::newRow(qPrintable(CommandTable::find(id)->caption)) << int(id);
    }
    void menusAreRefusedWithoutThePassword() {
        QFETCH(int, id);
        const CommandEntry* e = CommandTable::find(CommandId(id));
        QVERIFY(e && e->logic);
        AppState::current().ReadOnlyMode = true;
        const CommandOutcome o = CommandTable::run(*e, CommandRequest{});
        AppState::current().ReadOnlyMode = false;
        QVERIFY(!o.done);
        QCOMPARE(o.message.text.trimmed(), MainRules::ReadOnlyText.trimmed());
    }
};

VELMORA_TEST(PopulationCommandTest)
#include "PopulationCommandTest.moc"
