#include "import/ModelLayout.h"

#include "editor/ChapterLayout.h"
#include "editor/IdentificationLayout.h"
#include "store/Schema.h"

#include <QHash>

namespace {

using K = ModelKind;

const QStringList kSheetNames{"VOLUME", "IDENTIFICARE", "CAP1",   "CAP2A",  "CAP2B", "CAP2C", "CAP3", "CAP4A",
                              "CAP4B",  "CAP4C",        "CAP5A",  "CAP5B",  "CAP5C", "CAP5D", "CAP6", "CAP7",
                              "CAP8",   "CAP9",         "CAP10A", "CAP10B", "CAP11", "CAP12", "CAP13"};

ModelColumn col(const QString& header, K kind, const QString& field = {}, const QString& group = {}) {
    return ModelColumn{header, group, kind, field};
}

// The position a chapter row belongs to, in the first four columns of every chapter sheet.
QList<ModelColumn> positionKey(const QString& group = {}) {
    return {col("LOCALITATEA", K::RequiredText, {}, group), col("TIP", K::RegisterType, {}, group),
            col("VOLUMUL", K::RequiredNumber, {}, group), col("POZITIA", K::RequiredNumber, {}, group)};
}

QString rowHead(const QString& code, const QString& unit) {
    return QStringLiteral("COD RAND ") + code + (unit.isEmpty() ? QString() : QStringLiteral(" - %1 -").arg(unit));
}

// The model's head of an identification column, by the column's name less its block's suffix.
QString identificationHead(const QString& column) {
    static const QHash<QString, QString> heads{{"STRADA", "Strada"},
                                               {"NR", "Nr."},
                                               {"BLOC", "Bloc"},
                                               {"SCARA", "Scara"},
                                               {"ETAJ", "Etaj"},
                                               {"APART", "Ap."},
                                               {"CODEXPL", "Cod Exploatatie"},
                                               {"NUI", "Numar unic"},
                                               {"CNP1", "Cod unic"},
                                               {"CUIR", "Cod unic"},
                                               {"JUD", "Judet"},
                                               {"LOC", "Localitatea"},
                                               {"SIRUTA", "SIRUTA"},
                                               {"NUME3", "Denumire unitate"},
                                               {"NUMER", "Nume si prenume"},
                                               {"NUME4", "Denumirea subunitatii"}};
    if (heads.contains(column))
        return heads.value(column);
    QString stem = column;
    stem.chop(1);
    return heads.value(stem, column);
}

ModelSheet volumes() {
    ModelSheet s{"VOLUME", 1, 2, false, {}};
    s.columns = {col("UAT/Comuna", K::RequiredText),
                 col("Cod fiscal", K::RequiredText),
                 col("Localitate componenta", K::RequiredText, "LOCALIT"),
                 col("TIP", K::RegisterType, "TIPRA"),
                 col("SIRUTA", K::Text, "SIRUTA"),
                 col("Volumul", K::RequiredNumber, "VOLUM"),
                 col("Nr.Pozitii", K::RequiredNumber, "NRFILE")};
    return s;
}

ModelSheet identification() {
    ModelSheet s{"IDENTIFICARE", 2, 3, true, {}};
    const QString group = QStringLiteral("Identificare");
    s.columns = {col("LOCALITATEA", K::RequiredText, {}, group), col("TIP", K::RegisterType, {}, group),
                 col("VOLUMUL", K::RequiredNumber, {}, group), col("POZITIA", K::RequiredNumber, "POZ", group),
                 col("ROL unic", K::Number, "ROL", group)};
    // The blocks of the identification page, in the model's order; the household head's name
    // comes from the members' sheet.
    const QStringList groups{"TIP 1", "TIP 2", "TIP 3", "Reprezentant", "TIP 4"};
    const QList<IdentificationLayout::Block>& blocks = IdentificationLayout::blocks();
    for (int b = 0; b < blocks.size() && b < groups.size(); ++b) {
        for (const IdentificationLayout::Field& f : blocks.at(b).fields) {
            if (f.column != QLatin1String("NUME1"))
                s.columns << col(identificationHead(f.column), K::Text, f.column, groups.at(b));
        }
    }
    return s;
}

ModelSheet members() {
    ModelSheet s{"CAP1", 1, 2, false, positionKey()};
    s.columns << col("Cod rand", K::RequiredNumber, "RAND") << col("Nume", K::Text, "NUME")
              << col("Initaiala", K::Text, "INIT") << col("Prenume", K::Text, "PRENUME") << col("CNP", K::Text, "CNP")
              << col("Cod sex", K::Number, "CODSEX") << col("Cod", K::RequiredNumber, "COD")
              << col("Denumire", K::RequiredText, "DENUM") << col("Data nasterii", K::Date, "DATAN")
              << col("MENTIUNI", K::Text, "MENTIUNI") << col("DECEDAT", K::Text, "DECEDAT");
    return s;
}

ModelSheet land() {
    ModelSheet s{"CAP2A", 1, 3, false, positionKey()};
    s.columns << col("ANUL", K::Year);
    const ChapterLayout& l = *ChapterLayout::named(QStringLiteral("2a"));
    for (const GridRow& r : l.rows) {
        const QString group = rowHead(r.code, QStringLiteral("ha"));
        s.columns << col("TOTAL", K::Number, "TOT", group) << col("Localitate", K::Number, "LOC", group)
                  << col("Alte loc.", K::Number, "ALTE", group);
    }
    return s;
}

ModelSheet buildings() {
    ModelSheet s{"CAP11", 1, 2, false, positionKey()};
    s.columns << col("ANUL", K::Year);
    const ChapterLayout& l = *ChapterLayout::named(QStringLiteral("11"));
    for (const GridRow& r : l.rows)
        s.columns << col(rowHead(r.code, r.valueKind == CellKind::Hundredths ? QStringLiteral("mp") : QString()),
                         K::Number, QStringLiteral("S") + QString::number(r.code.toInt()));
    return s;
}

// A column's unit, from the last level of its title when that is one.
QString unitOf(const GridColumn& c) {
    const QStringList levels = c.title.split(QLatin1Char('|'));
    const QString last = levels.isEmpty() ? QString() : levels.last().trimmed();
    if (c.kind == CellKind::AreaHa)
        return QStringLiteral("ha");
    static const QStringList units{"ha", "Kg", "kg", "mp", "m.p.", "buc", "nr", "to", "Nr."};
    return units.contains(last) ? last : QString();
}

QString headOf(const GridColumn& c) {
    QStringList levels;
    for (const QString& l : c.title.split(QLatin1Char('|')))
        if (!l.trimmed().isEmpty() && l.trimmed() != QLatin1String("ari"))
            levels << l.trimmed();
    return levels.join(QLatin1Char(' '));
}

// A chapter the import does not read: its rows as columns, one per value of a row, or a group of
// them under the row's code where a row has several.
ModelSheet chapterSheet(const QString& name, const ChapterLayout& l) {
    QList<int> values;
    for (int c = 0; c < l.columns.size(); ++c)
        if (l.isValueColumn(c) && l.columns.at(c).kind != CellKind::AreaAri)
            values << c;
    if (!l.yearly) {
        ModelSheet s{name, 1, 2, false, positionKey()};
        s.columns << col("COD RAND", K::Number);
        for (int c : values)
            s.columns << col(headOf(l.columns.at(c)), K::Text);
        return s;
    }
    ModelSheet s{name, 1, values.size() > 1 ? 3 : 2, false, positionKey()};
    s.columns << col("ANUL", K::Year);
    for (const GridRow& r : l.rows) {
        if (values.size() == 1) {
            const GridColumn& c = l.columns.at(values.first());
            s.columns << col(rowHead(r.code, c.kind == CellKind::ByRow ? QString() : unitOf(c)), K::Number);
            continue;
        }
        for (int c : values)
            s.columns << col(headOf(l.columns.at(c)), K::Number, {}, rowHead(r.code, QString()));
    }
    return s;
}

ModelSheet parcelsSheet() {
    ModelSheet s{"CAP2B", 1, 2, false, positionKey()};
    for (const QString& c : Schema::Cap2bColumns.split(QLatin1Char(','))) {
        const QString name = c.trimmed();
        if (name != QLatin1String("IDID") && name != QLatin1String("FISIER") && name != QLatin1String("IDCINEL"))
            s.columns << col(name, K::Text);
    }
    s.columns << col("DETINATORI", K::Text);
    return s;
}

ModelSheet notesSheet(const QString& name) {
    ModelSheet s{name, 1, 2, false, positionKey()};
    s.columns << col("RAND", K::Number) << col("OBS", K::Text);
    return s;
}

QList<ModelSheet> build() {
    QList<ModelSheet> all;
    for (const QString& name : kSheetNames) {
        if (name == QLatin1String("VOLUME"))
            all << volumes();
        else if (name == QLatin1String("IDENTIFICARE"))
            all << identification();
        else if (name == QLatin1String("CAP1"))
            all << members();
        else if (name == QLatin1String("CAP2A"))
            all << land();
        else if (name == QLatin1String("CAP11"))
            all << buildings();
        else if (name == QLatin1String("CAP2B"))
            all << parcelsSheet();
        else if (name == QLatin1String("CAP12") || name == QLatin1String("CAP13"))
            all << notesSheet(name);
        else {
            const ChapterLayout* chapter = nullptr;
            for (const ChapterLayout& l : ChapterLayout::all())
                if (l.table == name)
                    chapter = &l;
            all << (chapter ? chapterSheet(name, *chapter) : notesSheet(name));
        }
    }
    return all;
}

} // namespace

const QList<ModelSheet>& ModelLayout::sheets() {
    static const QList<ModelSheet> all = build();
    return all;
}
