#include "app/SearchText.h"
#include "tests/TestRegistry.h"

#include <QTest>

// Names typed with or without diacritics, in either case, with the cedilla or the comma forms of
// s and t, must find each other; capitals follow the Unicode rules, not only ASCII.
class SearchTextTest : public QObject {
    Q_OBJECT

private slots:
    void upperKnowsRomanianLetters() {
        QCOMPARE(SearchText::upper(QString::fromUtf8("Ștefan-Țică Mădălina Îngerașu")),
                 QString::fromUtf8("ȘTEFAN-ȚICĂ MĂDĂLINA ÎNGERAȘU"));
    }

    void formsThatFindEachOther_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("no diacritics") << QString::fromUtf8("Ștefan") << "STEFAN" << true;
        QTest::newRow("cedilla S") << QString::fromUtf8("Ștefan") << QString::fromUtf8("ŞTEFAN") << true;
        QTest::newRow("comma S") << QString::fromUtf8("Ștefan") << QString::fromUtf8("ȘTEFAN") << true;
        QTest::newRow("cedilla T stored") << QString::fromUtf8("ULIŢA") << QString::fromUtf8("ulița") << true;
        QTest::newRow("breve and circumflex")
            << QString::fromUtf8("POPA Mădălina Îngerașu") << QString::fromUtf8("POPA MADALINA INGERASU") << true;
        QTest::newRow("decomposed input") << QString::fromUtf8("Ștefan") << QString::fromUtf8("S\u0326tefan") << true;
        QTest::newRow("other letter") << QString::fromUtf8("Ștefan") << "STEFANA" << false;
        QTest::newRow("beginning only") << QString::fromUtf8("POPA Mădălina") << QString::fromUtf8("POPA MĂ") << true;
        QTest::newRow("not the middle") << QString::fromUtf8("POPA Mădălina") << "MADA" << false;
    }
    void formsThatFindEachOther() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QCOMPARE(SearchText::startsWith(stored, typed), found);
        // One character in, one out: the key of a beginning is the beginning of the key.
        QCOMPARE(SearchText::key(stored).size(), QString(stored).normalized(QString::NormalizationForm_C).size());
    }

    void namesWithDiacriticsSortAmongTheirBareForms() {
        QStringList names{QString::fromUtf8("ȘERBAN"), "TOMA", "SAVA", "STAN", QString::fromUtf8("ŢURCAN")};
        std::sort(names.begin(), names.end(), SearchText::less);
        QCOMPARE(names,
                 QStringList({"SAVA", QString::fromUtf8("ȘERBAN"), "STAN", "TOMA", QString::fromUtf8("ŢURCAN")}));
    }
};

VELMORA_TEST(SearchTextTest)
#include "SearchTextTest.moc"
