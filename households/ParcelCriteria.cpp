#include "households/ParcelCriteria.h"

#include "app/SearchText.h"
#include "households/ParcelListRow.h"
#include "store/Schema.h"

const QString ParcelCriteria::Any = QStringLiteral("* INDIFERENT *");

namespace {

bool isAny(const QString& criterion) {
    return criterion.isNull() || criterion == ParcelCriteria::Any;
}

// Stored texts compare as the register's fixed-width fields do: trailing blanks do not count. A
// text typed without diacritics, or with the cedilla forms of s and t, finds the stored one.
bool same(const QString& stored, const QString& wanted) {
    return SearchText::same(stored.trimmed(), wanted.trimmed());
}

// A chosen entry: the field must be exactly that text.
bool chosen(const QString& criterion, const QString& field) {
    return isAny(criterion) || same(field, criterion);
}

// A typed criterion; an empty text asks for an empty field where `emptyApplies`, else no condition.
bool typed(const QString& criterion, const QString& field, bool emptyApplies) {
    if (isAny(criterion))
        return true;
    if (criterion.trimmed().isEmpty())
        return !emptyApplies || field.trimmed().isEmpty();
    return same(field, criterion);
}

} // namespace

bool ParcelCriteria::matches(const ParcelListRow& r) const {
    if (!chosen(localit, r.localit) || !chosen(nume1, r.nume1) || !chosen(actData, r.actdata) ||
        !chosen(tarla, r.tarla) || !chosen(arendas, r.arendat))
        return false;
    if (!isAny(tipra) && tipra.trimmed() != QString::number(r.tipra))
        return false;
    if (!typed(actNr, r.actnr, true) || !typed(nrTarla, r.nrtarla, true) || !typed(parc, r.nrparc, true) ||
        !typed(nrCad, r.nrcad, false) || !typed(blocF, r.blocf, false))
        return false;
    if (!isAny(categ) && Schema::LandCategoryNames().indexOf(categ) + 1 != r.categ)
        return false;
    if (incadrare == QLatin1String("INTRAVILAN") && r.supin <= 0)
        return false;
    if (incadrare == QLatin1String("EXTRAVILAN") && r.supex <= 0)
        return false;
    if (cineL == QLatin1String("DA") && r.idcinel == -1)
        return false;
    if (cineL == QLatin1String("NU") && r.idcinel != -1)
        return false;
    return true;
}
