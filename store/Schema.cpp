#include "store/Schema.h"

#include <stdexcept>

namespace {

Column dec(const QString& name, int digits) {
    return {name, ColumnType::Decimal, digits};
}
Column chr(const QString& name, int width) {
    return {name, ColumnType::Char, width};
}
Column date(const QString& name) {
    return {name, ColumnType::Date, 8};
}

// A run of numbered columns of one type: S1 .. Sk.
void addRange(QList<Column>& cols, const QString& prefix, int count, int digits) {
    for (int n = 1; n <= count; ++n)
        cols << dec(prefix + QString::number(n), digits);
}

// Families interleaved per number: A1, B1, A2, B2 ... Ak, Bk.
void addFamily(QList<Column>& cols, const QStringList& prefixes, int count, int digits) {
    for (int n = 1; n <= count; ++n) {
        for (const QString& p : prefixes)
            cols << dec(p + QString::number(n), digits);
    }
}

QList<Column> formHead() {
    return {dec("IDID", 10), dec("ANUL", 6)};
}

Table formTable(const QString& name, const QString& file, QList<Column> tail) {
    QList<Column> cols = formHead();
    cols << tail;
    return {name, file, cols, {"IDID", "ANUL"}};
}

QList<Column> rangeCols(const QString& prefix, int count, int digits) {
    QList<Column> c;
    addRange(c, prefix, count, digits);
    return c;
}

QList<Column> familyCols(const QStringList& prefixes, int count, int digits) {
    QList<Column> c;
    addFamily(c, prefixes, count, digits);
    return c;
}

QList<Table> buildTables() {
    QList<Table> t;
    t << Table{"VOLUME",
               "Volume.DBF",
               {dec("IDVOL", 10), chr("LOCALIT", 40), dec("TIPRA", 6), chr("SIRUTA", 8), dec("VOLUM", 6),
                dec("NRFILE", 6), dec("POZSTART", 6)},
               {"IDVOL"}};

    QList<Column> ident = {
        dec("IDID", 10),   dec("IDVOL", 10),  dec("POZ", 6),      chr("ROL", 9),      dec("PAG", 6),
        chr("ANULAT", 2),  chr("NUME1", 68),  chr("STRADA1", 32), chr("NR1", 32),     chr("BLOC1", 16),
        chr("SCARA1", 10), chr("ETAJ1", 8),   chr("APART1", 8),   chr("CODEXPL1", 6), chr("NUI1", 12),
        chr("CNP1", 13),   chr("JUD2", 24),   chr("LOC2", 40),    chr("STRADA2", 32), chr("NR2", 32),
        chr("BLOC2", 16),  chr("SCARA2", 10), chr("ETAJ2", 8),    chr("APART2", 8),   chr("SIRUTA2", 8),
        chr("NUME3", 68),  chr("JUD3", 24),   chr("LOC3", 40),    chr("STRADA3", 32), chr("NR3", 32),
        chr("BLOC3", 16),  chr("SCARA3", 10), chr("ETAJ3", 8),    chr("APART3", 8),   chr("SIRUTA3", 8),
        chr("NUMER", 68),  chr("LOCR", 40),   chr("SIRUTAR", 8),  chr("STRADAR", 32), chr("NRR", 32),
        chr("BLOCR", 16),  chr("SCARAR", 10), chr("ETAJR", 8),    chr("APARTR", 8),   chr("NUIR", 12),
        chr("CUIR", 13),   chr("NUME4", 68),  chr("JUD4", 24),    chr("LOC4", 40),    chr("STRADA4", 32),
        chr("NR4", 32),    chr("BLOC4", 16),  chr("SCARA4", 10),  chr("ETAJ4", 8),    chr("APART4", 8),
        chr("CODEXPL4", 6)};
    t << Table{"IDENTIFICARE", "Identificare.DBF", ident, {"IDID"}};

    t << Table{"CAP1",
               "Cap1.DBF",
               {dec("IDID", 10), dec("ANUL", 6), dec("RAND", 6), chr("DECEDAT", 2), chr("NUME", 32), chr("INIT", 1),
                chr("PRENUME", 32), chr("CNP", 13), chr("CODSEX", 1), chr("COD", 1), chr("DENUM", 24), date("DATAN"),
                chr("MENTIUNI", 240)},
               {"IDID", "ANUL", "RAND"}};

    t << formTable("CAP2A", "Cap2a.DBF", familyCols({"TOT", "LOC", "ALTE", "INTRA", "EXTRA"}, 18, 12));

    t << Table{"CAP2B",
               "Cap2b.DBF",
               {dec("IDID", 10),   dec("ANUL", 6),   dec("RAND", 6),   chr("MENTIUNI", 240), chr("ACT", 45),
                chr("NRACT", 15),  date("DATAELIB"), chr("TARLA", 32), chr("NRTARLA", 16),   chr("NRPARC", 32),
                dec("CATEG", 6),   chr("NRCAD", 30), chr("BLOCF", 20), chr("VECN", 60),      chr("VECS", 60),
                chr("VECE", 60),   chr("VECV", 60),  dec("SUPIN", 12), dec("SUPEX", 12),     chr("FISIER", 240),
                dec("IDCINEL", 10)},
               {"IDID", "ANUL", "RAND"}};

    t << Table{"CAP2BTITULARI",
               "Cap2bTitulari.DBF",
               {dec("IDID", 10), dec("ANUL", 6), dec("RAND", 6), chr("TITULAR", 40)},
               {"IDID", "ANUL", "RAND"}};

    {
        QList<Column> c = {dec("IDID", 10), dec("RAND", 6), chr("PROPRIET", 40),
                           chr("UP", 40),   chr("UA", 40),  dec("TOTAL", 12)};
        addRange(c, "S", 5, 12);
        t << Table{"CAP2C", "Cap2c.DBF", c, {"IDID", "RAND"}};
    }

    t << formTable("CAP3", "Cap3.DBF", rangeCols("S", 17, 12));
    t << formTable("CAP4A", "Cap4a.DBF", rangeCols("S", 166, 12));
    t << formTable("CAP4B", "Cap4b.DBF", rangeCols("S", 15, 12));
    t << formTable("CAP4C", "Cap4c.DBF", rangeCols("S", 17, 12));
    t << formTable("CAP5A", "Cap5a.DBF", familyCols({"R", "T"}, 23, 9));
    {
        QList<Column> c;
        for (int n = 1; n <= 27; ++n)
            c << dec("S" + QString::number(n), 12) << dec("N" + QString::number(n), 9);
        t << formTable("CAP5B", "Cap5b.DBF", c);
    }
    t << formTable("CAP5C", "Cap5c.DBF", rangeCols("S", 5, 12));
    t << formTable("CAP5D", "Cap5d.DBF", rangeCols("S", 13, 12));
    t << formTable("CAP6", "Cap6.DBF", rangeCols("S", 25, 12));
    t << formTable("CAP7", "Cap7.DBF", familyCols({"SEMI", "SEMII"}, 72, 9));
    t << formTable("CAP8", "Cap8.DBF", familyCols({"SEMI", "SEMII"}, 79, 9));
    t << formTable("CAP9", "Cap9.DBF", rangeCols("N", 61, 9));
    t << formTable("CAP10A", "Cap10a.DBF", familyCols({"S", "C"}, 8, 12));
    t << formTable("CAP10B", "Cap10b.DBF", familyCols({"TS", "TC", "AZS", "AZC", "FOS", "FOC", "POS", "POC"}, 20, 12));
    {
        QList<Column> c;
        for (int n = 1; n <= 19; ++n)
            c << dec("S" + QString::number(n), 9) << chr("DET" + QString::number(n), 60);
        c << chr("FISIER", 240);
        t << formTable("CAP11", "Cap11.DBF", c);
    }
    const QList<Column> notes = {dec("IDID", 10), dec("RAND", 6), chr("OBS", 120)};
    t << Table{"CAP12", "Cap12.DBF", notes, {"IDID", "RAND"}};
    t << Table{"CAP13", "Cap13.DBF", notes, {"IDID", "RAND"}};
    t << Table{"LOG",
               "LOG.DBF",
               {dec("IDLOG", 10), date("DATAL"), chr("ORA", 12), chr("ACTIUNE", 120), chr("UTILIZATOR", 16)},
               {"IDLOG"}};
    t << Table{
        "ADEVERINTE", "ADEVERINTE.DBF", {dec("IDADEV", 10), chr("TIPADEV", 50), chr("SERVESTE", 50)}, {"IDADEV"}};
    return t;
}

} // namespace

QString quoted(const QString& identifier) {
    return '"' + QString(identifier).replace('"', QStringLiteral("\"\"")) + '"';
}

QString Column::sqlType() const {
    switch (type) {
    case ColumnType::Decimal:
        return QStringLiteral("DECIMAL(%1,0)").arg(width);
    case ColumnType::Char:
        return QStringLiteral("CHAR(%1)").arg(width);
    case ColumnType::Date:
        return QStringLiteral("DATE");
    }
    return {};
}

const Column* Table::column(const QString& columnName) const {
    if (!columnIndex.isEmpty()) {
        auto it = columnIndex.constFind(columnName);
        if (it == columnIndex.cend())
            it = columnIndex.constFind(columnName.toUpper());
        return it == columnIndex.cend() ? nullptr : &columns.at(it.value());
    }
    for (const Column& c : columns) {
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QStringList Table::columnNames() const {
    QStringList names;
    names.reserve(columns.size());
    for (const Column& c : columns)
        names << c.name;
    return names;
}

const QList<Table>& Schema::tables() {
    static const QList<Table> all = [] {
        QList<Table> built = buildTables();
        for (Table& t : built) {
            for (qsizetype i = 0; i < t.columns.size(); ++i)
                t.columnIndex.insert(t.columns.at(i).name.toUpper(), i);
        }
        return built;
    }();
    return all;
}

const Table* Schema::find(const QString& name) {
    for (const Table& t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const Table& Schema::table(const QString& name) {
    if (const Table* t = find(name))
        return *t;
    throw std::out_of_range("unknown table " + name.toStdString());
}

const QStringList& Schema::TableNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Table& t : tables())
            n << t.name;
        return n;
    }();
    return names;
}

const QStringList& Schema::KinshipNames() {
    static const QStringList names = {"cap de gospodarie", "sot/sotie", "fiu/fiica", "alte rude", "neinrudit"};
    return names;
}

const QStringList& Schema::LandCategoryNames() {
    static const QStringList names = {"Teren arabil",
                                      "Pasuni naturale",
                                      "Fanete naturale",
                                      "Vii, pepiniere viticole si hameisti",
                                      "Livezi de pomi, pepiniere pomicole, arbusti fructiferi",
                                      "Gradini familiale",
                                      "Paduri si alte terenuri cu vegetatie forestiera",
                                      "Drumuri si cai ferate",
                                      "Constructii",
                                      "Terenuri degradate si neproductive",
                                      "Ape si balti"};
    return names;
}

const QStringList& Schema::MaterialNames() {
    static const QStringList names = {"beton armat sau prefabricate din beton,", "caramida, piatra sau inlocuitori",
                                      "lemn (barne, bile,etc)", "paianta, chirpici", "alte materiale"};
    return names;
}

const QString Schema::Cap1Columns = QStringLiteral("IDID, ANUL, RAND, DECEDAT, NUME, INIT, PRENUME, CNP, CODSEX, COD, "
                                                   "DENUM, DATAN, MENTIUNI");
const QString Schema::Cap2bColumns =
    QStringLiteral("IDID, ANUL, RAND, MENTIUNI, ACT, NRACT, DATAELIB, TARLA, NRTARLA, NRPARC, CATEG, NRCAD, BLOCF, "
                   "VECN, VECS, VECE, VECV, SUPIN, SUPEX, FISIER, IDCINEL");

QString Schema::codeName(const QStringList& list, int code) {
    return code >= 1 && code <= list.size() ? list.at(code - 1) : QString();
}

QString Schema::createSql(const Table& layout, const QString& asName) {
    QStringList defs;
    defs.reserve(layout.columns.size());
    for (const Column& c : layout.columns) {
        const QString col = quoted(c.name);
        QString def = col + ' ' + c.sqlType();
        switch (c.type) {
        case ColumnType::Decimal: {
            // The limits written out, so the check does not depend on the engine's math functions;
            // the minus sign takes one of the field's characters.
            const QString upper(c.width, '9');
            const QString lower = c.width > 1 ? QString(c.width - 1, '9') : QStringLiteral("0");
            def += QStringLiteral(" CHECK (%1 IS NULL OR (%1 BETWEEN -%2 AND %3))").arg(col, lower, upper);
            break;
        }
        case ColumnType::Char:
            def += QStringLiteral(" CHECK (%1 IS NULL OR length(%1) <= %2)").arg(col).arg(c.width);
            break;
        case ColumnType::Date:
            break;
        }
        defs << def;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(asName), defs.join(", "));
}

QStringList Schema::indexSql(const Table& layout, const QString& asName) {
    if (layout.keyColumns.isEmpty())
        return {};
    QStringList cols;
    for (const QString& k : layout.keyColumns)
        cols << quoted(k);
    QStringList out;
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
               .arg(quoted("IX_" + asName + "_KEY"), quoted(asName), cols.join(", "));
    // Positions are also looked up by volume.
    if (layout.name == QLatin1String("IDENTIFICARE"))
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"IDVOL\", \"POZ\")")
                   .arg(quoted("IX_" + asName + "_VOL"), quoted(asName));
    // The land a position takes on lease is summed over the parcels leased to it at every parcel
    // change, which would otherwise read every parcel of the year.
    if (layout.name == QLatin1String("CAP2B"))
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"ANUL\", \"IDCINEL\")")
                   .arg(quoted("IX_" + asName + "_LEASE"), quoted(asName));
    return out;
}
