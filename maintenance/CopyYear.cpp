#include "maintenance/CopyYear.h"

#include "editor/ChapterLayout.h"
#include "editor/ChapterQuery.h"

#include "app/ActionLog.h"
#include "app/MainRules.h"
#include "app/SettingsKeys.h"
#include "app/TraceFile.h"
#include "store/BulkWork.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"

namespace {

const QString kIdid = QStringLiteral("IDID");
const QString kAnul = QStringLiteral("ANUL");

void report(const CopyYear::Progress& p, const QString& stage, int done, int total) {
    if (p)
        p(stage, done, total);
}

UserMessage problem(const QString& text) {
    return UserMessage::box(MessageKind::Error, QStringLiteral("Copiere An"), text);
}

// The chosen positions, as "IDID IN (...)", their values appended to `params`. The filters are
// independent: a position number picks that number in every volume the other filters let through.
QString positionsSql(const CopyYear::Choice& c, QVariantList& params) {
    return ChapterQuery::positionsIn(QStringLiteral("IDID"), {c.localit, c.tipra, c.volum, c.poz}, params);
}

// What a target row's column takes from the source row.
QString sourceOf(const QString& column, CopyYear::Carry carry) {
    const auto numbered = [&](const QString& prefix) -> int {
        if (!column.startsWith(prefix))
            return 0;
        bool ok = false;
        const int n = column.mid(prefix.size()).toInt(&ok);
        return ok ? n : 0;
    };
    if (carry == CopyYear::Carry::SecondToFirst) {
        if (const int n = numbered(QStringLiteral("SEMI")); n > 0 && !column.startsWith(QLatin1String("SEMII")))
            return QStringLiteral("SEMII%1").arg(n);
    }
    if (carry == CopyYear::Carry::ClosingStock) {
        const bool first = !column.startsWith(QLatin1String("SEMII"));
        const int n = first ? numbered(QStringLiteral("SEMI")) : numbered(QStringLiteral("SEMII"));
        if (n > 0) {
            for (const auto& [f, l] : CopyYear::stockGroups()) {
                if (n == f || n == l)
                    return QStringLiteral("SEMII%1").arg(l);
            }
            return QStringLiteral("0");
        }
    }
    return quoted(column);
}

// Runs one statement of a table's copy; a failure names the table, and the caller's transaction
// takes back everything done before it.
int run(Database& db, const QString& table, const QString& sql, const QVariantList& params) {
    try {
        return db.exec(sql, params);
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Copierea tabelului %1 a esuat, nu s-a copiat nimic: %2").arg(table, e.message()),
                      e.engineCode());
    }
}

void copyRows(Database& db, const Table& table, const CopyYear::Choice& c, CopyYear::Carry carry) {
    QVariantList deleteParams{c.toYear};
    const QString erase =
        QStringLiteral("DELETE FROM %1 WHERE ANUL = ? AND %2").arg(quoted(table.name), positionsSql(c, deleteParams));
    run(db, table.name, erase, deleteParams);

    QStringList columns;
    QStringList values;
    for (const Column& col : table.columns) {
        columns << quoted(col.name);
        values << (col.name == kAnul ? QStringLiteral("?") : sourceOf(col.name, carry));
    }
    QVariantList params{c.toYear, c.fromYear};
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ANUL = ? AND %4")
                               .arg(quoted(table.name), columns.join(QStringLiteral(", ")),
                                    values.join(QStringLiteral(", ")), positionsSql(c, params));
    run(db, table.name, insert, params);
}

// Chapter 2c keeps one row for all years, a column per year (S1 for the register's first year).
void copyYearColumn(Database& db, const Table& table, const CopyYear::Choice& c) {
    const QStringList years = MainRules::years();
    const int s = static_cast<int>(years.indexOf(QString::number(c.fromYear))) + 1;
    const int t = static_cast<int>(years.indexOf(QString::number(c.toYear))) + 1;
    QVariantList params;
    const QString sql = QStringLiteral("UPDATE %1 SET S%2 = S%3 WHERE %4")
                            .arg(quoted(table.name))
                            .arg(t)
                            .arg(s)
                            .arg(positionsSql(c, params));
    run(db, table.name, sql, params);
}

} // namespace

const QList<CopyYear::Chapter>& CopyYear::chapters() {
    static const QList<Chapter> list = {
        {"1", "Cap.1 - Compnenta gospodariei", {"CAP1"}},
        {"2a", "Cap.2a) - Terenuri in proprietate", {"CAP2A"}},
        {"2b", "Cap.2b) - Identificarea pe parcele", {"CAP2B", "CAP2BTITULARI"}},
        {"2c", "Cap.2c) - Identificarea padurilor", {"CAP2C"}, Carry::YearColumns},
        {"3", "Cap.3 - Modul de utilizare a supraf.", {"CAP3"}},
        {"4a", "Cap.4a) - Suprafata arabila", {"CAP4A"}},
        {"4b", "Cap.4b) - Suprafata cultivata in sere", {"CAP4B"}},
        {"4c", "Cap.4c) - Supraf.cu legume in gradini familiale", {"CAP4C"}},
        {"5a", "Cap.5a) - Numarul pomilor razleti din localitate", {"CAP5A"}},
        {"5b", "Cap.5b) - Suprafata plantatiilor pomicole", {"CAP5B"}},
        {"5c", "Cap.5c) - Alte plantatii pomicole", {"CAP5C"}},
        {"5d", "Cap.5d) - Vii, pepiniere viticole si hameisti", {"CAP5D"}},
        {"6", "Cap.6 - Suprafete irigate in camp", {"CAP6"}},
        {"7", "Cap.7 - Animale domestice la inceputul sem.", {"CAP7"}, Carry::SecondToFirst},
        {"8", "Cap.8 - Evolutia ef.de animale la incep.sem.", {"CAP8"}, Carry::ClosingStock},
        {"9", "Cap.9 - Utilaje, instalatii pentru agricultura", {"CAP9"}},
        {"10a", "Cap.10a) - Aplicarea ingrasamintelor", {"CAP10A"}},
        {"10b", "Cap.10b) - Utilizarea ingrasamintelor chimice", {"CAP10B"}},
        {"11", "Cap.11 - Constructii existente la inceput de an", {"CAP11"}},
    };
    return list;
}

const CopyYear::Chapter* CopyYear::chapter(const QString& name) {
    for (const Chapter& c : chapters()) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const QList<QPair<int, int>>& CopyYear::stockGroups() {
    static const QList<QPair<int, int>> groups = {{1, 9},   {10, 17}, {18, 26}, {27, 35}, {36, 44},
                                                  {45, 53}, {54, 62}, {63, 71}, {72, 79}};
    return groups;
}

CopyYear::Lists CopyYear::lists(Database& db) {
    const auto column = [&db](const QString& sql) {
        QStringList values;
        Cursor c = db.query(sql);
        while (c.next()) {
            const QString v = c.value(0).toString().trimmed();
            if (!v.isEmpty())
                values << v;
        }
        return values;
    };
    Lists l;
    l.localities = column(QStringLiteral("SELECT DISTINCT LOCALIT FROM VOLUME ORDER BY LOCALIT"));
    l.volumes = column(QStringLiteral("SELECT DISTINCT VOLUM FROM VOLUME ORDER BY VOLUM"));
    l.positions =
        column(QStringLiteral("SELECT DISTINCT POZ FROM IDENTIFICARE WHERE COALESCE(ANULAT, '') <> 'DA' ORDER BY POZ"));
    return l;
}

CommandOutcome CopyYear::run(Database& db, const Choice& choice, const Progress& progress) {
    const QStringList years = MainRules::years();
    if (!years.contains(QString::number(choice.fromYear)) || !years.contains(QString::number(choice.toYear)))
        return CommandOutcome::badChoices(
            problem(QStringLiteral("Anii trebuie sa fie intre %1 si %2.").arg(years.first(), years.last())));
    if (choice.fromYear == choice.toYear)
        return CommandOutcome::badChoices(problem(QStringLiteral("Combinatia asta de ani este incorecta!")));
    QList<const Chapter*> chosen;
    for (const QString& name : choice.chapters) {
        const Chapter* c = chapter(name.trimmed());
        if (!c)
            return CommandOutcome::badChoices(
                problem(QStringLiteral("Capitolul \"%1\" nu se copiaza. Alegeti dintre: 1, 2a, 2b, 2c, 3, 4a, 4b, 4c, "
                                       "5a, 5b, 5c, 5d, 6, 7, 8, 9, 10a, 10b, 11.")
                            .arg(name)));
        if (!chosen.contains(c))
            chosen << c;
    }
    if (chosen.isEmpty())
        return CommandOutcome::badChoices(problem(QStringLiteral("Alegeti cel putin un capitol de copiat.")));

    TraceFile::write(QStringLiteral("Incep copierea datelor de pe un an pe altul:"));
    const QString target = QString::number(choice.toYear);
    const int total = static_cast<int>(chapters().size());
    report(progress, QStringLiteral("Copii datele in ") + target, 0, total);
    TraceFile::write(QStringLiteral(">>> Arat contorul si incep copierea."));
    const BulkWork bulk(db);
    Database::Transaction tx(db);
    for (int i = 0; i < total; ++i) {
        const Chapter& c = chapters().at(i);
        if (chosen.contains(&c)) {
            report(progress, QStringLiteral("Copii Cap.%1...").arg(c.name.toUpper()), i, total);
            for (const QString& name : c.tables) {
                const Table& table = Schema::table(name);
                if (c.carry == Carry::YearColumns)
                    copyYearColumn(db, table, choice);
                else
                    copyRows(db, table, choice, c.carry);
            }
        }
    }
    ActionLog::WriteLog(db, QStringLiteral("Copiere date din anul %1 in anul %2").arg(choice.fromYear).arg(target));
    tx.commit();
    report(progress, QStringLiteral("Copii datele in ") + target, total, total);
    // The tables changed wholesale: the next local start runs the database's maintenance.
    SettingsKeys::LastPack.writeNumber(0);
    return CommandOutcome::success(UserMessage::box(MessageKind::Information,
                                                    QStringLiteral("Copiere Date pe ") + target,
                                                    QStringLiteral("Datele au fost copiate cu succes!")));
}

CommandOutcome CopyYear::CopyVineToBearing(Database& db, int year) {
    // Row 05 (vineyards bearing fruit) becomes row 04 (all vineyards) less row 06, in every area
    // column of the chapter, where the total of row 04 is at least that of row 06.
    const ChapterLayout& land = *ChapterLayout::named(QStringLiteral("2a"));
    const int all = land.rowOf(QStringLiteral("04"));
    const int bearing = land.rowOf(QStringLiteral("05"));
    const int young = land.rowOf(QStringLiteral("06"));
    QStringList sets;
    QString enough;
    for (int column = 0; column < land.columns.size(); ++column) {
        if (land.kindAt(column, all) != CellKind::AreaHa)
            continue;
        const QString whole = quoted(land.fieldAt(column, all, year));
        const QString rest = quoted(land.fieldAt(column, young, year));
        sets << QStringLiteral("%1 = %2 - %3").arg(quoted(land.fieldAt(column, bearing, year)), whole, rest);
        if (enough.isEmpty()) // the first area column is the total
            enough = QStringLiteral("%1 >= %2").arg(whole, rest);
    }
    Database::Transaction tx(db);
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE ANUL = ? AND %3")
                .arg(quoted(land.table), sets.join(QStringLiteral(", ")), enough),
            {year});
    tx.commit();
    return CommandOutcome::success(UserMessage::box(MessageKind::Information, QStringLiteral("Copiere vie pe rod"),
                                                    QStringLiteral("Via a fost pusa toata pe rod!")));
}
