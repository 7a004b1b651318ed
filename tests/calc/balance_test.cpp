// Element and mass balances of the flue gas, written here from the fuels'
// formulas and the oxidant's composition: what goes in (the fuel and the
// oxidant supplied at E times the oxygen the fuel needs) must come out in
// the flue gas (and the ash), atom for atom and lb for lb.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../support/cases.h"

namespace korva {
namespace {

const GasTable kTable = builtin_gas_table();

// Standard atomic weights, lb per lb-atom.
constexpr double kC = 12.011, kH = 1.008, kO = 15.999, kN = 14.007, kS = 32.06;

// Atoms of C, H, O, N, S.
using Atoms = std::array<double, 5>;
enum { C, H, O, N, S };

double weight(const Atoms& a) { return a[C] * kC + a[H] * kH + a[O] * kO + a[N] * kN + a[S] * kS; }

// The formulas of the core gases by table position.
Atoms formula(int position) {
  switch (position) {
    case 1: return {1, 4, 0, 0, 0};    // CH4
    case 2: return {2, 6, 0, 0, 0};    // C2H6
    case 3: return {3, 8, 0, 0, 0};    // C3H8
    case 4:
    case 5: return {4, 10, 0, 0, 0};   // C4H10
    case 6:
    case 7: return {5, 12, 0, 0, 0};   // C5H12
    case 8: return {6, 14, 0, 0, 0};   // C6H14
    case 9: return {0, 2, 0, 0, 0};    // H2
    case 10: return {0, 0, 2, 0, 0};   // O2
    case 11: return {0, 0, 0, 2, 0};   // N2
    case 12: return {1, 0, 1, 0, 0};   // CO
    case 13: return {1, 0, 2, 0, 0};   // CO2
    case 14: return {0, 2, 1, 0, 0};   // H2O
    case 16: return {0, 2, 0, 0, 1};   // H2S
    case 17: return {0, 0, 2, 0, 1};   // SO2
    case 21: return {0, 3, 0, 1, 0};   // NH3
  }
  ADD_FAILURE() << "no formula for gas " << position;
  return {};
}

// The fuel's atoms per mole of a gas fuel or per 100 lb of a solid one, and
// the weight of that much fuel (less a solid fuel's ash).
struct Fuel {
  Atoms atoms{};
  double lb = 0;
  double ash_lb = 0;
};

Fuel fuel_of(const CaseRecord& c) {
  Fuel f;
  if (c.fuel_kind == FuelKind::solid) {
    f.atoms = {c.wt_carbon / kC, c.wt_hydrogen / kH + 2 * c.wt_water / (2 * kH + kO),
               c.wt_oxygen / kO + c.wt_water / (2 * kH + kO), c.wt_nitrogen / kN,
               c.wt_sulfur / kS};
    f.lb = 100 - c.wt_ash;
    f.ash_lb = c.wt_ash;
    return f;
  }
  for (int i = 1; i <= kCoreGases; ++i) {
    if (c.fuel_vol_pct[i] == 0) continue;
    const Atoms a = formula(i);
    for (int e = C; e <= S; ++e) f.atoms[e] += c.fuel_vol_pct[i] / 100 * a[e];
  }
  f.lb = weight(f.atoms);
  return f;
}

// Moles of O2 to burn the atoms completely: CO2, H2O and SO2, less their own oxygen.
double oxygen_needed(const Atoms& a) { return a[C] + a[H] / 4 + a[S] - a[O] / 2; }

struct Case {
  const char* name;
  CaseRecord c;
};

CaseRecord with_oxidant(CaseRecord c, std::array<double, 4> wet_pct, double temp = 80) {
  for (int k = 0; k < 4; ++k) c.air_vol_pct[k + 1] = wet_pct[k];
  c.air_temp = temp;
  c.excess_air = 20;
  return c;
}

std::vector<Case> cases() {
  const std::array<double, 4> moist_air = {77.43, 20.57, 0, 2.0};
  const CaseRecord gas = testing::natural_gas_case(kTable);
  // Every kind of carrier of the fuel's own oxygen, nitrogen and sulfur.
  const CaseRecord sour = testing::gas_case(
      {{1, 60}, {2, 5}, {9, 5}, {11, 6}, {12, 4}, {13, 5}, {14, 3}, {16, 6}, {17, 2}, {21, 4}});
  return {
      {"natural gas in moist air", with_oxidant(gas, moist_air)},
      {"sour gas in moist air", with_oxidant(sour, moist_air)},
      {"typical coal in moist air", with_oxidant(testing::typical_coal_case(), moist_air)},
      {"No. 2 oil in moist air", with_oxidant(testing::no2_oil_case(), moist_air)},
      {"natural gas in a turbine exhaust", with_oxidant(gas, {73.6, 13.6, 3.0, 9.8}, 1023)},
      {"natural gas in air enriched to 40 % O2", with_oxidant(gas, {58.8, 40, 0, 1.2})},
      // A trace of water: with none given the gas would take the default humidity.
      {"coal in an oxy-fuel gas", with_oxidant(testing::typical_coal_case(), {0, 30, 69.99, 0.01})},
  };
}

void expect_close(double in, double out, const std::string& what) {
  EXPECT_NEAR(out, in, 1e-9 * std::max(std::fabs(in), 1.0)) << what;
}

TEST(Balance, EveryElementAndTheMassCloseForAnyOxidant) {
  for (const Case& k : cases()) {
    const CaseResults r = testing::computed(k.c, kTable, Run::combustion);
    const FlueResults& f = r.flue;
    const Fuel fuel = fuel_of(k.c);

    // The oxidant, by its wet composition: dry moles for E times the oxygen needed.
    const auto& v = k.c.air_vol_pct;
    const double dry_pct = v[1] + v[2] + v[3];
    const double dry = 1.2 * oxygen_needed(fuel.atoms) / (v[2] / dry_pct);
    const double n2 = dry * v[1] / dry_pct, o2 = dry * v[2] / dry_pct, co2 = dry * v[3] / dry_pct,
                 h2o = dry * v[4] / dry_pct;
    const Atoms oxidant = {co2, 2 * h2o, 2 * o2 + 2 * co2 + h2o, 2 * n2, 0};

    const auto& m = f.mol;
    const Atoms flue_atoms = {m[flue::co2], 2 * m[flue::h2o],
                              2 * m[flue::co2] + m[flue::h2o] + 2 * m[flue::so2] + 2 * m[flue::o2],
                              2 * m[flue::n2], m[flue::so2]};
    const char* element[] = {"carbon", "hydrogen", "oxygen", "nitrogen", "sulfur"};
    for (int e = C; e <= S; ++e)
      expect_close(fuel.atoms[e] + oxidant[e], flue_atoms[e], std::string(k.name) + ": " + element[e]);

    // By weight: the fuel and the oxidant against the flue gas (lb per lb of
    // fuel, times the fuel's weight) and the ash.
    const double fuel_weight = fuel.lb + fuel.ash_lb;
    const double in = fuel_weight + weight(oxidant);
    double out = fuel.ash_lb;
    for (int j = flue::co2; j <= flue::n2; ++j) out += f.lb[j] * fuel_weight;
    expect_close(in, out, std::string(k.name) + ": mass");
    expect_close(f.lb[flue::total_wet] * fuel_weight + fuel.ash_lb, in,
                 std::string(k.name) + ": total");
  }
}

// At unlimited excess air the flue gas becomes the oxidant: the largest O2 a
// flue gas can show is the oxidant's own.
TEST(Balance, TheFlueGasTendsToTheOxidant) {
  for (const Case& k : cases()) {
    CaseRecord c = k.c;
    c.excess_air = 1e13;
    const FlueResults f = testing::computed(c, kTable, Run::combustion).flue;
    const auto& v = c.air_vol_pct;
    EXPECT_NEAR(f.vol_pct_dry[flue::o2], 100 * v[2] / (v[1] + v[2] + v[3]), 1e-6) << k.name;
  }
}

}  // namespace
}  // namespace korva
