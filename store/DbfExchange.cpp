#include "store/DbfExchange.h"

#include "store/BulkInsert.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/DbfReader.h"
#include "store/DbfWriter.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <memory>
#include <vector>

namespace {

QString quoted(const QString& identifier) {
    return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The folder's files by upper-case name: several when names differ only in case.
QHash<QString, QStringList> filesByName(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        throw DbError(QStringLiteral("Folderul %1 nu exista.").arg(native(folder)));
    QHash<QString, QStringList> files;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        files[fi.fileName().toUpper()] << fi.filePath();
    return files;
}

// The folder's file of a table, or empty. Two names that differ only in case are refused: on
// Windows they are one file, and picking either could bring in the stale one.
QString tableFile(const QHash<QString, QStringList>& files, const QString& folder, const QString& fileName) {
    const QStringList found = files.value(fileName.toUpper());
    if (found.size() > 1)
        throw DbError(QStringLiteral("Folderul %1 contine si %2, si %3: nu se stie care este tabelul.")
                          .arg(native(folder), QFileInfo(found.at(0)).fileName(), QFileInfo(found.at(1)).fileName()));
    return found.value(0);
}

void exportTable(Database& db, const Table& table, const QString& path) {
    DbfWriter writer(table);
    if (!writer.open(path))
        throw DbError(writer.errorString());
    if (db.tableExists(table.name)) {
        QStringList columns;
        for (const Column& c : table.columns)
            columns << quoted(c.name);
        // Stored order, which the import keeps: the files list rows as the database holds them.
        Cursor c =
            db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(", "), quoted(table.name)));
        QVariantList row(table.columns.size());
        while (c.next()) {
            for (int i = 0; i < row.size(); ++i)
                row[i] = c.value(i);
            if (!writer.writeRow(row))
                throw DbError(writer.errorString());
        }
    }
    if (!writer.commit())
        throw DbError(writer.errorString());
}

// Copies rows into a register table, columns matched by name. `next` fills the source's values
// for one row and returns false after the last.
template <typename NextRow>
void loadRows(Database& db, const Table& table, const QStringList& sourceNames, const QString& file, NextRow next) {
    QStringList columns;
    QList<int> from;
    for (const Column& c : table.columns) {
        int i = -1;
        for (int k = 0; k < sourceNames.size() && i < 0; ++k) {
            if (sourceNames.at(k).compare(c.name, Qt::CaseInsensitive) == 0)
                i = k;
        }
        if (i >= 0) {
            columns << c.name;
            from << i;
        } else if (table.keyColumns.contains(c.name)) {
            throw DbError(QStringLiteral("Fisierul %1 nu are campul %2, fara de care randurile tabelului %3 nu pot fi "
                                         "regasite.")
                              .arg(native(file), c.name, table.name));
        }
    }
    BulkInsert insert(db, table.name, columns);
    QVariantList source;
    QVariantList values(columns.size());
    try {
        while (next(source)) {
            for (int i = 0; i < from.size(); ++i) {
                const QVariant& v = source.at(from.at(i));
                // A blank dBase text is no value, as the old engine read it.
                values[i] = (v.typeId() == QMetaType::QString && v.toString().isEmpty()) ? QVariant() : v;
            }
            insert.add(values);
        }
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(native(file), e.message()));
    }
}

struct Source {
    QString table; // upper-case name
    QString path;
    std::unique_ptr<DbfReader> reader;
};

} // namespace

bool DbfExchange::exportTables(Database& db, const QString& folder, QString* error, const Progress& progress) {
    const QList<Table>& tables = Schema::tables();
    const int total = static_cast<int>(tables.size());
    try {
        if (!QDir().mkpath(folder))
            throw DbError(QStringLiteral("Folderul %1 nu poate fi creat.").arg(native(folder)));
        const QHash<QString, QStringList> existing = filesByName(folder);
        Database::Transaction tx(db);
        if (progress)
            progress(0, total);
        int done = 0;
        for (const Table& t : tables) {
            // A file of the same name in another case is replaced rather than doubled.
            const QString path = existing.value(t.file.toUpper(), {QDir(folder).filePath(t.file)}).constFirst();
            exportTable(db, t, path);
            if (progress)
                progress(++done, total);
        }
        tx.commit();
    } catch (const DbError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

DbfExchange::ImportReport DbfExchange::importTables(Database& db, const QString& folder, const Progress& progress,
                                                    const LayoutUpgrade::Options& options) {
    ImportReport report;
    try {
        // Every file is opened, and its header checked, before anything is changed.
        const QHash<QString, QStringList> files = filesByName(folder);
        std::vector<Source> sources;
        LayoutUpgrade::Layouts layouts;
        const auto open = [&](const QString& table, const QString& fileName) {
            const QString path = tableFile(files, folder, fileName);
            if (path.isEmpty())
                return false;
            auto reader = std::make_unique<DbfReader>();
            if (!reader->open(path))
                throw DbError(reader->errorString());
            layouts.insert(table, reader->fields());
            sources.push_back({table, path, std::move(reader)});
            return true;
        };
        for (const Table& t : Schema::tables()) {
            if (!open(t.name, t.file))
                report.missing << t.name;
        }
        if (sources.empty())
            throw DbError(QStringLiteral("Folderul %1 nu contine niciun tabel al registrului.").arg(native(folder)));
        report.probes = LayoutUpgrade::probe(layouts);
        const QStringList toStage = LayoutUpgrade::tablesToStage(report.probes);
        // The pictures' table of the oldest layouts is read only when their parcels are.
        if (toStage.contains(LayoutUpgrade::PictureTable))
            open(LayoutUpgrade::PictureTable, LayoutUpgrade::PictureFile);
        int total = 0;
        for (const Source& s : sources)
            total += Schema::find(s.table) ? 1 : 0;
        if (progress)
            progress(0, total);

        Database::Transaction tx(db);
        TableCreator::createMissingTables(db);
        {
            LayoutUpgrade upgrade(db, options);
            for (Source& s : sources) {
                if (!toStage.contains(s.table))
                    continue;
                try {
                    upgrade.stage(s.table, *s.reader);
                } catch (const DbError& e) {
                    if (s.reader->hasError())
                        throw; // the reader's message names the file already
                    throw DbError(
                        QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(native(s.path), e.message()));
                }
            }
            try {
                upgrade.run();
            } catch (const DbError& e) {
                throw DbError(QStringLiteral("Tabelele din folderul %1 nu pot fi aduse la structura actuala: %2")
                                  .arg(native(folder), e.message()));
            }

            int done = 0;
            for (Source& s : sources) {
                const Table* table = Schema::find(s.table);
                if (!table)
                    continue;
                db.exec(QStringLiteral("DELETE FROM %1").arg(quoted(table->name)));
                if (upgrade.isStaged(s.table)) {
                    {
                        Cursor c = upgrade.rows(s.table);
                        QStringList names;
                        for (int i = 0; i < c.fieldCount(); ++i)
                            names << c.fieldName(i);
                        loadRows(db, *table, names, s.path, [&c](QVariantList& values) {
                            if (!c.next())
                                return false;
                            values.resize(c.fieldCount());
                            for (int i = 0; i < values.size(); ++i)
                                values[i] = c.value(i);
                            return true;
                        });
                    }
                    upgrade.drop(s.table);
                } else {
                    DbfReader& reader = *s.reader;
                    QStringList names;
                    for (const DbfField& f : reader.fields())
                        names << f.name;
                    loadRows(db, *table, names, s.path,
                             [&reader](QVariantList& values) { return reader.next(values); });
                    if (reader.hasError())
                        throw DbError(reader.errorString());
                }
                report.loaded << table->name;
                if (progress)
                    progress(++done, total);
            }
            upgrade.dropAll();
        }
        tx.commit();
        report.ok = true;
    } catch (const DbError& e) {
        report.ok = false;
        report.error = e.message();
        report.loaded.clear();
    }
    return report;
}
