#include "store/DbfExchange.h"

#include "store/BulkInsert.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/DbfError.h"
#include "store/DbfReader.h"
#include "store/DbfTableExport.h"
#include "store/DbfText.h"
#include "store/DbfWriter.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace DbfText;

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
    DbfTableExport source(db, table);
    QSaveFile file(path);
    const auto failed = [&path, &file] {
        return DbError(QStringLiteral("Tabelul %1 nu poate fi scris: %2.").arg(native(path), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed();
    const bool written =
        source.write([&file](QByteArrayView piece) { return file.write(piece.data(), piece.size()) == piece.size(); });
    if (!written || !file.commit())
        throw failed();
}

// The register columns a source fills, matched by name: the column's position in the insert and
// the source field it comes from. A key column the source lacks is refused, since its rows could
// never be found again.
struct ColumnMap {
    QStringList columns;
    QList<int> from;
};

ColumnMap mapColumns(const Table& table, const QStringList& sourceNames, const QString& file) {
    ColumnMap map;
    for (const Column& c : table.columns) {
        int i = -1;
        for (int k = 0; k < sourceNames.size() && i < 0; ++k) {
            if (sourceNames.at(k).compare(c.name, Qt::CaseInsensitive) == 0)
                i = k;
        }
        if (i >= 0) {
            map.columns << c.name;
            map.from << i;
        } else if (table.keyColumns.contains(c.name)) {
            throw DbError(QStringLiteral("Fisierul %1 nu are campul %2, fara de care randurile tabelului %3 nu pot fi "
                                         "regasite.")
                              .arg(native(file), c.name, table.name));
        }
    }
    return map;
}

// Copies rows into a register table, columns matched by name. `next` fills the source's values
// for one row and returns false after the last.
template <typename NextRow>
void loadRows(Database& db, const Table& table, const QStringList& sourceNames, const QString& file, NextRow next) {
    const ColumnMap map = mapColumns(table, sourceNames, file);
    BulkInsert insert(db, table.name, map.columns);
    QVariantList source;
    QVariantList values(map.columns.size());
    try {
        while (next(source)) {
            for (int i = 0; i < map.from.size(); ++i) {
                const QVariant& v = source.at(map.from.at(i));
                // A blank dBase text is no value, as the old engine read it.
                values[i] = (v.typeId() == QMetaType::QString && v.toString().isEmpty()) ? QVariant() : v;
            }
            insert.add(values);
        }
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(native(file), e.message()));
    }
}

bool isAscii(QByteArrayView v) {
    for (const char x : v) {
        if (static_cast<unsigned char>(x) >= 0x80)
            return false;
    }
    return true;
}

// Whole-number text as dBase writes it: an optional sign and up to 18 digits.
bool parseWhole(QByteArrayView t, qint64& value) {
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t.front() == '-';
    if (!t.isEmpty() && (t.front() == '-' || t.front() == '+'))
        ++i;
    const qsizetype digits = t.size() - i;
    if (digits < 1 || digits > 18)
        return false;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return false;
        n = n * 10 + (t[i] - '0');
    }
    value = negative ? -n : n;
    return true;
}

// yyyyMMdd of a real date, as yyyy-MM-dd.
bool isoDate(QByteArrayView t, char* out) {
    if (t.size() != 8)
        return false;
    for (const char c : t) {
        if (!isDigit(c))
            return false;
    }
    const auto number = [&t](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (t[i] - '0');
        return n;
    };
    const int year = number(0, 4);
    if (year < 1 || !QDate(year, number(4, 2), number(6, 2)).isValid())
        return false;
    std::memcpy(out, t.data(), 4);
    out[4] = '-';
    std::memcpy(out + 5, t.data() + 4, 2);
    out[7] = '-';
    std::memcpy(out + 8, t.data() + 6, 2);
    return true;
}

// How a field's bytes become its column's value without a QVariant: the kinds the register's own
// tables have. Anything else, and anything unusual in these, takes the reader's own conversion.
enum class Conversion { Text, Whole, Date, General };

Conversion conversionOf(const DbfField& field, const Column* column) {
    if (!column)
        return Conversion::General;
    if (field.type == 'C' && column->type == ColumnType::Char)
        return Conversion::Text;
    if ((field.type == 'N' || field.type == 'F') && column->type == ColumnType::Decimal)
        return Conversion::Whole;
    if (field.type == 'D' && column->type == ColumnType::Date)
        return Conversion::Date;
    return Conversion::General;
}

// Copies a dBase table's rows into a register table, columns matched by name, converting each
// field's bytes straight into the value bound, with the same results as the reader's values
// fitted by the insert (loadRows).
void loadTable(Database& db, const Table& table, DbfReader& reader, const QString& file) {
    QStringList names;
    for (const DbfField& f : reader.fields())
        names << f.name;
    const ColumnMap map = mapColumns(table, names, file);
    const int count = static_cast<int>(map.from.size());
    std::vector<Conversion> conversions;
    for (int k = 0; k < count; ++k)
        conversions.push_back(conversionOf(reader.fields().at(map.from.at(k)), table.column(map.columns.at(k))));
    // Fields no column takes are still read, so a damaged value fails the load as before.
    QList<int> unused;
    for (int i = 0; i < names.size(); ++i) {
        if (!map.from.contains(i))
            unused << i;
    }
    std::vector<std::array<char, 10>> dates(static_cast<size_t>(count));

    BulkInsert insert(db, table.name, map.columns);
    try {
        QByteArrayView record;
        QVariant v;
        while (reader.nextRecord(record)) {
            for (int k = 0; k < count; ++k) {
                const int field = map.from.at(k);
                const QByteArrayView raw = reader.fieldBytes(record, field);
                switch (conversions[k]) {
                case Conversion::Text: {
                    QByteArrayView t = raw;
                    while (!t.isEmpty() && isPad(t.back()))
                        t.chop(1);
                    if (t.isEmpty()) {
                        insert.setNull(k); // a blank dBase text is no value, as the old engine read it
                        continue;
                    }
                    if (isAscii(t)) {
                        insert.setAsciiText(k, t);
                        continue;
                    }
                    break;
                }
                case Conversion::Whole: {
                    const QByteArrayView t = trimmed(raw);
                    if (t.isEmpty() || allOf(t, '*')) {
                        insert.setNull(k);
                        continue;
                    }
                    qint64 n = 0;
                    if (parseWhole(t, n)) {
                        insert.setInteger(k, n);
                        continue;
                    }
                    break;
                }
                case Conversion::Date: {
                    const QByteArrayView t = trimmed(raw);
                    if (t.isEmpty() || allOf(t, '0')) {
                        insert.setNull(k);
                        continue;
                    }
                    char* iso = dates[k].data();
                    if (isoDate(t, iso)) {
                        insert.setAsciiText(k, QByteArrayView(iso, 10));
                        continue;
                    }
                    break;
                }
                case Conversion::General:
                    break;
                }
                v = reader.value(record, field);
                insert.setValue(k, (v.typeId() == QMetaType::QString && v.toString().isEmpty()) ? QVariant() : v);
            }
            // A field the table does not take must still be a sound value of its kind.
            for (int i = 0; i < unused.size(); ++i)
                reader.value(record, unused.at(i));
            insert.addRow();
        }
    } catch (const DbfError&) {
        throw; // the reader's message names the file already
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

void DbfExchange::exportTables(Database& db, const QString& folder, const Progress& progress) {
    const QList<Table>& tables = Schema::tables();
    const int total = static_cast<int>(tables.size());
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
}

DbfExchange::ImportReport DbfExchange::importTables(Database& db, const QString& folder, const Progress& progress,
                                                    const LayoutUpgrade::Options& options) {
    ImportReport report;
    // Every file is opened, and its header checked, before anything is changed.
    const QHash<QString, QStringList> files = filesByName(folder);
    std::vector<Source> sources;
    LayoutUpgrade::Layouts layouts;
    const auto open = [&](const QString& table, const QString& fileName) {
        const QString path = tableFile(files, folder, fileName);
        if (path.isEmpty())
            return false;
        auto reader = std::make_unique<DbfReader>();
        reader->open(path);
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
            } catch (const DbfError&) {
                throw; // the reader's message names the file already
            } catch (const DbError& e) {
                throw DbError(QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(native(s.path), e.message()));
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
                loadTable(db, *table, *s.reader, s.path);
            }
            report.loaded << table->name;
            if (progress)
                progress(++done, total);
        }
        upgrade.dropAll();
    }
    tx.commit();
    return report;
}

DbfExchange::BulkLoad::BulkLoad(Database& db, Indexes indexes) : m_db(db), m_indexes(indexes) {
    if (db.transactionDepth() != 0)
        throw DbError(QStringLiteral("Incarcarea registrului cere o baza de date fara tranzactie deschisa."));
    // The journal only has to undo a table (a damaged archive entry) or the whole load; nothing
    // needs to survive a crash, which throws the file away.
    db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    db.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    try {
        db.begin();
        m_open = true;
        for (const Table& t : Schema::tables()) {
            if (db.tableExists(t.name))
                continue;
            db.exec(Schema::createSql(t, t.name));
            m_created << &t;
        }
    } catch (...) {
        if (m_open)
            db.rollback();
        restoreSettings();
        throw;
    }
}

DbfExchange::BulkLoad::~BulkLoad() {
    if (m_open) {
        try {
            m_db.rollback();
        } catch (...) { // a destructor cannot report; the error that got here is on its way
        }
    }
    restoreSettings();
}

void DbfExchange::BulkLoad::restoreSettings() {
    if (m_db.transactionDepth() != 0)
        return;
    try {
        // As Database opens every connection.
        m_db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        m_db.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (...) { // the connection is going away with the file
    }
}

bool DbfExchange::BulkLoad::loadsDirectly(const QString& table, const QList<DbfField>& fields) {
    const Table* layout = Schema::find(table);
    if (!layout)
        return false;
    const QList<DbfField> present = DbfWriter::fieldsOf(*layout);
    if (present.size() != fields.size())
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        const DbfField& a = present.at(i);
        const DbfField& b = fields.at(i);
        if (a.name.compare(b.name, Qt::CaseInsensitive) != 0 || a.type != b.type || a.length != b.length ||
            a.decimals != b.decimals)
            return false;
    }
    return true;
}

void DbfExchange::BulkLoad::load(const Table& table, DbfReader& reader, const QString& file) {
    if (!m_open)
        throw DbError(QStringLiteral("Incarcarea registrului s-a incheiat."));
    m_db.exec(QStringLiteral("DELETE FROM %1").arg(quoted(table.name)));
    loadTable(m_db, table, reader, file);
}

void DbfExchange::BulkLoad::finish() {
    if (!m_open)
        throw DbError(QStringLiteral("Incarcarea registrului s-a incheiat."));
    if (m_indexes == Indexes::Build) {
        for (const Table* t : m_created) {
            for (const QString& sql : Schema::indexSql(*t, t->name))
                m_db.exec(sql);
        }
    }
    m_db.commit();
    m_open = false;
    restoreSettings();
}
