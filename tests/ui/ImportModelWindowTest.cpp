#include "app/AppState.h"
#include "app/Platform.h"
#include "app/ui/Mesaj.h"
#include "app/ui/Pickers.h"
#include "import/SheetBook.h"
#include "import/ui/TImportXLS.h"
#include "maintenance/Backup.h"
#include "store/Database.h"
#include "store/TableCreator.h"
#include "tests/TestRegistry.h"
#include "tests/import/ModelFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The main window's two commands of the spreadsheet model: the import asks before it replaces
// anything and shows each notice and its end, and the empty model is saved where the user says.
class ImportModelWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_opened;
    QString path(const QString& name) const { return m_dir->filePath(name); }

    QStringList messages() const {
        QStringList list;
        for (const MesajHooks::Shown& m : MesajHooks::shown())
            list << m.title + ": " + m.text;
        return list;
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        AppState& s = AppState::current();
        s.ProgramDir = m_dir->path();
        s.DataDir = path("Data");
        s.WindowsDir = path("win");
        QDir().mkpath(s.DataDir);
        QDir().mkpath(s.WindowsDir);
        Database db(s.DataDir);
        TableCreator::createMissingTables(db);
        MesajHooks::setRecording(true);
        MesajHooks::reset();
        Pickers::reset();
        m_opened.clear();
        Platform::setOpener([this](const QString& file) {
            m_opened << file;
            return true;
        });
    }
    void cleanup() {
        MesajHooks::setRecording(false);
        Pickers::reset();
        Platform::setOpener({});
    }

    void theImportAsksThenTellsItsEnd_data() {
        QTest::addColumn<bool>("goodModel");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("last");
        QTest::newRow("answered no") << true << int(MesajResultNu) << false
                                     << "Preluare date din XLS: ATENTIE!\rSe sterg toate datele definitiv si se "
                                        "inlocuiesc cu cele din XLS!\rContinuam?";
        QTest::newRow("a fault in the model")
            << false << int(MesajResultDa) << false
            << "Import Baza din Excel: Eroare la Foaia de lucru VOLUME Linia 2, Coloana Volumul !";
        QTest::newRow("a good model") << true << int(MesajResultDa) << true
                                      << "Import Baza din Excel: Importul s-a efectuat cu succes!";
    }
    void theImportAsksThenTellsItsEnd() {
        QFETCH(bool, goodModel);
        QFETCH(int, answer);
        QFETCH(bool, ready);
        QFETCH(QString, last);
        ModelFixture model;
        model.add("VOLUME", {"COMUNA X", "1", "SAT", 1, "", goodModel ? QVariant(1) : QVariant("unu"), 10});
        model.add("IDENTIFICARE", {"SAT", 1, 1, 1});
        model.add("CAP1", {"SAT", 1, 1, 1, 1, "POP", "", "ion", "1850101123456", "", 1, "cap", "", "", ""});
        QVERIFY(model.write(path("model.xlsx")));
        Pickers::queueAnswer(path("model.xlsx"));
        MesajHooks::queueAnswer(MesajResultOK);
        MesajHooks::queueAnswer(answer);
        QCOMPARE(TImportXLS::ImportDinExcel(nullptr, 2010), ready);
        const QStringList shown = messages();
        QVERIFY(shown.size() >= 2);
        QCOMPARE(shown.first(), QString("Preluare date din XLS: ATENTIE!\rMomentan importul se face pana la Cap.2b)!\r"
                                        "In curand vor fi preluate si celelalte capitole."));
        QCOMPARE(shown.last(), last);
        // The incorrect personal code is a notice on the way, not the end.
        QCOMPARE(shown.contains("Observatie: Cap.1 CNP incorect la linia 2!"), ready);
        QCOMPARE(Backup::restorePending(AppState::current().DataDir), ready);
    }

    void cancellingTheFileDialogAsksNothing() {
        Pickers::queueAnswer(QString());
        QVERIFY(!TImportXLS::ImportDinExcel(nullptr, 2010));
        QVERIFY(MesajHooks::shown().isEmpty());
    }

    void theEmptyModelIsSavedWhereTheUserSaysAndOpened() {
        Pickers::queueAnswer(path("copie/Model2010.xlsx"));
        QDir().mkpath(path("copie"));
        TImportXLS::ArataModelExcelGol(nullptr);
        QCOMPARE(m_opened, QStringList{path("copie/Model2010.xlsx")});
        QString error;
        const std::unique_ptr<SheetBook> book = SheetBook::open(path("copie/Model2010.xlsx"), error);
        QVERIFY2(book, qPrintable(error));
        QCOMPARE(book->sheetCount(), 23);
    }
};

VELMORA_TEST(ImportModelWindowTest)
#include "ImportModelWindowTest.moc"
