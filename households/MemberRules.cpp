#include "households/MemberRules.h"

#include "app/TextFormat.h"
#include "households/CnpCheck.h"
#include "households/Kinship.h"
#include "store/Database.h"

void MemberRules::clean(MemberInput& in) {
    in.nume = TextFormat::CleanText(in.nume);
    in.init = TextFormat::CleanText(in.init);
    in.prenume = TextFormat::CapitalizeWords(in.prenume);
}

RuleResult MemberRules::checkFields(MemberInput& in, const MemberDialogState& state, const QDate& today) {
    using R = RuleResult;
    clean(in);
    if (in.row() < 1)
        return R::refused(UserMessage::hint(MemberField::NrRand, "Numar rand incorect!"));
    if (in.nrRandEnabled && in.row() == 1)
        return R::refused(UserMessage::hint(MemberField::NrRand, "Nu puteti inlocui linia 1!"));
    if (in.nume.size() < 3)
        return R::refused(UserMessage::hint(MemberField::Nume, "Nume incorect!"));
    if (in.prenume.size() < 3)
        return R::refused(UserMessage::hint(MemberField::Prenume, "Prenume incorect!"));
    if (!in.cnp.isEmpty() && !CnpCheck::GetCorect(in.cnp))
        return R::refused(UserMessage::hint(MemberField::Cnp, "CNP incorect!"));
    if (in.datan.isValid() && in.datan >= today.addDays(-1))
        return R::refused(UserMessage::hint(MemberField::DataN, "Data nasterii e aiurea!"));

    // Exactly one living head, wherever its row: a second one is refused while the head lives,
    // and the head cannot give the place up while no other member holds it. The first person of
    // an empty chapter is the head.
    const bool wasHead = state.oldCod == QLatin1String("1");
    const bool firstOfEmpty = state.oldCod.isEmpty() && state.row.trimmed() == QLatin1String("1");
    if (in.denum == Kinship::Head && !wasHead && !firstOfEmpty && !state.headMayBeChosen)
        return R::refused(UserMessage::hint(MemberField::Denum, "Exista deja un cap de gospodarie in viata!"));
    if ((firstOfEmpty || (wasHead && state.headMayBeChosen)) && in.denum != Kinship::Head) {
        in.denum = Kinship::Head;
        return R::refused(
            UserMessage::hint(MemberField::Denum, "Nu puteti lasa gospodaria fara cap!\rV-am corectat eu..."));
    }
    return R::accepted();
}

RuleResult MemberRules::check(Database& db, MemberInput& in, const MemberDialogState& state, const Ask& ask,
                              const QDate& today) {
    using R = RuleResult;
    if (const RuleResult fields = checkFields(in, state, today); !fields.ok)
        return fields;
    const bool firstRow = state.row.trimmed() == QLatin1String("1");

    if (!firstRow && !in.cnp.isEmpty() && CnpCheck::GetCorect(in.cnp)) {
        Cursor c = db.query("SELECT C.NUME, C.INIT, C.PRENUME, I.POZ, V.LOCALIT, V.TIPRA, V.VOLUM "
                            "FROM CAP1 C, IDENTIFICARE I, VOLUME V WHERE C.ANUL = ? AND C.IDID <> ? "
                            "AND C.RAND <> 1 AND C.CNP = ? AND I.IDID = C.IDID AND V.IDVOL = I.IDVOL "
                            "AND I.ANULAT <> 'DA'",
                            {state.year, state.idid, in.cnp});
        if (c.next() && !c.text("LOCALIT").trimmed().isEmpty()) {
            const QString text = QStringLiteral("CNP-ul deja exista loc.") + c.text("LOCALIT") + " TIP " +
                                 QString::number(c.integer("TIPRA")) + " Vol. " + QString::number(c.integer("VOLUM")) +
                                 " Poz. " + QString::number(c.integer("POZ")) + ", " + c.text("NUME") + " " +
                                 c.text("INIT") + ". " + c.text("PRENUME") + "\rContinuam asa ?";
            if (!askUser(ask, UserMessage::box(MessageKind::Warning, "Adaugare membru", text, 1 | 2)))
                return R::declined();
        }
    }

    if (in.denum == Kinship::Spouse && in.decedat == QLatin1String("NU")) {
        const QVariant other = db.scalar("SELECT NUME FROM CAP1 WHERE IDID = ? AND ANUL = ? AND COD = '2' "
                                         "AND DECEDAT = 'NU' AND RAND <> ?",
                                         {state.idid, state.year, state.row.trimmed().toInt()});
        if (other.isValid() &&
            !askUser(ask, UserMessage::box(
                              MessageKind::Warning, "Verificare persoana",
                              "Legile Romaniei nu permit mai multe sotii vii!!\rSunteti sigur ca e bine asa?", 1 | 2)))
            return R::declined();
    }
    return R::accepted();
}
