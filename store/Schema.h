#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The 26 tables of the register, described once. Creation, width checks on writes and the
// dBase export all read this description, so a column is never typed out twice.
// A table or column name as a statement writes it: in double quotes, a quote in it doubled.
QString quoted(const QString& identifier);

enum class ColumnType { Decimal, Char, Date };

struct Column {
    QString name;
    ColumnType type = ColumnType::Decimal;
    int width = 0; // digits of a DECIMAL(p,0), characters of a CHAR(n); 8 for a DATE

    QString sqlType() const; // as the register writes it: DECIMAL(10,0), CHAR(40), DATE
};

struct Table {
    QString name; // VOLUME, IDENTIFICARE, CAP1 ...
    QString file; // Volume.DBF, Identificare.DBF ... (the name it has as a dBase file)
    QList<Column> columns;
    QStringList keyColumns; // IDID/ANUL/RAND etc.: what our own index covers
    // Upper-case column name -> position, for the schema's own tables: a write of a row of ninety
    // cells looks every name up.
    QHash<QString, qsizetype> columnIndex = {};

    const Column* column(const QString& columnName) const; // case-insensitive; nullptr when absent
    bool hasColumn(const QString& columnName) const { return column(columnName) != nullptr; }
    QStringList columnNames() const;
};

class Schema {
public:
    // All tables in the fixed order of TableNames.
    static const QList<Table>& tables();
    // The table of that name (case-insensitive); nullptr when unknown.
    static const Table* find(const QString& name);
    static const Table& table(const QString& name); // throws std::out_of_range when unknown

    static const QStringList& TableNames();
    static const QStringList& KinshipNames();      // CAP1 COD 1..5 -> DENUM
    static const QStringList& LandCategoryNames(); // CAP2B CATEG 1..11
    static const QStringList& MaterialNames();     // building materials of chapter 11, 1..5
    static const QString Cap1Columns;
    static const QString Cap2bColumns;

    // Texts numbered from 1, as the code columns store them; empty for a code outside the list.
    static QString codeName(const QStringList& list, int code);

    // CREATE TABLE text for a table's layout under another name (scratch tables use this).
    // The columns keep the register's types; CHECK constraints hold every value to what the
    // dBase field of that column can store, so no statement can slip a wider value in.
    static QString createSql(const Table& layout, const QString& asName);
    static QStringList indexSql(const Table& layout, const QString& asName);
};
