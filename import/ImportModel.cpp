#include "import/ImportModel.h"

#include "app/ActionLog.h"
#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/CommandError.h"
#include "app/Settings.h"
#include "app/TextFormat.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterRules.h"
#include "editor/ChapterValues.h"
#include "households/CnpCheck.h"
#include "import/ModelLayout.h"
#include "import/SheetBook.h"
#include "maintenance/Backup.h"
#include "maintenance/BackupFolder.h"
#include "register/EmptyChapters.h"
#include "register/RegisterPeriod.h"
#include "register/VolumeRow.h"
#include "register/Volumes.h"
#include "store/BulkWork.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

// A check of the workbook that stops the import; the text is the message.
struct Stop {
    QString text;
};

// One cell of a valid row, as its column's kind gives it.
struct Value {
    QString text;
    double number = 0;
    QDate date;

    qint64 whole() const { return qint64(std::llround(number)); }
    qint64 truncated() const { return qint64(std::trunc(number)); }
};

// The position a chapter row names: locality as written, type, volume, position number.
using PositionKey = std::tuple<QString, qint64, qint64, qint64>;

bool parseNumber(const QString& text, double& number) {
    bool ok = false;
    number = text.toDouble(&ok);
    return ok && std::isfinite(number);
}

// A date as the model writes it, as a spreadsheet keeps one (a serial day number), or as the old
// format's reader gives one.
QDate parseDate(const QString& text) {
    QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text.left(10), Qt::ISODate);
    double serial = 0;
    if (!d.isValid() && parseNumber(text, serial) && serial >= 1 && serial < 2958466)
        d = QDate(1899, 12, 30).addDays(qint64(serial));
    return d;
}

bool isYear(const QString& text) {
    double n = 0;
    if (!parseNumber(text, n) || n != std::trunc(n))
        return false;
    return n >= RegisterPeriod::FirstYear && n <= RegisterPeriod::LastYear;
}

class Importer {
public:
    Importer(SheetBook& book, Database& db, int year, const ImportModel::Progress& progress,
             const ImportModel::Notice& notice)
        : m_book(book), m_db(db), m_year(year), m_progress(progress), m_notice(notice) {}

    void volumes();
    void identification();
    void members();
    void land();
    void buildings();
    void complete();

private:
    const ModelSheet& layout(int sheet) const { return ModelLayout::sheets().at(sheet); }
    SheetRows read(int sheet);
    // Hands each row of `rows` that holds data to `take`, its values checked against the sheet's
    // columns; the progress moves at every row, data or not.
    template <typename Take> void eachRow(int sheet, const SheetRows& rows, Take&& take, const QString& prefix = {});
    // -1 for an empty row, 0 for a valid one (its values in `values`), else the first column in error.
    int readRow(const ModelSheet& sheet, const SheetRow& row, QList<Value>& values) const;
    // The row's values, or the stop naming its column.
    bool valid(const ModelSheet& sheet, const SheetRows& rows, const SheetRow& row, QList<Value>& values) const;
    QString at(const SheetRows& rows, const SheetRow& row) const {
        return QStringLiteral("Eroare la Foaia de lucru %1 Linia %2").arg(rows.name).arg(row.number);
    }
    qint64 position(const SheetRows& rows, const SheetRow& row, const QList<Value>& v) const;
    void stage(const QString& text, int total);
    void step(const SheetRows& rows, const SheetRow& row, const QString& prefix = {});

    SheetBook& m_book;
    Database& m_db;
    int m_year;
    const ImportModel::Progress& m_progress;
    const ImportModel::Notice& m_notice;
    QString m_stage;
    int m_done = 0;

    std::map<std::tuple<QString, qint64, qint64>, qint64> m_volumes; // locality, type, volume -> IDVOL
    std::map<PositionKey, qint64> m_positions;
    QHash<qint64, qint64> m_typeOf; // IDID -> TIPRA
    QList<std::pair<QString, qint64>> m_volumeRows;
};

void Importer::stage(const QString& text, int total) {
    m_stage = text;
    m_done = 0;
    if (m_progress)
        m_progress(text, 0, total);
}

void Importer::step(const SheetRows& rows, const SheetRow& row, const QString& prefix) {
    ++m_done;
    // The bar moves by whole steps of the sheet; a call per row would cost more than the row.
    if (!m_progress || (m_done % 128 != 0 && row.number != rows.lastRow))
        return;
    const int total = int(rows.rows.size());
    m_progress(prefix.isEmpty() ? m_stage : QStringLiteral("%1%2 / %3").arg(prefix).arg(m_done).arg(total), m_done,
               total);
}

SheetRows Importer::read(int sheet) {
    SheetRows rows;
    QString error;
    if (!m_book.readSheet(sheet, int(layout(sheet).columns.size()), rows, error))
        throw Stop{QStringLiteral("Foaia %1 nu poate fi citita: %2").arg(sheet + 1).arg(error)};
    return rows;
}

template <typename Take> void Importer::eachRow(int sheet, const SheetRows& rows, Take&& take, const QString& prefix) {
    const ModelSheet& model = layout(sheet);
    QList<Value> v;
    for (const SheetRow& row : rows.rows) {
        if (row.number >= model.firstDataRow && valid(model, rows, row, v))
            take(row, v);
        step(rows, row, prefix);
    }
}

int Importer::readRow(const ModelSheet& sheet, const SheetRow& row, QList<Value>& values) const {
    const qsizetype count = sheet.columns.size();
    values.resize(count);
    bool any = false;
    for (qsizetype c = 0; c < count; ++c) {
        values[c] = Value();
        values[c].text = c < row.cells.size() ? row.cells.at(c).trimmed() : QString();
        any = any || !values[c].text.isEmpty();
    }
    if (!any)
        return -1;
    for (qsizetype c = 0; c < count; ++c) {
        Value& v = values[c];
        bool number = false;
        switch (sheet.columns.at(c).kind) {
        case ModelKind::Text:
            break;
        case ModelKind::RequiredText:
            if (v.text.isEmpty())
                return int(c) + 1;
            break;
        case ModelKind::Number:
            if (!parseNumber(v.text, v.number) || v.number < 0)
                v.number = 0;
            break;
        case ModelKind::RequiredNumber:
            if (!parseNumber(v.text, v.number) || v.number < 0)
                return int(c) + 1;
            break;
        case ModelKind::RegisterType:
            number = parseNumber(v.text, v.number);
            if (!number || v.number < 0 || v.truncated() < 1 || v.truncated() > 4)
                return int(c) + 1;
            break;
        case ModelKind::Year:
            if (!isYear(v.text))
                return int(c) + 1;
            parseNumber(v.text, v.number);
            break;
        case ModelKind::Date:
            v.date = parseDate(v.text);
            break;
        }
    }
    return 0;
}

bool Importer::valid(const ModelSheet& sheet, const SheetRows& rows, const SheetRow& row, QList<Value>& values) const {
    const int result = readRow(sheet, row, values);
    if (result <= 0)
        return result == 0;
    // The column is named as the sheet's own header row names it.
    QString header;
    for (const SheetRow& r : rows.rows) {
        if (r.number == sheet.headerRow) {
            header = r.cells.value(result - 1).trimmed();
            break;
        }
        if (r.number > sheet.headerRow)
            break;
    }
    if (header.isEmpty())
        header = sheet.columns.at(result - 1).title();
    throw Stop{at(rows, row) + QStringLiteral(", Coloana %1 !").arg(header)};
}

void Importer::volumes() {
    const ModelSheet& sheet = layout(ModelLayout::Volumes);
    stage(QStringLiteral("Preluare Volume..."), 100);
    const SheetRows rows = read(ModelLayout::Volumes);
    QList<Value> v;
    for (const SheetRow& row : rows.rows) {
        if (row.number < sheet.firstDataRow || !valid(sheet, rows, row, v))
            continue;
        VolumeRow volume;
        volume.localit = v[2].text.toUpper();
        volume.tipra = v[3].truncated();
        volume.siruta = v[4].text;
        volume.volum = v[5].whole();
        volume.nrfile = v[6].whole();
        volume.pozstart = 1;
        volume.idvol = Volumes::InsertVolumeRow(m_db, volume);
        m_volumes[{volume.localit, volume.tipra, volume.volum}] = volume.idvol;
    }
    Cursor twice =
        m_db.query("SELECT LOCALIT, TIPRA, VOLUM, COUNT(*) AS NRX FROM VOLUME GROUP BY LOCALIT, TIPRA, VOLUM "
                   "HAVING COUNT(*) > 1 ORDER BY LOCALIT, TIPRA, VOLUM");
    if (twice.next())
        throw Stop{QStringLiteral("Loc. %1, TIP %2, Volumul %3 APARE DE %4 ori!")
                       .arg(twice.text("LOCALIT"))
                       .arg(twice.integer("TIPRA"))
                       .arg(twice.integer("VOLUM"))
                       .arg(twice.integer("NRX"))};
}

void Importer::identification() {
    const ModelSheet& sheet = layout(ModelLayout::Identification);
    const SheetRows rows = read(ModelLayout::Identification);
    stage(QStringLiteral("Preluare Identificare: "), int(rows.rows.size()));
    // Identifiers for every row at once: one lock and one write of the settings file.
    qint64 next = rows.rows.empty() ? 0 : Settings::ReserveIds(QStringLiteral("IDID"), qint64(rows.rows.size()));
    // A new position's row: empty texts, as a position made by hand has them.
    RowValues blank;
    QHash<QString, qsizetype> slot;
    for (const Column& c : Schema::table(QStringLiteral("IDENTIFICARE")).columns) {
        slot.insert(c.name, blank.size());
        blank << qMakePair(c.name, c.type == ColumnType::Char ? QVariant(QStringLiteral("")) : QVariant());
    }
    std::set<PositionKey> seen;
    bool twice = false;
    eachRow(
        ModelLayout::Identification, rows,
        [&](const SheetRow& row, const QList<Value>& v) {
            const QString localit = v[0].text.toUpper();
            const auto volume = m_volumes.find({localit, v[1].truncated(), v[2].whole()});
            if (volume == m_volumes.end())
                throw Stop{at(rows, row) + QStringLiteral(": Volumul nu este declarat la Volume!")};
            const PositionKey key{localit, v[1].truncated(), v[2].whole(), v[3].whole()};
            twice = !seen.insert(key).second || twice;
            const qint64 idid = next++;
            RowValues values = blank;
            values[slot.value("IDID")].second = idid;
            values[slot.value("IDVOL")].second = volume->second;
            values[slot.value("POZ")].second = v[3].whole();
            values[slot.value("ROL")].second = Settings::FormatNumber(v[4].number);
            values[slot.value("PAG")].second = 0;
            values[slot.value("ANULAT")].second = QStringLiteral("NU");
            for (qsizetype c = 5; c < sheet.columns.size(); ++c)
                values[slot.value(sheet.columns.at(c).field)].second = v[c].text;
            m_db.insert(QStringLiteral("IDENTIFICARE"), values);
            m_positions[key] = idid;
            m_typeOf.insert(idid, v[1].truncated());
        },
        QStringLiteral("Preluare Identificare: "));
    if (twice)
        throw Stop{QStringLiteral("Eroare la Foaia de lucru %1!\r Aveti linii dublate, cu aceeasi localitate, tip, "
                                  "volum si pozitie!")
                       .arg(rows.name)};
    // Every position's empty chapter rows, for every year, as a new position has them.
    EmptyChapters::create(m_db, QStringLiteral("SELECT IDID FROM IDENTIFICARE"), {});
}

qint64 Importer::position(const SheetRows& rows, const SheetRow& row, const QList<Value>& v) const {
    // The locality is compared as written: the chapter sheets name it in capitals, as the volumes do.
    const auto it = m_positions.find({v[0].text, v[1].truncated(), v[2].whole(), v[3].whole()});
    if (it == m_positions.end())
        throw Stop{at(rows, row) + QStringLiteral(": Volumul nu este declarat la Volume!")};
    return it->second;
}

void Importer::members() {
    const SheetRows rows = read(ModelLayout::Members);
    stage(QStringLiteral("Preluare Cap.1..."), int(rows.rows.size()));
    eachRow(ModelLayout::Members, rows, [&](const SheetRow& row, const QList<Value>& v) {
        const qint64 idid = position(rows, row, v);
        const QString cnp = v[8].text;
        const bool correct = !cnp.isEmpty() && CnpCheck::GetCorect(cnp);
        if (!cnp.isEmpty() && !correct && m_notice)
            m_notice(UserMessage::box(MessageKind::Warning, QStringLiteral("Observatie"),
                                      QStringLiteral("Cap.1 CNP incorect la linia %1!").arg(row.number)));
        QString codsex =
            CnpCheck::GetSex(cnp).toUpper() == QLatin1String("MASCULIN") ? QStringLiteral("1") : QStringLiteral("2");
        if (cnp.isEmpty()) {
            const QString given = v[9].text.left(1);
            if (given == QLatin1String("1") || given == QLatin1String("2"))
                codsex = given;
        }
        const QDate born = correct ? CnpCheck::GetNascutLa(cnp) : v[12].date;
        const QVariant datan = born.isValid() ? QVariant(born.toString(Qt::ISODate)) : QVariant();
        const QString nume = v[5].text.toUpper();
        const QString init = v[6].text.toUpper();
        const QString prenume = TextFormat::CapitalizeWords(v[7].text);
        const QString decedat =
            v[14].text.toUpper() == QLatin1String("DA") ? QStringLiteral("DA") : QStringLiteral("NU");
        const qint64 cod = v[10].whole();
        if (cod == 1) {
            m_db.update(QStringLiteral("CAP1"),
                        {{"DECEDAT", decedat},
                         {"NUME", nume},
                         {"INIT", init},
                         {"PRENUME", prenume},
                         {"CNP", cnp},
                         {"CODSEX", codsex},
                         {"DATAN", datan},
                         {"MENTIUNI", v[13].text}},
                        QStringLiteral("IDID = ? AND ANUL = ? AND RAND = 1"), {idid, m_year});
            const qint64 tipra = m_typeOf.value(idid);
            if (tipra == 1 || tipra == 2) {
                const QString name =
                    nume + (init.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + init + QStringLiteral(".")) +
                    QStringLiteral(" ") + prenume;
                m_db.update(QStringLiteral("IDENTIFICARE"), {{"NUME1", TextFormat::CleanText(name)}},
                            QStringLiteral("IDID = ?"), {idid});
            }
        } else {
            m_db.insert(QStringLiteral("CAP1"), {{"IDID", idid},
                                                 {"ANUL", m_year},
                                                 {"RAND", v[4].whole()},
                                                 {"DECEDAT", decedat},
                                                 {"NUME", nume},
                                                 {"INIT", init},
                                                 {"PRENUME", prenume},
                                                 {"CNP", cnp},
                                                 {"CODSEX", codsex},
                                                 {"COD", QString::number(cod)},
                                                 {"DENUM", v[11].text},
                                                 {"DATAN", datan},
                                                 {"MENTIUNI", v[13].text}});
        }
    });
    const QStringList& kinship = Schema::KinshipNames();
    for (int n = 1; n <= 3 && n <= kinship.size(); ++n)
        m_db.exec(QStringLiteral("UPDATE CAP1 SET DENUM = ? WHERE COD = ?"), {kinship.at(n - 1), QString::number(n)});
}

void Importer::land() {
    const SheetRows rows = read(ModelLayout::Land);
    if (rows.lastRow < 3)
        return;
    stage(QStringLiteral("Preluare Cap.2a)..."), int(rows.rows.size()));
    const ChapterLayout& chapter = *ChapterLayout::named(QStringLiteral("2a"));
    const ChapterLayout& landUse = *ChapterLayout::named(QStringLiteral("3"));
    // The value columns, and the table's names of the cells of a year, looked up once.
    QList<int> columns;
    for (const char* f : {"TOT", "LOC", "ALTE", "INTRA", "EXTRA"})
        columns << chapter.valueColumn(QLatin1String(f));
    QHash<int, QStringList> fieldNames;
    const QList<ChapterCell> copied = landUse.copiedCells();
    eachRow(ModelLayout::Land, rows, [&](const SheetRow& row, const QList<Value>& v) {
        const qint64 idid = position(rows, row, v);
        const int year = int(v[4].whole());
        ChapterValues values(chapter, year);
        const auto m2 = [](const Value& ha) { return qint64(std::llround(ha.number * 10000)); };
        for (int r = 1; r <= chapter.rows.size(); ++r) {
            const qint64 tot = m2(v[3 * r + 2]), loc = m2(v[3 * r + 3]), alte = m2(v[3 * r + 4]);
            if (tot != loc + alte)
                throw Stop{at(rows, row) + QStringLiteral(", Totalul la Cod Rand %1 !").arg(r)};
            values.setNumberAt(r - 1, columns[0], tot);
            values.setNumberAt(r - 1, columns[1], loc);
            values.setNumberAt(r - 1, columns[2], alte);
            // Gardens and buildings lie in the built-up area, the rest outside it.
            const bool inside = r == 9 || r == 14;
            values.setNumberAt(r - 1, columns[3], inside ? loc : 0);
            values.setNumberAt(r - 1, columns[4], inside ? 0 : loc);
        }
        const auto tot = [&](int r) { return values.numberAt(r - 1, columns[0]); };
        if (tot(4) < tot(5) + tot(6))
            throw Stop{at(rows, row) + QStringLiteral(", Cod Rand 4 mai mic decat Rand 5 + 6 !")};
        if (tot(7) < tot(8))
            throw Stop{at(rows, row) + QStringLiteral(", Cod Rand 7 mai mic decat Rand 8 !")};
        if (tot(11) < tot(12))
            throw Stop{at(rows, row) + QStringLiteral(", Cod Rand 11 mai mic decat Rand 12 !")};
        // The total rows are the chapter's own sums, whatever the sheet wrote in them.
        ChapterRules::apply(values);
        QStringList& names = fieldNames[year];
        if (names.isEmpty()) {
            for (int r = 0; r < chapter.rows.size(); ++r)
                for (int c : columns)
                    names << chapter.fieldAt(c, r, year);
        }
        RowValues out;
        out.reserve(names.size());
        for (int r = 0, i = 0; r < chapter.rows.size(); ++r)
            for (int c : columns)
                out << qMakePair(names.at(i++), QVariant(values.numberAt(r, c)));
        m_db.update(chapter.table, out, QStringLiteral("IDID = ? AND ANUL = ?"), {idid, year});
        // Chapter 3 follows the agricultural land of the locality.
        ChapterValues use(landUse, year);
        ChapterRules::follow(use, ChapterRules::contextOf(values, copied));
        const int column = use.columnOf(QStringLiteral("S"));
        m_db.update(landUse.table,
                    {{landUse.fieldAt(column, use.rowOf("01"), year), use.number("01", "S")},
                     {landUse.fieldAt(column, use.rowOf("17"), year), use.number("17", "S")}},
                    QStringLiteral("IDID = ? AND ANUL = ?"), {idid, year});
    });
}

void Importer::buildings() {
    const SheetRows rows = read(ModelLayout::Buildings);
    if (rows.lastRow < 2)
        return;
    stage(QStringLiteral("Preluare Cap.11..."), int(rows.rows.size()));
    const ChapterLayout& chapter = *ChapterLayout::named(QStringLiteral("11"));
    eachRow(ModelLayout::Buildings, rows, [&](const SheetRow& row, const QList<Value>& v) {
        const qint64 idid = position(rows, row, v);
        const int year = int(v[4].whole());
        for (int g = 1; g <= 4; ++g) {
            const double material = v[4 + 3 * g - 1].number;
            if (std::trunc(material) < 0 || std::trunc(material) > 5)
                throw Stop{at(rows, row) + QStringLiteral(", Cod Rand %1, Cod material incorect !").arg(g)};
            if (v[4 + 3 * g].number > RegisterPeriod::LastYear)
                throw Stop{at(rows, row) + QStringLiteral(", Cod Rand %1, Anul constructiei !").arg(g)};
        }
        RowValues out;
        const int column = chapter.valueColumn(QStringLiteral("S"));
        for (int r = 0; r < chapter.rows.size(); ++r) {
            const Value& cell = v[5 + r];
            // Areas are kept in hundredths of a square metre; codes and years as written.
            const bool area = chapter.rows.at(r).valueKind == CellKind::Hundredths;
            out << qMakePair(chapter.fieldAt(column, r, year),
                             QVariant(area ? qint64(std::llround(cell.number * 100)) : cell.whole()));
        }
        m_db.update(chapter.table, out, QStringLiteral("IDID = ? AND ANUL = ?"), {idid, year});
    });
}

void Importer::complete() {
    m_db.exec(QStringLiteral("DELETE FROM VOLUME WHERE IDVOL NOT IN (SELECT IDVOL FROM IDENTIFICARE)"));
    ActionLog::WriteLog(m_db, QStringLiteral("Preluare date din Excel!"));
}

// Settings and log lines go to the folder being built while the import runs, and back after.
class DataDirFor {
public:
    explicit DataDirFor(const QString& folder) : m_saved(AppState::current().DataDir) {
        ActionLog::forgetReservedIds();
        AppState::current().DataDir = folder;
    }
    ~DataDirFor() {
        AppState::current().DataDir = m_saved;
        ActionLog::forgetReservedIds();
    }
    DataDirFor(const DataDirFor&) = delete;
    DataDirFor& operator=(const DataDirFor&) = delete;

private:
    QString m_saved;
};

CommandOutcome failed(const QString& title, const QString& text) {
    return CommandOutcome::failure(UserMessage::box(MessageKind::Error, title, text));
}

} // namespace

const QString ImportModel::OpenTitle = QStringLiteral("Import din Excel");
const QString ImportModel::ResultTitle = QStringLiteral("Import Baza din Excel");

UserMessage ImportModel::success() {
    return UserMessage::box(MessageKind::Information, ResultTitle, QStringLiteral("Importul s-a efectuat cu succes!"));
}

CommandOutcome ImportModel::prepare(const QString& file, const QString& dataDir, int year, const Progress& progress,
                                    const Notice& notice) {
    QString error;
    std::unique_ptr<SheetBook> book = SheetBook::open(file, error);
    if (!book)
        return failed(OpenTitle, QStringLiteral("Fisierul indicat este deschis deja!\r") + error);
    if (book->sheetCount() != ModelLayout::SheetCount)
        return failed(OpenTitle, QStringLiteral("Fisierul indicat nu contine 23 de pagini!"));

    // The town hall's settings go with the new register.
    AdminSettings townHall;
    QString settingsFile;
    if (const auto failure = CommandError::run([&] {
            const DataDirFor current(dataDir);
            townHall = AdminSettings::load();
            settingsFile = AppState::current().dbSettingsPath();
        }))
        return CommandOutcome::failure(*failure);

    const QString staging = Backup::stagingDir(dataDir);
    const QString files = Backup::stagingFilesDir(dataDir);
    BackupFolder::DelDir(staging);
    if (!QDir().mkpath(files))
        return failed(ResultTitle, QStringLiteral("Nu pot scrie in %1 !").arg(QDir::toNativeSeparators(files)));
    // The register's settings go on with it: a settings file holding only what the import writes
    // would drop the administrator's password, and with it the refusal of changes without it.
    const QString newSettings = files + QLatin1Char('/') + QFileInfo(settingsFile).fileName();
    if (QFileInfo::exists(settingsFile) && !QFile::copy(settingsFile, newSettings)) {
        BackupFolder::DelDir(staging);
        return failed(ResultTitle, QStringLiteral("Nu pot copia %1 in %2 !")
                                       .arg(QDir::toNativeSeparators(settingsFile), QDir::toNativeSeparators(files)));
    }

    QString stopped;
    const auto failure = CommandError::run([&] {
        const DataDirFor work(files);
        Database db(files);
        TableCreator::createMissingTables(db);
        const BulkWork bulk(db, BulkWork::Journal::InMemory);
        Database::Transaction tx(db);
        Importer importer(*book, db, year, progress, notice);
        try {
            importer.volumes();
            importer.identification();
            importer.members();
            importer.land();
            importer.buildings();
        } catch (const Stop& stop) {
            stopped = stop.text;
            return;
        }
        importer.complete();
        townHall.save();
        tx.commit();
    });
    book.reset();
    if (failure || !stopped.isEmpty()) {
        BackupFolder::DelDir(staging);
        if (failure)
            return failed(ResultTitle, QStringLiteral("Problema de preluare!\r") + failure->text);
        return failed(ResultTitle, stopped);
    }
    if (!Backup::markStagingReady(dataDir)) {
        BackupFolder::DelDir(staging);
        return failed(ResultTitle, QStringLiteral("Nu pot scrie pe harddisk!"));
    }
    return CommandOutcome::success();
}

CommandOutcome ImportModel::run(const QString& file, const QString& dataDir, const QString& bakDir, int year,
                                const Progress& progress, const Notice& notice) {
    CommandOutcome prepared = prepare(file, dataDir, year, progress, notice);
    if (!prepared.done)
        return prepared;
    CommandOutcome swapped = Backup::applyPendingRestore(dataDir, bakDir);
    if (!swapped.done)
        return swapped;
    return CommandOutcome::success(success());
}
