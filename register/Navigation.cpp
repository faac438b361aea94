#include "register/Navigation.h"

#include "store/Database.h"
#include "store/DbError.h"

#include <utility>

namespace {

const QString kPositionsSelect = QStringLiteral("SELECT I.*, V.LOCALIT, V.TIPRA, V.SIRUTA, V.VOLUM, V.NRFILE, "
                                                "V.POZSTART FROM IDENTIFICARE I, VOLUME V WHERE V.IDVOL = I.IDVOL ");

qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString field(const QVariantMap& fields, const QString& name) {
    return fields.value(name).toString().trimmed();
}

// The result's column names, read once per query: asking the cursor for a name builds its whole record.
QStringList fieldNames(const Cursor& c) {
    QStringList names;
    for (int i = 0; i < c.fieldCount(); ++i)
        names << c.fieldName(i).toUpper();
    return names;
}

PositionRow rowFrom(const Cursor& c, const QStringList& names) {
    PositionRow p;
    for (int i = 0; i < names.size(); ++i)
        p.fields.insert(names.at(i), c.value(i));
    p.idid = c.integer("IDID");
    p.idvol = c.integer("IDVOL");
    p.poz = c.integer("POZ");
    p.pag = c.integer("PAG");
    p.rol = c.text("ROL");
    p.anulat = c.text("ANULAT");
    p.volume.idvol = p.idvol;
    p.volume.localit = c.text("LOCALIT");
    p.volume.tipra = c.integer("TIPRA");
    p.volume.siruta = c.text("SIRUTA");
    p.volume.volum = c.integer("VOLUM");
    p.volume.nrfile = c.integer("NRFILE");
    p.volume.pozstart = c.integer("POZSTART");
    p.numeAf = Navigation::householdName(p.volume.tipra, p.fields);
    p.adresaAf = Navigation::householdAddress(p.volume.tipra, p.fields);
    return p;
}

QList<qint64> numbers(Cursor c) {
    QList<qint64> list;
    while (c.next())
        list << c.integer("N");
    return list;
}

using AddressPart = std::pair<const char*, const char*>; // prefix, column

const QList<AddressPart>& addressParts(qint64 tipra) {
    static const QList<AddressPart> none;
    static const QList<AddressPart> type1 = {{"str.", "STRADA1"}, {"nr.", "NR1"},   {"bl.", "BLOC1"},
                                             {"sc.", "SCARA1"},   {"et.", "ETAJ1"}, {"ap.", "APART1"}};
    static const QList<AddressPart> type2 = {{"jud.", "JUD2"}, {"loc.", "LOC2"}, {"str.", "STRADA2"},
                                             {"nr.", "NR2"},   {"bl.", "BLOC2"}, {"sc.", "SCARA2"},
                                             {"et.", "ETAJ2"}, {"ap.", "APART2"}};
    static const QList<AddressPart> type3 = {{"str.", "STRADA3"}, {"nr.", "NR3"},   {"bl.", "BLOC3"},
                                             {"sc.", "SCARA3"},   {"et.", "ETAJ3"}, {"ap.", "APART3"}};
    static const QList<AddressPart> type4 = {{"jud.", "JUD4"}, {"loc.", "LOC4"}, {"str.", "STRADA4"},
                                             {"nr.", "NR4"},   {"bl.", "BLOC4"}, {"sc.", "SCARA4"},
                                             {"et.", "ETAJ4"}, {"ap.", "APART4"}};
    switch (tipra) {
    case 1:
        return type1;
    case 2:
        return type2;
    case 3:
        return type3;
    case 4:
        return type4;
    default:
        return none;
    }
}

} // namespace

QString Navigation::householdName(qint64 tipra, const QVariantMap& fields) {
    QString column;
    if (tipra == 1 || tipra == 2)
        column = QStringLiteral("NUME1");
    else if (tipra == 3)
        column = QStringLiteral("NUME3");
    else if (tipra == 4)
        column = QStringLiteral("NUME4");
    else
        return {};
    return fields.value(column).toString().left(NameWidth);
}

QString Navigation::householdAddress(qint64 tipra, const QVariantMap& fields) {
    QString address;
    for (const auto& [prefix, column] : addressParts(tipra)) {
        const QString value = field(fields, QLatin1String(column));
        if (!value.isEmpty())
            address += QLatin1String(prefix) + value + u' ';
    }
    return address.trimmed().left(AddressWidth);
}

QStringList Navigation::localities(Database& db) {
    QStringList list;
    Cursor c = db.query("SELECT DISTINCT LOCALIT FROM VOLUME WHERE TRIM(LOCALIT) <> '' ORDER BY LOCALIT");
    while (c.next())
        list << c.text("LOCALIT");
    return list;
}

QList<qint64> Navigation::registerTypes(Database& db, const QString& localit) {
    return numbers(db.query("SELECT DISTINCT TIPRA AS N FROM VOLUME WHERE LOCALIT = ? ORDER BY N", {localit}));
}

QList<qint64> Navigation::volumes(Database& db, const QString& localit, qint64 tipra) {
    return numbers(db.query("SELECT DISTINCT VOLUM AS N FROM VOLUME WHERE LOCALIT = ? AND TIPRA = ? ORDER BY N",
                            {localit, tipra}));
}

QList<qint64> Navigation::allVolumeNumbers(Database& db) {
    return numbers(db.query("SELECT DISTINCT VOLUM AS N FROM VOLUME ORDER BY N"));
}

QList<PositionRow> Navigation::positions(Database& db, const QString& localit, const QString& tipra,
                                         const QString& volum) {
    return positions(db, VolumeKey{localit, wholeNumber(tipra), wholeNumber(volum)});
}

QList<PositionRow> Navigation::positions(Database& db, const VolumeKey& volume) {
    QList<PositionRow> list;
    Cursor c = db.query(kPositionsSelect + "AND V.LOCALIT = ? AND V.TIPRA = ? AND V.VOLUM = ? ORDER BY I.POZ, I.IDID",
                        {volume.localit, volume.tipra, volume.volum});
    const QStringList names = fieldNames(c);
    while (c.next())
        list << rowFrom(c, names);
    return list;
}

int Navigation::positionCount(Database& db, const VolumeKey& volume) {
    return db
        .scalar("SELECT COUNT(*) FROM IDENTIFICARE I, VOLUME V WHERE V.IDVOL = I.IDVOL AND V.LOCALIT = ? "
                "AND V.TIPRA = ? AND V.VOLUM = ?",
                {volume.localit, volume.tipra, volume.volum})
        .toInt();
}

std::optional<PositionRow> Navigation::position(Database& db, qint64 idid) {
    Cursor c = db.query(kPositionsSelect + "AND I.IDID = ?", {idid});
    if (!c.next())
        return std::nullopt;
    return rowFrom(c, fieldNames(c));
}

QStringList Navigation::memberLines(Database& db, qint64 idid, int year) {
    QStringList lines;
    // The box is only a summary: a read error ends it with the lines read so far and a last line
    // that says the list is incomplete, so the window still opens on the position.
    try {
        Cursor c = db.query("SELECT RAND, NUME, INIT, PRENUME FROM CAP1 WHERE IDID = ? AND ANUL = ? ORDER BY RAND",
                            {idid, year});
        while (c.next()) {
            const QString init = c.text("INIT").trimmed();
            const QString initialPart = init.isEmpty() ? QString() : QStringLiteral(" %1.").arg(init);
            lines << QStringLiteral("%1. %2%3 %4")
                         .arg(QString::number(c.integer("RAND")), c.text("NUME"), initialPart, c.text("PRENUME"));
        }
    } catch (const DbError& e) {
        lines << QStringLiteral("(Lista membrilor nu poate fi citita: %1)").arg(e.message());
    }
    return lines;
}
