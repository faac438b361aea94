#include "documents/IncomeRates.h"

#include "app/SettingsKeys.h"

#include <cmath>

IncomeRates IncomeRates::load() {
    IncomeRates r;
    r.hcl = SettingsKeys::VenitHcl.read();
    for (int n = 0; n < LandKinds; ++n) {
        r.ti[n] = SettingsKeys::VenitTI[n].number();
        r.te[n] = SettingsKeys::VenitTE[n].number();
    }
    for (int n = 0; n < AnimalKinds; ++n)
        r.animal[n] = SettingsKeys::VenitA[n].number();
    return r;
}

void IncomeRates::save() const {
    for (int n = 0; n < LandKinds; ++n) {
        SettingsKeys::VenitTI[n].writeNumber(rounded(ti[n]));
        SettingsKeys::VenitTE[n].writeNumber(rounded(te[n]));
    }
    for (int n = 0; n < AnimalKinds; ++n)
        SettingsKeys::VenitA[n].writeNumber(rounded(animal[n]));
    SettingsKeys::VenitHcl.write(hcl.toUpper());
}

double IncomeRates::rounded(double rate) {
    return std::round(rate * 10000.0) / 10000.0;
}
