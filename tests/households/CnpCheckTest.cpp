#include "households/CnpCheck.h"
#include "tests/TestRegistry.h"

#include <QTest>

class CnpCheckTest : public QObject {
    Q_OBJECT

private slots:
    void GetCorect_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("acceptEmpty");
        QTest::addColumn<bool>("valid");
        QTest::newRow("man born 1963") << "1630615123457" << false << true;
        QTest::newRow("man born 1980") << "1800101221144" << false << true;
        QTest::newRow("woman born 2014") << "6140101070075" << false << true;
        QTest::newRow("woman born 1997") << "2970702435244" << false << true;
        QTest::newRow("man born 1992") << "1920822296090" << false << true;
        QTest::newRow("29 February 2000") << "5000229221147" << false << true;
        QTest::newRow("wrong check digit") << "1630615123458" << false << false;
        QTest::newRow("month 22") << "1632215123457" << false << false;
        QTest::newRow("sex digit changed") << "8800101221144" << false << false;
        QTest::newRow("wrong check digit 2") << "2701116065271" << false << false;
        QTest::newRow("first digit 3, check digit right") << "3800101221148" << false << false;
        QTest::newRow("first digit 4, check digit right") << "4800101221141" << false << false;
        QTest::newRow("31 February, check digit right") << "1800231221144" << false << false;
        QTest::newRow("29 February 1900") << "1000229221141" << false << false;
        QTest::newRow("twelve digits") << "180010122114" << false << false;
        QTest::newRow("letter inside") << "18001012211A4" << false << false;
        QTest::newRow("empty, not allowed") << "" << false << false;
        QTest::newRow("empty, allowed") << "" << true << true;
    }
    void GetCorect() {
        QFETCH(QString, code);
        QFETCH(bool, acceptEmpty);
        QFETCH(bool, valid);
        QCOMPARE(CnpCheck::GetCorect(code, acceptEmpty), valid);
    }

    void GetSexAndGetNascutLa_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QDate>("born");
        QTest::newRow("man of the 1900s") << "1630615123457"
                                          << "masculin" << QDate(1963, 6, 15);
        QTest::newRow("woman of the 1900s") << "2970702435244"
                                            << "feminin" << QDate(1997, 7, 2);
        QTest::newRow("man of the 2000s") << "5000229221147"
                                          << "masculin" << QDate(2000, 2, 29);
        QTest::newRow("woman of the 2000s") << "6140101070075"
                                            << "feminin" << QDate(2014, 1, 1);
        QTest::newRow("resident man") << "7800101221144"
                                      << "masculin" << QDate(1980, 1, 1);
        QTest::newRow("resident woman") << "8800101221144"
                                        << "feminin" << QDate(1980, 1, 1);
        QTest::newRow("date from the first seven digits") << "1800101"
                                                          << "masculin" << QDate(1980, 1, 1);
        QTest::newRow("too short for a date") << "180010"
                                              << "masculin" << QDate();
        QTest::newRow("31 February") << "1800231221144"
                                     << "masculin" << QDate();
        QTest::newRow("empty") << ""
                               << "" << QDate();
    }
    void GetSexAndGetNascutLa() {
        QFETCH(QString, code);
        QFETCH(QString, sex);
        QFETCH(QDate, born);
        QCOMPARE(CnpCheck::GetSex(code), sex);
        QCOMPARE(CnpCheck::GetNascutLa(code), born);
    }
};

VELMORA_TEST(CnpCheckTest)
#include "CnpCheckTest.moc"
