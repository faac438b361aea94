#include "register/Positions.h"

#include "app/ActionLog.h"
#include "app/MainRules.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "register/EmptyChapters.h"
#include "register/Navigation.h"
#include "register/Volumes.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

const QString kIdentificare = QStringLiteral("IDENTIFICARE");

// The identification row of a new position: its register fields, every other text blank.
RowValues newIdentification(qint64 idid, qint64 idvol, qint64 poz, qint64 pag, const QString& rol,
                            const QString& anulat) {
    const QHash<QString, QVariant> given = {{"IDID", idid}, {"IDVOL", idvol}, {"POZ", poz},
                                            {"PAG", pag},   {"ROL", rol},     {"ANULAT", anulat}};
    RowValues row;
    for (const Column& c : Schema::table(kIdentificare).columns) {
        const auto it = given.constFind(c.name);
        if (it != given.cend())
            row << qMakePair(c.name, it.value());
        else if (c.type == ColumnType::Char)
            row << qMakePair(c.name, QVariant(QStringLiteral("")));
    }
    return row;
}

qint64 countInVolume(Database& db, qint64 idvol) {
    return db.scalar("SELECT COUNT(*) FROM IDENTIFICARE WHERE IDVOL = ?", {idvol}).toLongLong();
}

struct RenumberedPosition {
    qint64 idid = 0;
    qint64 idvol = 0;
    qint64 poz = 0;
};

} // namespace

qint64 Positions::CreatePosition(Database& db, qint64 idvol, qint64 poz, qint64 pag, const QString& rol,
                                 const QString& anulat) {
    Database::Transaction tx(db);
    const qint64 idid = Settings::NextId("IDID");
    db.insert(kIdentificare, newIdentification(idid, idvol, poz, pag, rol, anulat));
    EmptyChapters::create(db, "SELECT CAST(? AS BIGINT) AS IDID", {idid});
    tx.commit();
    return idid;
}

void Positions::deletePositionRows(Database& db, const QString& positions, const QVariantList& params,
                                   const BusySpell* spell) {
    Database::Transaction tx(db);
    // The identification rows go last: the query naming the positions may read them.
    for (const Table& t : Schema::tables()) {
        if (t.name != kIdentificare && t.hasColumn("IDID")) {
            db.exec(QStringLiteral("DELETE FROM \"%1\" WHERE IDID IN (%2)").arg(t.name, positions), params);
            if (spell)
                spell->step();
        }
    }
    db.exec(QStringLiteral("DELETE FROM IDENTIFICARE WHERE IDID IN (%1)").arg(positions), params);
    if (spell)
        spell->step();
    tx.commit();
}

PositionDialogSetup Positions::prepareAdd(Database& db, const QString& localit, const QString& tipra,
                                          const QString& volum) {
    PositionDialogSetup setup;
    if (volum.trimmed().isEmpty()) {
        setup.refusal =
            RuleResult::refused(UserMessage::hint(RegisterField::AddVolumeButton, "Adaugati mai intai un volum!"));
        return setup;
    }
    for (qint64 v : Navigation::allVolumeNumbers(db))
        setup.volumes << QString::number(v);
    setup.values.localit = localit;
    setup.values.tipra = tipra;
    setup.values.volum = volum;
    setup.values.rol = QStringLiteral("0");
    setup.values.poz = PositionRules::number(SettingsKeys::UltimaPoz.read());
    return setup;
}

PositionDialogSetup Positions::prepareChange(Database& db, qint64 idid) {
    PositionDialogSetup setup;
    const std::optional<PositionRow> p = idid > 0 ? Navigation::position(db, idid) : std::nullopt;
    if (!p) {
        setup.refusal =
            RuleResult::refused(UserMessage::hint(RegisterField::PositionsList, "Alegeti mai intai o pozitie!"));
        return setup;
    }
    for (qint64 v : Navigation::allVolumeNumbers(db))
        setup.volumes << QString::number(v);
    setup.name = p->numeAf;
    setup.values.localit = p->volume.localit;
    setup.values.tipra = QString::number(p->volume.tipra);
    setup.values.volum = QString::number(p->volume.volum);
    setup.values.poz = p->poz;
    setup.values.rol = p->rol;
    setup.values.pag = p->pag;
    setup.values.anulat = p->anulat == QLatin1String("DA");
    return setup;
}

CommandOutcome Positions::addPosition(Database& db, const PositionCheck& checked, BusyBar* bar) {
    // Read-only work changes nothing, whichever window or tool calls the command.
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Adaugare pozitie")))
        return CommandOutcome::refused(*refusal);
    if (!checked.result.ok || checked.targetIdvol <= 0)
        return CommandOutcome::refused(checked.result.message);
    const PositionInput& in = checked.input;

    const BusySpell busy(bar, 2);
    Database::Transaction tx(db);
    if (checked.insertAtPosition)
        db.exec("UPDATE IDENTIFICARE SET POZ = POZ + 1 WHERE IDVOL = ? AND POZ >= ?", {checked.targetIdvol, in.poz});
    busy.step();
    const qint64 idid = CreatePosition(db, checked.targetIdvol, in.poz, in.pag, in.rol, in.anulatText());
    busy.step();
    tx.commit();
    // The next addition, in whatever volume, proposes the following number.
    SettingsKeys::UltimaPoz.write(QString::number(in.poz + 1));

    CommandOutcome result;
    result.done = true;
    result.idid = idid;
    return result;
}

CommandOutcome Positions::changePosition(Database& db, const PositionCheck& checked, BusyBar* bar) {
    // Read-only work changes nothing, whichever window or tool calls the command.
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Modificare pozitie")))
        return CommandOutcome::refused(*refusal);
    if (!checked.result.ok || checked.targetIdvol <= 0 || checked.idid <= 0)
        return CommandOutcome::refused(checked.result.message);
    const PositionInput& in = checked.input;
    const QVariant oldIdvol = db.scalar("SELECT IDVOL FROM IDENTIFICARE WHERE IDID = ?", {checked.idid});
    if (!oldIdvol.isValid())
        return CommandOutcome::refused(UserMessage::hint(RegisterField::PositionsList, "Alegeti mai intai o pozitie!"));

    const BusySpell busy(bar, 2);
    Database::Transaction tx(db);
    if (checked.insertAtPosition)
        db.exec("UPDATE IDENTIFICARE SET POZ = POZ + 1 WHERE IDVOL = ? AND POZ >= ?", {checked.targetIdvol, in.poz});
    busy.step();
    db.update(kIdentificare,
              {{"ROL", in.rol},
               {"POZ", in.poz},
               {"PAG", in.pag},
               {"IDVOL", checked.targetIdvol},
               {"ANULAT", in.anulatText()}},
              "IDID = ?", {checked.idid});
    // A volume never stays behind without positions.
    if (countInVolume(db, oldIdvol.toLongLong()) == 0)
        Volumes::DeleteVolumeRow(db, oldIdvol.toLongLong());
    busy.step();
    tx.commit();

    CommandOutcome result;
    result.done = true;
    result.goTo = VolumeKey{in.localit, PositionRules::number(in.tipra), PositionRules::number(in.volum)};
    result.idid = checked.idid;
    return result;
}

CommandOutcome Positions::deletePosition(Database& db, qint64 idid, const Ask& ask, BusyBar* bar) {
    // Read-only work changes nothing, whichever window or tool calls the command.
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Stergere pozitie")))
        return CommandOutcome::refused(*refusal);
    const std::optional<PositionRow> p = idid > 0 ? Navigation::position(db, idid) : std::nullopt;
    if (!p)
        return CommandOutcome::declined();
    if (countInVolume(db, p->idvol) == 1)
        return Volumes::deleteVolume(db, p->idvol, ask, bar);

    const QString title = "Stergere pozitie";
    const QString volum = QString::number(p->volume.volum);
    if (!askUser(ask, UserMessage::box(MessageKind::Confirmation, title,
                                       QString("Doriti sa stergeti Pozitia %1 din Volumul %2 loc.%3 ??")
                                           .arg(QString::number(p->poz), volum, p->volume.localit))))
        return CommandOutcome::declined();
    const bool renumber = askUser(
        ask, UserMessage::box(MessageKind::Confirmation, title, "Dupa stergere, renumerotam pozitiile urmatoare?"));

    // The list goes on to the position after the deleted one, or to its first when there is none.
    const QVariant next =
        db.scalar("SELECT IDID FROM IDENTIFICARE WHERE IDVOL = ? AND (POZ > ? OR (POZ = ? AND IDID > ?)) "
                  "ORDER BY POZ, IDID",
                  {p->idvol, p->poz, p->poz, idid});

    const BusySpell busy(bar, 24);
    Database::Transaction tx(db);
    ActionLog::WriteLog(
        db, QString("Stergere Pozitie %1 Vol.%2 loc.%3").arg(QString::number(p->poz), volum, p->volume.localit));
    deletePositionRows(db, "SELECT CAST(? AS BIGINT) AS IDID", {idid}, &busy);
    if (renumber) {
        db.exec("UPDATE IDENTIFICARE SET POZ = POZ - 1 WHERE IDVOL = ? AND POZ > ?", {p->idvol, p->poz});
        busy.step();
    }
    tx.commit();

    CommandOutcome result;
    result.done = true;
    result.idid = next.isValid() ? next.toLongLong() : 0;
    return result;
}

CommandOutcome Positions::renumberVolumes(Database& db, const QString& localit, const QString& tipra,
                                          const QString& volum, const Ask& ask, BusyBar* bar) {
    // Read-only work changes nothing, whichever window or tool calls the command.
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Renumerotare")))
        return CommandOutcome::refused(*refusal);
    const QString title = "Renumerotare";
    if (!askUser(ask, UserMessage::box(MessageKind::Warning, title,
                                       QString("Doriti sa renumerotati localitatea %1 TIP %2\rincepand cu volumul %3?")
                                           .arg(localit, tipra, volum))))
        return CommandOutcome::declined();
    const VolumeKey selected{localit, PositionRules::number(tipra), PositionRules::number(volum)};
    if (Navigation::positionCount(db, selected) == 0)
        return CommandOutcome::refused(UserMessage::box(MessageKind::Error, title, "Nu aveti ce renumerota!"));

    const BusySpell busy(bar, 2);
    Database::Transaction tx(db);
    ActionLog::WriteLog(
        db, QString("Renumerotare localitate %1 TIP %2, incepand cu volumul %3.").arg(localit, tipra, volum));

    const QVariantList range = {selected.localit, selected.tipra, selected.volum};
    QList<RenumberedPosition> order;
    {
        Cursor c = db.query("SELECT A.IDID, A.IDVOL, A.POZ FROM IDENTIFICARE A, VOLUME B WHERE A.IDVOL = B.IDVOL "
                            "AND B.LOCALIT = ? AND B.TIPRA = ? AND B.VOLUM >= ? ORDER BY B.VOLUM, A.POZ, A.IDID",
                            range);
        while (c.next())
            order << RenumberedPosition{c.integer("IDID"), c.integer("IDVOL"), c.integer("POZ")};
    }
    QList<VolumeRow> volumes;
    {
        Cursor c = db.query("SELECT IDVOL, VOLUM, NRFILE, POZSTART FROM VOLUME WHERE LOCALIT = ? AND TIPRA = ? "
                            "AND VOLUM >= ? ORDER BY VOLUM, IDVOL",
                            range);
        while (c.next()) {
            VolumeRow v;
            v.idvol = c.integer("IDVOL");
            v.volum = c.integer("VOLUM");
            v.nrfile = c.integer("NRFILE");
            v.pozstart = c.integer("POZSTART");
            volumes << v;
        }
    }

    busy.restart(int(order.size()));
    // Each volume takes the next positions up to its capacity; the filling stops in the volume
    // that receives the last one.
    QHash<qint64, QSet<qint64>> taken; // IDVOL -> numbers in use after the filling
    qsizetype next = 0;
    qint64 stopVolum = selected.volum;
    for (const VolumeRow& v : volumes) {
        if (next >= order.size())
            break;
        stopVolum = v.volum;
        for (qint64 n = v.pozstart; n < v.pozstart + v.nrfile && next < order.size(); ++n, ++next) {
            RenumberedPosition& p = order[next];
            p.idvol = v.idvol;
            p.poz = n;
            taken[v.idvol].insert(n);
            db.update(kIdentificare, {{"IDVOL", p.idvol}, {"POZ", p.poz}}, "IDID = ?", {p.idid});
            busy.step();
        }
    }
    // Positions beyond the capacity of every volume stay where they are; one whose number the
    // filling has just given to another position of its volume follows the highest number there,
    // so no volume ends up with the same number twice.
    for (; next < order.size(); ++next) {
        RenumberedPosition& p = order[next];
        QSet<qint64>& used = taken[p.idvol];
        if (used.contains(p.poz)) {
            qint64 highest = 0;
            for (qint64 n : std::as_const(used))
                highest = std::max(highest, n);
            p.poz = highest + 1;
            db.update(kIdentificare, {{"POZ", p.poz}}, "IDID = ?", {p.idid});
        }
        used.insert(p.poz);
        busy.step();
    }
    db.exec("DELETE FROM VOLUME WHERE LOCALIT = ? AND TIPRA = ? AND VOLUM > ?",
            {selected.localit, selected.tipra, stopVolum});

    const QVariant last =
        db.scalar("SELECT I.IDID FROM IDENTIFICARE I, VOLUME V WHERE V.IDVOL = I.IDVOL "
                  "AND V.LOCALIT = ? AND V.TIPRA = ? AND V.VOLUM = ? ORDER BY I.POZ DESC, I.IDID DESC",
                  range);
    tx.commit();

    CommandOutcome result;
    result.done = true;
    result.message = UserMessage::box(MessageKind::Information, title, "Renumerotarea s-a facut cu bine!");
    result.goTo = selected;
    result.idid = last.isValid() ? last.toLongLong() : 0;
    return result;
}
