#include "households/Members.h"

#include "app/ActionLog.h"
#include "app/AppState.h"
#include "app/MainRules.h"
#include "households/ComposedName.h"
#include "households/Kinship.h"
#include "store/Database.h"

namespace {

const QString kTitle = QStringLiteral("Componenta gospodariei");

MemberRow readRow(const Cursor& c) {
    MemberRow r;
    r.rand = static_cast<int>(c.integer("RAND"));
    r.decedat = c.text("DECEDAT");
    r.nume = c.text("NUME");
    r.init = c.text("INIT");
    r.prenume = c.text("PRENUME");
    r.cnp = c.text("CNP");
    r.codsex = c.text("CODSEX");
    r.cod = c.text("COD");
    r.denum = c.text("DENUM");
    r.datan = c.date("DATAN");
    r.mentiuni = c.text("MENTIUNI");
    return r;
}

std::optional<MemberRow> member(Database& db, qint64 idid, int year, int rand) {
    Cursor c = db.query("SELECT * FROM CAP1 WHERE IDID = ? AND ANUL = ? AND RAND = ?", {idid, year, rand});
    if (!c.next())
        return std::nullopt;
    return readRow(c);
}

int memberCount(Database& db, qint64 idid, int year) {
    return db.scalar("SELECT COUNT(*) FROM CAP1 WHERE IDID = ? AND ANUL = ?", {idid, year}).toInt();
}

// No member but the one in row `except` is a living head (relationship code 1), wherever it
// stands: a new head may be chosen, and the head in `except` may not give the place up.
bool headMayBeChosen(Database& db, qint64 idid, int year, int except = 0) {
    return !db.scalar("SELECT 1 FROM CAP1 WHERE IDID = ? AND ANUL = ? AND TRIM(COD) = '1' "
                      "AND COALESCE(DECEDAT, '') <> 'DA' AND RAND <> ?",
                      {idid, year, except})
                .isValid();
}

// ", loc.VALEA MARE TIP 1 vol.2 poz.14": where the change happened, for the action log.
QString whereText(Database& db, qint64 idid) {
    Cursor c = db.query("SELECT I.POZ, V.LOCALIT, V.TIPRA, V.VOLUM FROM IDENTIFICARE I, VOLUME V "
                        "WHERE I.IDID = ? AND V.IDVOL = I.IDVOL",
                        {idid});
    if (!c.next())
        return QStringLiteral(", loc. TIP  vol. poz.");
    return QStringLiteral(", loc.") + c.text("LOCALIT") + " TIP " + QString::number(c.integer("TIPRA")) + " vol." +
           QString::number(c.integer("VOLUM")) + " poz." + QString::number(c.integer("POZ"));
}

void demoteHead(Database& db, qint64 idid, int year) {
    db.update("CAP1", {{"COD", "5"}, {"DENUM", Kinship::NotRelated}}, "IDID = ? AND COD = '1' AND ANUL = ?",
              {idid, year});
}

MemberResult readOnlyRefusal() {
    MemberResult r;
    r.message = MainRules::roCheck(kTitle).value_or(UserMessage());
    return r;
}

// An outcome with the row a window selects afterwards.
CommandOutcome at(CommandOutcome o, int rand, bool headChanged = false) {
    o.rand = rand;
    o.headChanged = headChanged;
    return o;
}

} // namespace

RowValues Members::rowValues(qint64 idid, int year, int rand, const MemberInput& in) {
    return {
        {"IDID", idid},           {"ANUL", year},
        {"RAND", rand},           {"DECEDAT", in.decedat},
        {"NUME", in.nume},        {"INIT", in.init},
        {"PRENUME", in.prenume},  {"CNP", in.cnp},
        {"CODSEX", in.codSex()},  {"COD", QString::number(Kinship::RelationCode(in.denum))},
        {"DENUM", in.denum},      {"DATAN", in.datan.isValid() ? QVariant(in.datan.toString(Qt::ISODate)) : QVariant()},
        {"MENTIUNI", in.mentiuni}};
}

QList<MemberRow> Members::rows(Database& db, qint64 idid, int year) {
    QList<MemberRow> list;
    Cursor c = db.query("SELECT * FROM CAP1 WHERE IDID = ? AND ANUL = ? ORDER BY RAND", {idid, year});
    while (c.next())
        list << readRow(c);
    return list;
}

MemberDialogSetup Members::prepareAdd(Database& db, qint64 idid, int year, int selectedRand) {
    MemberDialogSetup s;
    s.values.denum = Kinship::Spouse;
    if (const auto selected = member(db, idid, year, selectedRand))
        s.values.nume = selected->nume;
    s.state = {idid, year, QString::number(memberCount(db, idid, year) + 1), headMayBeChosen(db, idid, year), {}};
    s.values.nrRand = s.state.row;
    s.values.nrRandEnabled = s.state.row != QLatin1String("1");
    return s;
}

MemberDialogSetup Members::prepareChange(Database& db, qint64 idid, int year, int rand) {
    MemberDialogSetup s;
    const auto row = member(db, idid, year, rand);
    if (!row) {
        s.refusal = RuleResult::declined(); // nothing selected: nothing to change
        return s;
    }
    MemberInput& v = s.values;
    v.nume = row->nume;
    v.init = row->init;
    v.prenume = row->prenume;
    v.cnp = row->cnp;
    bool numeric = false;
    row->codsex.toInt(&numeric);
    v.sex = numeric && row->codsex == QLatin1String("2") ? QStringLiteral("F") : QStringLiteral("M");
    v.datan = row->datan;
    v.denum = row->denum;
    v.decedat = row->decedat == QLatin1String("DA") ? QStringLiteral("DA") : QStringLiteral("NU");
    v.mentiuni = row->mentiuni.trimmed();
    s.state = {idid, year, QString::number(rand), headMayBeChosen(db, idid, year, rand), row->cod.trimmed()};
    v.nrRand = s.state.row;
    v.nrRandEnabled = rand != 1;
    return s;
}

void Members::UpdateHeadName(Database& db, qint64 idid, const MemberInput& head) {
    const qint64 tipra =
        db.scalar("SELECT V.TIPRA FROM IDENTIFICARE I, VOLUME V WHERE I.IDID = ? AND V.IDVOL = I.IDVOL", {idid})
            .toLongLong();
    const QString name = ComposedName(head.nume, head.init, head.prenume);
    if (tipra >= 3)
        db.update("IDENTIFICARE", {{"NUMER", name}, {"CUIR", head.cnp}}, "IDID = ?", {idid});
    else
        db.update("IDENTIFICARE", {{"NUME1", name}, {"CNP1", head.cnp}}, "IDID = ?", {idid});
}

MemberResult Members::addMember(Database& db, const MemberDialogState& state, const MemberInput& in) {
    if (AppState::current().ReadOnlyMode)
        return readOnlyRefusal();
    const qint64 idid = state.idid;
    const int year = state.year;
    // A number beyond the last row would leave a gap in the numbering: the person goes last.
    const int n = std::clamp(in.row(), 1, memberCount(db, idid, year) + 1);
    const bool head = in.denum == Kinship::Head;

    Database::Transaction tx(db);
    if (db.scalar("SELECT 1 FROM CAP1 WHERE IDID = ? AND ANUL = ? AND RAND = ?", {idid, year, n}).isValid())
        db.exec("UPDATE CAP1 SET RAND = RAND + 1 WHERE IDID = ? AND RAND >= ? AND ANUL = ?", {idid, n, year});
    if (head) {
        demoteHead(db, idid, year);
        UpdateHeadName(db, idid, in);
    }
    db.insert("CAP1", rowValues(idid, year, n, in));
    ActionLog::WriteLog(db, "Adaugare persoana " + ComposedName(in.nume, in.init, in.prenume) + whereText(db, idid));
    tx.commit();
    return at(CommandOutcome::success(), n, head);
}

MemberResult Members::changeMember(Database& db, const MemberDialogState& state, const MemberInput& in) {
    if (AppState::current().ReadOnlyMode)
        return readOnlyRefusal();
    const qint64 idid = state.idid;
    const int year = state.year;
    const int oldRand = state.row.trimmed().toInt();
    const auto old = member(db, idid, year, oldRand);
    if (!old)
        return {};
    // Row 1 stays row 1; any other row moves at most to the last place, so no gap opens.
    const int n = oldRand == 1 ? 1 : std::clamp(in.row(), 2, std::max(2, memberCount(db, idid, year)));
    const bool head = in.denum == Kinship::Head;
    const QVariantList where = {idid, year};

    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Modifica persoana " + old->numeAf() + whereText(db, idid));
    if (old->cod.trimmed() != QLatin1String("1") && head)
        demoteHead(db, idid, year);
    // The row parks at 1000 (rows are always below it) while the others close and reopen a gap.
    db.exec("UPDATE CAP1 SET RAND = 1000 WHERE IDID = ? AND ANUL = ? AND RAND = ?", where + QVariantList{oldRand});
    db.exec("UPDATE CAP1 SET RAND = RAND - 1 WHERE IDID = ? AND ANUL = ? AND RAND > ? AND RAND < 1000",
            where + QVariantList{oldRand});
    db.exec("UPDATE CAP1 SET RAND = RAND + 1 WHERE IDID = ? AND ANUL = ? AND RAND >= ? AND RAND < 1000",
            where + QVariantList{n});
    RowValues values = rowValues(idid, year, n, in);
    values.removeIf([](const auto& v) { return v.first == QLatin1String("IDID") || v.first == QLatin1String("ANUL"); });
    db.update("CAP1", values, "IDID = ? AND ANUL = ? AND RAND = 1000", where);
    if (head)
        UpdateHeadName(db, idid, in);
    tx.commit();
    return at(CommandOutcome::success(), n, head);
}

MemberResult Members::deleteMember(Database& db, qint64 idid, int year, int rand, const Ask& ask) {
    if (AppState::current().ReadOnlyMode)
        return readOnlyRefusal();
    const QString title = QStringLiteral("Stergere persoana");
    const auto row = member(db, idid, year, rand);
    if (!row)
        return at(CommandOutcome::refused(UserMessage::hint(MemberField::Grid, "Nu aveti ce sterge!")), 0, false);
    if (row->cod == QLatin1String("1"))
        return at(CommandOutcome::refused(
                      UserMessage::box(MessageKind::Error, title, "Nu puteti sterge Capul de gospodarie!")),
                  rand, false);
    if (!askUser(ask, UserMessage::box(MessageKind::Confirmation, title, "Doriti sa stergeti pe " + row->numeAf() + "?",
                                       1 | 2)))
        return at(CommandOutcome::declined(), rand, false);

    Database::Transaction tx(db);
    ActionLog::WriteLog(db, "Stergere persoana " + row->numeAf() + whereText(db, idid));
    db.exec("DELETE FROM CAP1 WHERE IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year});
    db.exec("UPDATE CAP1 SET RAND = RAND - 1 WHERE IDID = ? AND RAND > ? AND ANUL = ?", {idid, rand, year});
    tx.commit();
    return at(CommandOutcome::success(), std::max(1, rand - 1), false);
}
