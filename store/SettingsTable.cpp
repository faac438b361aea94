#include "store/SettingsTable.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/WriteBatch.h"

const QString SettingsTable::Name = QStringLiteral("VELMORA_SET");

void SettingsTable::create(Database& db) {
    if (db.tableExists(Name))
        return;
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS VELMORA_SET (SECTIUNE VARCHAR(64) NOT NULL, "
                           "CHEIE VARCHAR(64) NOT NULL, VALOARE VARCHAR(4000), PRIMARY KEY (SECTIUNE, CHEIE))"));
}

QString SettingsTable::read(const QString& section, const QString& key) {
    return m_db
        .scalar(QStringLiteral("SELECT VALOARE FROM VELMORA_SET WHERE SECTIUNE = ? AND CHEIE = ?"),
                {section.toUpper(), key.toUpper()})
        .toString();
}

void SettingsTable::write(const QString& section, const QString& key, const QString& value) {
    update(section, key, [&value](const QString&) { return value; });
}

void SettingsTable::eraseSection(const QString& section) {
    m_db.exec(QStringLiteral("DELETE FROM VELMORA_SET WHERE SECTIUNE = ?"), {section.toUpper()});
}

QString SettingsTable::update(const QString& section, const QString& key,
                              const std::function<QString(const QString&)>& change) {
    const QVariantList row = {section.toUpper(), key.toUpper()};
    Database::Transaction tx(m_db);
    // The row first exists, then is locked: a second workstation waits here until this
    // transaction ends, and then reads what this one wrote.
    m_db.exec(QStringLiteral("INSERT INTO VELMORA_SET (SECTIUNE, CHEIE, VALOARE) VALUES (?, ?, NULL) "
                             "ON CONFLICT (SECTIUNE, CHEIE) DO NOTHING"),
              row);
    const QString old =
        m_db.scalar(QStringLiteral("SELECT VALOARE FROM VELMORA_SET WHERE SECTIUNE = ? AND CHEIE = ? FOR UPDATE"), row)
            .toString();
    const QString value = change(old);
    m_db.exec(QStringLiteral("UPDATE VELMORA_SET SET VALOARE = ? WHERE SECTIUNE = ? AND CHEIE = ?"),
              {value, row.at(0), row.at(1)});
    tx.commit();
    return value;
}

namespace {
// The counter's step: its value before the step is the identifier taken.
const QString kAdvance =
    QStringLiteral("UPDATE VELMORA_SET SET VALOARE = CAST(CAST(VALOARE AS BIGINT) + 1 AS VARCHAR(40)) "
                   "WHERE SECTIUNE = ? AND CHEIE = ? AND VALOARE ~ '^[1-9][0-9]{0,16}$'");
// What the step returns: the identifier taken.
const QString kTaken = QStringLiteral("CAST(VALOARE AS BIGINT) - 1 AS TAKEN_ID");

qint64 takenId(const QVariant& taken) {
    return taken.isValid() && !taken.isNull() ? taken.toLongLong() : -1;
}

// The server's type a bound value is read as: values selected into an insert carry no column
// type of their own, and a text is not turned into a date without being told.
QString boundType(const Column* column) {
    if (!column)
        return QStringLiteral("TEXT");
    switch (column->type) {
    case ColumnType::Decimal:
        return QStringLiteral("NUMERIC");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::Char:
        break;
    }
    return QStringLiteral("TEXT");
}
} // namespace

qint64 SettingsTable::advance(const QString& section, const QString& key) {
    return takenId(m_db.scalar(kAdvance + QStringLiteral(" RETURNING ") + kTaken, {section.toUpper(), key.toUpper()}));
}

int SettingsTable::advanceInto(WriteBatch& batch, const QString& section, const QString& key, const QString& table,
                               const QString& idColumn, const RowValues& values) {
    const int counter = batch.add(kAdvance, {section.toUpper(), key.toUpper()}, kTaken);
    QStringList columns{quoted(idColumn)};
    const QVariantList params = m_db.fitted(table, values, columns);
    const Table* layout = Schema::find(table);
    QStringList picks{QStringLiteral("TAKEN_ID")};
    for (const auto& value : values)
        picks << QStringLiteral("CAST(? AS %1)").arg(boundType(layout ? layout->column(value.first) : nullptr));
    return batch.add(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                         .arg(quoted(table), columns.join(QStringLiteral(", ")), picks.join(QStringLiteral(", ")),
                              WriteBatch::stepName(counter)),
                     params);
}

QStringList SettingsTable::lines() {
    QStringList out;
    QString section;
    Cursor c = m_db.query(QStringLiteral("SELECT SECTIUNE, CHEIE, VALOARE FROM VELMORA_SET WHERE VALOARE IS NOT NULL "
                                         "ORDER BY SECTIUNE, CHEIE"));
    while (c.next()) {
        if (c.text(QStringLiteral("SECTIUNE")) != section || out.isEmpty()) {
            section = c.text(QStringLiteral("SECTIUNE"));
            out << '[' + section + ']';
        }
        out << c.text(QStringLiteral("CHEIE")) + '=' + c.text(QStringLiteral("VALOARE"));
    }
    return out;
}

void SettingsTable::replaceWith(const QStringList& lines) {
    Database::Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM VELMORA_SET"));
    QString section;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed().toUpper();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (section.isEmpty() || eq <= 0)
            continue;
        m_db.exec(QStringLiteral("INSERT INTO VELMORA_SET (SECTIUNE, CHEIE, VALOARE) VALUES (?, ?, ?) "
                                 "ON CONFLICT (SECTIUNE, CHEIE) DO UPDATE SET VALOARE = EXCLUDED.VALOARE"),
                  {section, line.left(eq).trimmed().toUpper(), line.mid(eq + 1)});
    }
    tx.commit();
}
