#include "reports/ConditionList.h"

#include "editor/ChapterLayout.h"
#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "reports/TemplateCopy.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <stdexcept>

const QString ConditionList::Title = QStringLiteral("Liste Diverse");
const int ConditionList::MostConditions = 1000;

namespace {

// The value columns of a chapter form a condition may name: the table column prefix of each,
// and what its stored whole number is divided by (0: by row, chapter 11).
struct MappedColumn {
    const char* prefix;
    int divisor;
};

struct MappedChapter {
    const char* code;
    QList<MappedColumn> columns;
};

const QList<MappedChapter>& cellMap() {
    static const QList<MappedChapter> map = {
        {"2A", {{"TOT", 10000}, {"LOC", 10000}, {"ALTE", 10000}, {"INTRA", 10000}, {"EXTRA", 10000}}},
        {"3", {{"S", 10000}}},
        {"4A", {{"S", 10000}}},
        {"4B", {{"S", 100}}},
        {"4C", {{"S", 100}}},
        {"5A", {{"R", 1}, {"T", 1}}},
        {"5B", {{"S", 10000}, {"N", 1}}},
        {"5C", {{"S", 10000}}},
        {"5D", {{"S", 10000}}},
        {"6", {{"S", 10000}}},
        {"7", {{"SEMI", 1}, {"SEMII", 1}}},
        {"8", {{"SEMI", 1}, {"SEMII", 1}}},
        {"9", {{"N", 1}}},
        {"10A", {{"S", 100}, {"C", 1000}}},
        {"10B",
         {{"TS", 100},
          {"TC", 1000},
          {"AZS", 100},
          {"AZC", 1000},
          {"FOS", 100},
          {"FOC", 1000},
          {"POS", 100},
          {"POC", 1000}}},
        {"11", {{"S", 0}}},
    };
    return map;
}

// Chapter 11 keeps areas in hundredths of a square metre on the rows of built areas; its other
// rows hold codes and years, compared as they are.
int chapter11Divisor(int row) {
    return row == 1 || row == 4 || row == 7 || row == 10 || (row >= 13 && row <= 19) ? 100 : 1;
}

const MappedChapter* mapped(const QString& code) {
    for (const MappedChapter& m : cellMap())
        if (QLatin1String(m.code) == code)
            return &m;
    return nullptr;
}

// The cell of a condition as an expression in display units, on the chapter's table letter.
QString expression(const QString& letter, const ConditionCell& cell) {
    const QString column = letter + QLatin1Char('.') + quoted(cell.column);
    if (cell.divisor == 1)
        return column;
    // A decimal divisor, so an area of 1.5 ha is not cut to 1 by a whole-number division.
    return QStringLiteral("(%1 / %2.0)").arg(column).arg(cell.divisor);
}

// The household's name, address and code come from the identification block of its type.
QString byType(const QString& base, bool code = false) {
    if (code)
        return QStringLiteral("CASE WHEN V.TIPRA = 3 OR V.TIPRA = 4 THEN I.CUIR ELSE I.CNP1 END");
    return QStringLiteral("CASE WHEN V.TIPRA = 3 THEN I.%1 WHEN V.TIPRA = 4 THEN I.%2 ELSE I.%3 END")
        .arg(base + QLatin1Char('3'), base + QLatin1Char('4'), base + QLatin1Char('1'));
}

QString selectionText(int year, const ConditionListChoices& choices) {
    QString text = QStringLiteral("Anul %1").arg(year);
    if (!choices.localit.isEmpty())
        text += QStringLiteral(" - Localitatea ") + choices.localit;
    if (choices.tipra > 0)
        text += QStringLiteral(" - TIP %1").arg(choices.tipra);
    return text;
}

} // namespace

std::optional<ConditionCell> ConditionList::cellOf(const ListCondition& condition) {
    const QString code = condition.cap.trimmed().toUpper();
    const MappedChapter* chapter = mapped(code);
    const ChapterLayout* layout = ChapterLayout::named(code.toLower());
    if (!chapter || !layout || condition.coloana < 1 || condition.coloana > chapter->columns.size() ||
        condition.rand < 1 || condition.rand > layout->rows.size())
        return std::nullopt;
    const MappedColumn& column = chapter->columns.at(condition.coloana - 1);
    ConditionCell cell;
    cell.table = layout->table;
    cell.column = QLatin1String(column.prefix) + QString::number(condition.rand);
    cell.divisor = column.divisor == 0 ? chapter11Divisor(condition.rand) : column.divisor;
    // Only a column the table really has; the map and the tables are checked against each other.
    if (!Schema::table(cell.table).hasColumn(cell.column))
        return std::nullopt;
    return cell;
}

QStringList ConditionList::rowCaptions(const QString& chapterCode) {
    const QString code = chapterCode.trimmed().toUpper();
    const ChapterLayout* layout = mapped(code) ? ChapterLayout::named(code.toLower()) : nullptr;
    QStringList captions;
    if (!layout)
        return captions;
    for (const GridRow& row : layout->rows)
        captions << QStringLiteral("%1 - %2").arg(row.code, row.label.simplified());
    return captions;
}

std::optional<ListCondition> ConditionList::parse(const QString& text, QString& error) {
    const QStringList parts = text.split(QLatin1Char(':'));
    ListCondition c;
    bool ok = parts.size() == 5;
    if (ok) {
        c.cap = parts.at(0).trimmed().toUpper();
        bool a = false, b = false, d = false, e = false;
        c.rand = parts.at(1).trimmed().toInt(&a);
        c.coloana = parts.at(2).trimmed().toInt(&b);
        c.minim = parts.at(3).trimmed().toDouble(&d);
        c.maxim = parts.at(4).trimmed().toDouble(&e);
        ok = a && b && d && e;
    }
    if (!ok) {
        error = QStringLiteral("Conditia \"%1\" nu este de forma CAPITOL:RAND:COLOANA:MINIM:MAXIM (de exemplu "
                               "2A:1:1:1:0).")
                    .arg(text);
        return std::nullopt;
    }
    if (!cellOf(c)) {
        error = QStringLiteral("Conditia \"%1\" nu numeste o celula a unui capitol: capitolul este unul din 2A, 3, "
                               "4A, 4B, 4C, 5A, 5B, 5C, 5D, 6, 7, 8, 9, 10A, 10B, 11, iar randul si coloana "
                               "numara de la 1.")
                    .arg(text);
        return std::nullopt;
    }
    if (c.minim == 0 && c.maxim == 0) {
        error = QStringLiteral("Conditia \"%1\" nu are nicio valoare: dati un minim, un maxim sau amandoua.").arg(text);
        return std::nullopt;
    }
    const QStringList captions = rowCaptions(c.cap);
    c.descriere = captions.value(c.rand - 1);
    return c;
}

QString ConditionList::statement(int year, const ConditionListChoices& choices, QVariantList& params) {
    // Each chapter named takes a letter in the order it first appears: one join per chapter.
    QStringList tables;
    QStringList letters;
    QStringList values;
    QStringList tests;
    for (int k = 0; k < choices.conditions.size(); ++k) {
        const ListCondition& c = choices.conditions.at(k);
        const std::optional<ConditionCell> cell = cellOf(c);
        if (!cell)
            throw std::invalid_argument("a list condition names no chapter cell");
        qsizetype at = tables.indexOf(cell->table);
        if (at < 0) {
            at = tables.size();
            tables << cell->table;
            letters << QString(QChar(char16_t(u'B' + at)));
        }
        const QString e = expression(letters.at(at), *cell);
        values << QStringLiteral("%1 AS VAL%2").arg(e).arg(k + 1);
        QStringList bounds;
        if (c.minim != 0)
            bounds << e + QStringLiteral(" >= ?");
        if (c.maxim != 0)
            bounds << e + QStringLiteral(" <= ?");
        if (!bounds.isEmpty())
            tests << QLatin1Char('(') + bounds.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    // The values follow the text's order: the joins' years, the selection, then the bounds.
    QString sql =
        QStringLiteral("SELECT V.LOCALIT, V.TIPRA, V.VOLUM, I.IDID, I.POZ, I.ROL, %1 AS NUME, %2 AS STRADA, %3 AS NR, "
                       "%4 AS BLOC, %5 AS SCARA, %6 AS ETAJ, %7 AS APART, %8 AS CNP")
            .arg(byType(QStringLiteral("NUME")), byType(QStringLiteral("STRADA")), byType(QStringLiteral("NR")),
                 byType(QStringLiteral("BLOC")), byType(QStringLiteral("SCARA")), byType(QStringLiteral("ETAJ")),
                 byType(QStringLiteral("APART")), byType(QString(), true));
    for (const QString& v : values)
        sql += QStringLiteral(", ") + v;
    sql += QStringLiteral(" FROM VOLUME V JOIN IDENTIFICARE I ON I.IDVOL = V.IDVOL");
    // A position is listed only with a row of the year in every chapter named.
    for (int t = 0; t < tables.size(); ++t) {
        sql +=
            QStringLiteral(" JOIN %1 %2 ON %2.IDID = I.IDID AND %2.ANUL = ?").arg(quoted(tables.at(t)), letters.at(t));
        params << year;
    }
    sql += QStringLiteral(" WHERE COALESCE(I.ANULAT, '') <> 'DA' AND V.TIPRA >= 1 AND V.TIPRA <= 4");
    if (!choices.localit.isEmpty()) {
        sql += QStringLiteral(" AND V.LOCALIT = ?");
        params << choices.localit;
    }
    if (choices.tipra > 0) {
        sql += QStringLiteral(" AND V.TIPRA = ?");
        params << choices.tipra;
    }
    if (!tests.isEmpty()) {
        sql += QStringLiteral(" AND (") + tests.join(choices.all ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
               QLatin1Char(')');
        for (const ListCondition& c : choices.conditions) {
            if (c.minim != 0)
                params << c.minim;
            if (c.maxim != 0)
                params << c.maxim;
        }
    }
    sql += QStringLiteral(" ORDER BY V.LOCALIT, NUME, V.TIPRA, V.VOLUM, I.POZ");
    return sql;
}

CommandOutcome ConditionList::WriteList(Database& db, int year, const ConditionListChoices& choices,
                                        const QString& target, bool open, const Progress& progress) {
    if (choices.conditions.isEmpty())
        return CommandOutcome::refused(
            UserMessage::hint(QStringLiteral("SMDBGrid3"), QStringLiteral("Nu ati pus nicio conditie!")));
    if (choices.conditions.size() > MostConditions)
        return CommandOutcome::refused(UserMessage::hint(
            QStringLiteral("SMDBGrid3"), QStringLiteral("Nu puteti adauga mai mult de 1000 conditii!")));
    for (const ListCondition& c : choices.conditions)
        if (!cellOf(c))
            return CommandOutcome::failure(UserMessage::box(
                MessageKind::Error, Title,
                QStringLiteral("Conditia pe capitolul %1, randul %2, coloana %3 nu numeste o celula a capitolului.\r"
                               "Stergeti-o si adaugati-o din nou.")
                    .arg(c.cap)
                    .arg(c.rand)
                    .arg(c.coloana)));
    const QString stage = QStringLiteral("Calculez Lista...");
    const auto step = [&](int done) {
        if (progress)
            progress(stage, done, 6);
    };
    step(0);
    TExportXLSModel model;
    if (const auto refused = TemplateCopy::open(model, QStringLiteral("MList"), Title))
        return CommandOutcome::failure(*refused);
    step(1);
    const int w = int(choices.conditions.size());
    // One value column per condition, copies of the template's first, titled with the rows' captions.
    if (w > 1)
        model.InsertColumnCopy(15, 15, w - 1);
    for (int k = 1; k <= w; ++k) {
        model.SetCell(6, 14 + k, choices.conditions.at(k - 1).descriere);
        model.SetCell(7, 14 + k, QStringLiteral("#VAL%1").arg(k));
    }
    model.ReplaceCellText(QStringLiteral("[SUBTITLU]"), selectionText(year, choices));
    model.ReplaceCellText(QStringLiteral("[CONDITII]"),
                          choices.all ? QStringLiteral("Toate conditiile trebuie sa fie indeplinite")
                                      : QStringLiteral("Macar o conditie sa fie indeplinita"));
    step(2);
    QVariantList params;
    const QString sql = statement(year, choices, params);
    qsizetype written = 0;
    {
        Cursor cursor = db.query(sql, params);
        step(3);
        CursorReportRows rows(cursor);
        written = model.FillRowsFromDataset(rows);
    }
    step(5);
    const bool saved = target.isEmpty() ? model.SaveAndOpen(open) : model.SaveTo(target);
    step(6);
    if (!saved)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Lista nu a putut fi salvata.\rInchideti listele deschise in programul de calcul tabelar si "
                           "incercati din nou.\r") +
                model.errorString()));
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, Title,
                                                    QStringLiteral("Tabel nominal (%1, %2 pozitii): %3")
                                                        .arg(selectionText(year, choices))
                                                        .arg(written)
                                                        .arg(QDir::toNativeSeparators(model.lastReport()))),
                                   model.lastReport());
}
