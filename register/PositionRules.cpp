#include "register/PositionRules.h"

#include "app/TextFormat.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace {

const QString kNoRoll = QStringLiteral("0");

QString cleanRoll(const QString& text) {
    const int width = Schema::table("IDENTIFICARE").column("ROL")->width;
    const QString roll = TextFormat::CleanText(text).toUpper().left(width).trimmed();
    return roll.isEmpty() ? kNoRoll : roll;
}

PositionCheck refused(PositionCheck check, const UserMessage& message) {
    check.result = RuleResult::refused(message);
    return check;
}

} // namespace

qint64 PositionRules::number(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

PositionCheck PositionRules::check(Database& db, const PositionInput& input, qint64 idid, qint64 idvol,
                                   const Ask& ask) {
    PositionCheck out;
    out.input = input;
    out.idid = idid > 0 ? idid : 0;
    PositionInput& in = out.input;
    in.rol = cleanRoll(in.rol);
    in.localit = in.localit.trimmed();
    in.tipra = in.tipra.trimmed();
    in.volum = in.volum.trimmed();
    const bool adding = out.idid == 0;

    if (in.localit.isEmpty())
        return refused(out, UserMessage::box(MessageKind::Error, "Verificare Pozitie", "Nu ati ales Localitatea!!"));
    if (in.volum.isEmpty())
        return refused(out, UserMessage::box(MessageKind::Error, "Verificare Pozitie", "Nu ati ales Volumul!!"));
    if (in.poz < 1)
        return refused(out, UserMessage::hint(RegisterField::Position, "Nu ati scris nicio pozitie!"));

    if (in.rol != kNoRoll) {
        Cursor c = db.query("SELECT I.POZ, V.TIPRA, V.VOLUM FROM IDENTIFICARE I, VOLUME V "
                            "WHERE V.IDVOL = I.IDVOL AND I.ROL = ? AND V.LOCALIT = ? AND I.IDID <> ? "
                            "ORDER BY V.TIPRA, V.VOLUM, I.POZ",
                            {in.rol, in.localit, out.idid});
        if (c.next())
            return refused(
                out, UserMessage::hint(RegisterField::Roll,
                                       QString("ROLUL %1 exista in %2 la Volumul %3\r pozitia %4 TIP %5!")
                                           .arg(in.rol, in.localit, c.text("VOLUM"), c.text("POZ"), c.text("TIPRA"))));
    }

    // A new position goes to the volume shown; a changed one to the volume its lists name.
    out.targetIdvol = adding ? idvol : 0;
    if (out.targetIdvol <= 0) {
        const QVariant found = db.scalar("SELECT IDVOL FROM VOLUME WHERE LOCALIT = ? AND TIPRA = ? AND VOLUM = ?",
                                         {in.localit, number(in.tipra), number(in.volum)});
        out.targetIdvol = found.isValid() ? found.toLongLong() : 0;
        if (out.targetIdvol <= 0)
            return refused(
                out,
                UserMessage::hint(RegisterField::Volume,
                                  QString("Volumul %1 loc.%2 TIP %3 nu exista!").arg(in.volum, in.localit, in.tipra)));
    }

    const bool taken = db.scalar("SELECT 1 FROM IDENTIFICARE WHERE IDVOL = ? AND POZ = ? AND IDID <> ?",
                                 {out.targetIdvol, in.poz, out.idid})
                           .isValid();
    if (taken) {
        const auto question =
            UserMessage::box(MessageKind::Warning, "Verificare pozitie",
                             QString("Pozitia %1 exista deja!\rDoriti sa inseram pozitia in acel loc ?").arg(in.poz));
        if (!askUser(ask, question)) {
            out.result = RuleResult::declined();
            return out;
        }
        out.insertAtPosition = true;
    }
    out.result = RuleResult::accepted();
    return out;
}
