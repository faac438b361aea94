#include "store/TableCreator.h"

#include "store/Schema.h"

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
