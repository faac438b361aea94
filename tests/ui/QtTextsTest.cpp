#include "app/ui/QtTexts.h"
#include "tests/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

// Qt's own buttons and menus speak the program's language.
class QtTextsTest : public QObject {
    Q_OBJECT
private slots:
    void qtsOwnTextsAreRomanian_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("standard button") << "QPlatformTheme"
                                         << "Cancel"
                                         << "Renunt";
        QTest::newRow("file picker") << "QFileDialog"
                                     << "File name:"
                                     << "Nume fisier:";
        QTest::newRow("edit menu") << "QLineEdit"
                                   << "&Paste"
                                   << "&Lipeste";
    }
    void qtsOwnTextsAreRomanian() {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        InstallQtTexts();
        QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()), shown);
    }
};

VELMORA_TEST(QtTextsTest)
#include "QtTextsTest.moc"
