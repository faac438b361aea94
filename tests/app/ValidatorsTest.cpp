#include "app/Validators.h"
#include "tests/TestRegistry.h"

#include <QTest>

class ValidatorsTest : public QObject {
    Q_OBJECT

private slots:
    void isPhoneNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("mobile") << "0721234567" << true;
        QTest::newRow("with blanks") << "0721 234 567" << true;
        QTest::newRow("with punctuation") << "(0264) 123-456" << true;
        QTest::newRow("prefix 03") << "0312345678" << true;
        QTest::newRow("prefix 02") << "0212345678" << true;
        QTest::newRow("prefix 01") << "0112345678" << true;
        QTest::newRow("prefix 04") << "0412345678" << false;
        QTest::newRow("prefix 08") << "0821234567" << false;
        QTest::newRow("no leading zero") << "7212345670" << false;
        QTest::newRow("nine digits") << "072123456" << false;
        QTest::newRow("eleven digits") << "07212345678" << false;
        QTest::newRow("country code") << "+40721234567" << false;
        QTest::newRow("letters are dropped") << "tel 0721234567" << true;
        QTest::newRow("empty") << "" << false;
    }
    void isPhoneNumber() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Validators::IsPhoneNumber(text), valid);
    }

    void isEmail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("common") << "ion@gmail.com" << true;
        QTest::newRow("two-letter domain") << "abc@yahoo.ro" << true;
        QTest::newRow("allowed punctuation") << "a.b_c-d@mail-x.com" << true;
        QTest::newRow("subdomain") << "primaria@mai.gov.ro" << true;
        QTest::newRow("shortest") << "abc@ab.ro" << true;
        QTest::newRow("two characters before @") << "ab@gmail.com" << false;
        QTest::newRow("four characters after @") << "abc@a.ro" << false;
        QTest::newRow("two @") << "ion@@gmail.com" << false;
        QTest::newRow("@ twice apart") << "ion@gm@ail.com" << false;
        QTest::newRow("no @") << "iongmail.com" << false;
        QTest::newRow("no dot in domain") << "ion@gmailcom" << false;
        QTest::newRow("four-letter domain") << "ion@gmail.info" << false;
        QTest::newRow("one-letter domain") << "ion@gmail.c" << false;
        QTest::newRow("blank inside") << "ion pop@gmail.com" << false;
        QTest::newRow("diacritic") << QString::fromUtf8("ionuț@gmail.com") << false;
        QTest::newRow("plus sign") << "ion+x@gmail.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isEmail() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Validators::IsEmail(text), valid);
    }

    // Valid codes below were checked by hand with the weights 7 5 3 2 1 7 5 3 2.
    void isValidCUI_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("eight digits") << "18547290" << true;
        QTest::newRow("another") << "14399840" << true;
        QTest::newRow("seven digits") << "4283589" << true;
        QTest::newRow("with RO") << "RO18547290" << true;
        QTest::newRow("with R") << "R18547290" << true;
        QTest::newRow("RO and a blank") << "RO 18547290" << true;
        QTest::newRow("blanks anywhere") << " R O 185 472 90 " << true;
        QTest::newRow("three digits") << "124" << true;
        QTest::newRow("ten digits") << "1234567897" << true;
        QTest::newRow("leading zeros") << "0018547290" << true;
        QTest::newRow("remainder ten gives check 0") << "1000000080" << true;
        QTest::newRow("wrong check digit") << "18547291" << false;
        QTest::newRow("wrong check, three digits") << "123" << false;
        QTest::newRow("two digits") << "19" << false;
        QTest::newRow("two digits with RO") << "RO19" << false;
        QTest::newRow("eleven digits") << "12345678970" << false;
        QTest::newRow("other prefix") << "RX18547290" << false;
        QTest::newRow("letter at the end") << "18547290A" << false;
        QTest::newRow("letter inside") << "1854A7290" << false;
        QTest::newRow("sign") << "-18547290" << false;
        QTest::newRow("RO alone") << "RO" << false;
        QTest::newRow("R alone") << "R" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
    }
    void isValidCUI() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Validators::IsValidCUI(text), valid);
    }
};

VELMORA_TEST(ValidatorsTest)
#include "ValidatorsTest.moc"
