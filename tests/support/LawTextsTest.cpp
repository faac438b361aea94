#include "support/LawTexts.h"
#include "app/StartupSequence.h"
#include "app/commands/CommandTable.h"
#include "tests/TestRegistry.h"
#include "tests/support/HelpFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

// Runs a "Legislatie" item the way the main window does.
CommandOutcome choose(CommandId id) {
    const CommandEntry* e = CommandTable::find(id);
    CommandRequest request;
    request.open = true;
    return e->logic(request, {});
}

} // namespace

class LawTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HelpFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<HelpFixture>(); }
    void cleanup() { m_fx.reset(); }

    void aDeletedNoticeIsWrittenAgainAndOpened() {
        QVERIFY(choose(CommandId::Lege5).done);
        const QString notice = LawTexts::generatedPath(LawTexts::all().at(4));
        QCOMPARE(m_fx->opened, QStringList({notice}));
        QVERIFY(QFile::remove(notice));

        QVERIFY(choose(CommandId::Lege5).done);
        QCOMPARE(m_fx->opened, QStringList({notice, notice}));
        QVERIFY(QFileInfo(notice).size() > 0);
        if (!havePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = pdfText(notice);
        for (const QString& part : {QStringLiteral("Legea 98/2009"),
                                    QStringLiteral("Legea nr. 98/2009 pentru aprobarea Ordonanței Guvernului nr. "
                                                   "28/2008 privind registrul agricol"),
                                    QStringLiteral("legislatie.just.ro"), QStringLiteral("Pop5.pdf")})
            QVERIFY2(text.contains(part), qPrintable(part + " | " + text));
    }

    void anOfficialTextDroppedBesideTheProgramIsOpenedAndKept() {
        // Every item of the menu, so none points at another law's file.
        const QList<CommandId> items = {CommandId::Lege1, CommandId::Lege2, CommandId::Lege3, CommandId::Lege4,
                                        CommandId::Lege5, CommandId::Lege6, CommandId::Lege7};
        QStringList official;
        for (int i = 0; i < items.size(); ++i) {
            official << m_fx->program(QStringLiteral("Pop%1.pdf").arg(i + 1));
            QFile f(official.last());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4 official");
        }
        for (CommandId id : items)
            QVERIFY(choose(id).done);
        QCOMPARE(m_fx->opened, official);

        // Leaving the program removes what it wrote, never what the administrator put there.
        QFile::remove(official.at(2));
        QVERIFY(choose(CommandId::Lege3).done);
        const QString notice = m_fx->opened.last();
        QVERIFY(QFileInfo::exists(notice));
        StartupSequence::cleanUp();
        QVERIFY(!QFileInfo::exists(notice));
        for (int i : {0, 1, 3, 4, 5, 6})
            QVERIFY2(QFileInfo::exists(official.at(i)), qPrintable(official.at(i)));
    }

    void aNoticeThatCannotBeWrittenIsReported() {
        // A file where the scratch folder should be: nothing can be written under it.
        AppState::current().WindowsDir = m_fx->dir.filePath("blocked");
        QFile block(AppState::current().WindowsDir);
        QVERIFY(block.open(QIODevice::WriteOnly));
        const CommandOutcome outcome = choose(CommandId::Lege1);
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.message.title, QString("HG 175/2007"));
        QVERIFY(outcome.message.text.startsWith("Nu am putut scrie fisierul"));
        QVERIFY(m_fx->opened.isEmpty());
    }
};

VELMORA_TEST(LawTextsTest)
#include "LawTextsTest.moc"
