#include "store/RowReader.h"
#include "store/BulkInsertEngine.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/TableCreator.h"
#include "tests/TestDirs.h"
#include "tests/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Every row as the reader gives it: integers, texts and nulls of each column.
QStringList readAll(Database& db, const QString& sql, const QVariantList& params) {
    QStringList out;
    RowReader r(db, sql, params);
    while (r.next()) {
        QStringList cells;
        for (int i = 0; i < 3; ++i)
            cells << QStringLiteral("%1/%2/%3").arg(r.isNull(i)).arg(r.integer(i)).arg(r.text(i).trimmed());
        cells << r.value(0).toString() << r.value(1).toString().trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class RowReaderTest : public QObject {
    Q_OBJECT

private slots:
    // The engine's own way and the portable one read the same rows the same: whole numbers, texts
    // with Romanian letters and quotes, nulls, and values bound as numbers, texts and dates.
    void bothWaysReadTheSame() {
        QTemporaryDir dir;
        Database db(TestDirs::registerLocation(dir.path()));
        TableCreator::createMissingTables(db);
        const QString name = QStringLiteral("ȘTEFĂNESCU Ț. \"Ion\"; Îngeraș");
        db.insert("CAP1", {{"IDID", 5}, {"ANUL", 2011}, {"RAND", 1}, {"NUME", name}, {"DATAN", QDate(1970, 2, 3)}});
        db.insert("CAP1", {{"IDID", 5}, {"ANUL", 2011}, {"RAND", 2}, {"NUME", QVariant()}});
        db.insert("CAP1", {{"IDID", 6}, {"ANUL", 2012}, {"RAND", 1}, {"NUME", "ALTUL"}});
        const QString sql = QStringLiteral("SELECT RAND, NUME, COD FROM CAP1 WHERE IDID = ? AND ANUL = ? AND "
                                           "(DATAN = ? OR DATAN IS NULL) AND NUME <> ? ORDER BY RAND");
        const QVariantList params{qint64(5), 2011, QDate(1970, 2, 3), QStringLiteral("x")};

        const QStringList direct = readAll(db, sql, params);
        QStringList portable;
        {
            const BulkInsertEngine::PortableOnly qtOnly;
            portable = readAll(db, sql, params);
        }
        QCOMPARE(direct, portable);
        QCOMPARE(direct.size(), 1);
        QVERIFY(direct.first().contains(name));
        QVERIFY(direct.first().startsWith(QStringLiteral("0/1/1|0/0/") + name + QStringLiteral("|1/0/|1|")));
    }

    void aBadStatementIsRefused() {
        QTemporaryDir dir;
        Database db(TestDirs::registerLocation(dir.path()));
        TableCreator::createMissingTables(db);
        QVERIFY_THROWS_EXCEPTION(DbError, RowReader(db, QStringLiteral("SELECT NOSUCH FROM CAP1")).next());
    }
};

VELMORA_TEST(RowReaderTest)
#include "RowReaderTest.moc"
