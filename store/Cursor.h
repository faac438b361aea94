#pragma once

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// A query result walked row by row, with fields reached by name. Destroy it before the
// Database it came from.
class Cursor {
public:
    explicit Cursor(std::unique_ptr<QSqlQuery> query);
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    bool next(); // moves to the next row; false at the end
    int fieldCount() const;
    QString fieldName(int index) const;
    bool hasField(const QString& name) const;

    QVariant value(const QString& name) const; // throws DbError for a field the result does not have
    QVariant value(int index) const;
    bool isNull(const QString& name) const;
    QString text(const QString& name) const;   // NULL -> empty
    qint64 integer(const QString& name) const; // NULL or not a number -> 0
    double number(const QString& name) const;  // NULL or not a number -> 0
    QDate date(const QString& name) const;     // NULL or not a date -> invalid date

private:
    int indexOf(const QString& name) const;

    std::unique_ptr<QSqlQuery> m_query;
    QHash<QString, int> m_fields; // upper-case name -> index
    QStringList m_names;          // as the result spells them
};
