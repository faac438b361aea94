#include "support/UserManual.h"
#include "app/SettingsKeys.h"
#include "app/commands/CommandTable.h"
#include "tests/TestRegistry.h"
#include "tests/support/HelpFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <memory>

class UserManualTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HelpFixture> m_fx;

    static QStringList mainWindowCaptions() {
        QStringList captions;
        for (const CommandEntry& e : CommandTable::entries())
            if (e.place != CommandPlace::Nowhere && e.place != CommandPlace::RecordWindow)
                captions << e.caption;
        return captions;
    }

private slots:
    void init() { m_fx = std::make_unique<HelpFixture>(); }
    void cleanup() { m_fx.reset(); }

    // Every command of the main window, as the command table names it, has a heading of its own,
    // and the heading reaches the PDF with its diacritics intact.
    void everyMainWindowCommandHasAHeading() {
        const auto doc = UserManual::document();
        QStringList headings;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().headingLevel() > 0)
                headings << b.text().simplified();
        const QStringList captions = mainWindowCaptions();
        QVERIFY(captions.contains("Manual de utilizare"));
        for (const QString& caption : captions) {
            const bool found =
                std::any_of(headings.cbegin(), headings.cend(), [&](const QString& h) { return h.contains(caption); });
            QVERIFY2(found, qPrintable("no heading for " + caption));
        }

        const QString pdf = m_fx->dir.filePath("Manual.pdf");
        QVERIFY(UserManual::build(pdf));
        if (!havePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = pdfText(pdf);
        for (const QString& caption : captions)
            QVERIFY2(text.contains(caption), qPrintable("not in the PDF: " + caption));
        QVERIFY(text.contains(QStringLiteral("Înregistrările gospodăriilor se țin pe poziții")));
    }

    void everyPictureOfTheManualIsFound() {
        const auto doc = UserManual::document();
        int pictures = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                if (!image.isValid())
                    continue;
                ++pictures;
                QVERIFY2(!doc->resource(QTextDocument::ImageResource, QUrl(image.name())).isNull(),
                         qPrintable(image.name()));
            }
        QVERIFY(pictures > 0);
    }

    void theManualIsMadeWhenMissingOrOutOfDate_data() {
        QTest::addColumn<QString>("change"); // what happens between two openings
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("deleted by hand") << "delete" << true;
        QTest::newRow("another version") << "version" << true;
    }
    void theManualIsMadeWhenMissingOrOutOfDate() {
        QFETCH(QString, change);
        QFETCH(bool, rewritten);
        const QString path = m_fx->program("Manual.pdf");
        QVERIFY(UserManual::OpenManual().message.isEmpty());
        QCOMPARE(m_fx->opened, QStringList({path}));
        // A mark only a new write removes.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("\n%mark");
        f.close();
        if (change == "delete")
            QFile::remove(path);
        const QString version = AppState::current().ProgramVersion;
        if (change == "version")
            AppState::current().ProgramVersion = "1.0139";
        const CommandOutcome again = UserManual::OpenManual();
        AppState::current().ProgramVersion = version;
        QCOMPARE(again.file, path);
        QCOMPARE(m_fx->opened.size(), 2);
        QFile read(path);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(!read.readAll().endsWith("%mark"), rewritten);
    }

    void aProgramFolderThatCannotBeWrittenSendsTheManualToTheUserFolder() {
        // A file in place of the program folder: nothing can be written there.
        AppState::current().ProgramDir = m_fx->dir.filePath("blocked");
        QFile block(AppState::current().ProgramDir);
        QVERIFY(block.open(QIODevice::WriteOnly));
        const CommandOutcome opened = UserManual::OpenManual();
        QVERIFY(opened.done);
        QCOMPARE(opened.file, Platform::UserDataDir() + "/Manual.pdf");
        QVERIFY(QFileInfo(opened.file).size() > 0);
        QCOMPARE(m_fx->opened, QStringList({opened.file}));
        QFile::remove(opened.file);
    }
};

VELMORA_TEST(UserManualTest)
#include "UserManualTest.moc"
