#include "calc/enthalpy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../support/cases.h"
#include "calc/chain.h"
#include "calc/heater.h"
#include "calc/validate.h"
#include "model/quantities.h"

namespace korva {
namespace {

using testing::shipped_enthalpy;

const GasTable kTable = builtin_gas_table();

// The shipped polynomials against the JANAF tables, H(T) - H(298.15 K) in
// kJ/mol, and the heat capacities at 298.15 K in J/(mol K) (SO2's fit starts
// at 300 K: the low range serves below it as it is).
TEST(SpeciesEnthalpy, ShippedPolynomialsAgreeWithTheJanafTables) {
  const struct {
    Species s;
    double t, h;
  } enthalpies[] = {
      {Species::n2, 600, 8.894},    {Species::o2, 600, 9.247},    {Species::co2, 600, 12.906},
      {Species::h2o, 600, 10.498},  {Species::n2, 1000, 21.463},  {Species::o2, 1000, 22.707},
      {Species::co2, 1000, 33.397}, {Species::h2o, 1000, 26.000}, {Species::n2, 1500, 38.405},
      {Species::o2, 1500, 40.600},  {Species::co2, 1500, 61.705}, {Species::h2o, 1500, 48.151},
  };
  const EnthalpyTable& t = shipped_enthalpy();
  for (const auto& e : enthalpies) {
    const SpeciesPolynomials& p = t.of(e.s);
    EXPECT_NEAR((species_enthalpy(p, e.t) - species_enthalpy(p, 298.15)) / 1000, e.h, 0.1)
        << "species " << index_of(e.s) << " at " << e.t << " K";
  }
  const struct {
    Species s;
    double cp;
  } heat_capacities[] = {{Species::n2, 29.124},
                         {Species::o2, 29.376},
                         {Species::co2, 37.129},
                         {Species::h2o, 33.590},
                         {Species::so2, 39.842}};
  for (const auto& c : heat_capacities) {
    const SpeciesPolynomials& p = t.of(c.s);
    EXPECT_NEAR(species_enthalpy(p, 298.65) - species_enthalpy(p, 297.65), c.cp, 0.1)
        << "species " << index_of(c.s);
  }
}

// Against the steam tables: 2441.7 kJ/kg at 25 C, 1059.6 BTU/lb at 60 F.
TEST(SpeciesEnthalpy, LatentHeatOfWaterAgreesWithTheSteamTables) {
  const EnthalpyTable& t = shipped_enthalpy();
  EXPECT_NEAR(latent_heat_of_water(t, 298.15) / 18.015, 2441.7, 2.5);
  EXPECT_NEAR(latent_heat_of_water(t, kelvin_of_fahrenheit(60)) / 18.015 / 2.326, 1059.6, 1);
  const EnthalpyBasis b = enthalpy_basis(t, 80);
  EXPECT_NEAR(b.latent / 18.015, 1059.6, 1);  // at 60 F, whatever the air's temperature
}

// ---- An independent heat balance: its own polynomials (the published
// coefficients written out here, in the form they are published in) and its
// own combustion of the fuel, per mole of methane or per 100 lb of coal.

struct Nasa7 {
  double t_mid;
  double low[6], high[6];
};
const Nasa7 kN2 = {
    1000,
    {3.298677, 1.4082404e-03, -3.963222e-06, 5.641515e-09, -2.444854e-12, -1020.8999},
    {2.92664, 1.4879768e-03, -5.68476e-07, 1.0097038e-10, -6.753351e-15, -922.7977}};
const Nasa7 kO2 = {1000,
                   {3.78245636, -2.99673416e-03, 9.84730201e-06, -9.68129509e-09, 3.24372837e-12,
                    -1063.94356},
                   {3.28253784, 1.48308754e-03, -7.57966669e-07, 2.09470555e-10, -2.16717794e-14,
                    -1088.45772}};
const Nasa7 kCO2 = {1000,
                    {2.35677352, 8.98459677e-03, -7.12356269e-06, 2.45919022e-09, -1.43699548e-13,
                     -48371.9697},
                    {3.85746029, 4.41437026e-03, -2.21481404e-06, 5.23490188e-10, -4.72084164e-14,
                     -48759.166}};
const Nasa7 kH2O = {1000,
                    {4.19864056, -2.0364341e-03, 6.52040211e-06, -5.48797062e-09, 1.77197817e-12,
                     -30293.7267},
                    {3.03399249, 2.17691804e-03, -1.64072518e-07, -9.7041987e-11, 1.68200992e-14,
                     -30004.2971}};
const Nasa7 kSO2 = {1000,
                    {3.2665338, 5.3237902e-03, 6.8437552e-07, -5.2810047e-09, 2.5590454e-12,
                     -36908.148},
                    {5.2451364, 1.9704204e-03, -8.0375769e-07, 1.5149969e-10, -1.0558004e-14,
                     -37558.227}};

// H(T) = R T (a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T), J/mol.
double h(const Nasa7& s, double kelvin) {
  const double* a = kelvin < s.t_mid ? s.low : s.high;
  const double t = kelvin;
  return 8.314462618 * t *
         (a[0] + a[1] * t / 2 + a[2] * t * t / 3 + a[3] * t * t * t / 4 +
          a[4] * t * t * t * t / 5 + a[5] / t);
}
double kelvin(double fahrenheit) { return (fahrenheit - 32) / 1.8 + 273.15; }
constexpr double kJPerMolPerBtuPerLbMole = 2.326;

// Water formed leaves as vapour: the latent heat at 60 F, where the heating
// values are taken, from the liquid's enthalpy of formation and its heat
// capacity.
double latent_heat(double fahrenheit) {
  const double t = kelvin(fahrenheit);
  return h(kH2O, t) - (-285830 + 75.3 * (t - 298.15));
}

// A flue gas, moles by species.
struct Flue {
  double co2 = 0, so2 = 0, o2 = 0, n2 = 0, water_formed = 0, water_of_air = 0;
};
// The heat it carries from the air to the stack temperature with the latent
// heat of the water formed, J.
double flue_loss(const Flue& f, double air_f, double stack_f) {
  const double ta = kelvin(air_f), ts = kelvin(stack_f);
  const auto sensible = [&](const Nasa7& s, double n) { return n * (h(s, ts) - h(s, ta)); };
  return sensible(kCO2, f.co2) + sensible(kSO2, f.so2) + sensible(kO2, f.o2) +
         sensible(kN2, f.n2) + sensible(kH2O, f.water_formed + f.water_of_air) +
         f.water_formed * latent_heat(60);
}

// Dry air of the program's standard composition: 20.99 % O2, 79.01 % N2.
constexpr double kN2PerO2 = 79.01 / 20.99;

// Methane burnt with excess air; `water_per_dry_air` mole per mole.
Flue methane_flue(double excess_pct, double water_per_dry_air) {
  const double o2_in = 2 * (1 + excess_pct / 100);
  Flue f;
  f.co2 = 1;
  f.water_formed = 2;
  f.o2 = o2_in - 2;
  f.n2 = o2_in * kN2PerO2;
  f.water_of_air = (o2_in + f.n2) * water_per_dry_air;
  return f;
}

// The program's efficiency is relative to its own heating value, so the
// balance divides by the same: methane's LHV at 60 F from the gas table,
// 909.4 BTU/SCF, plus 1040 BTU/lb of the water formed (2.2458 lb/lb), per
// SCF at 0.002645 lb/ft3 per unit of molecular weight (16.043), times 379.4
// SCF/lb-mole: 382,630 BTU/lb-mole, 0.2 % below the HHV of methane at 60 F
// from the enthalpies of formation (383,300).
double methane_hhv() {
  const double hhv_scf = 909.4 + 2.2458 * 1040 * 0.002645 * 16.043;
  return hhv_scf * 379.4 * kJPerMolPerBtuPerLbMole;  // J/mol
}

CaseRecord methane_case(double excess, double stack, double rel_humidity) {
  CaseRecord c = testing::gas_case({{1, 100}});
  c.air_temp = 60;
  c.air_rel_humidity = rel_humidity;
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = excess;
  c.stack_temp = stack;
  return c;
}

double efficiency(CaseRecord c, LossMethod method) {
  c.loss_method = method;
  return testing::computed(c, kTable, Run::heater, &shipped_enthalpy()).heater.efficiency_hhv;
}

TEST(EnthalpyMethod, MethaneAgreesWithTheHeatBalance) {
  const struct {
    double excess, stack;
  } cases[] = {{15, 300}, {15, 600}, {15, 900}, {15, 1800}, {100, 900}};
  for (const auto& k : cases) {
    // 0 % relative humidity would mean standard moist air: 1e-9 % is dry.
    const CaseRecord c = methane_case(k.excess, k.stack, 1e-9);
    const double balance = 100 * (1 - flue_loss(methane_flue(k.excess, 0), 60, k.stack) /
                                           methane_hhv());
    const double enthalpy = efficiency(c, LossMethod::enthalpy);
    EXPECT_NEAR(enthalpy, balance, 0.15) << k.excess << " % at " << k.stack << " F";
  }
  // In standard moist air (0.013 lb water per lb dry air) the air's water too.
  const CaseRecord humid = methane_case(15, 600, 0);
  const double balance = 100 * (1 - flue_loss(methane_flue(15, 0.013 * 29 / 18), 60, 600) /
                                        methane_hhv());
  EXPECT_NEAR(efficiency(humid, LossMethod::enthalpy), balance, 0.15);
}

// The typical coal with a given HHV, per 100 lb: carbon 72.8, hydrogen 4.8,
// oxygen 6.2, nitrogen 1.5, sulfur 2.2, water 3.5 %.
TEST(EnthalpyMethod, CoalAgreesWithTheHeatBalance) {
  const double hhv = 13000;  // BTU/lb
  CaseRecord c = testing::solid_fuel_case(kTypicalCoal, hhv);
  c.air_temp = 60;
  c.air_rel_humidity = 1e-9;
  c.heater_mode = HeaterMode::efficiency;
  for (const double excess : {20.0, 100.0}) {
    for (const double stack : {400.0, 900.0}) {
      c.excess_air = excess;
      c.stack_temp = stack;
      const double o2_needed = 72.8 / 12.011 + 4.8 / 2.016 / 2 + 2.2 / 32.06 - 6.2 / 31.998;
      const double o2_in = o2_needed * (1 + excess / 100);
      Flue f;
      f.co2 = 72.8 / 12.011;
      f.so2 = 2.2 / 32.06;
      f.o2 = o2_in - o2_needed;
      f.n2 = o2_in * kN2PerO2 + 1.5 / 28.013;
      f.water_formed = 4.8 / 2.016 + 3.5 / 18.015;  // the moisture evaporates too
      const double loss = flue_loss(f, 60, stack) / kJPerMolPerBtuPerLbMole;  // BTU per 100 lb
      const double balance = 100 - loss / hhv;
      const double enthalpy = efficiency(c, LossMethod::enthalpy);
      EXPECT_NEAR(enthalpy, balance, 0.15) << excess << " % at " << stack << " F";
    }
  }
}

// The polynomials reach 3500 K (5840 F); below 300 K, where the N2 and SO2
// fits start, they are taken as they are, so cold air works.
TEST(EnthalpyMethod, RangeOfTheMethod) {
  CaseRecord c = methane_case(15, 5840, 1e-9);
  c.air_temp = 5700;  // a stack this hot leaves heat only after hot air
  c.loss_method = LossMethod::enthalpy;
  const EnthalpyTable* t = &shipped_enthalpy();
  EXPECT_FALSE(loss_method_fault(c, Run::heater));
  EXPECT_TRUE(std::isfinite(testing::computed(c, kTable, Run::heater, t).heater.efficiency_hhv));

  c.stack_temp = 5841;
  const auto fault = loss_method_fault(c, Run::heater);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->field, Q::stack_temp_entered);
  EXPECT_EQ(case_fault(c, kTable, Run::heater)->field, Q::stack_temp_entered);
  std::string message;
  const auto compute = [&] { testing::computed(c, kTable, Run::heater, t); };
  EXPECT_EQ(testing::error_number_of(compute, &message), ErrorNumber::illegal_value);
  EXPECT_NE(message.find("5840 F (3500 K)"), std::string::npos) << message;
  // Neither the classic method nor a combustion run has the limit.
  EXPECT_FALSE(loss_method_fault(c, Run::combustion));
  c.loss_method = LossMethod::classic;
  EXPECT_FALSE(loss_method_fault(c, Run::heater));

  CaseRecord cold = methane_case(15, 400, 1e-9);
  cold.air_temp = -40;
  const double balance =
      100 * (1 - flue_loss(methane_flue(15, 0), -40, 400) / methane_hhv());
  EXPECT_NEAR(efficiency(cold, LossMethod::enthalpy), balance, 0.15);
}

// Without its polynomials the enthalpy method fails in the losses step, and
// says why; the classic method needs none.
TEST(EnthalpyMethod, NeedsItsPolynomials) {
  CaseRecord c = methane_case(15, 600, 1e-9);
  EXPECT_NO_THROW(testing::computed(c, kTable));
  c.loss_method = LossMethod::enthalpy;
  try {
    testing::computed(c, kTable);
    ADD_FAILURE() << "computed without polynomials";
  } catch (const StepError& e) {
    EXPECT_EQ(e.step(), Step::losses);
    EXPECT_NE(std::string(e.what()).find("data file"), std::string::npos) << e.what();
  }
  // A combustion run computes no losses.
  EXPECT_NO_THROW(testing::computed(c, kTable, Run::combustion));
}

// The DOE's natural gas table (Steam Tip Sheet 4) at 15 % excess air, by the
// stack temperature less the air's. Its natural gas is a pipeline gas, taken
// here as methane in dry air at 60 F (the program's default natural gas is a
// rich one, a tenth ethane and heavier, and runs about 1 point higher).
TEST(EnthalpyMethod, BothMethodsMatchTheDoeNaturalGasTable) {
  const struct {
    double above_air, efficiency;
  } table[] = {{200, 85.2}, {300, 82.8}, {400, 80.4}, {500, 77.9}, {600, 75.4}};
  for (const auto& row : table) {
    const CaseRecord c = methane_case(15, 60 + row.above_air, 1e-9);
    EXPECT_NEAR(efficiency(c, LossMethod::classic), row.efficiency, 0.6) << row.above_air;
    EXPECT_NEAR(efficiency(c, LossMethod::enthalpy), row.efficiency, 0.6) << row.above_air;
  }
}

}  // namespace
}  // namespace korva
