#include "store/TableCreator.h"

#include "store/DbError.h"
#include "store/Schema.h"
#include "store/SettingsTable.h"

#include <QDir>
#include <QHash>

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

void TableCreator::checkExistingLayouts(Database& db) {
    for (const Table& t : Schema::tables()) {
        const QHash<QString, QString> present = db.columnTypes(t.name); // upper-case name -> declared type
        if (present.isEmpty())
            continue; // missing: it will be created
        for (const Column& col : t.columns) {
            const auto it = present.constFind(col.name.toUpper());
            if (it == present.constEnd())
                throw DbError(QStringLiteral("Tabelul %1 din baza de date %2 nu are coloana %3.\r"
                                             "Baza de date este dintr-o alta versiune sau a fost modificata. "
                                             "Restaurati datele dintr-o salvare (Salvare/Restaurare) si porniti din "
                                             "nou programul.")
                                  .arg(t.name, QDir::toNativeSeparators(db.filePath()), col.name));
            // A server keeps a whole number's digits in the column's check, not in its type.
            const QString expected = db.isServer() && col.type == ColumnType::Decimal
                                         ? QStringLiteral("DECIMAL")
                                         : col.sqlType().remove(' ').toUpper();
            if (*it != expected)
                throw DbError(QStringLiteral("Coloana %1 a tabelului %2 din baza de date %3 are tipul %4 in loc de "
                                             "%5.\rBaza de date este dintr-o alta versiune sau a fost modificata. "
                                             "Restaurati datele dintr-o salvare (Salvare/Restaurare) si porniti din "
                                             "nou programul.")
                                  .arg(col.name, t.name, QDir::toNativeSeparators(db.filePath()), *it, col.sqlType()));
        }
    }
}

QStringList TableCreator::createMissingTables(Database& db) {
    // A table of another layout would fail only at the first statement that uses it, perhaps
    // half-way through a command: refuse it now, before anything is written.
    checkExistingLayouts(db);
    QStringList created;
    Database::Transaction tx(db);
    for (const Table& t : Schema::tables()) {
        if (db.tableExists(t.name)) {
            // An index added to the layout since the database was made is added now; the engine
            // passes over the ones it has without writing.
            for (const QString& sql : Schema::indexSql(t, t.name))
                db.exec(sql);
            continue;
        }
        db.exec(Schema::createSql(t, t.name));
        for (const QString& sql : Schema::indexSql(t, t.name))
            db.exec(sql);
        created << t.name;
    }
    if (db.isServer())
        SettingsTable::create(db);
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
    if (Database::isServerAddress(folder)) {
        try {
            Database db(folder);
            for (const Table& t : Schema::tables()) {
                if (!db.tableExists(t.name))
                    return false;
            }
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    const QString path = folder + '/' + Database::FileName;
    if (!QFileInfo(path).isFile())
        return false;
    static QAtomicInt counter;
    const QString name = QStringLiteral("velmora-probe-%1").arg(counter.fetchAndAddRelaxed(1));
    bool complete = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Not read-only: a register whose last writer stopped mid-transaction (a crash during the
        // daily maintenance) keeps a hot journal that only a writing connection rolls back; a
        // read-only probe would fail on it and call a whole register incomplete. A write-protected
        // file is still opened read-only by the engine.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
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
