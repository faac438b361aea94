#include "documents/TRTFReplace.h"
#include "app/Platform.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Pairs = QList<QPair<QString, QString>>;

// A template in the shape word processors save: a header, "\pard" starting the body, and
// the document's closing brace on the last line.
QByteArray templateWith(const QByteArray& body) {
    return "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}}\r\n"
           "\\viewkind4 \\pard\\f0\\fs24 Titlu\\par\r\n" +
           body + "}\r\n";
}

QList<QByteArray> lines(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QList<QByteArray> out = f.readAll().split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray& l : out)
        l.chop(l.endsWith('\r') ? 1 : 0);
    return out;
}

} // namespace

class TRTFReplaceTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Writes a document from the template with the pairs; the document's lines.
    QList<QByteArray> fill(const QByteArray& body, const Pairs& pairs, int copies = 1) {
        const QString source = m_dir.filePath("model.rtf");
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write(templateWith(body));
        f.close();
        TRTFReplace rtf;
        rtf.RTFSursa = source;
        rtf.RTFDest = m_dir.filePath("doc.rtf");
        if (!rtf.BeginDocument())
            return {};
        for (const auto& [key, value] : pairs)
            rtf.AddPair(key, value);
        if (!rtf.AppendBody(copies) || !rtf.EndDocument())
            return {};
        return lines(rtf.RTFDest);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The body lines between the header and the closing brace, as the document carries them.
    void replacesPlaceholders_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<QList<QByteArray>>("expected");
        QTest::newRow("every occurrence, any case")
            << QByteArray("Nr. [NR], adica [nr].\\par\r\n") << Pairs{{"[NR]", "17"}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "Nr. 17, adica 17.\\par"};
        QTest::newRow("repeated placeholder: one line per value")
            << QByteArray("Membru: [M]\\par\r\n") << Pairs{{"[M]", "unu"}, {"[M]", "doi"}, {"[M]", "trei"}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "Membru: unu\\par", "Membru: doi\\par",
                                 "Membru: trei\\par"};
        QTest::newRow("repeated placeholder twice on a line")
            << QByteArray("[M] si [M]\\par\r\n") << Pairs{{"[M]", "unu"}, {"[M]", "doi"}, {"[M]", "trei"}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "unu si doi\\par", "trei si trei\\par"};
        QTest::newRow("repeated values that are equal still give their lines")
            << QByteArray("[M]\\par\r\n") << Pairs{{"[M]", "Ion"}, {"[M]", "Ion"}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "Ion\\par", "Ion\\par"};
        QTest::newRow("empty value prints dots")
            << QByteArray("Rol [ROL]\\par\r\n") << Pairs{{"[ROL]", ""}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "Rol ..........\\par"};
        QTest::newRow("placeholder split by a control word stays")
            << QByteArray("Cod [N\\b R]\\par\r\n") << Pairs{{"[NR]", "17"}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "Cod [N\\b R]\\par"};
        QTest::newRow("value holding its own placeholder ends")
            << QByteArray("[NR] [NR]\\par\r\n") << Pairs{{"[NR]", "x[NR]"}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "x[NR] x[NR]\\par"};
        QTest::newRow("two repeated placeholders on a line end")
            << QByteArray("[A]-[B]\\par\r\n") << Pairs{{"[A]", "1"}, {"[A]", "2"}, {"[B]", "x"}, {"[B]", "y"}}
            << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "1-x\\par"};
        QTest::newRow("text on the closing line") << QByteArray("Final [NR]") << Pairs{{"[NR]", "5"}}
                                                  << QList<QByteArray>{"\\pard\\f0\\fs24 Titlu\\par", "Final 5"};
    }
    void replacesPlaceholders() {
        QFETCH(QByteArray, body);
        QFETCH(Pairs, pairs);
        QFETCH(QList<QByteArray>, expected);
        QList<QByteArray> doc = fill(body, pairs);
        QVERIFY(!doc.isEmpty());
        // Header: the two lines before the body, and the text in front of "\pard" on its own.
        QCOMPARE(doc.mid(0, 2),
                 (QList<QByteArray>{"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}}", "\\viewkind4"}));
        QCOMPARE(doc.last(), QByteArray("}"));
        QCOMPARE(doc.mid(2, doc.size() - 3), expected);
    }

    // Copies of the body are separated by page breaks; the document is closed once.
    void repeatsTheBody() {
        const QList<QByteArray> doc = fill("Pagina [NR]\\par\r\n", {{"[NR]", "1"}}, 3);
        QCOMPARE(doc.count("\\page"), 2);
        QCOMPARE(doc.count("Pagina 1\\par"), 3);
        QCOMPARE(doc.count("}"), 1);
        QCOMPARE(doc.count("\\viewkind4"), 1);
        QCOMPARE(doc.last(), QByteArray("}"));
    }

    // A value is text in the document: Romanian letters as code page 1250 escapes, other
    // letters as Unicode escapes, a backslash can never start a control word.
    void escapesValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("S and T with cedilla") << QString::fromUtf8("\u015E\u0162") << QByteArray("\\'aa\\'de");
        // Outside the code page, whose cedilla letters stand in for them in readers without Unicode.
        QTest::newRow("comma-below letters") << QString::fromUtf8("\u0218\u0219\u021A\u021B")
                                             << QByteArray("\\u536\\'aa\\u537\\'ba\\u538\\'de\\u539\\'fe");
        QTest::newRow("a with breve, i and a with circumflex")
            << QString::fromUtf8("\u0103\u00EE\u00E2\u0102") << QByteArray("\\'e3\\'ee\\'e2\\'c3");
        QTest::newRow("braces become brackets") << "{x}" << QByteArray("(x)");
        QTest::newRow("backslash is text") << "a\\par b" << QByteArray("a\\\\par b");
        QTest::newRow("outside the code page") << QString::fromUtf8("\u4E2D") << QByteArray("\\u20013?");
        QTest::newRow("line break") << "a\nb" << QByteArray("a\\par b");
        QTest::newRow("CR LF") << "a\r\nb" << QByteArray("a\\par b");
        QTest::newRow("other control characters") << QString("a%1b\tc").arg(QChar(1)) << QByteArray("a b\\tab c");
    }
    void escapesValues() {
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(TRTFReplace::EscapeValue(value), expected);
    }

    // Documents are numbered 0..99: a document still open in a word processor keeps its
    // number, an old one that is not open is replaced.
    void numbersDocuments() {
        const QString prefix = m_dir.filePath("names/Adev");
        QDir().mkpath(m_dir.filePath("names"));
        TRTFReplace rtf;
        QVERIFY(rtf.NewDestFile(prefix));
        QCOMPARE(rtf.RTFDest, prefix + "0.rtf");
        QFile(prefix + "0.rtf").open(QIODevice::WriteOnly);
        QVERIFY(rtf.NewDestFile(prefix));
        QCOMPARE(rtf.RTFDest, prefix + "0.rtf");
        QFile(prefix + "0.rtf").open(QIODevice::WriteOnly);
        QFile(m_dir.filePath("names/.~lock.Adev0.rtf#")).open(QIODevice::WriteOnly);
        QVERIFY(rtf.NewDestFile(prefix));
        QCOMPARE(rtf.RTFDest, prefix + "1.rtf");
        for (int n = 0; n <= 99; ++n)
            QFile(m_dir.filePath(QString("names/.~lock.Adev%1.rtf#").arg(n))).open(QIODevice::WriteOnly);
        rtf.RTFDest = "unchanged";
        QVERIFY(!rtf.NewDestFile(prefix));
        QCOMPARE(rtf.RTFDest, QStringLiteral("unchanged"));
    }

    // A document that another program holds open (here: a process reading it) is never
    // replaced under it, even where the system would let it be deleted.
    void keepsADocumentOpenElsewhere() {
#ifndef Q_OS_LINUX
        QSKIP("the holding program is simulated with a Linux process");
#endif
        const QString prefix = m_dir.filePath("held/Adev");
        QDir().mkpath(m_dir.filePath("held"));
        QFile held(prefix + "0.rtf");
        QVERIFY(held.open(QIODevice::WriteOnly));
        held.write("{\\rtf1 deschis}");
        held.close();
        QProcess reader;
        reader.setStandardInputFile(held.fileName());
        reader.start("sleep", {"30"});
        QVERIFY(reader.waitForStarted());
        TRTFReplace rtf;
        QVERIFY(rtf.NewDestFile(prefix));
        QCOMPARE(rtf.RTFDest, prefix + "1.rtf");
        QVERIFY(QFile::exists(held.fileName()));
        reader.kill();
        reader.waitForFinished();
        QVERIFY(rtf.NewDestFile(prefix));
        QCOMPARE(rtf.RTFDest, prefix + "0.rtf");
    }

    // A missing, empty or paragraph-less template makes no document.
    void refusesMissingOrEmptyTemplates() {
        TRTFReplace rtf;
        rtf.RTFSursa = m_dir.filePath("none.rtf");
        rtf.RTFDest = m_dir.filePath("out-missing.rtf");
        QVERIFY(!rtf.BeginDocument());
        QVERIFY(!QFile::exists(rtf.RTFDest));
        QFile empty(m_dir.filePath("empty.rtf"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        rtf.RTFSursa = empty.fileName();
        QVERIFY(!rtf.BeginDocument());
        QVERIFY(!QFile::exists(rtf.RTFDest));
        // Without a paragraph mark there is no body to fill: refused with a message, not
        // reported as filled.
        QFile flat(m_dir.filePath("flat.rtf"));
        QVERIFY(flat.open(QIODevice::WriteOnly));
        flat.write("{\\rtf1\\ansi [NR]\\par\r\n}\r\n");
        flat.close();
        rtf.RTFSursa = flat.fileName();
        QVERIFY(!rtf.BeginDocument());
        QVERIFY(rtf.errorString().contains("\\pard"));
        QVERIFY(!QFile::exists(rtf.RTFDest));
        rtf.AddPair("[NR]", "1");
        QVERIFY(!rtf.AppendBody(1));
    }

    // The result opens through the system's program (here: recorded).
    void opensTheResult() {
        QStringList opened;
        Platform::setOpener([&](const QString& f) {
            opened << f;
            return true;
        });
        const QList<QByteArray> doc = fill("[NR]\\par\r\n", {{"[NR]", "1"}});
        QVERIFY(!doc.isEmpty());
        TRTFReplace rtf;
        rtf.RTFDest = m_dir.filePath("doc.rtf");
        QVERIFY(rtf.OpenResult());
        rtf.RTFDest = m_dir.filePath("absent.rtf");
        QVERIFY(!rtf.OpenResult());
        Platform::setOpener({});
        QCOMPARE(opened, QStringList{m_dir.filePath("doc.rtf")});
    }

    // LibreOffice reads the filled certificate: the values are there, with their Romanian
    // letters, and the placeholder split by a control word is left as written.
    void libreOfficeReadsTheDocument() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed; the document is not opened by a word processor");
        TRTFReplace rtf;
        rtf.RTFSursa = QDir(TestDirs::dataDir()).filePath("rtf/Proba.rtf");
        QVERIFY(rtf.NewDestFile(m_dir.filePath("Adev")));
        QVERIFY(rtf.BeginDocument());
        const QList<QPair<QString, QString>> pairs{
            {"[NR]", "125"},
            {"[DATA]", "12.03.2012"},
            {"[NUME]", QString::fromUtf8("\u0218TEF\u0102NESCU I. \u021Aic\u0103 {zis \"Nelu\"} \\par")},
            {"[LOCALITATE]", QString::fromUtf8("Pe\u0219tera")},
            {"[COMUNA]", QString::fromUtf8("Dealu Mare")},
            {"[VOL]", "3"},
            {"[POZ]", "41"},
            {"[MEMBRU]", "Ana"},
            {"[MEMBRU]", "Ion"},
            {"[PRIMAR]", ""},
            {"[SECRETAR]", "Pop Maria"}};
        for (const auto& [k, v] : pairs)
            rtf.AddPair(k, v);
        QVERIFY(rtf.AppendBody(1));
        QVERIFY(rtf.EndDocument());
        QProcess lo;
        lo.setWorkingDirectory(m_dir.path());
        lo.start(soffice, {"-env:UserInstallation=file://" + m_dir.filePath("lo-profile"), "--headless", "--convert-to",
                           "txt:Text (encoded):UTF8", "--outdir", m_dir.filePath("txt"), rtf.RTFDest});
        QVERIFY2(lo.waitForFinished(180000), "LibreOffice did not finish");
        QFile txt(m_dir.filePath("txt/Adev0.txt"));
        QVERIFY2(txt.open(QIODevice::ReadOnly), qPrintable(QString::fromUtf8(lo.readAllStandardError())));
        const QString text = QString::fromUtf8(txt.readAll());
        QVERIFY2(text.contains(QString::fromUtf8("ADEVERIN\u0162\u0102")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("\u0218TEF\u0102NESCU I. \u021Aic\u0103 (zis \"Nelu\") \\par")),
                 qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8("localitatea Pe\u0219tera")));
        QVERIFY(text.contains(QString::fromUtf8("Nr. 125 din 12.03.2012")));
        QVERIFY(text.contains("Membrii gospod") && text.contains("- Ana") && text.contains("- Ion"));
        QVERIFY(text.contains("[NR]"));
        QVERIFY(text.contains(".........."));
        QVERIFY(text.contains("Pop Maria"));
    }
};

VELMORA_TEST(TRTFReplaceTest)
#include "TRTFReplaceTest.moc"
