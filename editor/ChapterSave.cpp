#include "editor/ChapterSave.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/CommandError.h"
#include "editor/CellLimits.h"
#include "editor/ChapterGridModel.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "editor/GridCells.h"
#include "register/PositionRow.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/WriteBatch.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

const QString kIdid = QStringLiteral("IDID");
const QString kAnul = QStringLiteral("ANUL");
const QString kRand = QStringLiteral("RAND");

// The table columns of grid rows first .. last with the values their cells hold. A number its
// column cannot keep (a total grown past it) stops the save before anything is written, naming
// the cell, rather than letting the store name a number in square metres nobody typed.
RowValues rowValues(const ChapterGridModel& grid, int first, int last, int year) {
    const ChapterLayout& l = grid.layout();
    RowValues values;
    for (int r = first; r <= last; ++r) {
        for (const GridCells::StoredCell& cell : GridCells::storedCells(l, r, year)) {
            const QVariant value = GridCells::readStored(grid, r, cell);
            if (cell.kind != CellKind::Text && (!CellLimits::fits(l, cell.column, r, grid.cell(r, cell.column)) ||
                                                !CellLimits::storedFits(l, cell.column, r, value.toLongLong())))
                throw DbError(CellLimits::tooLargeMessage(l, cell.column, r));
            values << qMakePair(cell.field, value);
        }
    }
    return values;
}

} // namespace

QString ChapterSave::logPrefix(const PositionRow& p) {
    return QStringLiteral("Modificare la loc.%1 TIP %2 Vol.%3 Poz.%4 : %5")
        .arg(p.volume.localit)
        .arg(p.volume.tipra)
        .arg(p.volume.volum)
        .arg(p.poz)
        .arg(p.numeAf);
}

QString ChapterSave::logText(const ChapterLayout& layout, int editedRow) {
    return QStringLiteral(" CAP.%1, randul %2").arg(layout.logName).arg(editedRow);
}

ChapterSave::Result ChapterSave::SalvareGrila(Database& db, ChapterGridModel& grid, qint64 idid, int year,
                                              int editedRow, int editedColumn, const QString& logPrefix,
                                              const std::function<void()>& step) {
    Result result;
    const ChapterLayout& l = grid.layout();
    if (AppState::current().ReadOnlyMode)
        return result;
    // A row code is the row's number: nothing of it is stored, so nothing is saved or logged.
    if (l.columns.value(editedColumn).kind == CellKind::Code)
        return result;
    if (step)
        step();

    Database::Transaction tx(db);
    // Whatever is read from here to the commit is what another workstation's save will find: the
    // chapter and those that copy cells of it, which follow it.
    std::vector<const ChapterLayout*> read{&l};
    for (const ChapterLayout& follower : ChapterLayout::all()) {
        const QList<ChapterCell> copied = follower.copiedCells();
        if (std::any_of(copied.cbegin(), copied.cend(), [&](const ChapterCell& c) { return c.chapter == l.name; }))
            read.push_back(&follower);
    }
    std::vector<ChapterStore::Locked> locked = ChapterStore::loadLocked(db, idid, year, read);
    ChapterValues current = std::move(locked.front().values);

    // The cells of other chapters this one is checked against, as stored.
    ChapterContext context;
    // Each other chapter is read once, however many of its cells are compared.
    std::map<QString, ChapterValues> others;
    for (const ChapterCell& cell : l.comparedCells()) {
        const ChapterLayout* other = ChapterLayout::named(cell.chapter);
        if (!other)
            continue;
        auto it = others.find(cell.chapter);
        if (it == others.end())
            it = others.emplace(cell.chapter, ChapterStore::load(db, idid, year, *other)).first;
        context.insert(cell.key(), it->second.number(cell.row, cell.column));
    }
    const ChapterValues typed = GridCells::valuesOf(grid, year);
    ChapterValues values = typed;
    std::optional<ChapterValues> fresh;
    if (const ChapterValues* loaded = grid.stored(idid, year); loaded && !(current == *loaded))
        fresh = std::move(current);
    if (fresh) {
        // Another workstation saved the chapter since this grid read it: the cells typed here go
        // onto the row as it is now, each recomputed as when it was typed, so neither clerk's
        // values are lost.
        result.merged = true;
        values = std::move(*fresh);
        QList<QPair<int, int>> cells = grid.typedCells();
        if (cells.isEmpty())
            cells << qMakePair(editedRow, editedColumn);
        for (const auto& [row, column] : cells) {
            const int valueColumn = l.kindAt(column, row) == CellKind::AreaAri ? column - 1 : column;
            for (const GridCells::StoredCell& cell : GridCells::storedCells(l, row, year)) {
                if (cell.column != valueColumn)
                    continue;
                if (cell.kind == CellKind::Text)
                    values.setTextAt(row, valueColumn, typed.textAt(row, valueColumn));
                else
                    values.setNumberAt(row, valueColumn, typed.numberAt(row, valueColumn));
            }
            result.warnings << ChapterRules::apply(values, {row, column}, context);
        }
        result.warnings.removeDuplicates();
    } else {
        result.warnings = ChapterRules::apply(values, {editedRow, editedColumn}, context);
    }
    GridCells::show(grid, values, &typed);

    // The log line and the rows go together: on a server one round trip between them.
    WriteBatch batch(db);
    const QString logLine = logPrefix + logText(l, editedRow);
    const int logStep = ActionLog::WriteLog(batch, logLine);
    const RowValues key{{kIdid, idid}, {kAnul, year}};
    const QString yearWhere = QStringLiteral("IDID = ? AND ANUL = ?");
    int rowStep = -1;
    if (l.yearly && locked.front().found) {
        rowStep = batch.update(l.table, rowValues(grid, 0, int(l.rows.size()) - 1, year), yearWhere, {idid, year});
    } else if (l.yearly) {
        result.created =
            ChapterStore::updateOrCreate(db, l.table, rowValues(grid, 0, int(l.rows.size()) - 1, year), yearWhere, key);
    } else {
        // Rows kept for every year: one statement per table row.
        for (int r = 0; r < l.rows.size(); ++r) {
            const RowValues rowKey{{kIdid, idid}, {kRand, r + 1}};
            if (ChapterStore::updateOrCreate(db, l.table, rowValues(grid, r, r, year),
                                             QStringLiteral("IDID = ? AND RAND = ?"), rowKey))
                result.created = true;
        }
    }
    // The chapters that copy cells of this one follow it (a missing row is made first); one whose
    // copied cells are as stored is left as it is.
    for (size_t i = 1; i < locked.size(); ++i) {
        ChapterValues followed = locked[i].values;
        ChapterRules::follow(followed, ChapterRules::contextOf(values, followed.layout().copiedCells()));
        if (locked[i].found && followed == locked[i].values)
            continue;
        ChapterStore::save(batch, idid, followed, locked[i].found, result.created);
    }
    const QList<int> written = batch.run();
    ActionLog::afterBatch(db, logLine, logStep, written);
    // The row was locked, so it is there; were it not, it is made as a missing row is.
    if (rowStep >= 0 && written.value(rowStep) == 0)
        result.created =
            ChapterStore::updateOrCreate(db, l.table, rowValues(grid, 0, int(l.rows.size()) - 1, year), yearWhere, key);
    const ChapterValues saved = GridCells::valuesOf(grid, year);
    tx.commit();
    grid.setStored(idid, saved);
    result.saved = true;
    if (step)
        step();
    return result;
}

QStringList ChapterSave::notesRows(const QStringList& lines, QChar separator) {
    // A double quote becomes an apostrophe, as in every typed text the register keeps (CleanText);
    // blanks stay as typed, the lines being laid out by the clerk.
    QString joined;
    for (const QString& line : lines)
        joined += QString(line).replace(QLatin1Char('"'), QLatin1Char('\'')) + separator;
    while (joined.endsWith(separator))
        joined.chop(1);
    QStringList rows;
    for (qsizetype at = 0; at < joined.size(); at += NotesRowWidth)
        rows << joined.mid(at, NotesRowWidth);
    return rows;
}

void ChapterSave::SaveNotes(Database& db, int chapter, qint64 idid, const QStringList& lines, const QString& logPrefix,
                            QChar separator) {
    if (AppState::current().ReadOnlyMode)
        return;
    const NotesLayout& notes = NotesLayout::forChapter(chapter);
    const QString& table = notes.table;
    const QStringList rows = notesRows(lines, separator);
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, logPrefix + notes.logName);
    db.exec(QStringLiteral("DELETE FROM \"%1\" WHERE IDID = ?").arg(table), {idid});
    for (int i = 0; i < rows.size(); ++i)
        db.insert(table, {{kIdid, idid}, {kRand, i + 1}, {QStringLiteral("OBS"), rows.at(i)}});
    tx.commit();
}

UserMessage ChapterSave::failureMessage(const std::exception& error) {
    const UserMessage why = CommandError::messageFor(error);
    QString text = QStringLiteral("Eroare la memorarea datelor!\rNu s-a memorat modificarea.");
    if (!why.text.isEmpty())
        text += QLatin1Char('\r') + why.text;
    return UserMessage::box(MessageKind::Error, QStringLiteral("Memorare modificari"), text);
}
