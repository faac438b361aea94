#include "store/LayoutUpgrade.h"

#include "store/BulkInsert.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/DbfReader.h"
#include "store/Schema.h"

#include <QDate>

const QString LayoutUpgrade::PictureTable = QStringLiteral("CAP2BPOZE");
const QString LayoutUpgrade::PictureFile = QStringLiteral("Cap2BPoze.dbf");

namespace {

const QString kAnul = QStringLiteral("ANUL");
const QString kFisier = QStringLiteral("FISIER");

const DbfField* fieldIn(const QList<DbfField>& fields, const QString& name) {
    for (const DbfField& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// The field a column of the present layout has in a dBase table.
DbfField presentField(const QString& table, const QString& column) {
    const Column* c = Schema::table(table).column(column);
    switch (c->type) {
    case ColumnType::Decimal:
        return {c->name, 'N', c->width, 0};
    case ColumnType::Char:
        return {c->name, 'C', c->width, 0};
    case ColumnType::Date:
        break;
    }
    return {c->name, 'D', 8, 0};
}

QString sqlType(const DbfField& f) {
    switch (f.type) {
    case 'N':
    case 'F':
        return QStringLiteral("DECIMAL(%1,%2)").arg(f.length).arg(f.decimals);
    case 'D':
        return QStringLiteral("DATE");
    default:
        return QStringLiteral("CHAR(%1)").arg(f.length);
    }
}

// A value as the scratch table keeps it: a blank text is no value, as the old engine read it,
// and dates are ISO text like in the register tables.
QVariant scratchValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isEmpty() ? QVariant() : v;
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

QString numbered(const QString& prefix, int n) {
    return prefix + QString::number(n);
}

} // namespace

bool LayoutProbes::any() const {
    return needsSteps() || cap2bNrparcNarrow || cap2bNrcadNarrow || nume1OtherWidth;
}

bool LayoutProbes::needsSteps() const {
    return cap5aWithoutT15 || cap2cWithAnul || cap2bWithoutAnul || cap2bWithoutFisier || cap11WithoutFisier ||
           identWithoutPag || cap1WithoutAnul;
}

LayoutProbes LayoutUpgrade::probe(const Layouts& layouts) {
    const auto has = [&layouts](const char* table) { return layouts.contains(QLatin1String(table)); };
    const auto field = [&layouts](const char* table, const char* column) -> const DbfField* {
        const auto it = layouts.constFind(QLatin1String(table));
        return it == layouts.cend() ? nullptr : fieldIn(*it, QLatin1String(column));
    };
    const auto narrower = [&field](const char* table, const char* column) {
        const DbfField* f = field(table, column);
        return f && f->length < Schema::table(table).column(column)->width;
    };

    LayoutProbes p;
    p.cap5aWithoutT15 = has("CAP5A") && !field("CAP5A", "T15");
    p.cap2cWithAnul = field("CAP2C", "ANUL") != nullptr;
    p.cap2bWithoutAnul = has("CAP2B") && !field("CAP2B", "ANUL");
    p.cap2bWithoutFisier = has("CAP2B") && !field("CAP2B", "FISIER");
    p.cap2bNrparcNarrow = narrower("CAP2B", "NRPARC");
    p.cap2bNrcadNarrow = narrower("CAP2B", "NRCAD");
    p.cap11WithoutFisier = has("CAP11") && !field("CAP11", "FISIER");
    const DbfField* nume1 = field("IDENTIFICARE", "NUME1");
    p.nume1OtherWidth = nume1 && nume1->length != Schema::table("IDENTIFICARE").column("NUME1")->width;
    p.identWithoutPag = has("IDENTIFICARE") && !field("IDENTIFICARE", "PAG");
    p.cap1WithoutAnul = has("CAP1") && !field("CAP1", "ANUL");
    return p;
}

QStringList LayoutUpgrade::tablesToStage(const LayoutProbes& p) {
    QStringList tables;
    const auto add = [&tables](const QStringList& names) {
        for (const QString& n : names) {
            if (!tables.contains(n))
                tables << n;
        }
    };
    // The oldest layout changes the parcels, their holders, their pictures and the fertiliser units.
    if (p.cap2bWithoutAnul)
        add({"CAP2B", "CAP2BTITULARI", PictureTable, "CAP10A", "CAP10B"});
    if (p.cap2bWithoutFisier)
        add({"CAP2B", PictureTable});
    if (p.cap1WithoutAnul)
        add({"CAP1"});
    if (p.identWithoutPag)
        add({"IDENTIFICARE"});
    if (p.cap11WithoutFisier)
        add({"CAP11"});
    if (p.cap2cWithAnul)
        add({"CAP2C"});
    if (p.cap5aWithoutT15)
        add({"CAP5A"});
    return tables;
}

LayoutUpgrade::LayoutUpgrade(Database& db, Options options) : m_db(db), m_options(std::move(options)) {
    if (m_options.years.isEmpty())
        throw DbError(QStringLiteral("Lista anilor registrului este goala."));
}

LayoutUpgrade::~LayoutUpgrade() {
    try {
        dropAll();
    } catch (...) { // the transaction the tables were made in is being undone anyway
    }
}

void LayoutUpgrade::createScratch(const QString& scratch, const QList<DbfField>& fields) {
    QStringList defs;
    for (const DbfField& f : fields)
        defs << quoted(f.name) + ' ' + sqlType(f);
    m_db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(quoted(scratch), defs.join(", ")));
}

void LayoutUpgrade::stage(const QString& table, DbfReader& reader) {
    const QString name = table.toUpper();
    drop(name);
    const QList<DbfField> fields = reader.fields();
    const QString scratch = QStringLiteral("UP_") + name;
    createScratch(scratch, fields);
    m_staged.insert(name, {scratch, fields});

    QStringList columns;
    for (const DbfField& f : fields)
        columns << f.name;
    BulkInsert insert(m_db, scratch, columns);
    QVariantList values;
    while (reader.next(values)) {
        for (QVariant& v : values)
            v = scratchValue(v);
        insert.add(values);
    }
}

void LayoutUpgrade::run() {
    // A step leaves its own probe silent, but giving the parcels their years takes away a picture
    // column they may have had, so those pictures are carried on the next round.
    for (int round = 0; round < 4; ++round) {
        Layouts layouts;
        for (auto it = m_staged.cbegin(); it != m_staged.cend(); ++it)
            layouts.insert(it.key(), it->fields);
        const LayoutProbes p = probe(layouts);
        if (!p.needsSteps())
            return;
        if (p.cap2bWithoutAnul)
            expandParcels();
        if (p.cap2bWithoutFisier)
            carryPictures();
        if (p.cap1WithoutAnul)
            spreadMembersOverYears();
        if (p.identWithoutPag)
            addZeroColumns(QStringLiteral("IDENTIFICARE"), {QStringLiteral("PAG")});
        if (p.cap11WithoutFisier)
            addColumn(QStringLiteral("CAP11"), presentField(QStringLiteral("CAP11"), kFisier));
        if (p.cap2cWithAnul) {
            Staged& forests = m_staged[QStringLiteral("CAP2C")];
            m_db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(forests.scratch), quoted(kAnul)));
            forests.fields.removeIf([](const DbfField& f) { return f.name.compare(kAnul, Qt::CaseInsensitive) == 0; });
        }
        if (p.cap5aWithoutT15) {
            QStringList pairs;
            for (int n = 15; n <= 23; ++n)
                pairs << numbered(QStringLiteral("T"), n) << numbered(QStringLiteral("R"), n);
            addZeroColumns(QStringLiteral("CAP5A"), pairs);
        }
    }
    throw DbError(QStringLiteral("Actualizarea structurii tabelelor nu se incheie."));
}

void LayoutUpgrade::addColumn(const QString& table, const DbfField& field) {
    Staged& s = m_staged[table];
    m_db.exec(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(s.scratch), quoted(field.name), sqlType(field)));
    s.fields << field;
}

void LayoutUpgrade::addZeroColumns(const QString& table, const QStringList& names) {
    QStringList added;
    for (const QString& n : names) {
        if (fieldIn(m_staged.value(table).fields, n))
            continue;
        addColumn(table, presentField(table, n));
        added << quoted(n) + QStringLiteral(" = 0");
    }
    if (!added.isEmpty())
        m_db.exec(QStringLiteral("UPDATE %1 SET %2").arg(quoted(m_staged.value(table).scratch), added.join(", ")));
}

void LayoutUpgrade::spreadOverYears(const QString& table, const QStringList& dropped) {
    const Staged old = m_staged.value(table);
    for (const char* key : {"IDID", "RAND"}) {
        // Rows copied without their keys could never be found again.
        if (!fieldIn(old.fields, QLatin1String(key)))
            throw DbError(QStringLiteral("Tabelul %1 nu are campul %2.").arg(table, QLatin1String(key)));
    }
    QList<DbfField> fields;
    QStringList columns;
    QStringList selected;
    for (const Column& c : Schema::table(table).columns) {
        if (dropped.contains(c.name))
            continue;
        fields << presentField(table, c.name);
        columns << quoted(c.name);
        if (c.name == kAnul)
            selected << QStringLiteral("?");
        else if (const DbfField* f = fieldIn(old.fields, c.name))
            selected << quoted(f->name);
        else
            selected << QStringLiteral("NULL");
    }
    const QString scratch = QStringLiteral("UP_%1_%2").arg(table).arg(++m_generation);
    createScratch(scratch, fields);
    m_staged.insert(table, {scratch, fields});
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                            .arg(quoted(scratch), columns.join(", "), selected.join(", "), quoted(old.scratch));
    for (const int year : m_options.years)
        m_db.exec(sql, {year});
    m_db.exec(QStringLiteral("DROP TABLE %1").arg(quoted(old.scratch)));
}

void LayoutUpgrade::expandParcels() {
    // Every old parcel exists in every year; its picture comes from the picture table, never
    // from a FISIER the old table may have had.
    spreadOverYears(QStringLiteral("CAP2B"), {kFisier});

    if (isStaged(PictureTable)) {
        if (!fieldIn(m_staged.value(PictureTable).fields, kAnul))
            addColumn(PictureTable, presentField(QStringLiteral("CAP2B"), kAnul));
        // The pictures belonged to the year-less parcels: they are the current year's.
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL")
                      .arg(quoted(m_staged.value(PictureTable).scratch), quoted(kAnul)),
                  {m_options.currentYear});
    }
    // Holders that already have years are not multiplied again.
    const QString holders = QStringLiteral("CAP2BTITULARI");
    if (isStaged(holders) && !fieldIn(m_staged.value(holders).fields, kAnul))
        spreadOverYears(holders, {});

    // The oldest layout kept the fertilised areas ten times finer and the doses ten times coarser.
    scaleUnits(QStringLiteral("CAP10A"), {QStringLiteral("S")}, 8, QStringLiteral("/ 10"));
    scaleUnits(QStringLiteral("CAP10B"),
               {QStringLiteral("TC"), QStringLiteral("AZC"), QStringLiteral("FOC"), QStringLiteral("POC")}, 20,
               QStringLiteral("* 10"));
}

void LayoutUpgrade::scaleUnits(const QString& table, const QStringList& prefixes, int count, const QString& operation) {
    if (!isStaged(table))
        return;
    const Staged& s = m_staged[table];
    QStringList assignments;
    for (int n = 1; n <= count; ++n) {
        for (const QString& p : prefixes) {
            // Whole numbers: the division truncates toward zero, as the old engine's did.
            if (const DbfField* f = fieldIn(s.fields, numbered(p, n)))
                assignments << QStringLiteral("%1 = %1 %2").arg(quoted(f->name), operation);
        }
    }
    if (!assignments.isEmpty())
        m_db.exec(QStringLiteral("UPDATE %1 SET %2").arg(quoted(s.scratch), assignments.join(", ")));
}

void LayoutUpgrade::carryPictures() {
    const QString parcels = QStringLiteral("CAP2B");
    if (!fieldIn(m_staged.value(parcels).fields, kFisier))
        addColumn(parcels, presentField(parcels, kFisier));
    if (!isStaged(PictureTable))
        return;

    const Staged pictures = m_staged.value(PictureTable);
    for (const char* needed : {"IDID", "RAND", "FISIER"}) {
        if (!fieldIn(pictures.fields, QLatin1String(needed)))
            throw DbError(QStringLiteral("Tabelul %1 nu are campul %2.").arg(PictureFile, QLatin1String(needed)));
    }
    const bool picturesHaveYear = fieldIn(pictures.fields, kAnul) != nullptr;
    const QString target = quoted(m_staged.value(parcels).scratch);
    m_db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (\"IDID\", \"ANUL\", \"RAND\")")
                  .arg(quoted(m_staged.value(parcels).scratch + QStringLiteral("_KEY")), target));
    {
        // Read in key order, so of two pictures for one parcel the later one stays.
        Cursor c =
            m_db.query(QStringLiteral("SELECT \"IDID\", %1 AS \"ANUL\", \"RAND\", \"FISIER\" FROM %2 "
                                      "ORDER BY \"IDID\", %1, \"RAND\", rowid")
                           .arg(picturesHaveYear ? quoted(kAnul) : QStringLiteral("NULL"), quoted(pictures.scratch)));
        const QString update =
            QStringLiteral("UPDATE %1 SET \"FISIER\" = ? WHERE \"IDID\" = ? AND \"ANUL\" = ? AND \"RAND\" = ?")
                .arg(target);
        while (c.next()) {
            const QVariant year = c.isNull(kAnul) ? QVariant(m_options.currentYear) : c.value(kAnul);
            m_db.exec(update,
                      {c.value(kFisier), c.value(QStringLiteral("IDID")), year, c.value(QStringLiteral("RAND"))});
        }
    }
    drop(PictureTable);
}

void LayoutUpgrade::spreadMembersOverYears() {
    const QString members = QStringLiteral("CAP1");
    addColumn(members, presentField(members, kAnul));
    const Staged& s = m_staged[members];
    const int first = m_options.years.first();
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(quoted(s.scratch), quoted(kAnul)), {first});
    QStringList columns;
    QStringList selected;
    for (const DbfField& f : s.fields) {
        columns << quoted(f.name);
        selected << (f.name == kAnul ? QStringLiteral("?") : quoted(f.name));
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = ? ORDER BY rowid")
                            .arg(quoted(s.scratch), columns.join(", "), selected.join(", "), quoted(kAnul));
    for (int i = 1; i < m_options.years.size(); ++i)
        m_db.exec(sql, {m_options.years.at(i), first});
}

Cursor LayoutUpgrade::rows(const QString& table) {
    const auto it = m_staged.constFind(table.toUpper());
    if (it == m_staged.cend())
        throw DbError(QStringLiteral("Tabelul %1 nu a fost pregatit.").arg(table));
    return m_db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(it->scratch)));
}

void LayoutUpgrade::drop(const QString& table) {
    const auto it = m_staged.find(table.toUpper());
    if (it == m_staged.end())
        return;
    const QString scratch = it->scratch;
    m_staged.erase(it);
    m_db.exec(QStringLiteral("DROP TABLE %1").arg(quoted(scratch)));
}

void LayoutUpgrade::dropAll() {
    while (!m_staged.isEmpty())
        drop(m_staged.cbegin().key());
}
