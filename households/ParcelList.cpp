#include "households/ParcelList.h"

#include "store/Database.h"
#include "store/Schema.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <algorithm>

namespace {

const QString kPrepare = QStringLiteral("Pregatesc datele...");
const QString kRecalc = QStringLiteral("Recalculez...");

// The name of a position as its register type keeps it.
QString nameByType(qint64 tipra, const Cursor& c) {
    if (tipra == 3)
        return c.text(QStringLiteral("NUME3")).trimmed();
    if (tipra == 4)
        return c.text(QStringLiteral("NUME4")).trimmed();
    return c.text(QStringLiteral("NUME1")).trimmed();
}

void step(const ParcelList::Progress& progress, const QString& stage, int done, int total) {
    if (progress)
        progress(stage, done, total);
}

int compareNumbers(qint64 a, qint64 b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareTexts(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

int compareIn(const ParcelListRow& a, const ParcelListRow& b, int column) {
    using C = ParcelList::Column;
    switch (column) {
    case C::Localit:
        return compareTexts(a.localit, b.localit);
    case C::Tipra:
        return compareNumbers(a.tipra, b.tipra);
    case C::Volum:
        return compareNumbers(a.volum, b.volum);
    case C::Poz:
        return compareNumbers(a.poz, b.poz);
    case C::Rol:
        return compareTexts(a.rol, b.rol);
    case C::Nume1:
        return compareTexts(a.nume1, b.nume1);
    case C::Tarla:
        return compareTexts(a.tarla, b.tarla);
    case C::NrTarla:
        return compareTexts(a.nrtarla, b.nrtarla);
    case C::NrParc:
        return compareTexts(a.nrparc, b.nrparc);
    case C::Categs:
        return compareTexts(a.categs, b.categs);
    case C::SupIn:
        return compareNumbers(a.supin, b.supin);
    case C::SupEx:
        return compareNumbers(a.supex, b.supex);
    case C::Arendat:
        return compareTexts(a.arendat, b.arendat);
    case C::ActData:
        return compareTexts(a.actdata, b.actdata);
    case C::ActNr:
        return compareTexts(a.actnr, b.actnr);
    case C::NrCad:
        return compareTexts(a.nrcad, b.nrcad);
    case C::BlocF:
        return compareTexts(a.blocf, b.blocf);
    case C::VecN:
        return compareTexts(a.vecn, b.vecn);
    case C::VecS:
        return compareTexts(a.vecs, b.vecs);
    case C::VecE:
        return compareTexts(a.vece, b.vece);
    case C::VecV:
        return compareTexts(a.vecv, b.vecv);
    default:
        return 0;
    }
}

} // namespace

QList<ParcelListRow> ParcelList::build(Database& db, int year, const Progress& progress) {
    step(progress, kPrepare, 0, 3);
    // Persons first, then the legal entities of each kind: the running numbers follow that order.
    Cursor c = db.query(
        QStringLiteral("SELECT A.ACT, A.NRACT, A.DATAELIB, A.TARLA, A.NRTARLA, A.NRPARC, A.CATEG, A.NRCAD, A.BLOCF, "
                       "A.VECN, A.VECS, A.VECE, A.VECV, A.SUPIN, A.SUPEX, A.IDCINEL, B.POZ, B.ROL, B.NUME1, B.NUME3, "
                       "B.NUME4, C.LOCALIT, C.TIPRA, C.VOLUM "
                       "FROM CAP2B A JOIN IDENTIFICARE B ON A.IDID = B.IDID JOIN VOLUME C ON B.IDVOL = C.IDVOL "
                       "WHERE A.ANUL = ? AND COALESCE(B.ANULAT, '') <> 'DA' AND C.TIPRA BETWEEN 1 AND 4 "
                       "ORDER BY CASE WHEN C.TIPRA <= 2 THEN 1 ELSE C.TIPRA END, A.IDID, A.RAND"),
        {year});
    struct Read {
        ParcelListRow row;
        QDate issued;
        bool leased = false;
    };
    QList<Read> found;
    while (c.next()) {
        Read r;
        ParcelListRow& p = r.row;
        p.localit = c.text(QStringLiteral("LOCALIT")).trimmed();
        p.tipra = c.integer(QStringLiteral("TIPRA"));
        p.volum = c.integer(QStringLiteral("VOLUM"));
        p.poz = c.integer(QStringLiteral("POZ"));
        p.rol = c.text(QStringLiteral("ROL")).trimmed();
        p.nume1 = nameByType(p.tipra, c);
        p.actdata = c.text(QStringLiteral("ACT")).trimmed();
        p.actnr = c.text(QStringLiteral("NRACT")).trimmed();
        p.tarla = c.text(QStringLiteral("TARLA")).trimmed();
        p.nrtarla = c.text(QStringLiteral("NRTARLA")).trimmed();
        p.nrparc = c.text(QStringLiteral("NRPARC")).trimmed();
        p.categ = int(c.integer(QStringLiteral("CATEG")));
        p.nrcad = c.text(QStringLiteral("NRCAD")).trimmed();
        p.blocf = c.text(QStringLiteral("BLOCF")).trimmed();
        p.vecn = c.text(QStringLiteral("VECN")).trimmed();
        p.vecs = c.text(QStringLiteral("VECS")).trimmed();
        p.vece = c.text(QStringLiteral("VECE")).trimmed();
        p.vecv = c.text(QStringLiteral("VECV")).trimmed();
        p.supin = c.integer(QStringLiteral("SUPIN"));
        p.supex = c.integer(QStringLiteral("SUPEX"));
        // A parcel with no lessee recorded is not leased.
        r.leased = !c.isNull(QStringLiteral("IDCINEL"));
        p.idcinel = r.leased ? c.integer(QStringLiteral("IDCINEL")) : -1;
        r.issued = c.date(QStringLiteral("DATAELIB"));
        found << r;
    }
    step(progress, kPrepare, 2, 3);

    QHash<qint64, QString> names;
    Cursor n = db.query(QStringLiteral("SELECT A.IDID, A.NUME1, A.NUME3, A.NUME4, B.TIPRA FROM IDENTIFICARE A "
                                       "JOIN VOLUME B ON A.IDVOL = B.IDVOL"));
    while (n.next())
        names.insert(n.integer(QStringLiteral("IDID")), nameByType(n.integer(QStringLiteral("TIPRA")), n));
    step(progress, kPrepare, 3, 3);

    QList<ParcelListRow> rows;
    rows.reserve(found.size());
    const int total = int(found.size());
    for (int i = 0; i < total; ++i) {
        ParcelListRow p = found.at(i).row;
        p.nrcrt = i + 1;
        if (found.at(i).issued.isValid())
            p.actdata += QStringLiteral(" / ") + found.at(i).issued.toString(QStringLiteral("dd.MM.yyyy"));
        // A lessee that no longer exists leaves the name empty.
        if (p.idcinel >= 0)
            p.arendat = names.value(p.idcinel);
        p.categs = Schema::codeName(Schema::LandCategoryNames(), p.categ);
        rows << p;
        if ((i + 1) % 100 == 0 || i + 1 == total)
            step(progress, kRecalc, i + 1, total);
    }
    return rows;
}

QList<ParcelListRow> ParcelList::shown(const QList<ParcelListRow>& all, const ParcelCriteria& criteria, int column) {
    QList<ParcelListRow> rows;
    for (const ParcelListRow& r : all)
        if (criteria.matches(r))
            rows << r;
    std::stable_sort(rows.begin(), rows.end(), [](const ParcelListRow& a, const ParcelListRow& b) {
        for (int c : {Localit, Tipra, Volum, Poz, Tarla, NrTarla})
            if (const int d = compareIn(a, b, c))
                return d < 0;
        return false;
    });
    if (column >= 0 && column < ColumnCount)
        std::stable_sort(rows.begin(), rows.end(), [column](const ParcelListRow& a, const ParcelListRow& b) {
            return compareIn(a, b, column) < 0;
        });
    return rows;
}

QStringList ParcelList::distinct(const QList<ParcelListRow>& rows, QString ParcelListRow::*field) {
    QStringList texts;
    for (const ParcelListRow& r : rows) {
        const QString& t = r.*field;
        if (!t.trimmed().isEmpty())
            texts << t;
    }
    texts.sort(Qt::CaseInsensitive);
    texts.removeDuplicates();
    return texts;
}

qint64 ParcelList::totalArea(const QList<ParcelListRow>& rows) {
    qint64 sum = 0;
    for (const ParcelListRow& r : rows)
        sum += r.supin + r.supex;
    return sum;
}

QString ParcelList::hectares(qint64 squareMetres) {
    return QString::number(double(squareMetres) / 10000.0, 'f', 4);
}

QVariant ParcelList::display(const ParcelListRow& r, int column) {
    switch (column) {
    case Localit:
        return r.localit;
    case Tipra:
        return r.tipra;
    case Volum:
        return r.volum;
    case Poz:
        return r.poz;
    case Rol:
        return r.rol;
    case Nume1:
        return r.nume1;
    case Tarla:
        return r.tarla;
    case NrTarla:
        return r.nrtarla;
    case NrParc:
        return r.nrparc;
    case Categs:
        return r.categs;
    case SupIn:
        return hectares(r.supin);
    case SupEx:
        return hectares(r.supex);
    case Arendat:
        return r.arendat;
    case ActData:
        return r.actdata;
    case ActNr:
        return r.actnr;
    case NrCad:
        return r.nrcad;
    case BlocF:
        return r.blocf;
    case VecN:
        return r.vecn;
    case VecS:
        return r.vecs;
    case VecE:
        return r.vece;
    case VecV:
        return r.vecv;
    default:
        return {};
    }
}
