#include "import/CorvenaParcels.h"

#include "app/MainRules.h"
#include "import/PreviousEdition.h"
#include "store/Database.h"
#include "store/DbfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

const QString CorvenaParcels::Title = QStringLiteral("Import Corvena");

namespace {

constexpr int kYear = 2010;

// Tested in this order; each fragment found sets the category, so the later one wins.
struct Fragment {
    const char* text;
    int categ;
};
const Fragment kUseCategoryFragments[] = {
    {"Alte terenuri", 7}, {"Constructii", 9}, {"Drumuri", 8},  {"Fanete", 3},         {"Gradini", 6},
    {"Livezi", 5},        {"Pasuni", 2},      {"Teren ar", 1}, {"Terenuri degr", 10},
};

const QStringList kColumns = {"ID_INTRARE", "MENTIUNI", "DENUMIREPA", "CAT_FOLOSI", "NR_CADASTR",
                              "NR_BLOC_FI", "NR_TOPO",  "SUPIN",      "SUPEX"};

UserMessage error(const QString& text) {
    return UserMessage::box(MessageKind::Error, CorvenaParcels::Title, text);
}

// A file of the folder whatever the case of its name, as on Windows; empty when absent.
QString fileIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (fi.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return fi.absoluteFilePath();
    return {};
}

QString trimmedText(const QVariant& value) {
    return PreviousEdition::text(value).trimmed();
}

qint64 wholeNumber(const QVariant& value) {
    return std::llround(PreviousEdition::number(value));
}

struct SourceRow {
    qint64 idid = 0;
    QString idText; // trimmed, as the row numbering compares it
    QVariantList values;
};

} // namespace

int CorvenaParcels::UseCategory(const QString& text) {
    int categ = 0;
    for (const Fragment& f : kUseCategoryFragments)
        if (text.contains(QLatin1String(f.text), Qt::CaseSensitive))
            categ = f.categ;
    return categ;
}

CommandOutcome CorvenaParcels::ChooseCorvenaFolder(const QString& chosen, QString& folder) {
    if (chosen.trimmed().isEmpty())
        return CommandOutcome::declined();
    folder = chosen;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    if (fileIn(folder, QStringLiteral("idg2.dbf")).isEmpty())
        return CommandOutcome::refused(error(QStringLiteral("Date Corvena incorecte!\rLipseste Intrari.dbf!")));
    return CommandOutcome::success();
}

CommandOutcome CorvenaParcels::ImportCorvenaParcels(Database& db, const QString& folder, const Progress& progress) {
    if (const auto refusal = MainRules::roCheck(Title))
        return CommandOutcome::refused(*refusal);
    if (fileIn(folder, QStringLiteral("idg2.dbf")).isEmpty())
        return CommandOutcome::refused(error(QStringLiteral("Date Corvena incorecte!\rLipseste Intrari.dbf!")));
    if (progress)
        progress(QStringLiteral("Preiau Volume"), 0, 1);
    const QString source = fileIn(folder, QStringLiteral("Cap2b.dbf"));
    if (source.isEmpty())
        return CommandOutcome::refused(error(QStringLiteral("Date Corvena incorecte!\rLipseste Cap2b.dbf!")));

    DbfReader reader;
    reader.open(source);
    QList<int> at;
    QStringList missing;
    for (const QString& c : kColumns) {
        at << reader.fieldIndex(c);
        if (at.back() < 0)
            missing << c;
    }
    if (!missing.isEmpty())
        return CommandOutcome::refused(
            error(QStringLiteral("Date Corvena incorecte!\rTabela Cap2b.dbf nu are coloanele: %1.")
                      .arg(missing.join(QStringLiteral(", ")))));

    QSet<qint64> positions;
    for (Cursor c = db.query(QStringLiteral("SELECT IDID FROM IDENTIFICARE")); c.next();)
        positions.insert(c.integer(QStringLiteral("IDID")));
    QList<SourceRow> rows;
    QVariantList values;
    while (reader.next(values)) {
        SourceRow r;
        r.idid = wholeNumber(values.at(at.at(0)));
        if (!positions.contains(r.idid))
            continue;
        r.idText = trimmedText(values.at(at.at(0)));
        r.values = values;
        rows << std::move(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const SourceRow& a, const SourceRow& b) { return a.idid < b.idid; });

    const int total = static_cast<int>(rows.size());
    if (progress)
        progress(QStringLiteral("Pun Parcelele..."), 0, total);
    const auto value = [&at](const SourceRow& r, int column) { return r.values.at(at.at(column)); };
    Database::Transaction tx(db);
    QString previous;
    int rand = 0;
    int done = 0;
    for (const SourceRow& r : rows) {
        rand = r.idText == previous ? rand + 1 : 1;
        previous = r.idText;
        const int categ = UseCategory(PreviousEdition::text(value(r, 3)));
        db.insert(QStringLiteral("CAP2B"), {{"IDID", r.idid},
                                            {"ANUL", kYear},
                                            {"RAND", rand},
                                            {"MENTIUNI", PreviousEdition::text(value(r, 1))},
                                            {"TARLA", trimmedText(value(r, 2))},
                                            {"CATEG", categ > 0 ? QVariant(categ) : QVariant()},
                                            {"NRCAD", trimmedText(value(r, 4))},
                                            {"BLOCF", trimmedText(value(r, 5))},
                                            {"NRTARLA", trimmedText(value(r, 6))},
                                            {"IDCINEL", -1},
                                            {"SUPIN", wholeNumber(value(r, 7))},
                                            {"SUPEX", wholeNumber(value(r, 8))},
                                            {"ACT", QString()},
                                            {"NRACT", QString()},
                                            {"NRPARC", QString()},
                                            {"VECN", QString()},
                                            {"VECS", QString()},
                                            {"VECE", QString()},
                                            {"VECV", QString()},
                                            {"FISIER", QString()}});
        if (progress)
            progress(QStringLiteral("Pun Parcelele..."), ++done, total);
    }
    tx.commit();
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, Title, QStringLiteral("Gata!")));
}
