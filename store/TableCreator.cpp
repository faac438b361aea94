#include "store/TableCreator.h"

#include "store/Schema.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

QStringList TableCreator::missingTables(Database& db) {
    QStringList missing;
    for (const Table& t : Schema::tables()) {
        if (!db.tableExists(t.name))
            missing << t.name;
    }
    return missing;
}

QStringList TableCreator::createMissingTables(Database& db) {
    QStringList created;
    Database::Transaction tx(db);
    for (const Table& t : Schema::tables()) {
        if (db.tableExists(t.name))
            continue;
        db.exec(Schema::createSql(t, t.name));
        for (const QString& sql : Schema::indexSql(t, t.name))
            db.exec(sql);
        created << t.name;
    }
    tx.commit();
    return created;
}

bool TableCreator::createTableAs(Database& db, const QString& layoutName, const QString& asName) {
    if (db.tableExists(asName))
        return false;
    const Table& layout = Schema::table(layoutName);
    Database::Transaction tx(db);
    db.exec(Schema::createSql(layout, asName));
    for (const QString& sql : Schema::indexSql(layout, asName))
        db.exec(sql);
    tx.commit();
    return true;
}

bool TableCreator::isCompleteRegister(const QString& folder) {
    const QString path = folder + '/' + Database::FileName;
    if (!QFileInfo(path).isFile())
        return false;
    static QAtomicInt counter;
    const QString name = QStringLiteral("velmora-probe-%1").arg(counter.fetchAndAddRelaxed(1));
    bool complete = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QStringList present;
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type='table'"))) {
                while (q.next())
                    present << q.value(0).toString();
                complete = true;
                for (const Table& t : Schema::tables())
                    complete = complete && present.contains(t.name);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return complete;
}
