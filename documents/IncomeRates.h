#pragma once

#include <QString>
#include <array>

// The yearly income rates fixed by the local council, with the reference of its decision: lei per
// hectare of land (intravilan and extravilan) and per head of animal, kept in "Velmora.set"
// (section VENIT). A missing or empty value counts as 0.
struct IncomeRates {
    static constexpr int LandKinds = 5;   // arable, hayfields, vineyards, orchards, forest
    static constexpr int AnimalKinds = 6; // cattle, horses, sheep, pigs, poultry, bee families

    QString hcl;                              // the council decision
    std::array<double, LandKinds> ti{};       // TI1..TI5, lei/ha intravilan
    std::array<double, LandKinds> te{};       // TE1..TE5, lei/ha extravilan
    std::array<double, AnimalKinds> animal{}; // A1..A6, lei per head (A6 per bee family)

    static IncomeRates load();
    // Rates rounded to 4 decimals, the decision as upper-case text.
    void save() const;

    static double rounded(double rate);
};
