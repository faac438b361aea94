#include "app/TextFormat.h"
#include "tests/TestRegistry.h"

#include <QTest>

class TextFormatTest : public QObject {
    Q_OBJECT

private slots:
    void numberToWords_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("words");
        const QStringList units{"zero", "unu",   "doi", "trei", "patru", "cinci",
                                "sase", "sapte", "opt", "noua", "zece",  "unsprezece"};
        for (int i = 0; i < units.size(); ++i)
            QTest::addRow("%d", i) << qint64(i) << units[i];
        QTest::newRow("12") << qint64(12) << "doisprezece";
        QTest::newRow("14") << qint64(14) << "patrusprezece";
        QTest::newRow("16") << qint64(16) << "sasesprezece";
        QTest::newRow("19") << qint64(19) << "nouasprezece";
        QTest::newRow("20") << qint64(20) << "douazeci";
        QTest::newRow("21") << qint64(21) << "douazecisiunu";
        QTest::newRow("29") << qint64(29) << "douazecisinoua";
        QTest::newRow("30") << qint64(30) << "treizeci";
        QTest::newRow("35") << qint64(35) << "treizecisicinci";
        QTest::newRow("40") << qint64(40) << "patruzeci";
        QTest::newRow("60") << qint64(60) << "sasezeci";
        QTest::newRow("99") << qint64(99) << "nouazecisinoua";
        QTest::newRow("100") << qint64(100) << "peste o suta";
        QTest::newRow("large") << qint64(1000000) << "peste o suta";
        QTest::newRow("-1") << qint64(-1) << "peste o suta";
        QTest::newRow("-12") << qint64(-12) << "peste o suta";
    }
    void numberToWords() {
        QFETCH(qint64, n);
        QFETCH(QString, words);
        QCOMPARE(TextFormat::NumberToWords(n), words);
    }

    void areaText_data() {
        QTest::addColumn<qint64>("m2");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("text");
        QTest::newRow("hectares and ares") << qint64(12345) << "-"
                                           << "1 ha 23.45 ari";
        QTest::newRow("ares only") << qint64(2500) << "-"
                                   << "25.00 ari";
        QTest::newRow("whole hectares") << qint64(20000) << "-"
                                        << "2 ha 0.00 ari";
        QTest::newRow("one hectare") << qint64(10000) << "-"
                                     << "1 ha 0.00 ari";
        QTest::newRow("half ares") << qint64(25500) << "-"
                                   << "2 ha 55.00 ari";
        QTest::newRow("one square metre") << qint64(1) << "-"
                                          << "0.01 ari";
        QTest::newRow("just under a hectare") << qint64(9999) << "-"
                                              << "99.99 ari";
        QTest::newRow("beyond 32 bits") << qint64(123456789012) << "-"
                                        << "12345678 ha 90.12 ari";
        QTest::newRow("zero") << qint64(0) << "-"
                              << "-";
        QTest::newRow("negative") << qint64(-500) << "nimic"
                                  << "nimic";
        QTest::newRow("empty default") << qint64(0) << ""
                                       << "";
    }
    void areaText() {
        QFETCH(qint64, m2);
        QFETCH(QString, defaultText);
        QFETCH(QString, text);
        QCOMPARE(TextFormat::AreaText(m2, defaultText), text);
    }

    void weightText_data() {
        QTest::addColumn<qint64>("grams");
        QTest::addColumn<QString>("text");
        QTest::newRow("kilograms and grams") << qint64(12345) << "12 Kg 345 gr.";
        QTest::newRow("whole kilograms keep the blank") << qint64(2000) << "2 Kg ";
        QTest::newRow("grams only") << qint64(345) << "345 gr.";
        QTest::newRow("one gram") << qint64(1) << "1 gr.";
        QTest::newRow("zero") << qint64(0) << "-";
        QTest::newRow("negative") << qint64(-7) << "-";
    }
    void weightText() {
        QFETCH(qint64, grams);
        QFETCH(QString, text);
        QCOMPARE(TextFormat::WeightText(grams, "-"), text);
    }

    void blankIfZero_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("zero with decimals") << "0.00"
                                            << "";
        QTest::newRow("negative zero") << "-0"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks") << "   "
                                << "";
        QTest::newRow("number") << "12"
                                << "12";
        QTest::newRow("small fraction") << "0.01"
                                        << "0.01";
        QTest::newRow("negative") << "-3.5"
                                  << "-3.5";
        QTest::newRow("kept as typed") << " 7 "
                                       << " 7 ";
        QTest::newRow("not a number is kept") << "abc"
                                              << "abc";
    }
    void blankIfZero() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::BlankIfZero(text), result);
    }

    void formatFloat_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << "0.00" << 1.5 << "1.50";
        QTest::newRow("hundredths") << "0.00" << 2345 / 100.0 << "23.45";
        QTest::newRow("half rounds up") << "0.00" << 0.125 << "0.13";
        QTest::newRow("half as typed rounds up") << "0.00" << 1.005 << "1.01";
        QTest::newRow("below half") << "0.00" << 1.0049 << "1.00";
        QTest::newRow("carry into integer") << "0.00" << 99.995 << "100.00";
        QTest::newRow("negative") << "0.00" << -1.5 << "-1.50";
        QTest::newRow("negative half") << "0" << -2.5 << "-3";
        QTest::newRow("no negative zero") << "0.00" << -0.001 << "0.00";
        QTest::newRow("tiny rounds up") << "0.00" << 0.005 << "0.01";
        QTest::newRow("tiny rounds down") << "0.00" << 0.004 << "0.00";
        QTest::newRow("thousandths") << "0.000" << 1234.5678 << "1234.568";
        QTest::newRow("grams as kilograms") << "0.000" << 12345 / 1000.0 << "12.345";
        QTest::newRow("four decimals") << "0.0000" << 0.00005 << "0.0001";
        QTest::newRow("whole") << "0" << 2.5 << "3";
        QTest::newRow("whole below half") << "0" << 0.4 << "0";
        QTest::newRow("no grouping unless asked") << "0.00" << 1234567.891 << "1234567.89";
        QTest::newRow("grouping") << "#,##0.00" << 1234567.891 << "1,234,567.89";
        QTest::newRow("grouping small") << "#,##0.00" << 999.999 << "1,000.00";
        QTest::newRow("grouping zero") << "#,##0.00" << 0.0 << "0.00";
        QTest::newRow("optional integer") << "#.##" << 0.5 << ".5";
        QTest::newRow("optional decimals dropped") << "#.##" << 2.0 << "2";
        QTest::newRow("optional decimals trimmed") << "0.##" << 2.1 << "2.1";
        QTest::newRow("minimum integer digits") << "00" << 7.0 << "07";
        QTest::newRow("large") << "0.00" << 123456789.12 << "123456789.12";
        QTest::newRow("quoted suffix") << "0.00 'lei'" << 3.0 << "3.00 lei";
        QTest::newRow("plain suffix") << "0 mp" << 12.0 << "12 mp";
        QTest::newRow("empty mask") << "" << 1.0138 << "1.0138";
        QTest::newRow("empty mask whole") << "" << 40544.0 << "40544";
    }
    void formatFloat() {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TextFormat::FormatFloat(mask, value), text);
    }

    void formatOrDefault_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero gives the default") << 0.0 << "-";
        QTest::newRow("number") << 2.5 << "2.50";
        QTest::newRow("not zero though it rounds to zero") << 0.001 << "0.00";
        QTest::newRow("negative") << -4.0 << "-4.00";
    }
    void formatOrDefault() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TextFormat::FormatOrDefault("-", TextFormat::DecimalMask, value), text);
    }

    void capitalizeFirst_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("mixed case, blanks") << "  aNA  "
                                            << "Ana";
        QTest::newRow("only the first word") << "ION POP"
                                             << "Ion pop";
        QTest::newRow("one letter") << "x"
                                    << "X";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks") << "   "
                                << "";
    }
    void capitalizeFirst() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::CapitalizeFirst(text), result);
    }

    void capitalizeWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("hyphen and blank") << "def-ghi abca"
                                          << "Def-Ghi Abca";
        QTest::newRow("upper case input") << "GHIA-DEFA"
                                          << "Ghia-Defa";
        QTest::newRow("blanks cleaned") << "  ion   popescu "
                                        << "Ion Popescu";
        QTest::newRow("apostrophe") << "o'neil"
                                    << "O'Neil";
        QTest::newRow("dot") << "a.b"
                             << "A.B";
        QTest::newRow("after a digit stays lower") << "2abc"
                                                   << "2abc";
        QTest::newRow("digit inside a word") << "ab2cd"
                                             << "Ab2cd";
        QTest::newRow("double quotes cleaned") << "say \"hi\""
                                               << "Say 'Hi'";
        QTest::newRow("parenthesis") << "ion (nelu)"
                                     << "Ion (Nelu)";
        QTest::newRow("diacritics stay inside the word")
            << QString::fromUtf8("ștefan țăran") << QString::fromUtf8("Ștefan Țăran");
        QTest::newRow("empty") << ""
                               << "";
    }
    void capitalizeWords() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::CapitalizeWords(text), result);
    }

    void formatPersonName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("surname, initial, given name") << "abcescu i. defan"
                                                      << "ABCESCU I. Defan";
        QTest::newRow("already in capitals") << "ABCESCU I. DEFAN"
                                             << "ABCESCU I. Defan";
        QTest::newRow("extra blanks") << "  abcescu   i.    defan  "
                                      << "ABCESCU I. Defan";
        QTest::newRow("single word") << "popescu"
                                     << "POPESCU";
        QTest::newRow("single word with quotes") << "o\"neil"
                                                 << "O'NEIL";
        QTest::newRow("no initial") << "popescu ion"
                                    << "POPESCU Ion";
        QTest::newRow("several given names") << "pop ion maria"
                                             << "POP Ion Maria";
        QTest::newRow("hyphenated given name") << "popescu ana-maria"
                                               << "POPESCU Ana-Maria";
        QTest::newRow("initial without dot") << "pop i ion"
                                             << "POP I Ion";
        QTest::newRow("two-letter initial") << "pop gh. ion vasile"
                                            << "POP GH. Ion Vasile";
        QTest::newRow("short word counts as initial") << "pop al ion"
                                                      << "POP AL Ion";
        QTest::newRow("initial only") << "pop i."
                                      << "POP I.";
        QTest::newRow("double quotes") << "pop \"ion\""
                                       << "POP 'Ion'";
        QTest::newRow("empty") << ""
                               << "";
    }
    void formatPersonName() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::FormatPersonName(text), result);
    }

    void replaceAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("runs collapse") << "a  b     c"
                                       << "  "
                                       << " "
                                       << "a b c";
        QTest::newRow("new occurrences are replaced too") << "aaab"
                                                          << "ab"
                                                          << "b"
                                                          << "b";
        QTest::newRow("removal") << "a-b-c"
                                 << "-"
                                 << ""
                                 << "abc";
        QTest::newRow("case-sensitive") << "ABab"
                                        << "ab"
                                        << "x"
                                        << "ABx";
        QTest::newRow("not found") << "abc"
                                   << "d"
                                   << "x"
                                   << "abc";
        QTest::newRow("empty searched") << "abc"
                                        << ""
                                        << "x"
                                        << "abc";
        QTest::newRow("replacement contains searched") << "x.y.z"
                                                       << "."
                                                       << ".."
                                                       << "x..y..z";
        QTest::newRow("replacement repeats searched") << "aaa"
                                                      << "a"
                                                      << "aa"
                                                      << "aaaaaa";
        QTest::newRow("replacement equals searched") << "abab"
                                                     << "ab"
                                                     << "ab"
                                                     << "abab";
    }
    void replaceAll() {
        QFETCH(QString, text);
        QFETCH(QString, searched);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::ReplaceAll(text, searched, replacement), result);
    }

    void cleanText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("runs of blanks") << "  a   b  c "
                                        << "a b c";
        QTest::newRow("double quote") << "say \"x\""
                                      << "say 'x'";
        QTest::newRow("adjacent quotes") << "a\"\"b"
                                         << "a''b";
        QTest::newRow("line ends and tabs at the ends") << "\t a b \r\n"
                                                        << "a b";
        QTest::newRow("apostrophe kept") << "o'neil"
                                         << "o'neil";
        QTest::newRow("case kept") << "ION Pop"
                                   << "ION Pop";
        QTest::newRow("blanks only") << "    "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cleanText() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::CleanText(text), result);
    }

    void andJoin_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("result");
        QTest::newRow("two") << "(A=1)(B=2)"
                             << "(A=1) AND (B=2)";
        QTest::newRow("three, blanks around") << "  (A=1)(B=2)(C=\"x\")  "
                                              << "(A=1) AND (B=2) AND (C=\"x\")";
        QTest::newRow("one") << "(A=1)"
                             << "(A=1)";
        QTest::newRow("nested brackets") << "((A=1) OR (A=2))(B=2)"
                                         << "((A=1) OR (A=2)) AND (B=2)";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void andJoin() {
        QFETCH(QString, filter);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::AndJoin(filter), result);
    }

    void memoAsText_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("result");
        QTest::newRow("lines joined, ends trimmed") << QStringList{"  primul ", "al doilea  "} << "primul al doilea";
        QTest::newRow("no separator added") << QStringList{"ab", "cd"} << "abcd";
        QTest::newRow("empty lines") << QStringList{"", " ", ""} << "";
        QTest::newRow("no lines") << QStringList{} << "";
    }
    void memoAsText() {
        QFETCH(QStringList, lines);
        QFETCH(QString, result);
        QCOMPARE(TextFormat::MemoAsText(lines), result);
    }
};

VELMORA_TEST(TextFormatTest)
#include "TextFormatTest.moc"
