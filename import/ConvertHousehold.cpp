#include "import/ConvertHousehold.h"

#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "import/PreviousEdition.h"
#include "import/TakeOverMaps.h"
#include "register/RegisterPeriod.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kFormYear = 2010;

QString textOf(const OldRow& row, const char* column) {
    return PreviousEdition::text(row.value(QString::fromLatin1(column)));
}

double numberOf(const OldRow& row, const char* column) {
    return PreviousEdition::number(row.value(QString::fromLatin1(column)));
}

// Square metres of an old area in hectares and ares.
qint64 squareMetres(double ha, double ares) {
    return std::llround(ha * 10000.0 + ares * 100.0);
}

// Trimmed with runs of blanks made one; every other character stays as it was read.
QString collapsed(const QString& text) {
    return text.simplified();
}

const ChapterLayout& layoutOf(const QString& name) {
    const ChapterLayout* layout = ChapterLayout::named(name);
    if (!layout)
        throw std::logic_error("no chapter " + name.toStdString());
    return *layout;
}

// The chapter's totals and each row's own sums worked out as a save and a check of stored rows do,
// then the whole chapter written: what is stored holds under the chapter's rules. Their warnings
// (a total below 0) are the register check's to tell; nobody is at the grid here.
void computeAndSave(Database& db, qint64 id, ChapterValues& values, const ChapterContext& context = {}) {
    ChapterRules::apply(values, {}, context);
    ChapterRules::retypeRows(values, context);
    ChapterStore::save(db, id, values);
}

QVariant dateOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? QVariant(value.toDate()) : QVariant();
    const QString t = value.toString().trimmed();
    for (const char* format : {"dd.MM.yyyy", "yyyy-MM-dd", "yyyyMMdd", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

void identification(Database& db, const OldRow& old, qint64 id) {
    RowValues v = {{"ROL", textOf(old, "ROL").trimmed()}};
    const int tipra = static_cast<int>(numberOf(old, "TIPRA"));
    if (tipra == 1 || tipra == 2)
        v << qMakePair(QStringLiteral("STRADA1"), QVariant(textOf(old, "STRADA")))
          << qMakePair(QStringLiteral("NR1"), QVariant(textOf(old, "NR")));
    if (tipra == 2)
        v << qMakePair(QStringLiteral("JUD2"), QVariant(textOf(old, "JUDET")))
          << qMakePair(QStringLiteral("LOC2"), QVariant(textOf(old, "LOC")))
          << qMakePair(QStringLiteral("STRADA2"), QVariant(textOf(old, "STR2")))
          << qMakePair(QStringLiteral("NR2"), QVariant(textOf(old, "NR2")))
          << qMakePair(QStringLiteral("SIRUTA2"), QVariant(textOf(old, "SIRUTA").trimmed()));
    if (tipra == 3 || tipra == 4)
        v << qMakePair(QStringLiteral("NUME3"), QVariant(textOf(old, "DENUMIRE")))
          << qMakePair(QStringLiteral("JUD3"), QVariant(textOf(old, "JUDET")))
          << qMakePair(QStringLiteral("LOC3"), QVariant(textOf(old, "LOC")))
          << qMakePair(QStringLiteral("STRADA3"), QVariant(textOf(old, "STR2")))
          << qMakePair(QStringLiteral("NR3"), QVariant(textOf(old, "NR2")))
          << qMakePair(QStringLiteral("SIRUTA3"), QVariant(textOf(old, "SIRUES").trimmed()))
          << qMakePair(QStringLiteral("CUIR"), QVariant(textOf(old, "CODFISCAL").trimmed()));
    if (tipra == 4)
        v << qMakePair(QStringLiteral("NUME4"), QVariant(textOf(old, "SUBUNIT")))
          << qMakePair(QStringLiteral("JUD4"), QVariant(textOf(old, "JUDET")))
          << qMakePair(QStringLiteral("LOC4"), QVariant(textOf(old, "LOC")));
    db.update(QStringLiteral("IDENTIFICARE"), v, QStringLiteral("IDID = ?"), {id});
}

RowValues memberValues(const OldRow& m, const OldName& name) {
    const QString remarks = textOf(m, "MENTIUNI").trimmed();
    return {{"DECEDAT", remarks.toUpper().contains(QLatin1String("DECEDA")) ? "DA" : "NU"},
            {"NUME", name.surname},
            {"INIT", name.initial},
            {"PRENUME", name.given},
            {"CNP", textOf(m, "CNP").trimmed()},
            {"CODSEX", textOf(m, "CODSEX").trimmed()},
            {"DATAN", dateOf(m.value("DATAN"))},
            {"MENTIUNI", remarks}};
}

void members(Database& db, const PreviousEdition& old, const QString& codid, qint64 id, int tipra, int year) {
    QList<OldRow> rows = old.rowsOf(QStringLiteral("Cap1"), codid);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const OldRow& a, const OldRow& b) { return numberOf(a, "COD") < numberOf(b, "COD"); });
    if (rows.isEmpty())
        return;
    int first = 0;
    if (static_cast<int>(numberOf(rows.first(), "COD")) == 1) {
        const OldRow& head = rows.first();
        const OldName name = ConvertHousehold::SplitOldName(textOf(head, "NUMEP"));
        if (tipra == 1 || tipra == 2) {
            db.update(QStringLiteral("IDENTIFICARE"), {{"NUME1", name.full()}, {"CNP1", textOf(head, "CNP").trimmed()}},
                      QStringLiteral("IDID = ?"), {id});
        } else if (tipra == 3 || tipra == 4) {
            const OldRow& coded = rows.size() > 1 ? rows.at(1) : rows.first();
            db.update(QStringLiteral("IDENTIFICARE"),
                      {{"NUMER", name.full()}, {"CUIR", textOf(coded, "CNP").trimmed()}}, QStringLiteral("IDID = ?"),
                      {id});
        }
        RowValues v = memberValues(head, name);
        v << qMakePair(QStringLiteral("DENUM"), QVariant(Schema::KinshipNames().first()));
        db.update(QStringLiteral("CAP1"), v, QStringLiteral("IDID = ? AND ANUL = ? AND RAND = 1"), {id, year});
        first = 1;
    }
    int rand = 2;
    for (int i = first; i < rows.size(); ++i) {
        const OldRow& m = rows.at(i);
        const int cod = static_cast<int>(numberOf(m, "COD"));
        RowValues v = {{"IDID", id}, {"ANUL", year}, {"RAND", rand++}};
        v << memberValues(m, ConvertHousehold::SplitOldName(textOf(m, "NUMEP")));
        v << qMakePair(QStringLiteral("COD"), QVariant(QString::number(cod)))
          << qMakePair(QStringLiteral("DENUM"), QVariant(Schema::codeName(Schema::KinshipNames(), cod)));
        db.insert(QStringLiteral("CAP1"), v);
    }
}

// The land chapter as written, for the chapters that follow it.
ChapterValues land(Database& db, const PreviousEdition& old, const QString& codid, qint64 id) {
    static const QStringList families = {"TOT", "LOC", "ALTE", "INTRA", "EXTRA"};
    ChapterValues values(layoutOf(QStringLiteral("2a")), kFormYear);
    const QList<OldRow>& rows = old.rowsOf(QStringLiteral("Cap2"), codid);
    if (rows.isEmpty())
        return values;
    for (const OldRow& r : rows) {
        const int row = TakeOverMaps::landRow(static_cast<int>(std::lround(numberOf(r, "RAND"))),
                                              static_cast<int>(values.layout().rows.size()));
        if (row == 0)
            continue;
        const qint64 a = squareMetres(numberOf(r, "AHA"), numberOf(r, "AARI"));
        const qint64 b = squareMetres(numberOf(r, "BHA"), numberOf(r, "BARI"));
        const qint64 c = squareMetres(numberOf(r, "CHA"), numberOf(r, "CARI"));
        const qint64 i = squareMetres(numberOf(r, "IHA"), numberOf(r, "IARI"));
        const qint64 cells[] = {a, b, c, i, b - i};
        QList<int> targets = {row};
        targets << TakeOverMaps::landAlsoTo(row);
        for (int n : targets)
            for (int f = 0; f < families.size(); ++f)
                values.setNumber(ChapterLayout::codeOf(n), families.at(f), cells[f]);
    }
    computeAndSave(db, id, values);
    return values;
}

void parcels(Database& db, const PreviousEdition& old, const QString& codid, qint64 id) {
    QList<OldRow> rows = old.rowsOf(QStringLiteral("Tarlale"), codid);
    std::stable_sort(rows.begin(), rows.end(), [](const OldRow& a, const OldRow& b) {
        const QVariant& ca = a.value("CODT");
        const QVariant& cb = b.value("CODT");
        if (ca.typeId() == QMetaType::QString || cb.typeId() == QMetaType::QString)
            return ca.toString().trimmed() < cb.toString().trimmed();
        return ca.toDouble() < cb.toDouble();
    });
    int rand = 0;
    for (const OldRow& p : rows) {
        ++rand;
        const QString codt = textOf(p, "CODT").trimmed();
        const qint64 area = std::llround(numberOf(p, "SUPRAF"));
        const bool inside = textOf(p, "INTRA").trimmed().toUpper() == QLatin1String("INTRAVILAN");
        const QList<OldRow>& pictures = old.rowsOf(QStringLiteral("PozeTarla"), codt);
        const QString picture = pictures.isEmpty() ? QString() : textOf(pictures.first(), "FISIER").trimmed();
        QStringList holders;
        for (const OldRow& h : old.rowsOf(QStringLiteral("OmTarla"), codt))
            holders << ConvertHousehold::SplitOldName(textOf(h, "TITULAR")).full();
        for (int year = RegisterPeriod::FirstYear; year <= RegisterPeriod::LastYear; ++year) {
            db.insert(QStringLiteral("CAP2B"), {{"IDID", id},
                                                {"ANUL", year},
                                                {"RAND", rand},
                                                {"MENTIUNI", textOf(p, "OBS")},
                                                {"ACT", textOf(p, "ACT")},
                                                {"NRACT", textOf(p, "NRACT")},
                                                {"DATAELIB", dateOf(p.value("DATAELIB"))},
                                                {"TARLA", textOf(p, "TARLA")},
                                                {"NRTARLA", textOf(p, "NRTARLA")},
                                                {"NRPARC", textOf(p, "NRPARC")},
                                                {"CATEG", TakeOverMaps::parcelCategory(textOf(p, "CATEG"))},
                                                {"NRCAD", textOf(p, "NRCAD")},
                                                {"BLOCF", "0"},
                                                {"VECN", textOf(p, "VECN")},
                                                {"VECS", textOf(p, "VECS")},
                                                {"VECE", textOf(p, "VECE")},
                                                {"VECV", textOf(p, "VECV")},
                                                {"SUPIN", inside ? area : 0},
                                                {"SUPEX", inside ? 0 : area},
                                                {"FISIER", picture},
                                                {"IDCINEL", -1}});
            for (const QString& holder : holders)
                db.insert(QStringLiteral("CAP2BTITULARI"),
                          {{"IDID", id}, {"ANUL", year}, {"RAND", rand}, {"TITULAR", holder}});
        }
    }
}

void countChapter(Database& db, const PreviousEdition& old, const QString& codid, qint64 id,
                  const TakeOverMaps::ChapterMap& map, const ChapterValues& landValues) {
    using TakeOverMaps::Cell;
    ChapterValues values(layoutOf(map.chapter), kFormYear);
    // The cells this chapter copies from the land chapter, as a save of that chapter gives them.
    const ChapterContext copied = ChapterRules::contextOf(landValues, values.layout().copiedCells());
    const QList<OldRow>& rows = old.rowsOf(map.oldTable, codid);
    const bool landFollowed = std::any_of(copied.cbegin(), copied.cend(), [](qint64 v) { return v != 0; });
    if (rows.isEmpty() && !landFollowed)
        return; // every cell stays 0, as the position was created
    const int lastRow = static_cast<int>(values.layout().rows.size());
    const auto number = [&](const Cell& c) { return values.number(ChapterLayout::codeOf(c.row), c.column); };
    const auto set = [&](const Cell& c, qint64 v) { values.setNumber(ChapterLayout::codeOf(c.row), c.column, v); };
    for (const OldRow& r : rows) {
        const qint64 value =
            map.area ? squareMetres(numberOf(r, "HA"), numberOf(r, "ARI")) : std::llround(numberOf(r, "NR"));
        for (const Cell& cell : map.cellsOf(TakeOverMaps::rowKey(numberOf(r, "RAND")), lastRow))
            set(cell, map.add ? number(cell) + value : value);
    }
    if (!rows.isEmpty()) {
        for (const TakeOverMaps::Remainder& rest : map.remainders) {
            qint64 left = number(rest.whole);
            for (const Cell& part : rest.parts)
                left -= number(part);
            set(rest.cell, std::max<qint64>(0, left));
        }
    }
    computeAndSave(db, id, values, copied);
}

void buildings(Database& db, const PreviousEdition& old, const QString& codid, qint64 id) {
    const ChapterLayout& houses = layoutOf(QStringLiteral("11"));
    const int number = houses.valueColumn(QStringLiteral("S"));
    const int remark = houses.valueColumn(QStringLiteral("DET"));
    RowValues v;
    for (const OldRow& r : old.rowsOf(QStringLiteral("Cap10"), codid)) {
        const int row = static_cast<int>(std::lround(numberOf(r, "RAND")));
        if (row < 1 || row > TakeOverMaps::BuildingLastRow || row > houses.rows.size())
            continue;
        const double details = numberOf(r, "DETALII");
        const qint64 value = std::llround(TakeOverMaps::buildingRowInAres(row) ? details * 100.0 : details);
        v << qMakePair(houses.fieldAt(number, row - 1, kFormYear), QVariant(value))
          << qMakePair(houses.fieldAt(remark, row - 1, kFormYear), QVariant(textOf(r, "OBS")));
    }
    if (!v.isEmpty())
        db.update(houses.table, v, QStringLiteral("IDID = ? AND ANUL = ?"), {id, kFormYear});
}

void remarks(Database& db, const PreviousEdition& old, const QString& codid, qint64 id) {
    const QList<OldRow>& rows = old.rowsOf(QStringLiteral("Cap11"), codid);
    if (rows.isEmpty())
        return;
    QString joined = textOf(rows.first(), "MENTIUNI");
    joined.remove(QLatin1Char('\r'));
    joined.remove(QLatin1Char('\n'));
    int rand = 0;
    for (const QString& line : ConvertHousehold::RemarkRows(joined.trimmed()))
        db.insert(QStringLiteral("CAP13"), {{"IDID", id}, {"RAND", ++rand}, {"OBS", line}});
}

} // namespace

QString OldName::full() const {
    QString t = surname + QLatin1Char(' ') + initial;
    if (!initial.isEmpty())
        t += QStringLiteral(". ");
    return t + given;
}

OldName ConvertHousehold::SplitOldName(const QString& text) {
    const QString clean = collapsed(text);
    OldName name;
    const qsizetype blank = clean.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        name.surname = clean.toUpper();
        return name;
    }
    name.surname = clean.left(blank).toUpper();
    QString rest = clean.mid(blank + 1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0 && dot < 4) {
        name.initial = rest.left(1).toUpper();
        rest = rest.mid(dot + 1);
    } else if (dot >= 0) {
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        if (space >= 0 && space < 3) {
            name.initial = rest.left(1).toUpper();
            rest = rest.mid(space + 1);
        }
    }
    // Each word's first letter up, the rest down; nothing else of the text changes.
    QString given = rest.trimmed().toLower();
    bool start = true;
    for (QChar& c : given) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetterOrNumber();
    }
    name.given = given;
    return name;
}

QStringList ConvertHousehold::RemarkRows(const QString& text) {
    static const QString marks = QStringLiteral(" !)*,-.?]}");
    QStringList rows;
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        if (rest.size() <= RemarkWidth) {
            rows << rest;
            break;
        }
        qsizetype cut = -1;
        for (qsizetype i = RemarkWidth - 1; i >= 0; --i) {
            if (marks.contains(rest.at(i))) {
                cut = i + 1;
                break;
            }
        }
        if (cut <= 0)
            cut = RemarkWidth;
        rows << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    return rows;
}

void ConvertHousehold::run(Database& db, const PreviousEdition& old, const OldHousehold& household, qint64 id,
                           int memberYear) {
    const QString& codid = household.codid;
    identification(db, household.identification, id);
    members(db, old, codid, id, static_cast<int>(household.tipra), memberYear);
    const ChapterValues owned = land(db, old, codid, id);
    parcels(db, old, codid, id);
    for (const TakeOverMaps::ChapterMap& map : TakeOverMaps::countChapters())
        countChapter(db, old, codid, id, map, owned);
    buildings(db, old, codid, id);
    remarks(db, old, codid, id);
}
