#include "households/ui/TNumeric.h"
#include "households/ui/TNumericF.h"
#include "tests/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Keys of a row: '\b' is Backspace, '~' the Delete key, anything else is typed as it is.
void press(QWidget* edit, const QString& keys) {
    for (QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (c == QLatin1Char('~'))
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClick(edit, c.toLatin1());
    }
}

} // namespace

class NumericEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<NumericEdit> m_edit;

    // A shown, focused edit holding `text` with the caret at `cursor` and nothing selected.
    NumericEdit* edit(const QString& kind, int maskInt, int maskZec, double mask, const QString& text, int cursor) {
        if (kind == QLatin1String("F")) {
            m_edit = std::make_unique<TNumericF>(maskInt, maskZec);
        } else {
            auto* n = new TNumeric;
            n->setMask(mask);
            m_edit.reset(n);
        }
        m_edit->show();
        m_edit->activateWindow();
        m_edit->setFocus();
        QTest::qWait(10); // the selection made on entry
        m_edit->setText(text);
        m_edit->deselect();
        m_edit->setCursorPosition(cursor);
        return m_edit.get();
    }

private slots:
    void cleanup() { m_edit.reset(); }

    void keys_data() {
        QTest::addColumn<QString>("kind"); // F: TNumericF (MaskInt, MaskZec), N: TNumeric (Mask)
        QTest::addColumn<int>("maskInt");
        QTest::addColumn<int>("maskZec");
        QTest::addColumn<double>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");

        QTest::newRow("a digit replaces the lone zero") << "F" << 6 << 0 << 0.0 << "0" << 1 << "5"
                                                        << "5" << 0;
        QTest::newRow("seventh digit of six") << "F" << 6 << 0 << 0.0 << "0" << 1 << "1234567"
                                              << "123456" << 1;
        QTest::newRow("no separator without decimals") << "F" << 6 << 0 << 0.0 << "12" << 2 << "."
                                                       << "12" << 1;
        QTest::newRow("no minus with a positive mask") << "F" << 6 << 0 << 0.0 << "12" << 0 << "-"
                                                       << "12" << 1;
        QTest::newRow("minus typed first") << "F" << -6 << 0 << 0.0 << "0" << 1 << "-123"
                                           << "-123" << 0;
        QTest::newRow("minus at the very start") << "F" << -6 << 0 << 0.0 << "12" << 0 << "-"
                                                 << "-12" << 0;
        QTest::newRow("minus after a digit") << "F" << -6 << 0 << 0.0 << "12" << 2 << "-"
                                             << "12" << 1;
        QTest::newRow("second minus") << "F" << -6 << 0 << 0.0 << "-12" << 3 << "-"
                                      << "-12" << 1;
        QTest::newRow("nothing in front of the minus") << "F" << -6 << 0 << 0.0 << "-5" << 0 << "3"
                                                       << "-5" << 1;
        QTest::newRow("zero in front of 12") << "F" << 6 << 0 << 0.0 << "12" << 0 << "0"
                                             << "12" << 1;
        QTest::newRow("zero after the 1 of 12") << "F" << 6 << 0 << 0.0 << "12" << 1 << "0"
                                                << "102" << 0;
        QTest::newRow("zero after the minus") << "F" << -6 << 0 << 0.0 << "-5" << 1 << "0"
                                              << "-5" << 1;
        QTest::newRow("fifth decimal of four") << "F" << 8 << 4 << 0.0 << "0" << 1 << "1.23456"
                                               << "1.2345" << 1;
        QTest::newRow("ninth whole digit before the separator") << "F" << 8 << 4 << 0.0 << "12345678.5" << 8 << "9"
                                                                << "12345678.5" << 1;
        QTest::newRow("separator leaving three decimals") << "F" << 8 << 2 << 0.0 << "12345" << 2 << "."
                                                          << "12345" << 1;
        QTest::newRow("second separator") << "F" << 8 << 2 << 0.0 << "1.5" << 3 << "."
                                          << "1.5" << 1;
        QTest::newRow("decimals after a leading zero") << "F" << 8 << 2 << 0.0 << "0" << 1 << ".05"
                                                       << "0.05" << 0;
        QTest::newRow("double zero in front") << "F" << 8 << 2 << 0.0 << "0.5" << 0 << "0"
                                              << "0.5" << 1;
        QTest::newRow("letters and spaces") << "F" << 0 << 0 << 0.0 << "12" << 2 << "a ,+"
                                            << "12" << 4;
        QTest::newRow("no limits, but the length") << "F" << 0 << 0 << 0.0 << "0" << 1 << "12345678901"
                                                   << "1234567890" << 1;
        QTest::newRow("backspace on the last digit leaves 0") << "F" << 6 << 0 << 0.0 << "5" << 1 << "\b"
                                                              << "0" << 1;
        QTest::newRow("backspace inside") << "F" << 6 << 0 << 0.0 << "123" << 2 << "\b"
                                          << "13" << 0;
        QTest::newRow("backspace making a double zero") << "F" << 6 << 0 << 0.0 << "100" << 1 << "\b"
                                                        << "100" << 1;
        QTest::newRow("backspace then minus alone") << "F" << -6 << 0 << 0.0 << "-5" << 2 << "\b\b"
                                                    << "0" << 1;
        QTest::newRow("delete does nothing") << "F" << 6 << 0 << 0.0 << "12" << 0 << "~~"
                                             << "12" << 0;
        QTest::newRow("old edit, no mask") << "N" << 0 << 0 << 0.0 << "0" << 1 << "-1.5"
                                           << "-1.5" << 0;
        QTest::newRow("old edit, mask 8.2") << "N" << 0 << 0 << 8.2 << "0" << 1 << "123.456"
                                            << "123.45" << 1;
        QTest::newRow("old edit, mask 8.2 forbids minus") << "N" << 0 << 0 << 8.2 << "0" << 1 << "-"
                                                          << "0" << 1;
        QTest::newRow("old edit, mask 6.12 takes twelve decimals")
            << "N" << 0 << 0 << 6.12 << "0" << 1 << "1.1234567890123"
            << "1.123456789012" << 1;
        QTest::newRow("old edit, sixteen characters") << "N" << 0 << 0 << 0.0 << "0" << 1 << "12345678901234567"
                                                      << "1234567890123456" << 1;
    }

    void keys() {
        QFETCH(QString, kind);
        QFETCH(int, maskInt);
        QFETCH(int, maskZec);
        QFETCH(double, mask);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, beeps);

        NumericEdit* e = edit(kind, maskInt, maskZec, mask, text, cursor);
        QSignalSpy refused(e, &NumericEdit::refused);
        press(e, keys);
        QCOMPARE(e->text(), expected);
        QCOMPARE(refused.count(), beeps);
    }

    void enteringSelectsAllSoTypingReplaces() {
        NumericEdit* e = edit("F", 6, 0, 0, "123", 3);
        e->clearFocus();
        e->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
        QCOMPARE(e->selectedText(), QString("123"));
        press(e, "45");
        QCOMPARE(e->text(), QString("45"));
    }

    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        QTest::newRow("a number replaces the selection") << "42"
                                                         << "42" << 0;
        QTest::newRow("junk is refused whole") << "4x2"
                                               << "123" << 1;
        QTest::newRow("too many digits") << "1234567"
                                         << "123" << 1;
        QTest::newRow("a separator the field forbids") << "1.5"
                                                       << "123" << 1;
        QTest::newRow("a control character") << "1\b2"
                                             << "123" << 1;
    }

    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        NumericEdit* e = edit("F", 6, 0, 0, "123", 3);
        e->selectAll();
        QApplication::clipboard()->setText(clipboard);
        QSignalSpy refused(e, &NumericEdit::refused);
        QTest::keySequence(e, QKeySequence::Paste);
        QCOMPARE(e->text(), expected);
        QCOMPARE(refused.count(), beeps);
    }

    void value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("minus alone") << "-" << 0.0;
        QTest::newRow("separator alone") << "." << 0.0;
        QTest::newRow("leading separator") << ".25" << 0.25;
        QTest::newRow("minus and separator") << "-.5" << -0.5;
        QTest::newRow("trailing separator") << "7." << 7.0;
        QTest::newRow("plain") << "-12.75" << -12.75;
        QTest::newRow("not a number") << "1e5x" << 0.0;
    }

    void value() {
        QFETCH(QString, text);
        QFETCH(double, value);
        TNumericF e(-8, 4);
        e.setText(text);
        QCOMPARE(e.Value(), value);
    }
};

VELMORA_TEST(NumericEditTest)
#include "NumericEditTest.moc"
