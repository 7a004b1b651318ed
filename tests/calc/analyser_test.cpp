// What a flue gas analyser reads (O2 or CO2, with CO) and the heater's loss
// statement: readings that give back their excess air, a published worked
// example, the analyser's own CO2 max relation, and carbon and heat balances
// written here from the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../support/cases.h"
#include "calc/validate.h"

namespace korva {
namespace {

const GasTable kTable = builtin_gas_table();

CaseRecord heater_case(CaseRecord c, HeaterMode mode) {
  c.heater_mode = mode;
  c.stack_temp = 600;
  c.heat_liberated = 20;
  return c;
}

double reading_of(const FlueResults& f, MeasuredGas gas, O2Basis basis) {
  const int j = gas == MeasuredGas::co2 ? flue::co2 : flue::o2;
  return basis == O2Basis::wet ? f.vol_pct_wet[j] : f.vol_pct_dry[j];
}

CaseRecord measured(CaseRecord c, MeasuredGas gas, double pct, O2Basis basis) {
  c.heater_mode = HeaterMode::flue_o2;
  c.measured_gas = gas;
  (gas == MeasuredGas::co2 ? c.flue_co2_pct : c.flue_o2_pct) = pct;
  c.flue_o2_basis = basis;
  return c;
}

struct Fuel {
  const char* name;
  CaseRecord c;
};

const Fuel kFuels[] = {
    {"natural gas", testing::natural_gas_case(kTable)},
    {"typical coal", testing::typical_coal_case()},
    {"No. 2 oil", testing::no2_oil_case()},
};

// The reading a stack-temperature run shows gives back its excess air, for
// either gas and basis, without CO and with it.
TEST(Analyser, AReadingOfAStackTemperatureRunGivesBackItsExcessAir) {
  for (const Fuel& f : kFuels)
    for (MeasuredGas gas : {MeasuredGas::co2, MeasuredGas::o2})
      for (O2Basis basis : {O2Basis::dry, O2Basis::wet})
        for (double co_ppm : {0.0, 400.0})
          for (double excess : {0.0, 15.0, 60.0, 250.0}) {
            CaseRecord by_stack = heater_case(f.c, HeaterMode::efficiency);
            by_stack.excess_air = excess;
            by_stack.flue_co_ppm = co_ppm;
            const CaseResults stack = testing::computed(by_stack, kTable);
            const double shown = reading_of(stack.flue, gas, basis);
            const CaseRecord by_reading = measured(by_stack, gas, shown, basis);
            const CaseResults r = testing::computed(by_reading, kTable);
            const std::string what = std::string(f.name) +
                                     (gas == MeasuredGas::co2 ? " CO2 " : " O2 ") +
                                     (basis == O2Basis::wet ? "wet " : "dry ") +
                                     std::to_string(co_ppm) + " ppm CO, " + std::to_string(excess);
            EXPECT_NEAR(r.heater.excess_air, excess, 1e-9) << what;
            EXPECT_NEAR(r.heater.efficiency_hhv, stack.heater.efficiency_hhv, 1e-9) << what;
            EXPECT_NEAR(r.flue.vol_pct_dry[flue::co] * 1e4, co_ppm, 1e-7) << what;
          }
}

// The classic handbook example: a coal of 78.57 % carbon as fired gives a
// dry Orsat analysis of CO2 14.33, O2 4.54, CO 0.11 and N2 81.02 %; the heat
// its CO carries away is CO / (CO2 + CO) x carbon x 10,160 = 61 BTU per lb
// of coal.
TEST(Analyser, TheHandbookCoalLosesSixtyOneBtuPerPoundByItsCo) {
  CaseRecord c = testing::solid_fuel_case({78.57, 5.45, 5.85, 1.50, 1.00, 2.13, 5.50}, 13900);
  c = measured(heater_case(c, HeaterMode::flue_o2), MeasuredGas::o2, 4.54, O2Basis::dry);
  c.flue_co_ppm = 1100;
  const CaseResults r = testing::computed(c, kTable);
  // The coal gives the Orsat's other readings (its SO2 reads as CO2 there).
  const auto& dry = r.flue.vol_pct_dry;
  EXPECT_NEAR(dry[flue::co2] + dry[flue::so2], 14.33, 0.15);
  EXPECT_NEAR(dry[flue::n2], 81.02, 0.15);
  const double btu_per_lb = r.heater.loss_co * r.fuel.hhv / 100;  // % of the HHV
  EXPECT_NEAR(btu_per_lb, 0.11 / (14.33 + 0.11) * 0.7857 * 10160, 1.0);
  EXPECT_NEAR(btu_per_lb, 61, 1.0);
}

// An analyser's CO2 for natural gas at 3 % O2 dry is its CO2 max x (21 - 3)
// / 21. The CO2 max, from the gas's carbon and hydrogen burnt with just the
// air they need, is the published 11.7 to 11.8 % dry of a methane-rich gas;
// a gas rich in ethane and heavier ones (the default) has more.
TEST(Analyser, NaturalGasShowsItsCo2MaxScaledByTheO2) {
  const struct {
    const char* name;
    CaseRecord c;
    bool methane_rich;
  } gases[] = {
      {"default natural gas", testing::natural_gas_case(kTable), false},
      {"methane", testing::gas_case({{1, 100}}), true},
      {"pipeline gas", testing::gas_case({{1, 97}, {2, 2}, {11, 1}}), true},
  };
  // C and H atoms of methane .. hexane (positions 1..8); nitrogen 11, CO2 13.
  const double carbon[] = {0, 1, 2, 3, 4, 4, 5, 5, 6};
  const double hydrogen[] = {0, 4, 6, 8, 10, 10, 12, 12, 14};
  for (const auto& gas : gases) {
    const auto& v = gas.c.fuel_vol_pct;
    double c_atoms = v[13] / 100, h_atoms = 0;
    for (int i = 1; i <= 8; ++i) {
      c_atoms += v[i] / 100 * carbon[i];
      h_atoms += v[i] / 100 * hydrogen[i];
    }
    const double o2 = c_atoms - v[13] / 100 + h_atoms / 4;
    const double n2 = o2 * 79.01 / 20.99 + v[11] / 100;
    const double co2_max = 100 * c_atoms / (c_atoms + n2);

    const CaseResults r = testing::computed(
        measured(heater_case(gas.c, HeaterMode::flue_o2), MeasuredGas::o2, 3, O2Basis::dry),
        kTable);
    EXPECT_NEAR(r.flue.co2_max, co2_max, 0.01) << gas.name;
    if (gas.methane_rich) {
      EXPECT_GE(r.flue.co2_max, 11.7) << gas.name;
      EXPECT_LE(r.flue.co2_max, 11.8) << gas.name;
    }
    EXPECT_NEAR(r.flue.vol_pct_dry[flue::co2], r.flue.co2_max * (21 - 3) / 21.0, 0.1) << gas.name;
  }
}

// Carbon in = carbon in the CO2 and CO + carbon in the ash, and the losses
// plus the useful heat = the heat input plus the credit, for every loss
// method with every term of the statement at work.
TEST(Analyser, CarbonAndHeatBalanceWithEveryLoss) {
  struct Row {
    const char* name;
    CaseRecord c;
  };
  CaseRecord gas = heater_case(testing::natural_gas_case(kTable), HeaterMode::efficiency);
  gas.fuel_temp = 250;
  CaseRecord coal = heater_case(testing::typical_coal_case(), HeaterMode::efficiency);
  coal.fly_ash_pct = 80;
  coal.carbon_in_ash_pct = 12;
  coal.fuel_temp = 150;
  CaseRecord oil = measured(heater_case(testing::no2_oil_case(), HeaterMode::flue_o2),
                            MeasuredGas::co2, 12.5, O2Basis::dry);
  oil.fuel_temp = 200;
  const Row rows[] = {{"natural gas", gas}, {"typical coal", coal}, {"No. 2 oil", oil}};
  constexpr double kC = 12.011;
  for (const Row& row : rows)
    for (LossMethod method : {LossMethod::classic, LossMethod::enthalpy}) {
      CaseRecord c = row.c;
      c.excess_air = 20;
      c.flue_co_ppm = 350;
      c.setting_loss_pct = 2;
      c.loss_method = method;
      const CaseResults r = testing::computed(c, kTable, Run::heater, &testing::shipped_enthalpy());
      const std::string what =
          std::string(row.name) + (method == LossMethod::enthalpy ? " enthalpy" : " classic");
      const FlueResults& f = r.flue;
      const bool is_gas_fuel = c.fuel_kind == FuelKind::gas;

      // Carbon, moles per mole of gas or per 100 lb of a solid fuel.
      double carbon_in = c.wt_carbon / kC;
      if (is_gas_fuel) {
        const double atoms[] = {0, 1, 2, 3, 4, 4, 5, 5, 6};
        carbon_in = 0;
        for (int i = 1; i <= 8; ++i) carbon_in += c.fuel_vol_pct[i] / 100 * atoms[i];
      }
      const double in_ash = is_gas_fuel ? 0
                                        : c.wt_ash * c.fly_ash_pct / 100 * c.carbon_in_ash_pct /
                                              (100 - c.carbon_in_ash_pct) / kC;
      EXPECT_GT(f.mol[flue::co], 0) << what;
      const double carbon_out = f.mol[flue::co2] + f.mol[flue::co] + in_ash;
      EXPECT_NEAR(carbon_out, carbon_in, 1e-9 * carbon_in) << what;
      // The CO is the ppm of the dry gas.
      EXPECT_NEAR(1e6 * f.mol[flue::co] / f.mol[flue::total_dry], 350, 1e-6) << what;

      // The heat input is the HHV: every loss and the useful heat make it up,
      // with the credit on the input's side.
      const HeaterResults& h = r.heater;
      const LossStatement& s = h.pct;
      EXPECT_GT(s.fuel_heat_credit, 0) << what;
      EXPECT_NEAR(s.setting, 2, 1e-12) << what;
      const double losses = s.dry_gas + s.air_h2o + s.fuel_h2o_sens + s.fuel_h2o + s.co +
                            s.unburned_carbon + s.setting;
      const double useful = h.heat_absorbed / h.heat_liberated * 100;
      EXPECT_NEAR(losses + useful, 100 + s.fuel_heat_credit, 1e-9 * 100) << what;
      EXPECT_NEAR(s.total, losses, 1e-9 * losses) << what;

      // The CO's heat: 10,160 BTU per lb of its carbon; the ash's at 14,500.
      const double hhv_per_unit = is_gas_fuel ? r.fuel.hhv_scf * kStdMolarVolume : r.fuel.hhv;
      const double co_btu = f.mol[flue::co] * kC * 10160;
      EXPECT_NEAR(s.co, 100 * co_btu / (is_gas_fuel ? hhv_per_unit : 100 * hhv_per_unit),
                  1e-9) << what;
      EXPECT_NEAR(s.unburned_carbon, 100 * in_ash * kC * 14500 / (100 * hhv_per_unit), 1e-9)
          << what;
    }
}

// Readings, CO and inputs no fuel and gas can give are refused at their
// field, with words.
TEST(Analyser, ImpossibleReadingsAreRefusedAtTheirField) {
  const CaseRecord gas = heater_case(testing::natural_gas_case(kTable), HeaterMode::efficiency);
  CaseRecord coal = heater_case(testing::typical_coal_case(), HeaterMode::efficiency);
  const struct {
    const char* name;
    CaseRecord c;
    Q field;
    const char* words;
  } rows[] = {
      {"CO2 above CO2 max", measured(gas, MeasuredGas::co2, 12.5, O2Basis::dry),
       Q::flue_co2_entered, "(CO2 max)"},
      {"CO2 of unlimited air", measured(gas, MeasuredGas::co2, 0, O2Basis::dry),
       Q::flue_co2_entered, "must be above 0 %"},
      {"CO2 above 100", measured(gas, MeasuredGas::co2, 101, O2Basis::dry),
       Q::flue_co2_entered, "impossible"},
      {"negative CO", [&] { CaseRecord c = gas; c.flue_co_ppm = -5; return c; }(),
       Q::flue_co_entered, "impossible"},
      {"more CO than carbon", [&] { CaseRecord c = gas; c.flue_co_ppm = 200000; return c; }(),
       Q::flue_co_entered, "more carbon than the fuel burns"},
      {"more CO than carbon beside a CO2 reading",
       [&] { CaseRecord c = measured(gas, MeasuredGas::co2, 10, O2Basis::dry); c.flue_co_ppm = 200000; return c; }(),
       Q::flue_co_entered, "more carbon than the fuel burns: at 0 % excess air"},
      {"more CO than carbon beside an O2 reading",
       [&] { CaseRecord c = measured(gas, MeasuredGas::o2, 3, O2Basis::wet); c.flue_co_ppm = 200000; return c; }(),
       Q::flue_co_entered, "more carbon than the fuel burns: at 0 % excess air"},
      {"setting loss of 100 %", [&] { CaseRecord c = gas; c.setting_loss_pct = 100; return c; }(),
       Q::setting_loss_entered, "impossible"},
      {"carbon in ash of 100 %", [&] { CaseRecord c = coal; c.fly_ash_pct = 80; c.carbon_in_ash_pct = 100; return c; }(),
       Q::carbon_in_ash, "impossible"},
      {"more carbon in the ash than in the fuel",
       [&] { CaseRecord c = coal; c.wt_ash = 9; c.fly_ash_pct = 100; c.carbon_in_ash_pct = 99.5; return c; }(),
       Q::carbon_in_ash, "more than the fuel's"},
  };
  for (const auto& row : rows) {
    const auto fault = case_fault(row.c, kTable, Run::heater, FaultCheck{nullptr, true});
    ASSERT_TRUE(fault) << row.name;
    EXPECT_EQ(fault->field, row.field) << row.name << ": " << fault->message;
    EXPECT_NE(fault->message.find(row.words), std::string::npos) << row.name << ": " << fault->message;
  }
}

}  // namespace
}  // namespace korva
