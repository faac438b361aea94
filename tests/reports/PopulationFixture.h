#pragma once

#include "tests/register/RegisterFixture.h"

#include <QDate>
#include <QVariantList>

// A register for the population, street and accounting lists: positions with their
// identification fields and the members of chapter 1, laid out by the test.
class PopulationFixture : public RegisterFixture {
public:
    static constexpr int Year = 2012;

    // A position of a new or existing volume of the locality and type, with its roll number.
    qint64 household(const QString& localit, int tipra, const QString& rol = QStringLiteral("0")) {
        const QString key = localit + QString::number(tipra);
        if (!m_volumes.contains(key))
            m_volumes.insert(key, volume(localit, tipra, int(m_volumes.size()) + 1, 50));
        const qint64 idvol = m_volumes.value(key);
        const qint64 idid = position(idvol, ++m_next[key], rol);
        // The test lays out the members itself, without the blank head a new position gets.
        db->exec(QStringLiteral("DELETE FROM CAP1 WHERE IDID = ?"), {idid});
        return idid;
    }

    void set(qint64 idid, const QString& field, const QVariant& value) {
        db->exec(QStringLiteral("UPDATE IDENTIFICARE SET \"%1\" = ? WHERE IDID = ?").arg(field), {value, idid});
    }

    void setChapter(const QString& table, qint64 idid, const QString& field, qint64 value, int year = Year) {
        db->exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE IDID = ? AND ANUL = ?").arg(table, field),
                 {value, idid, year});
    }

    // A member "NUME I. Prenume" of chapter 1; sex 1 or 2; an invalid date leaves the birth date empty.
    void member(qint64 idid, const QString& nume, const QString& prenume, int sex, const QDate& born, bool dead = false,
                int year = Year) {
        const int rand = ++m_rand[idid];
        db->exec(QStringLiteral("INSERT INTO CAP1 (IDID, ANUL, RAND, DECEDAT, NUME, INIT, PRENUME, CNP, CODSEX, "
                                "DATAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {idid, year, rand, dead ? QStringLiteral("DA") : QStringLiteral("NU"), nume, QStringLiteral("I"),
                  prenume, QStringLiteral("1%1").arg(idid * 100 + rand, 12, 10, QLatin1Char('0')), QString::number(sex),
                  born.isValid() ? QVariant(born.toString(Qt::ISODate)) : QVariant()});
    }

private:
    QHash<QString, qint64> m_volumes;
    QHash<QString, int> m_next;
    QHash<qint64, int> m_rand;
};

// Rows of a list as "a|b|c" texts of the chosen columns, to compare with a table.
inline QStringList joined(const QList<QVariantList>& rows, const QList<int>& columns) {
    QStringList out;
    for (const QVariantList& r : rows) {
        QStringList cells;
        for (int c : columns)
            cells << r.value(c).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
