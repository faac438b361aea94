#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// One row of an old table: the columns read, by upper-case name.
using OldRow = QHash<QString, QVariant>;

// One household of the previous edition's last year, as the take-over walks them.
struct OldHousehold {
    QString codid;
    QString localit;
    qint64 tipra = 0;
    QString strada;
    QString nr;
    qint64 volum = 0;
    qint64 poz = 0;
    QString siruta;
    OldRow identification; // every column read from its identification row
};

// The data folder of the previous edition (Velmora9): its tables read once for its last year,
// each household's rows kept by household code, so converting a household reads no file.
// Files are matched without regard to case, as on Windows; columns are read by name.
class PreviousEdition {
public:
    // The tables a usable folder holds.
    static const QStringList& RequiredTables();
    // The folder itself, or its "Data" subfolder, when it holds every required table; else empty.
    static QString qualifyingFolder(const QString& chosen);
    // Where this machine has the previous edition: the registry value CALE of its key on Windows,
    // else (and when that is missing) the machine setting of the same name; its "Data" folder,
    // or the folder itself when the tables are there. Empty when there is none that qualifies.
    static QString FindFolder();

    explicit PreviousEdition(const QString& folder);
    const QString& folder() const { return m_folder; }

    // The last year of its identification table; 0 when it holds no row. Throws DbError.
    int lastYear();
    // The columns a table lacks among those the take-over reads, as "Cap2.AHA"; empty when all
    // are there. Throws DbError for a file that cannot be read.
    QStringList missingColumns();
    // The households of that year in the order chosen (0: locality, type, volume, position;
    // 1: locality, type, street, number, volume, position).
    QList<OldHousehold> households(int year, int order);
    // Reads the other tables for that year; progress once per table. Throws DbError.
    void load(int year, const std::function<void(int done, int total)>& progress = {});

    // A household's rows of an old table (by household code), or of OmTarla/PozeTarla (by CODT).
    const QList<OldRow>& rowsOf(const QString& table, const QString& code) const;

    // A value of an old row as text: numbers without a needless ".0", texts right-trimmed.
    static QString text(const QVariant& value);
    static double number(const QVariant& value);

private:
    QString path(const QString& table) const;

    QString m_folder;
    QHash<QString, QString> m_files; // upper-case file name -> path
    QHash<QString, QHash<QString, QList<OldRow>>> m_rows;
};
