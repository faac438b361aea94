#pragma once

#include "store/Cursor.h"
#include "store/DbfField.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
class DbfReader;

// What older layouts a set of tables shows. Each probe looks at field lists only, so a table
// in the present layout passes every one of them.
struct LayoutProbes {
    bool cap5aWithoutT15 = false;    // fruit-tree pairs 15..23 missing
    bool cap2cWithAnul = false;      // forests were once kept per year
    bool cap2bWithoutAnul = false;   // the oldest layout: parcels without years, older fertiliser units
    bool cap2bWithoutFisier = false; // parcel pictures kept in the separate table CAP2BPOZE
    bool cap2bNrparcNarrow = false;  // NRPARC narrower than today
    bool cap2bNrcadNarrow = false;   // NRCAD narrower than today
    bool cap11WithoutFisier = false; // buildings without a picture
    bool nume1OtherWidth = false;    // identification names of another width
    bool identWithoutPag = false;    // positions without a page number
    bool cap1WithoutAnul = false;    // members without years

    bool any() const;
    // Whether a probe fires whose step changes rows or columns. The width probes need no step:
    // the copy into the present layout gives every column its width.
    bool needsSteps() const;
};

struct LayoutUpgradeOptions {
    QList<int> years = {2010, 2011, 2012, 2013, 2014}; // the register period, in order
    int currentYear = 2010;                            // the year the pictures of year-less parcels belong to
};

// Brings tables read from older dBase layouts to the present one before they are imported.
// The old tables are staged, with their own field lists, in scratch tables of the database
// ("UP_<table>", temporary, so nothing of them outlives the connection); the steps run there
// in SQL, and the import then copies the result into the register tables by column name. The
// dBase files themselves are never changed.
class LayoutUpgrade {
public:
    using Options = LayoutUpgradeOptions;
    // Field lists by upper-case table name; a table that is not there has no entry.
    using Layouts = QHash<QString, QList<DbfField>>;

    // The pictures of parcels in the oldest layouts: IDID, RAND, FISIER (and later ANUL). It is
    // carried into CAP2B.FISIER and not kept.
    static const QString PictureTable; // "CAP2BPOZE"
    static const QString PictureFile;  // "Cap2BPoze.dbf"

    static LayoutProbes probe(const Layouts& layouts);
    // The tables the steps for these probes read or change: exactly those the import stages.
    static QStringList tablesToStage(const LayoutProbes& probes);

    explicit LayoutUpgrade(Database& db, Options options = {});
    ~LayoutUpgrade(); // drops what is still staged
    LayoutUpgrade(const LayoutUpgrade&) = delete;
    LayoutUpgrade& operator=(const LayoutUpgrade&) = delete;

    // Copies an old table into its scratch table, row by row. Throws DbError (a read error
    // carries the reader's message, which names the file).
    void stage(const QString& table, DbfReader& reader);
    // Runs the steps on the staged tables until no probe of theirs fires (a year-less parcel
    // table that kept a picture column loses it with its years, and gets its pictures on the
    // next round).
    void run();

    bool isStaged(const QString& table) const { return m_staged.contains(table.toUpper()); }
    // The staged table's rows in their order; destroy the cursor before dropping the table.
    Cursor rows(const QString& table);
    void drop(const QString& table);
    void dropAll();

private:
    struct Staged {
        QString scratch;
        QList<DbfField> fields;
    };

    void createScratch(const QString& scratch, const QList<DbfField>& fields);
    void addColumn(const QString& table, const DbfField& field);
    // A fresh table of the present layout (less `dropped`), filled with the old rows once per year.
    void spreadOverYears(const QString& table, const QStringList& dropped);
    void expandParcels();
    void carryPictures();
    void spreadMembersOverYears();
    void scaleUnits(const QString& table, const QStringList& prefixes, int count, const QString& operation);
    // The columns of the present layout the table lacks, 0 in every row.
    void addZeroColumns(const QString& table, const QStringList& names);

    Database& m_db;
    Options m_options;
    QHash<QString, Staged> m_staged; // by upper-case table name
    int m_generation = 0;
};
