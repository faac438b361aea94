// Chapter grids of the record window, each for a sample position with a few plausible values.

#include "tools/screens/ScreenTools.h"

#include "app/ui/RecordWindowPages.h"
#include "editor/ChapterGridModel.h"
#include "editor/ui/ChapterGridView.h"
#include "editor/ui/ChapterPage.h"
#include "editor/ui/NotesPage.h"
#include "register/Navigation.h"

#include <QScrollBar>

namespace {

constexpr int Year = 2012;

// Shows one chapter of the sample register's first position after `values` (assignments of
// the chapter row, totals included: the recalculation is not what these pictures show).
bool chapterPicture(const QString& file, int chapter, const QString& table, const QString& values, int firstRow = 0,
                    int width = 900) {
    SampleRegister r;
    const qint64 idid = r.firstPosition();
    // The sample's own values go first, so the picture holds exactly the values given here.
    QStringList cleared;
    for (const QString& column : r.db->columnNames(table))
        if (column != QLatin1String("IDID") && column != QLatin1String("ANUL"))
            cleared << column + QStringLiteral(" = 0");
    r.db->exec(QStringLiteral("UPDATE \"%1\" SET %2 WHERE IDID = ? AND ANUL = ?").arg(table, cleared.join(", ")),
               {idid, Year});
    r.db->exec(QStringLiteral("UPDATE \"%1\" SET %2 WHERE IDID = ? AND ANUL = ?").arg(table, values), {idid, Year});
    const std::optional<PositionRow> p = Navigation::position(*r.db, idid);
    ChapterPage page(*r.db, chapter);
    page.setWindowTitle(QStringLiteral("Evidenta gospodarii"));
    page.resize(width, 560);
    page.load(p ? &*p : nullptr, Year);
    page.show();
    settle(&page);
    if (firstRow > 0) {
        ChapterGridView* g = page.grid();
        g->verticalScrollBar()->setValue(g->rowViewportPosition(firstRow) + g->verticalScrollBar()->value());
        g->setCurrentIndex(g->model()->index(firstRow + 3, 3));
        settle(&page);
    }
    return saveImage(&page, file);
}

const ScreenRegistrar cap2a{"cap2a", "capitolul 2a, terenuri in proprietate", [](const QString& file) {
                                return chapterPicture(
                                    file, 4, "CAP2A",
                                    "TOT1 = 35050, LOC1 = 25050, ALTE1 = 10000, INTRA1 = 5050, EXTRA1 = 20000, "
                                    "TOT2 = 5000, LOC2 = 5000, EXTRA2 = 5000, "
                                    "TOT9 = 1200, LOC9 = 1200, INTRA9 = 1200, "
                                    "TOT10 = 41250, LOC10 = 31250, ALTE10 = 10000, INTRA10 = 6250, EXTRA10 = 25000, "
                                    "TOT14 = 800, LOC14 = 800, INTRA14 = 800, "
                                    "TOT17 = 800, LOC17 = 800, INTRA17 = 800, "
                                    "TOT18 = 42050, LOC18 = 32050, ALTE18 = 10000, INTRA18 = 7050, EXTRA18 = 25000");
                            }};

// Chapter 13 of the sample's first position with a text of three lines, as the clerk keeps it.
bool notesPicture(const QString& file) {
    SampleRegister r;
    const qint64 idid = r.firstPosition();
    const std::optional<PositionRow> p = Navigation::position(*r.db, idid);
    // The page as the program registers it, without the others.
    QList<RecordPageEntry> pages = RecordWindowPages::make(*r.db);
    std::unique_ptr<NotesPage> notes(qobject_cast<NotesPage*>(std::exchange(pages[22].page, nullptr)));
    for (const RecordPageEntry& e : pages)
        delete e.page;
    NotesPage& page = *notes;
    page.setWindowTitle(page.title());
    page.resize(900, 420);
    page.load(p ? &*p : nullptr, Year);
    if (!page.saveLines({QStringLiteral("Gospodaria detine atestat de producator nr. 124/2011."),
                         QStringLiteral("Terenul din tarlaua LUNCA este in litigiu (dosar 3398/2012)."),
                         QStringLiteral("Capul gospodariei a solicitat radierea unui autoturism.")}))
        return false;
    page.show();
    settle(&page);
    return saveImage(&page, file);
}

const ScreenRegistrar cap13{"cap13", "capitolul 13, mentiuni speciale", notesPicture};

const ScreenRegistrar cap4a{"cap4a", "capitolul 4a, suprafata arabila (randurile 70-95)", [](const QString& file) {
                                return chapterPicture(file, 8, "CAP4A",
                                                      "S1 = 15000, S12 = 15000, S76 = 25550, S77 = 5000, "
                                                      "S79 = 12000, S80 = 8550, S150 = 40550, S153 = 40550",
                                                      69);
                            }};

const ScreenRegistrar cap8{"cap8", "capitolul 8, evolutia efectivelor de animale", [](const QString& file) {
                               return chapterPicture(file, 17, "CAP8",
                                                     "SEMI1 = 4, SEMI2 = 1, SEMI5 = 1, SEMI9 = 4, "
                                                     "SEMII1 = 4, SEMII6 = 1, SEMII9 = 3, "
                                                     "SEMI10 = 2, SEMI17 = 2, SEMII10 = 2, SEMII17 = 2");
                           }};

const ScreenRegistrar cap10b{"cap10b", "capitolul 10b, ingrasaminte chimice", [](const QString& file) {
                                 return chapterPicture(
                                     file, 20, "CAP10B",
                                     "TS1 = 450, TC1 = 330000, AZS1 = 350, AZC1 = 270000, FOS1 = 100, FOC1 = 60000, "
                                     "TS2 = 450, TC2 = 330000, AZS2 = 350, AZC2 = 270000, FOS2 = 100, FOC2 = 60000, "
                                     "TS3 = 250, TC3 = 180000, AZS3 = 150, AZC3 = 120000, FOS3 = 100, FOC3 = 60000, "
                                     "TS6 = 200, TC6 = 150000, AZS6 = 200, AZC6 = 150000",
                                     0, 1160);
                             }};

} // namespace
