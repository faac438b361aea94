#include "households/PersonSearch.h"

#include "store/Database.h"

#include <QSet>
#include <algorithm>

const QString PersonSearch::AnyLocality = QStringLiteral(" * indiferent *");

namespace {

// The block of the address a register type shows: 1 for households, 3 for a legal entity's seat,
// 4 for the subunit of an entity from elsewhere.
QString block(int tipra) {
    return tipra == 3 ? QStringLiteral("3") : tipra == 4 ? QStringLiteral("4") : QStringLiteral("1");
}

} // namespace

QList<PersonEntry> PersonSearch::load(Database& db, int year) {
    QList<PersonEntry> list;
    Cursor c = db.query(
        "SELECT C.IDID, C.RAND, C.NUME, C.PRENUME, C.CNP, C.COD, C.DECEDAT, I.POZ, I.ROL, I.NUME1, I.NUME3, I.NUME4, "
        "I.LOC2, I.LOC3, I.LOC4, I.STRADA1, I.NR1, I.BLOC1, I.SCARA1, I.ETAJ1, I.APART1, I.STRADA3, I.NR3, I.BLOC3, "
        "I.SCARA3, I.ETAJ3, I.APART3, I.STRADA4, I.NR4, I.BLOC4, I.SCARA4, I.ETAJ4, I.APART4, V.LOCALIT, V.TIPRA, "
        "V.VOLUM FROM CAP1 C JOIN IDENTIFICARE I ON C.IDID = I.IDID JOIN VOLUME V ON I.IDVOL = V.IDVOL "
        "WHERE C.ANUL = ?",
        {year});
    while (c.next()) {
        PersonEntry p;
        p.idid = c.integer("IDID");
        p.rand = static_cast<int>(c.integer("RAND"));
        p.localit = c.text("LOCALIT");
        p.tipra = static_cast<int>(c.integer("TIPRA"));
        p.volum = static_cast<int>(c.integer("VOLUM"));
        p.poz = static_cast<int>(c.integer("POZ"));
        p.rol = c.text("ROL");
        p.cod = c.text("COD");
        p.cnp = c.text("CNP");
        p.decedat = c.text("DECEDAT");
        p.numep = c.text("NUME") + QLatin1Char(' ') + c.text("PRENUME").toUpper();
        switch (p.tipra) {
        case 2:
            p.numeg = c.text("NUME1");
            p.locdom = c.text("LOC2");
            break;
        case 3:
            p.numeg = c.text("NUME3");
            p.locdom = c.text("LOC3");
            break;
        case 4:
            p.numeg = c.text("NUME4");
            p.locdom = c.text("LOC4");
            break;
        default:
            p.numeg = c.text("NUME1");
            p.locdom = p.localit;
            break;
        }
        const QString b = block(p.tipra);
        p.strada = c.text("STRADA" + b).toUpper();
        p.nr = c.text("NR" + b);
        p.adresa = ("str." + c.text("STRADA" + b) + " nr." + p.nr + " bl." + c.text("BLOC" + b) + " sc." +
                    c.text("SCARA" + b) + " et." + c.text("ETAJ" + b) + " ap." + c.text("APART" + b))
                       .left(160);
        list << std::move(p);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const PersonEntry& a, const PersonEntry& b) { return a.numep < b.numep; });
    return list;
}

QStringList PersonSearch::domicileLocalities(const QList<PersonEntry>& persons) {
    QSet<QString> seen;
    for (const PersonEntry& p : persons)
        if (!p.locdom.trimmed().isEmpty())
            seen.insert(p.locdom);
    QStringList list(seen.begin(), seen.end());
    list.sort();
    list.prepend(AnyLocality);
    return list;
}
