#pragma once

#include "store/Database.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The row writes of one command, inside the caller's transaction. On a server they go as one
// statement, each write a step of a WITH, so a save's log line, its chapter row and the chapter
// that follows it cost one round trip between them; on a file, where a statement costs no trip,
// they run one after another. Every write runs, whatever the others change.
class WriteBatch {
public:
    explicit WriteBatch(Database& db) : m_db(db) {}

    Database& database() { return m_db; }
    // Whether the writes go together, so a write may read what an earlier one returned.
    bool together() const { return m_db.isServer(); }

    // A write (INSERT, UPDATE or DELETE, `?` for each value); its number among run()'s counts.
    // `returning` names what the step hands to later ones (together() only).
    int add(const QString& sql, const QVariantList& params = {}, const QString& returning = {});
    int insert(const QString& table, const RowValues& values);
    int update(const QString& table, const RowValues& values, const QString& where, const QVariantList& whereParams);
    // The name a later write reads an earlier one's returned rows by (together() only).
    static QString stepName(int step);

    // Runs the writes; how many rows each one wrote, in the order they were added.
    QList<int> run();

private:
    struct Step {
        QString sql;
        QVariantList params;
        QString returning;
    };
    Database& m_db;
    QList<Step> m_steps;
};
