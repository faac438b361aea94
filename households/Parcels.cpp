#include "households/Parcels.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/MainRules.h"
#include "households/ParcelLeases.h"
#include "households/ParcelRules.h"

namespace {

ParcelRow readRow(const Cursor& c) {
    ParcelRow r;
    r.idid = c.integer("IDID");
    r.anul = static_cast<int>(c.integer("ANUL"));
    r.rand = static_cast<int>(c.integer("RAND"));
    r.mentiuni = c.text("MENTIUNI");
    r.act = c.text("ACT");
    r.nract = c.text("NRACT");
    r.dataelib = c.date("DATAELIB");
    r.tarla = c.text("TARLA");
    r.nrtarla = c.text("NRTARLA");
    r.nrparc = c.text("NRPARC");
    r.categ = static_cast<int>(c.integer("CATEG"));
    r.nrcad = c.text("NRCAD");
    r.blocf = c.text("BLOCF");
    r.vecn = c.text("VECN");
    r.vecs = c.text("VECS");
    r.vece = c.text("VECE");
    r.vecv = c.text("VECV");
    r.supin = c.integer("SUPIN");
    r.supex = c.integer("SUPEX");
    r.fisier = c.text("FISIER");
    r.idcinel = c.isNull("IDCINEL") ? -1 : c.integer("IDCINEL");
    return r;
}

QList<int> codes(Database& db, qint64 idid, int year, int except) {
    QList<int> list;
    Cursor c = db.query("SELECT RAND FROM CAP2B WHERE IDID = ? AND ANUL = ? AND RAND <> ? ORDER BY RAND",
                        {idid, year, except});
    while (c.next())
        list << static_cast<int>(c.integer("RAND"));
    return list;
}

QStringList distinct(Database& db, const QString& column) {
    QStringList list;
    Cursor c = db.query(QStringLiteral("SELECT DISTINCT %1 AS V FROM CAP2B WHERE TRIM(COALESCE(%1, '')) <> '' "
                                       "ORDER BY %1")
                            .arg(column));
    while (c.next())
        list << c.text("V").trimmed();
    list.removeDuplicates();
    return list;
}

void insertHolders(Database& db, qint64 idid, int year, int rand, const QStringList& holders) {
    for (const QString& h : holders)
        db.insert("CAP2BTITULARI", {{"IDID", idid}, {"ANUL", year}, {"RAND", rand}, {"TITULAR", h}});
}

std::optional<UserMessage> readOnly(const QString& title) {
    if (!AppState::current().ReadOnlyMode)
        return std::nullopt;
    return MainRules::roCheck(title).value_or(UserMessage());
}

// An outcome with the row a window selects afterwards.
CommandOutcome at(CommandOutcome o, int rand, bool headChanged = false) {
    o.rand = rand;
    o.headChanged = headChanged;
    return o;
}

} // namespace

QList<ParcelRow> Parcels::rows(Database& db, qint64 idid, int year) {
    QList<ParcelRow> list;
    Cursor c = db.query("SELECT * FROM CAP2B WHERE ANUL = ? AND IDID = ? ORDER BY RAND", {year, idid});
    while (c.next())
        list << readRow(c);
    return list;
}

QList<ParcelRow> Parcels::leasedTo(Database& db, qint64 idid, int year) {
    QList<ParcelRow> list;
    Cursor c = db.query("SELECT * FROM CAP2B WHERE ANUL = ? AND IDCINEL = ? AND IDID <> ? ORDER BY IDID, RAND",
                        {year, idid, idid});
    while (c.next())
        list << readRow(c);
    return list;
}

std::optional<ParcelRow> Parcels::parcel(Database& db, qint64 idid, int year, int rand) {
    Cursor c = db.query("SELECT * FROM CAP2B WHERE IDID = ? AND ANUL = ? AND RAND = ?", {idid, year, rand});
    if (!c.next())
        return std::nullopt;
    return readRow(c);
}

QStringList Parcels::holders(Database& db, qint64 idid, int year, int rand) {
    QStringList list;
    // Rows of one parcel come back in the order they were written: the holders' own order.
    Cursor c =
        db.query("SELECT TITULAR FROM CAP2BTITULARI WHERE IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year});
    while (c.next()) {
        const QString h = c.text("TITULAR").trimmed();
        if (!h.isEmpty())
            list << h;
    }
    return list;
}

QString Parcels::lesseeName(Database& db, qint64 idcinel) {
    if (idcinel < 0)
        return {};
    Cursor c = db.query("SELECT NUME1, NUME3, NUME4 FROM IDENTIFICARE WHERE IDID = ?", {idcinel});
    if (!c.next())
        return Unidentified;
    return (c.text("NUME1") + ' ' + c.text("NUME3") + ' ' + c.text("NUME4")).trimmed();
}

QStringList Parcels::memberHolders(Database& db, qint64 idid, int year) {
    QStringList list;
    Cursor c = db.query("SELECT NUME, INIT, PRENUME FROM CAP1 WHERE IDID = ? AND ANUL = ? ORDER BY RAND", {idid, year});
    while (c.next()) {
        // The initial with its period only when there is one, as the members grid shows names.
        const QString init = c.text("INIT").trimmed();
        const QString line =
            (c.text("NUME").trimmed() + (init.isEmpty() ? QString() : ' ' + init + '.') + ' ' + c.text("PRENUME"))
                .trimmed();
        if (!line.isEmpty())
            list << line;
    }
    return list;
}

QStringList Parcels::distinctActs(Database& db) {
    return distinct(db, QStringLiteral("ACT"));
}

QStringList Parcels::distinctTarlas(Database& db) {
    return distinct(db, QStringLiteral("TARLA"));
}

ParcelDialogSetup Parcels::prepareAdd(Database& db, qint64 idid, int year) {
    ParcelDialogSetup s;
    s.state.adding = true;
    s.state.idid = idid;
    s.state.year = year;
    s.state.usedCodes = codes(db, idid, year, 0);
    s.values.rand = QString::number(s.state.usedCodes.size() + 1);
    s.values.titulari = memberHolders(db, idid, year);
    s.lesseeName = NotLeased;
    return s;
}

ParcelDialogSetup Parcels::prepareChange(Database& db, qint64 idid, int year, int rand) {
    ParcelDialogSetup s;
    const auto row = parcel(db, idid, year, rand);
    if (!row)
        return s;
    s.state = {false, idid, year, rand, codes(db, idid, year, rand)};
    ParcelInput& v = s.values;
    v.rand = QString::number(rand);
    v.act = row->act.trimmed();
    v.nrAct = row->nract.trimmed();
    v.dataElib = row->dataelib.isValid() && row->dataelib >= ParcelRules::zeroDate() ? row->dataelib : QDate();
    v.titulari = holders(db, idid, year, rand);
    v.mentiuni = row->mentiuni.trimmed();
    v.tarla = row->tarla.trimmed();
    v.nrTarla = row->nrtarla.trimmed();
    v.nrParc = row->nrparc.trimmed();
    v.categ = std::clamp(row->categ, 1, 11);
    v.nrCad = row->nrcad.trimmed();
    v.blocF = row->blocf.trimmed();
    v.vecN = row->vecn.trimmed();
    v.vecS = row->vecs.trimmed();
    v.vecE = row->vece.trimmed();
    v.vecV = row->vecv.trimmed();
    v.setArea(row->supin, row->supex);
    v.lessee = row->idcinel;
    s.lesseeName = row->leased() ? lesseeName(db, row->idcinel) : NotLeased;
    return s;
}

QString Parcels::whereText(Database& db, qint64 idid) {
    Cursor c = db.query("SELECT I.POZ, V.LOCALIT, V.TIPRA, V.VOLUM FROM IDENTIFICARE I, VOLUME V "
                        "WHERE I.IDID = ? AND V.IDVOL = I.IDVOL",
                        {idid});
    if (!c.next())
        return QStringLiteral(" TIP  Vol. Poz.");
    return c.text("LOCALIT").trimmed() + " TIP " + QString::number(c.integer("TIPRA")) + " Vol." +
           QString::number(c.integer("VOLUM")) + " Poz." + QString::number(c.integer("POZ"));
}

RowValues Parcels::rowValues(qint64 idid, int year, const ParcelInput& in) {
    return {{"IDID", idid},
            {"ANUL", year},
            {"RAND", in.row()},
            {"MENTIUNI", in.mentiuni},
            {"ACT", in.act},
            {"NRACT", in.nrAct},
            {"DATAELIB", in.dataElib.isValid() ? QVariant(in.dataElib.toString(Qt::ISODate)) : QVariant()},
            {"TARLA", in.tarla},
            {"NRTARLA", in.nrTarla},
            {"NRPARC", in.nrParc},
            {"CATEG", in.categ},
            {"NRCAD", in.nrCad},
            {"BLOCF", in.blocF},
            {"VECN", in.vecN},
            {"VECS", in.vecS},
            {"VECE", in.vecE},
            {"VECV", in.vecV},
            {"SUPIN", in.supin()},
            {"SUPEX", in.supex()},
            {"IDCINEL", in.lessee}};
}

void Parcels::insertParcel(Database& db, qint64 idid, int year, const ParcelInput& in) {
    RowValues values = rowValues(idid, year, in);
    values.append({"FISIER", QString()});
    db.insert("CAP2B", values);
    insertHolders(db, idid, year, in.row(), in.titulari);
}

ParcelResult Parcels::addParcel(Database& db, const ParcelDialogState& state, const ParcelInput& in) {
    if (const auto refusal = readOnly(QStringLiteral("Adaugare parcela")))
        return at(CommandOutcome::refused(*refusal), 0);
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Adaugare Parcela Cap.2 b) " + whereText(db, state.idid) + " Rand " + in.rand);
    insertParcel(db, state.idid, state.year, in);
    ParcelLeases::follow(db, state.idid, state.year, -1, in.lessee);
    tx.commit();
    return at(CommandOutcome::success(), in.row());
}

ParcelResult Parcels::changeParcel(Database& db, const ParcelDialogState& state, const ParcelInput& in) {
    if (const auto refusal = readOnly(QStringLiteral("Modificare parcela")))
        return at(CommandOutcome::refused(*refusal), 0);
    const auto old = parcel(db, state.idid, state.year, state.oldRand);
    if (!old)
        return {};
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Modificare Parcela Cap.2 b) " + whereText(db, state.idid) + " Rand " + in.rand);
    db.exec("DELETE FROM CAP2BTITULARI WHERE IDID = ? AND RAND = ? AND ANUL = ?",
            {state.idid, state.oldRand, state.year});
    RowValues values = rowValues(state.idid, state.year, in);
    values.removeIf([](const auto& v) { return v.first == QLatin1String("IDID") || v.first == QLatin1String("ANUL"); });
    db.update("CAP2B", values, "IDID = ? AND RAND = ? AND ANUL = ?", {state.idid, state.oldRand, state.year});
    insertHolders(db, state.idid, state.year, in.row(), in.titulari);
    ParcelLeases::follow(db, state.idid, state.year, old->idcinel, in.lessee);
    tx.commit();
    return at(CommandOutcome::success(), in.row());
}

ParcelResult Parcels::deleteParcel(Database& db, qint64 idid, int year, int rand, const Ask& ask) {
    const QString title = QStringLiteral("Stergere Parcela");
    if (const auto refusal = readOnly(title))
        return at(CommandOutcome::refused(*refusal), rand);
    const auto row = parcel(db, idid, year, rand);
    if (!row)
        return at(CommandOutcome::refused(UserMessage::hint(ParcelField::Grid, "Nu aveti ce sterge!")), 0);
    if (!askUser(ask,
                 UserMessage::box(MessageKind::Confirmation, title,
                                  "Doriti sa stergeti parcela de la randul " + QString::number(rand) + "?", 1 | 2)))
        return at(CommandOutcome::declined(), rand);

    // The next parcel is selected afterwards, or the previous one when the last went.
    const QVariant next =
        db.scalar("SELECT MIN(RAND) FROM CAP2B WHERE IDID = ? AND ANUL = ? AND RAND > ?", {idid, year, rand});
    const QVariant previous =
        db.scalar("SELECT MAX(RAND) FROM CAP2B WHERE IDID = ? AND ANUL = ? AND RAND < ?", {idid, year, rand});
    Database::Transaction tx(db);
    db.exec("DELETE FROM CAP2B WHERE IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year});
    db.exec("DELETE FROM CAP2BTITULARI WHERE IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year});
    ParcelLeases::follow(db, idid, year, row->idcinel, -1);
    tx.commit();
    const int select = !next.isNull() ? next.toInt() : previous.toInt();
    return at(CommandOutcome::success(UserMessage::box(MessageKind::Information, title, "Parcela a fost stearsa!")),
              select);
}

ParcelResult Parcels::moveParcel(Database& db, qint64 idid, int year, int rand, qint64 target) {
    const QString title = QStringLiteral("Mutare parcela");
    if (const auto refusal = readOnly(title))
        return at(CommandOutcome::refused(*refusal), rand);
    const auto row = parcel(db, idid, year, rand);
    if (!row)
        return at(CommandOutcome::refused(UserMessage::hint(ParcelField::Grid, "Nu aveti ce muta!")), 0);
    if (target == idid)
        return at(CommandOutcome::refused(
                      UserMessage::box(MessageKind::Error, title, "Alegeti o alta gospodarie, nu tot asta!")),
                  rand);
    if (target == row->idcinel)
        return at(
            CommandOutcome::refused(UserMessage::box(MessageKind::Error, title, "Nu puteti muta parcela la Arendas!")),
            rand);

    const int newRand =
        db.scalar("SELECT COALESCE(MAX(RAND), 0) FROM CAP2B WHERE ANUL = ? AND IDID = ?", {year, target}).toInt() + 1;
    const QVariant next =
        db.scalar("SELECT MIN(RAND) FROM CAP2B WHERE IDID = ? AND ANUL = ? AND RAND > ?", {idid, year, rand});
    const QVariant previous =
        db.scalar("SELECT MAX(RAND) FROM CAP2B WHERE IDID = ? AND ANUL = ? AND RAND < ?", {idid, year, rand});
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Mutare Parcela Cap.2 b) " + whereText(db, idid) + " Rand " + QString::number(rand) +
                                " la " + whereText(db, target) + " Rand " + QString::number(newRand));
    const QVariantList params = {target, newRand, year, idid, rand};
    db.exec("UPDATE CAP2B SET IDID = ?, RAND = ? WHERE ANUL = ? AND IDID = ? AND RAND = ?", params);
    db.exec("UPDATE CAP2BTITULARI SET IDID = ?, RAND = ? WHERE ANUL = ? AND IDID = ? AND RAND = ?", params);
    if (ParcelLeases::automatic()) {
        ParcelLeases::RecalcLeaseGiven(db, idid, year);
        ParcelLeases::RecalcLeaseGiven(db, target, year);
    }
    tx.commit();
    const int select = !next.isNull() ? next.toInt() : previous.toInt();
    return at(CommandOutcome::success(), select);
}

QStringList Parcels::listColumns() {
    return {"RAND",  "TARLA",     "NRTARLA", "NRPARC", "NRCAD", "CATEGTXT", "BLOCF", "ACT",
            "NRACT", "DATAELIBT", "SUPIN",   "SUPEX",  "VECN",  "VECS",     "VECE",  "VECV"};
}

QList<QVariantList> Parcels::listRows(const QList<ParcelRow>& rows) {
    QList<QVariantList> list;
    for (const ParcelRow& r : rows)
        list << QVariantList{
            r.rand,          r.tarla.trimmed(), r.nrtarla.trimmed(), r.nrparc.trimmed(), r.nrcad.trimmed(),
            r.categTxt(),    r.blocf.trimmed(), r.act.trimmed(),     r.nract.trimmed(),  r.dataelibT(),
            r.supin,         r.supex,           r.vecn.trimmed(),    r.vecs.trimmed(),   r.vece.trimmed(),
            r.vecv.trimmed()};
    return list;
}
