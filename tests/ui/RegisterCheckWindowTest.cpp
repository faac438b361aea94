#include "app/AppState.h"
#include "app/ui/TVerificare.h"
#include "editor/ChapterLayout.h"
#include "households/DemoRegister.h"
#include "store/Database.h"
#include "tests/TestRegistry.h"
#include "tests/register/RegisterFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The clerk's round through the check: the list shows the fault under its position, Enter opens
// the record window on that position and chapter, and after the fix the position is checked again
// alone and leaves the list; the check works in read-only mode too.
class RegisterCheckWindowTest : public QObject {
    Q_OBJECT

    static constexpr int Year = 2012;

private slots:
    void findOpenFixAndRecheck() {
        RegisterFixture f;
        DemoRegister::generate(*f.db, {20, 3, 1, 20});
        const qint64 idid = f.db->scalar("SELECT MIN(IDID) FROM IDENTIFICARE").toLongLong();
        f.db->exec("UPDATE CAP8 SET SEMI1 = 10, SEMI9 = 7 WHERE IDID = ? AND ANUL = ?", {idid, Year});
        AppState::current().ReadOnlyMode = true;

        QList<QPair<qint64, int>> opened;
        TVerificare w(*f.db, [&](qint64 id, int page) { opened << qMakePair(id, page); });
        w.prepare(Year);
        w.show();
        QTest::mouseClick(w.VerificaB, Qt::LeftButton);
        QCOMPARE(w.Lista->topLevelItemCount(), 1);
        QTreeWidgetItem* group = w.Lista->topLevelItem(0);
        QCOMPARE(group->childCount(), 1);
        QCOMPARE(group->child(0)->text(0), QString("8"));
        QCOMPARE(group->child(0)->text(1), QString("09"));
        QVERIFY2(w.Numarare->text().contains(RegisterCheck::kindName(FindingKind::Computed) + ": 1"),
                 qPrintable(w.Numarare->text()));

        w.Lista->setCurrentItem(group->child(0));
        w.Lista->setFocus();
        QTest::keyClick(w.Lista, Qt::Key_Return);
        const QList<QPair<qint64, int>> expected{qMakePair(idid, ChapterLayout::named("8")->chapter)};
        QCOMPARE(opened, expected);

        f.db->exec("UPDATE CAP8 SET SEMI9 = 10 WHERE IDID = ? AND ANUL = ?", {idid, Year});
        QTest::mouseClick(w.ReverificaB, Qt::LeftButton);
        QCOMPARE(w.Lista->topLevelItemCount(), 0);
        QVERIFY(w.findings().isEmpty());
        QVERIFY(!w.ExportaB->isEnabled());
        AppState::current().ReadOnlyMode = false;
    }

    // A register checked whole may have a great many findings: the list opens with the first
    // position's findings shown and lists another's, texts and all, when it is opened.
    void longListOpensPositionsWhenAsked() {
        RegisterFixture f;
        DemoRegister::generate(*f.db, {100, 3, 1, 100});
        QStringList every; // every arable row typed as one square metre: the totals are all wrong
        for (int k = 1; k <= 166; ++k)
            every << QString("S%1 = 1").arg(k);
        f.db->exec(QString("UPDATE CAP4A SET %1 WHERE ANUL = ?").arg(every.join(", ")), {Year});

        TVerificare w(*f.db, {});
        w.prepare(Year);
        w.check();
        QVERIFY(w.findings().size() > 2000);
        QCOMPARE(w.Lista->topLevelItemCount(), 100);
        QTreeWidgetItem* first = w.Lista->topLevelItem(0);
        QTreeWidgetItem* second = w.Lista->topLevelItem(1);
        QVERIFY(first->childCount() > 0);
        QCOMPARE(second->childCount(), 0);
        QVERIFY(!second->isExpanded());

        second->setExpanded(true);
        QCOMPARE(second->childCount(), first->childCount());
        QCOMPARE(second->child(0)->text(0), QString("4a"));
        QVERIFY(second->child(0)->text(6).contains("Cap.4a"));
        w.Lista->setCurrentItem(second->child(0));
        QCOMPARE(second->child(0)->data(0, Qt::UserRole + 1).toLongLong(), w.findings().at(first->childCount()).idid());
    }
};

VELMORA_TEST(RegisterCheckWindowTest)
#include "RegisterCheckWindowTest.moc"
