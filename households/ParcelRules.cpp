#include "households/ParcelRules.h"

#include "app/TextFormat.h"

#include <cmath>

qint64 ParcelInput::area() const {
    // The fields hold at most four decimals of hectares and two of ares: whole square metres.
    return std::llround(ha * 10000.0 + ari * 100.0) + mp;
}

void ParcelInput::setArea(qint64 supinM2, qint64 supexM2) {
    const qint64 total = supinM2 + supexM2;
    ha = static_cast<double>(total / 10000);
    ari = static_cast<double>(total % 10000 / 100);
    mp = total % 100;
    intravilan = supinM2 >= 1;
}

RuleResult ParcelRules::check(ParcelInput& in, const ParcelDialogState& state) {
    using R = RuleResult;
    if (in.dataElib.isValid() && in.dataElib < zeroDate())
        return R::refused(UserMessage::hint(ParcelField::DataElib, "Data aiurita!"));
    if (in.row() < 1)
        return R::refused(UserMessage::hint(ParcelField::Rand, "Codul Rand lipseste!"));

    QStringList holders;
    for (const QString& line : std::as_const(in.titulari)) {
        const QString clean = TextFormat::CleanText(line);
        if (!clean.isEmpty())
            holders << clean;
    }
    in.titulari = holders;
    in.act = TextFormat::CleanText(in.act);
    in.tarla = TextFormat::CleanText(in.tarla);
    in.nrTarla = TextFormat::CleanText(in.nrTarla);

    if (in.area() < 1)
        return R::refused(UserMessage::hint(ParcelField::Ari, "Nu ati scris suprafata!"));

    in.vecN = TextFormat::CleanText(in.vecN);
    in.vecS = TextFormat::CleanText(in.vecS);
    in.vecE = TextFormat::CleanText(in.vecE);
    in.vecV = TextFormat::CleanText(in.vecV);

    in.rand = QString::number(in.row());
    if (state.usedCodes.contains(in.row()))
        return R::refused(UserMessage::hint(ParcelField::Rand, "Acest Cod Rand exista deja !"));
    return R::accepted();
}
