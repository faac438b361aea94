#include "app/ui/Mesaj.h"
#include "app/ui/GradientPanel.h"
#include "app/ui/TErori.h"
#include "tests/TestRegistry.h"
#include "tests/ui/ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The buttons in the order they are laid out, with their mask bits and results.
const int kBits[4] = {MesajDa, MesajNu, MesajRenunt, MesajOK};
const int kResults[4] = {6, 7, 2, 1};
const char* const kNames[4] = {"Da", "Nu", "Renunt", "OK"};

// Where the shown buttons sit, by how many are shown.
const QList<int> kPlaces[5] = {{}, {134}, {65, 203}, {30, 133, 236}, {10, 93, 176, 259}};

std::array<QPushButton*, 4> buttonsOf(TErori* d) {
    return {d->BE1, d->BE2, d->BE3, d->BE4};
}

// Whether every pixel of a band's top row is close to one colour and of its bottom row to another.
bool bandRuns(GradientPanel* band, const QColor& top, const QColor& bottom) {
    const QImage img = band->grab().toImage();
    auto near = [](QColor a, const QColor& b) {
        return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
    };
    for (int x = 0; x < img.width(); x += 16)
        if (!near(img.pixelColor(x, 0), top) || !near(img.pixelColor(x, img.height() - 1), bottom))
            return false;
    return true;
}

} // namespace

class MesajTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        MesajHooks::setRecording(false);
        MesajHooks::reset();
    }
    void cleanup() { MesajHooks::setRecording(false); }

    void everyButtonSetIsSpreadAndAnswers_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("press");
        for (int mask = 1; mask <= 15; ++mask)
            for (int i = 0; i < 4; ++i)
                if (mask & kBits[i])
                    QTest::addRow("mask %d, %s", mask, kNames[i]) << mask << i;
    }
    void everyButtonSetIsSpreadAndAnswers() {
        QFETCH(int, mask);
        QFETCH(int, press);
        QList<int> shownAt;
        QList<bool> visible;
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TErori*>(w);
            if (!d)
                return;
            for (QPushButton* b : buttonsOf(d)) {
                visible << b->isVisible();
                if (b->isVisible())
                    shownAt << b->x();
            }
            QTest::mouseClick(buttonsOf(d)[press], Qt::LeftButton);
        });
        const int result = Mesaj("Titlu", "Text", mask, MesajQuestion);
        QVERIFY(driver.acted());
        QVERIFY(!driver.timedOut());
        QCOMPARE(result, kResults[press]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(visible.value(i), bool(mask & kBits[i]));
        QCOMPARE(shownAt, kPlaces[shownAt.size()]);
    }

    void keysAnswer_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("result");
        QTest::newRow("Da/Nu, Escape") << 3 << int(Qt::Key_Escape) << 0 << 2;
        QTest::newRow("OK, Escape") << 4 << int(Qt::Key_Escape) << 0 << 2;
        QTest::newRow("all, Escape") << 15 << int(Qt::Key_Escape) << 0 << 2;
        QTest::newRow("Da/Nu, Enter on the first") << 3 << int(Qt::Key_Return) << 0 << 6;
        QTest::newRow("Nu/OK, Enter on the first") << 6 << int(Qt::Key_Return) << 0 << 7;
        QTest::newRow("Da/Nu, Alt+N") << 3 << int(Qt::Key_N) << int(Qt::AltModifier) << 7;
        QTest::newRow("all, Alt+R") << 15 << int(Qt::Key_R) << int(Qt::AltModifier) << 2;
        QTest::newRow("OK/Renunt, Alt+O") << 12 << int(Qt::Key_O) << int(Qt::AltModifier) << 1;
        QTest::newRow("Da/Nu, N alone") << 3 << int(Qt::Key_N) << 0 << 7;
        QTest::newRow("Da/Nu/Renunt, D alone") << 11 << int(Qt::Key_D) << 0 << 6;
        QTest::newRow("all, R alone") << 15 << int(Qt::Key_R) << 0 << 2;
        QTest::newRow("OK, O alone") << 4 << int(Qt::Key_O) << 0 << 1;
    }
    void keysAnswer() {
        QFETCH(int, mask);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, result);
        ModalDriver driver([&](QWidget* w) {
            QWidget* target = w->focusWidget() ? w->focusWidget() : w;
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(Mesaj("Titlu", "Text", mask, MesajWarning), result);
        QVERIFY(!driver.timedOut());
    }

    void maskWithoutButtonsShowsNothing_data() {
        QTest::addColumn<int>("mask");
        QTest::newRow("0") << 0;
        QTest::newRow("only unknown bits") << 0x30;
    }
    void maskWithoutButtonsShowsNothing() {
        QFETCH(int, mask);
        ModalDriver driver([](QWidget*) {}, 300);
        QCOMPARE(Mesaj("Titlu", "Text", mask, MesajError), 2);
        QTest::qWait(20);
        QVERIFY(!driver.acted());
    }

    void kindSetsCaptionAndBands_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("from");
        QTest::addColumn<QColor>("to");
        const QColor warnFrom(183, 177, 138), warnTo(56, 54, 35);
        const QColor errFrom(255, 213, 213), errTo(255, 0, 0);
        const QColor infoFrom(225, 222, 250), infoTo(0, 0, 187);
        const QColor askFrom(129, 162, 211), askTo(54, 95, 156);
        QTest::newRow("0 warning") << 0 << "Atentie !" << warnFrom << warnTo;
        QTest::newRow("1 error") << 1 << "Eroare" << errFrom << errTo;
        QTest::newRow("2 information") << 2 << "Informatie" << infoFrom << infoTo;
        QTest::newRow("3 confirmation") << 3 << "Confirmare" << askFrom << askTo;
        QTest::newRow("4 is an error") << 4 << "Eroare" << errFrom << errTo;
        QTest::newRow("-1 is an error") << -1 << "Eroare" << errFrom << errTo;
        QTest::newRow("high bits ignored, 0x100") << 0x100 << "Atentie !" << warnFrom << warnTo;
        QTest::newRow("high bits ignored, 0x302") << 0x302 << "Informatie" << infoFrom << infoTo;
    }
    void kindSetsCaptionAndBands() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QColor, from);
        QFETCH(QColor, to);
        QString seenCaption, seenTitle;
        bool headRuns = false, bottomRuns = false, hasIcon = false;
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TErori*>(w);
            if (!d)
                return;
            seenCaption = d->windowTitle();
            seenTitle = d->Label1->text();
            headRuns = bandRuns(d->HeadPanel, from, to);
            bottomRuns = bandRuns(d->BottomPanel, from, to);
            hasIcon = !d->Image1->pixmap().isNull();
            d->BE4->click();
        });
        QCOMPARE(Mesaj("Salvare", "Datele au fost salvate.", MesajOK, kind), 1);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenTitle, QString("Salvare"));
        QVERIFY(headRuns);
        QVERIFY(bottomRuns);
        QVERIFY(hasIcon);
    }

    void dialogIsFixedOnTopAndCentred() {
        QSize minSize, maxSize;
        Qt::WindowFlags flags;
        QPoint centre;
        ModalDriver driver([&](QWidget* w) {
            minSize = w->minimumSize();
            maxSize = w->maximumSize();
            flags = w->windowFlags();
            centre = w->frameGeometry().center();
            qobject_cast<QDialog*>(w)->reject();
        });
        Mesaj("Titlu", "Text", MesajOK, MesajInfo);
        QCOMPARE(minSize, QSize(339, 171));
        QCOMPARE(maxSize, QSize(339, 171));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((centre - screenCentre).manhattanLength() <= 1, "not centred on the screen");
    }

    void textBreaksLinesAtCarriageReturns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR") << "Linia 1\rLinia 2"
                            << "Linia 1\nLinia 2";
        QTest::newRow("CRLF") << "Linia 1\r\nLinia 2\r\n\r\nLinia 4"
                              << "Linia 1\nLinia 2\n\nLinia 4";
        QTest::newRow("markup stays text") << "Valoare <b>1</b> & 2"
                                           << "Valoare <b>1</b> & 2";
    }
    void textBreaksLinesAtCarriageReturns() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QString seen;
        Qt::TextFormat format = Qt::AutoText;
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TErori*>(w);
            if (!d)
                return;
            seen = d->EroText->text();
            format = d->EroText->textFormat();
            d->reject();
        });
        Mesaj("Titlu", text, MesajOK, MesajWarning);
        QCOMPARE(seen, shown);
        QCOMPARE(format, Qt::PlainText);
    }

    void longTextCanBeScrolledToTheEnd() {
        QStringList lines;
        for (int i = 1; i <= 30; ++i)
            lines << QString("Rand %1 al mesajului").arg(i);
        bool scrollable = false;
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TErori*>(w);
            if (!d)
                return;
            scrollable = d->EroScroll->verticalScrollBar()->maximum() > 0;
            d->reject();
        });
        Mesaj("Titlu", lines.join("\r\n"), MesajOK, MesajError);
        QVERIFY(scrollable);
    }

    void aLongDetailLineIsShownWhole() {
        const QString detail = "Detalii: /home/primaria/Documente/Velmora/Date/registrul-agricol-2010-2014/"
                               "Velmora.db nu poate fi deschisa";
        QString shown;
        int widest = 0, room = 0;
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<TErori*>(w);
            if (!d)
                return;
            shown = d->EroText->text();
            room = d->EroScroll->viewport()->width();
            // What the word-wrapped text needs across, laid out in the room the dialog has.
            widest = d->EroText->fontMetrics()
                         .boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap | Qt::AlignCenter, shown)
                         .width();
            d->reject();
        });
        Mesaj("Eroare", "Baza de date nu poate fi scrisa.\r" + detail, MesajOK, MesajError);
        QVERIFY2(widest <= room, qPrintable(QString("%1 > %2").arg(widest).arg(room)));
        shown.remove(QChar(0x200B));
        QCOMPARE(shown, "Baza de date nu poate fi scrisa.\n" + detail);
    }

    void messageDuringMessageGetsItsOwnDialog() {
        QString innerText, outerTextAfter;
        int inner = 0;
        bool outerDaStillShown = false;
        ModalDriver outerDriver([&](QWidget* w) {
            auto* outer = qobject_cast<TErori*>(w);
            if (!outer)
                return;
            ModalDriver innerDriver([&](QWidget* iw) {
                auto* d = qobject_cast<TErori*>(iw);
                if (!d)
                    return;
                innerText = d->EroText->text();
                d->BE4->click();
            });
            inner = Mesaj("Al doilea", "Mesaj din timer", MesajOK, MesajInfo);
            outerTextAfter = outer->EroText->text();
            outerDaStillShown = outer->BE1->isVisible();
            outer->BE1->click();
        });
        QCOMPARE(Mesaj("Primul", "Stergeti volumul?", MesajDa | MesajNu, MesajWarning), 6);
        QCOMPARE(inner, 1);
        QCOMPARE(innerText, QString("Mesaj din timer"));
        QCOMPARE(outerTextAfter, QString("Stergeti volumul?"));
        QVERIFY(outerDaStillShown);
    }

    void recordingAnswersWithoutShowing_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("queued"); // 0: nothing queued
        QTest::addColumn<int>("result");
        QTest::newRow("OK only") << 4 << 0 << 1;
        QTest::newRow("Da/Nu") << 3 << 0 << 7;
        QTest::newRow("all") << 15 << 0 << 7;
        QTest::newRow("OK/Renunt") << 12 << 0 << 2;
        QTest::newRow("Da/Renunt") << 9 << 0 << 2;
        QTest::newRow("Da/Nu, queued Da") << 3 << 6 << 6;
        QTest::newRow("OK, queued Renunt") << 4 << 2 << 2;
    }
    void recordingAnswersWithoutShowing() {
        QFETCH(int, mask);
        QFETCH(int, queued);
        QFETCH(int, result);
        MesajHooks::setRecording(true);
        if (queued)
            MesajHooks::queueAnswer(queued);
        ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }, 200);
        QCOMPARE(Mesaj("Titlu", "Text", mask, MesajError), result);
        QCOMPARE(Mesaj("Fara butoane", "Text", 0, MesajError), 2);
        QVERIFY(!driver.acted());
        QCOMPARE(MesajHooks::shown().size(), 1);
        const MesajHooks::Shown& s = MesajHooks::shown().first();
        QCOMPARE(s.title, QString("Titlu"));
        QCOMPARE(s.text, QString("Text"));
        QCOMPARE(s.buttons, mask);
        QCOMPARE(s.kind, int(MesajError));
    }

    void queuedAnswersAreUsedInOrder() {
        MesajHooks::setRecording(true);
        MesajHooks::queueAnswer(6);
        MesajHooks::queueAnswer(2);
        QCOMPARE(Mesaj("a", "1", 11, MesajQuestion), 6);
        QCOMPARE(Mesaj("b", "2", 11, MesajQuestion), 2);
        QCOMPARE(Mesaj("c", "3", 11, MesajQuestion), 7);
        MesajHooks::reset();
        QVERIFY(MesajHooks::shown().isEmpty());
    }
};

VELMORA_TEST(MesajTest)
#include "MesajTest.moc"
