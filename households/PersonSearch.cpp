#include "households/PersonSearch.h"

#include "app/SearchText.h"
#include "store/Database.h"

#include <QSet>
#include <algorithm>
#include <numeric>

const QString PersonSearch::AnyLocality = QStringLiteral(" * indiferent *");

namespace {

// A column of the block a register type shows: 1 for households, 3 for a legal entity's seat,
// 4 for the subunit of an entity from elsewhere.
QString byType(const QString& column) {
    return QStringLiteral("COALESCE(CASE V.TIPRA WHEN 3 THEN I.%1%2 WHEN 4 THEN I.%1%3 ELSE I.%1%4 END, '')")
        .arg(column, QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1"));
}

} // namespace

QList<PersonEntry> PersonSearch::load(Database& db, int year) {
    // The position's name and address are put together by the engine; the cursor is read by
    // column number. Capitals are made here, not by the engine, whose UPPER leaves "ă" or "ș" alone.
    const QString sql =
        QStringLiteral("SELECT C.IDID, C.RAND, V.LOCALIT, V.TIPRA, V.VOLUM, I.POZ, I.ROL, C.COD, C.CNP, C.DECEDAT, "
                       "COALESCE(C.NUME, ''), COALESCE(C.PRENUME, ''), "
                       "CASE V.TIPRA WHEN 3 THEN I.NUME3 WHEN 4 THEN I.NUME4 ELSE I.NUME1 END, "
                       "CASE V.TIPRA WHEN 1 THEN V.LOCALIT WHEN 2 THEN I.LOC2 WHEN 3 THEN I.LOC3 ELSE I.LOC4 END, "
                       "SUBSTR('str.' || %1 || ' nr.' || %2 || ' bl.' || %3 || ' sc.' || %4 || ' et.' || %5 || "
                       "' ap.' || %6, 1, 160), %1, %2 "
                       "FROM CAP1 C JOIN IDENTIFICARE I ON C.IDID = I.IDID JOIN VOLUME V ON I.IDVOL = V.IDVOL "
                       "WHERE C.ANUL = ?")
            .arg(byType("STRADA"), byType("NR"), byType("BLOC"), byType("SCARA"), byType("ETAJ"), byType("APART"));
    QList<PersonEntry> list;
    Cursor c = db.query(sql, {year});
    while (c.next()) {
        PersonEntry p;
        p.idid = c.value(0).toLongLong();
        p.rand = c.value(1).toInt();
        p.localit = c.value(2).toString();
        p.tipra = c.value(3).toInt();
        p.volum = c.value(4).toInt();
        p.poz = c.value(5).toInt();
        p.rol = c.value(6).toString();
        p.cod = c.value(7).toString();
        p.cnp = c.value(8).toString();
        p.decedat = c.value(9).toString();
        p.numep = c.value(10).toString() + QLatin1Char(' ') + SearchText::upper(c.value(11).toString());
        p.numeg = c.value(12).toString();
        p.locdom = c.value(13).toString();
        p.adresa = c.value(14).toString();
        p.strada = SearchText::upper(c.value(15).toString());
        p.nr = c.value(16).toString();
        list << std::move(p);
    }
    // By name, the letters with diacritics among their bare forms.
    for (PersonEntry& p : list)
        p.makeKeys();
    QList<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const PersonEntry& pa = list.at(a);
        const PersonEntry& pb = list.at(b);
        return pa.numepKey != pb.numepKey ? pa.numepKey < pb.numepKey : pa.numep < pb.numep;
    });
    QList<PersonEntry> sorted;
    sorted.reserve(list.size());
    for (int i : std::as_const(order))
        sorted << std::move(list[i]);
    return sorted;
}

void PersonEntry::makeKeys() {
    numepKey = SearchText::key(numep);
    numegKey = SearchText::key(numeg);
    stradaKey = SearchText::key(strada);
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
