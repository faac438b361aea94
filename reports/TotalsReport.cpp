#include "reports/TotalsReport.h"

#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/SettingsKeys.h"
#include "app/Templates.h"
#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>

const QString TotalsReport::Title = QStringLiteral("Totaluri pe capitole");
const QString TotalsReport::BuildingsSheet = QStringLiteral("Cap.11");

namespace {

const QString kTemplate = QStringLiteral("ModelTotal.xlsx");
constexpr int kMaterials = 5;     // dwellings are counted by material code 1 .. 5
constexpr int kOtherMaterial = 5; // "alte materiale": where a code outside the list is counted

void step(const TotalsReport::Progress& progress, const QString& stage, int done, int total) {
    if (progress)
        progress(stage, done, total);
}

// Chapter 11: dwellings by material code, then one counter per annex; each a number of buildings
// and their area in hundredths of a square metre.
QList<TotalsCell> buildingCells(Database& db, int year, const TotalsSelection& selection,
                                const TotalsReport::Progress& progress) {
    const QList<TotalsQuery::House> houses = TotalsQuery::houses();
    const QStringList annexes = TotalsQuery::annexes();
    const int counters = kMaterials + int(annexes.size());
    QList<qint64> count(counters, 0);
    QList<qint64> area(counters, 0);
    const QString stage = QStringLiteral("Finalizare total...");
    const int queries = int(houses.size()) + 1;
    int done = 0;
    step(progress, stage, done, queries);
    for (const TotalsQuery::House& h : houses) {
        const TotalsQuery::Statement s = TotalsQuery::houseCounts(h, year, selection);
        Cursor c = db.query(s.sql, s.params);
        while (c.next()) {
            const qint64 code = c.value(0).toLongLong();
            // A code outside the list is an unknown material, which the form counts as "other".
            const int k = (code >= 1 && code <= kMaterials ? int(code) : kOtherMaterial) - 1;
            count[k] += c.value(1).toLongLong();
            area[k] += c.value(2).toLongLong();
        }
        step(progress, stage, ++done, queries);
    }
    const TotalsQuery::Statement s = TotalsQuery::annexCounts(year, selection);
    Cursor c = db.query(s.sql, s.params);
    if (c.next()) {
        for (int i = 0; i < annexes.size(); ++i) {
            count[kMaterials + i] = c.value(2 * i).toLongLong();
            area[kMaterials + i] = c.value(2 * i + 1).toLongLong();
        }
    }
    step(progress, stage, ++done, queries);
    QList<TotalsCell> cells;
    for (int k = 0; k < counters; ++k) {
        cells << TotalsCell{QStringLiteral("#T%1").arg(k + 1), count.at(k), 1};
        cells << TotalsCell{QStringLiteral("#S%1").arg(k + 1), area.at(k), 100};
    }
    return cells;
}

QString selectionText(const TotalsSelection& s) {
    QStringList parts;
    if (s.localit)
        parts << QStringLiteral("localitatea %1").arg(*s.localit);
    if (s.tipra)
        parts << QStringLiteral("tipul %1").arg(*s.tipra);
    return parts.isEmpty() ? QStringLiteral("toate pozitiile") : parts.join(QStringLiteral(", "));
}

} // namespace

TotalsFigures TotalsReport::compute(Database& db, int year, const TotalsSelection& selection,
                                    const Progress& progress) {
    TotalsFigures f;
    const QList<TotalsSheet>& sheets = TotalsQuery::sheets();
    const QString stage = QStringLiteral("Calculez Rezumatul ...");
    const int total = int(sheets.size()) + 1;
    step(progress, stage, 0, total);
    {
        const TotalsQuery::Statement s = TotalsQuery::volumes(selection);
        Cursor c = db.query(s.sql, s.params);
        while (c.next())
            f.volumes << QVariantList{c.value(0).toString(), c.value(1).toLongLong(), c.value(2).toLongLong(),
                                      c.value(3).toLongLong()};
    }
    step(progress, stage, 1, total);
    for (int i = 0; i < sheets.size(); ++i) {
        const TotalsSheet& sheet = sheets.at(i);
        const TotalsQuery::Statement s = TotalsQuery::chapterSums(sheet, year, selection);
        Cursor c = db.query(s.sql, s.params);
        const bool found = c.next();
        QList<TotalsCell> cells;
        int at = 0;
        for (int r = 1; r <= sheet.layout->rows.size(); ++r) {
            for (const TotalsColumn& col : sheet.columns) {
                cells << TotalsCell{TotalsSheet::marker(col, r), found ? c.value(at).toLongLong() : 0, col.scale};
                ++at;
            }
        }
        f.sheets << cells;
        step(progress, stage, i + 2, total);
    }
    f.sheets << buildingCells(db, year, selection, progress);
    return f;
}

CommandOutcome TotalsReport::ComputeTotals(Database& db, int year, const TotalsSelection& selection,
                                           const QString& target, bool open, const Progress& progress) {
    const TotalsFigures figures = compute(db, year, selection, progress);

    // The workbook is the program's, rewritten before each run, so an edited copy never shapes it.
    Templates::ExtractTemplates();
    const QString path = AppState::current().DataDir + QLatin1Char('/') + kTemplate;
    TExportXLSModel model;
    if (!model.OpenTemplate(path))
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Nu pot deschide modelul \"%1\" din folderul datelor.\rVerificati ca folderul %2 poate fi "
                           "scris si incercati din nou.\r%3")
                .arg(kTemplate, QDir::toNativeSeparators(AppState::current().DataDir), model.errorString())));
    model.SelectSheet(1);
    const AdminSettings admin = AdminSettings::load();
    model.ReplaceCellText(QStringLiteral("[Primaria]"), SettingsKeys::Comuna.read());
    model.ReplaceCellText(QStringLiteral("[Judetul]"),
                          QStringLiteral("JUDETUL ") + AdminSettings::Counties().value(admin.Judet));
    model.ReplaceCellText(QStringLiteral("[ANUL]"), QString::number(year));
    model.ReplaceCellText(QStringLiteral("[Localitatea]"), selection.localit
                                                               ? QStringLiteral("Localitatea ") + *selection.localit
                                                               : QStringLiteral(" "));
    model.ReplaceCellText(QStringLiteral("[TipRA]"),
                          selection.tipra ? QStringLiteral("TIP %1").arg(*selection.tipra) : QStringLiteral(" "));
    ListReportRows volumes({"LOCALIT", "TIPRA", "VOLUM", "NRPOZ"}, figures.volumes);
    model.FillRowsFromDataset(volumes);
    for (int i = 0; i < figures.sheets.size(); ++i) {
        model.SelectSheet(i + 2);
        for (const TotalsCell& cell : figures.sheets.at(i)) {
            // A zero shows as an empty-looking cell, so the figures stand out.
            if (cell.sum != 0)
                model.ReplaceCellNumber(cell.marker, double(cell.sum) / double(cell.scale));
            else
                model.ReplaceCellText(cell.marker, QStringLiteral(" "));
        }
        model.ReplaceCellText(QStringLiteral("[ANUL]"), QString::number(year));
    }
    model.SelectSheet(1);
    const bool saved = target.isEmpty() ? model.SaveAndOpen(open) : model.SaveTo(target);
    if (!saved)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Totalurile nu au putut fi salvate.\rInchideti registrele deschise in programul de calcul "
                           "tabelar, verificati ca folderul poate fi scris si incercati din nou.\r") +
                model.errorString()));
    return CommandOutcome::success(
        UserMessage::box(MessageKind::Information, Title,
                         QStringLiteral("Totalurile pe anul %1 (%2): %3")
                             .arg(year)
                             .arg(selectionText(selection), QDir::toNativeSeparators(model.lastReport()))),
        model.lastReport());
}
