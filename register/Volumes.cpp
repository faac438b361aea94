#include "register/Volumes.h"

#include "app/ActionLog.h"
#include "app/MainRules.h"
#include "app/Settings.h"
#include "register/Positions.h"
#include "store/Database.h"

namespace {

VolumeRow rowFrom(const Cursor& c) {
    VolumeRow v;
    v.idvol = c.integer("IDVOL");
    v.localit = c.text("LOCALIT");
    v.tipra = c.integer("TIPRA");
    v.siruta = c.text("SIRUTA");
    v.volum = c.integer("VOLUM");
    v.nrfile = c.integer("NRFILE");
    v.pozstart = c.integer("POZSTART");
    return v;
}

VolumeRow rowFrom(const VolumeInput& in) {
    VolumeRow v;
    v.localit = in.localit;
    v.tipra = in.tipra;
    v.siruta = in.siruta;
    v.volum = in.volum;
    v.nrfile = in.nrfile;
    v.pozstart = in.pozstart;
    return v;
}

void setLocalitySiruta(Database& db, const QString& localit, const QString& siruta) {
    db.update("VOLUME", {{"SIRUTA", siruta}}, "LOCALIT = ?", {localit});
}

// Gives the volume's positions the numbers from `first` on, in their present order.
void renumberVolume(Database& db, qint64 idvol, qint64 first, BusyBar* bar) {
    const BusySpell busy(bar, 5);
    QList<qint64> ids;
    {
        Cursor c = db.query("SELECT IDID FROM IDENTIFICARE WHERE IDVOL = ? ORDER BY POZ, IDID", {idvol});
        while (c.next())
            ids << c.integer("IDID");
    }
    busy.restart(int(ids.size()));
    qint64 n = first;
    for (qint64 idid : ids) {
        db.update("IDENTIFICARE", {{"POZ", n++}}, "IDID = ?", {idid});
        busy.step();
    }
}

} // namespace

qint64 Volumes::InsertVolumeRow(Database& db, const VolumeRow& row) {
    const qint64 idvol = Settings::NextId("IDVOL");
    db.insert("VOLUME", {{"IDVOL", idvol},
                         {"LOCALIT", row.localit},
                         {"TIPRA", row.tipra},
                         {"SIRUTA", row.siruta},
                         {"VOLUM", row.volum},
                         {"NRFILE", row.nrfile},
                         {"POZSTART", row.pozstart}});
    return idvol;
}

VolumeRow Volumes::CreateVolume(Database& db, VolumeRow row, BusyBar* bar) {
    const BusySpell busy(bar, 2);
    Database::Transaction tx(db);
    row.idvol = InsertVolumeRow(db, row);
    busy.step();
    Positions::CreatePosition(db, row.idvol, row.pozstart, 0, "0", "NU");
    busy.step();
    ActionLog::WriteLog(
        db, QString("Adaugare volum %1 tip %2 loc.%3, %4 pozitii.")
                .arg(QString::number(row.volum), QString::number(row.tipra), row.localit, QString::number(row.nrfile)));
    tx.commit();
    return row;
}

void Volumes::DeleteVolumeRow(Database& db, qint64 idvol) {
    db.exec("DELETE FROM VOLUME WHERE IDVOL = ?", {idvol});
}

std::optional<VolumeRow> Volumes::load(Database& db, qint64 idvol) {
    Cursor c = db.query("SELECT * FROM VOLUME WHERE IDVOL = ?", {idvol});
    if (!c.next())
        return std::nullopt;
    return rowFrom(c);
}

QList<LocalitySiruta> Volumes::localities(Database& db) {
    QList<LocalitySiruta> list;
    Cursor c = db.query("SELECT LOCALIT, SIRUTA FROM VOLUME GROUP BY LOCALIT, SIRUTA ORDER BY LOCALIT, SIRUTA");
    while (c.next())
        list << LocalitySiruta{c.text("LOCALIT"), c.text("SIRUTA")};
    return list;
}

VolumeDialogSetup Volumes::prepareAdd(Database& db) {
    VolumeDialogSetup setup;
    setup.localities = localities(db);
    if (!setup.localities.isEmpty()) {
        setup.values.localit = setup.localities.first().localit;
        setup.values.siruta = setup.localities.first().siruta;
    }
    return setup;
}

VolumeDialogSetup Volumes::prepareChange(Database& db, qint64 idvol) {
    VolumeDialogSetup setup;
    const std::optional<VolumeRow> volume = idvol > 0 ? load(db, idvol) : std::nullopt;
    if (!volume) {
        setup.refusal = RuleResult::refused(UserMessage::hint(RegisterField::PositionsList, "Nu aveti ce modifica!"));
        return setup;
    }
    setup.localities = localities(db);
    setup.values.localit = volume->localit;
    // The code shown is the one listed with the locality, as choosing it in the list would show.
    for (const LocalitySiruta& l : setup.localities) {
        if (l.localit == volume->localit) {
            setup.values.siruta = l.siruta;
            break;
        }
    }
    setup.values.tipra = volume->tipra;
    setup.values.volum = volume->volum;
    setup.values.nrfile = volume->nrfile;
    setup.values.pozstart = volume->pozstart;
    return setup;
}

CommandOutcome Volumes::addVolume(Database& db, const VolumeInput& input, BusyBar* bar) {
    // Read-only work changes nothing, whichever window or tool calls the command.
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Adaugare volum")))
        return CommandOutcome::refused(*refusal);
    Database::Transaction tx(db);
    CreateVolume(db, rowFrom(input), bar);
    // One code per locality: the new volume's code, even an empty one, goes to all its volumes.
    setLocalitySiruta(db, input.localit, input.siruta);
    tx.commit();

    CommandOutcome result;
    result.done = true;
    result.message = UserMessage::box(MessageKind::Information, "Adaugare volum", "Volumul a fost adaugat cu succes!");
    result.goTo = VolumeKey{input.localit, input.tipra, input.volum};
    return result;
}

CommandOutcome Volumes::changeVolume(Database& db, qint64 idvol, const VolumeInput& input, BusyBar* bar) {
    // Read-only work changes nothing, whichever window or tool calls the command.
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Modificare volum")))
        return CommandOutcome::refused(*refusal);
    const std::optional<VolumeRow> old = idvol > 0 ? load(db, idvol) : std::nullopt;
    if (!old)
        return CommandOutcome::refused(UserMessage::hint(RegisterField::PositionsList, "Nu aveti ce modifica!"));

    Database::Transaction tx(db);
    ActionLog::WriteLog(db, QString("Modificare Volum %1 loc.%2 TIP %3 in Volum %4 / %5TIP %6 pozitii %7 prima %8")
                                .arg(QString::number(old->volum), old->localit, QString::number(old->tipra),
                                     QString::number(input.volum), input.localit, QString::number(input.tipra),
                                     QString::number(input.nrfile), QString::number(input.pozstart)));
    db.update("VOLUME",
              {{"LOCALIT", input.localit},
               {"TIPRA", input.tipra},
               {"VOLUM", input.volum},
               {"NRFILE", input.nrfile},
               {"POZSTART", input.pozstart}},
              "IDVOL = ?", {idvol});
    if (!input.siruta.isEmpty())
        setLocalitySiruta(db, input.localit, input.siruta);

    if (input.renumber)
        renumberVolume(db, idvol, input.pozstart, bar);
    else if (input.pozstart != old->pozstart)
        db.exec("UPDATE IDENTIFICARE SET POZ = POZ + ? WHERE IDVOL = ?", {input.pozstart - old->pozstart, idvol});
    tx.commit();

    CommandOutcome result;
    result.done = true;
    result.goTo = VolumeKey{input.localit, input.tipra, input.volum};
    return result;
}

CommandOutcome Volumes::deleteVolume(Database& db, qint64 idvol, const Ask& ask, BusyBar* bar) {
    // Read-only work changes nothing, whichever window or tool calls the command.
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Stergere volum")))
        return CommandOutcome::refused(*refusal);
    const std::optional<VolumeRow> volume = idvol > 0 ? load(db, idvol) : std::nullopt;
    if (!volume)
        return CommandOutcome::refused(UserMessage::hint(RegisterField::PositionsList, "Nu aveti ce sterge!"));

    const QString title = "Stergere volum";
    if (!askUser(ask, UserMessage::box(MessageKind::Warning, title,
                                       QString("Doriti sa stergeti Volumul %1 din %2 ??")
                                           .arg(QString::number(volume->volum), volume->localit))))
        return CommandOutcome::declined();
    if (!askUser(ask, UserMessage::box(MessageKind::Warning, title,
                                       "ATENTIE !\rIl stergem de tot de tot !!\rSigur continuam ?")))
        return CommandOutcome::declined();

    const BusySpell busy(bar, 25);
    Database::Transaction tx(db);
    ActionLog::WriteLog(db, QString("Stergere Volumul %1 loc.%2").arg(QString::number(volume->volum), volume->localit));
    Positions::deletePositionRows(db, "SELECT IDID FROM IDENTIFICARE WHERE IDVOL = ?", {idvol}, &busy);
    DeleteVolumeRow(db, idvol);
    busy.step();
    tx.commit();

    CommandOutcome result;
    result.done = true; // the record window starts again from the first locality
    return result;
}
