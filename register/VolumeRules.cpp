#include "register/VolumeRules.h"

#include "app/TextFormat.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace {
constexpr int kMinLocalityLength = 2;

// Upper case and cleaned, at most as long as the column holds, as the dialog's field takes it.
QString fieldText(const QString& text, const QString& column) {
    const int width = Schema::table("VOLUME").column(column)->width;
    return TextFormat::CleanText(text).toUpper().left(width).trimmed();
}
} // namespace

QString VolumeRules::cleanLocality(const QString& text) {
    return fieldText(text, "LOCALIT");
}

RuleResult VolumeRules::check(Database& db, VolumeInput& input, qint64 idvol, const Ask& ask) {
    input.localit = cleanLocality(input.localit);
    input.siruta = fieldText(input.siruta, "SIRUTA");

    if (input.volum < 1)
        return RuleResult::refused(UserMessage::hint(RegisterField::VolumeEdit, "Lipseste numarul volumului!"));
    if (input.nrfile < 1)
        return RuleResult::refused(UserMessage::hint(RegisterField::NrFile, "Lipseste numarul de pozitii!"));
    if (input.pozstart < 1)
        return RuleResult::refused(UserMessage::hint(RegisterField::PozStart, "Lipseste numarul primei pozitii!"));
    if (input.pozstart > 1) {
        const auto question =
            UserMessage::box(MessageKind::Warning, "Memorare Volum",
                             "Dupa lege, volumul se numeroteaza incepand cu pozitia 001.\rContinuam asa cum ati ales?");
        if (!askUser(ask, question))
            return RuleResult::declined();
    }
    if (input.localit.size() < kMinLocalityLength)
        return RuleResult::refused(UserMessage::hint(RegisterField::Locality, "Numele localitatii este incomplet!"));
    // The type list offers 1 to 4 only; a caller without the dialog is held to the same.
    if (input.tipra < 1 || input.tipra > 4)
        return RuleResult::refused(
            UserMessage::hint(RegisterField::RegisterType, "Tipul registrului trebuie sa fie intre 1 si 4!"));

    const bool taken = db.scalar("SELECT 1 FROM VOLUME WHERE LOCALIT = ? AND TIPRA = ? AND VOLUM = ? AND IDVOL <> ?",
                                 {input.localit, input.tipra, input.volum, idvol})
                           .isValid();
    if (taken)
        return RuleResult::refused(UserMessage::hint(RegisterField::VolumeEdit, "Volumul exista deja !!"));
    return RuleResult::accepted();
}
