#include "calc/heater.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/chain.h"
#include "calc/property_functions.h"

namespace korva {
namespace {

using testing::error_number_of;
using testing::same_case;

const GasTable kTable = builtin_gas_table();

CaseRecord heater_case(CaseRecord c, int mode, double excess_air, double stack_temp = 600) {
  c.heater_mode = mode;
  c.excess_air = excess_air;
  c.stack_temp = stack_temp;
  return c;
}

CaseRecord run(CaseRecord c) {
  run_heater_chain(c, kTable);
  return c;
}

TEST(OrdinaryAir, ResultsMoveByAtMostAboutFiveHundredthsOfAPerCent) {
  // Standard moist air, mode 1 at 15 % excess air and a 600 F stack, as the
  // release before the oxidant's own O2 content was counted gave them. The
  // air is now supplied at 21 / 20.99 of the theoretical air (+0.048 %).
  const struct {
    const char* name;
    CaseRecord fuel;
    double efficiency, efficiency_lhv, dry_gas_loss, air_flow, flue_gas_flow;
    double wet_mol, dry_mol, wet_lb, dry_lb;
  } before[] = {
      {"natural gas", testing::natural_gas_case(kTable), 78.067136242526118, 85.990888659388474,
       49319.584973587815, 199.49158344305494, 220.77500007188229, 14.955716431944442,
       12.360174518749998, 20.437920436168842, 18.145297996645265},
      {"typical coal", testing::typical_coal_case(), 84.086587177085931, 88.580157524015775,
       11.148395248873422, 861.24937612719327, 939.86509812533984, 41.415732971450637,
       38.02339393818405, 12.38155629521458, 11.76813078889451},
      {"No. 2 oil", testing::no2_oil_case(), 81.951147091167101, 89.260336834756842,
       10.472752646119581, 846.85528205128207, 907.60339008581798, 61.095012739342778,
       53.705079834176161, 17.698266106673451, 16.363676009561843},
  };
  for (const auto& b : before) {
    const CaseRecord c = run(heater_case(b.fuel, 1, 15, 600));
    const auto near = [&](double now, double then, double pct, const char* what) {
      EXPECT_NEAR(now, then, pct / 100 * then) << b.name << ": " << what;
    };
    near(c.heater_efficiency, b.efficiency, 0.01, "HHV efficiency");
    near(c.efficiency_lhv, b.efficiency_lhv, 0.01, "LHV efficiency");
    near(c.air_flow, b.air_flow, 0.05, "air flow");
    near(c.flue_gas_flow, b.flue_gas_flow, 0.05, "flue gas flow");
    near(c.flue_mol[flue::total_wet], b.wet_mol, 0.05, "wet flue gas moles");
    near(c.flue_mol[flue::total_dry], b.dry_mol, 0.05, "dry flue gas moles");
    // By weight the air's nitrogen now counts per lb of dry air (+0.016 %);
    // the dry gas loss of a solid or liquid fuel is by weight.
    near(c.loss_dry_gas, b.dry_gas_loss, 0.06, "dry flue gas loss");
    near(c.flue_lb[flue::total_wet], b.wet_lb, 0.06, "wet flue gas lb");
    near(c.flue_lb[flue::total_dry], b.dry_lb, 0.06, "dry flue gas lb");
  }
}

TEST(HeaterLosses, No2OilStaysBelowTheLatentHeatLimit) {
  // 15 % excess air, stack 300 F above the 80 F air.
  const CaseRecord c = run(heater_case(testing::no2_oil_case(), 1, 15, 380));
  EXPECT_NEAR(c.heater_efficiency, 87, 1);
  // No heater that does not condense its flue gas passes LHV / HHV; the
  // water formed is 12.5 % hydrogen times 8.94 lb per lb.
  const double lhv = 19500 - 1040 * 0.125 * 8.936;
  EXPECT_LT(c.heater_efficiency, 100 * lhv / 19500);
  EXPECT_NEAR(c.loss_pct_hhv, c.loss_fuel_h2o + c.loss_dry_gas + c.loss_air_h2o, 1e-12);
  EXPECT_NEAR(c.efficiency_lhv, 100 - c.loss_dry_gas - c.loss_air_h2o, 1e-12);
}

TEST(HeaterLosses, NaturalGasEfficiencyIsTypical) {
  const CaseRecord c = run(heater_case(testing::natural_gas_case(kTable), 1, 15, 600));
  // A natural gas heater at 600 F stack and 15 % excess air: about 80 % on HHV.
  EXPECT_NEAR(c.heater_efficiency, 80, 3);
  EXPECT_GT(c.efficiency_lhv, c.heater_efficiency);
  EXPECT_NEAR(c.loss_total,
              c.loss_dry_gas + c.loss_air_h2o + c.loss_fuel_h2o_sens + c.loss_fuel_h2o, 1e-9);
}

TEST(HeaterLosses, StackAtAirTemperatureLeavesOnlyTheWaterLoss) {
  const CaseRecord gas = run(heater_case(testing::natural_gas_case(kTable), 1, 15, 80));
  EXPECT_EQ(gas.loss_dry_gas, 0);
  EXPECT_EQ(gas.loss_air_h2o, 0);
  EXPECT_EQ(gas.loss_fuel_h2o_sens, 0);
  EXPECT_NEAR(gas.heater_efficiency,
              100 - 1040 * 18 * gas.h2o_fuel_mol / (379.4 * gas.fuel_hhv_scf) * 100, 1e-9);

  const CaseRecord coal = run(heater_case(testing::typical_coal_case(), 1, 15, 80));
  EXPECT_EQ(coal.loss_dry_gas, 0);
  EXPECT_EQ(coal.loss_air_h2o, 0);
  EXPECT_NEAR(coal.loss_fuel_h2o, (3.5 + 4.8 * 8.936) * (0.46 * 80 + 1080 - 80) / coal.fuel_hhv,
              1e-9);
}

TEST(HeaterLosses, PreviousLossSumIsKept) {
  CaseRecord c = heater_case(testing::typical_coal_case(), 1, 15);
  run_heater_chain(c, kTable);
  EXPECT_EQ(c.prev_loss_sum, 0);
  const double first = c.loss_air_h2o + c.loss_dry_gas;
  run_heater_chain(c, kTable);
  EXPECT_EQ(c.prev_loss_sum, first);
  EXPECT_DOUBLE_EQ(c.prev_loss_sum, c.loss_air_h2o + c.loss_dry_gas);
}

TEST(HeaterMode1, TheFirstGivenQuantitySetsTheScale) {
  const CaseRecord gas = testing::natural_gas_case(kTable);
  const CaseRecord none = run(heater_case(gas, 1, 10));
  EXPECT_EQ(none.heat_liberated, 1);
  EXPECT_DOUBLE_EQ(none.heat_absorbed, none.heater_efficiency / 100);
  EXPECT_DOUBLE_EQ(none.fuel_flow, 1e6 / none.fuel_lhv_scf / 60);
  // Air of 20.99 % O2: 21 / 20.99 times the theoretical air of 21 % O2.
  EXPECT_DOUBLE_EQ(none.air_flow, none.air_req_mol * 21 / 20.99 * none.fuel_flow * 1.1);

  CaseRecord both = heater_case(gas, 1, 10);
  both.heat_liberated = 5;
  both.fuel_flow = 1;  // heat liberated wins and the fuel flow follows from it
  both = run(both);
  EXPECT_EQ(both.heat_liberated, 5);
  EXPECT_DOUBLE_EQ(both.fuel_flow, 5 * none.fuel_flow);

  CaseRecord absorbed = heater_case(gas, 1, 10);
  absorbed.heat_absorbed = 4;
  absorbed = run(absorbed);
  EXPECT_NEAR(absorbed.heat_liberated * absorbed.heater_efficiency / 100, 4, 1e-12);

  CaseRecord fuel = heater_case(gas, 1, 10);
  fuel.fuel_flow = 2 * none.fuel_flow;
  fuel = run(fuel);
  EXPECT_NEAR(fuel.heat_liberated, 2, 1e-12);
  EXPECT_NEAR(fuel.air_flow, 2 * none.air_flow, 1e-9);

  CaseRecord air = heater_case(gas, 1, 10);
  air.air_flow = 3 * none.air_flow;
  air = run(air);
  EXPECT_NEAR(air.fuel_flow, 3 * none.fuel_flow, 1e-9);
  EXPECT_NEAR(air.heat_liberated, 3, 1e-12);
  EXPECT_NEAR(air.flue_gas_flow, air.flue_mol[flue::total_wet] * air.fuel_flow, 1e-9);
}

TEST(HeaterModes1And4, AirFlowIsLabelledInTheFuelsBasis) {
  struct Case {
    CaseRecord fuel;
    const char* units;
    const char* label;
    const char* fuel_label;
  };
  const Case cases[] = {
      {testing::natural_gas_case(kTable), "1", "[SCFM]", "[SCFM]"},
      {testing::typical_coal_case(), "3", "[lb/hr]", "[lb/hr]"},
  };
  for (const auto& f : cases) {
    for (int mode : {1, 4}) {
      CaseRecord c = heater_case(f.fuel, mode, 20);
      c.air_flow_units = "2";  // left over from an earlier excess air run
      c = run(c);
      EXPECT_EQ(c.air_flow_units, f.units) << mode;
      EXPECT_EQ(c.air_flow_unit_label, f.label) << mode;
      EXPECT_EQ(c.fuel_flow_unit_label, f.fuel_label) << mode;
    }
  }
}

TEST(HeaterMode2, ExcessAirFromMeasuredFlows) {
  const CaseRecord base = run(heater_case(testing::natural_gas_case(kTable), 0, 0));
  for (double factor : {1.0, 2.0}) {
    CaseRecord c = heater_case(base, 2, 0);
    c.fuel_flow = 100;
    c.air_flow = factor * 100 * base.air_req_mol * 21 / 20.99;  // air of 20.99 % O2
    c.air_flow_units = "1";
    c = run(c);
    EXPECT_NEAR(c.excess_air, 100 * (factor - 1), 1e-9);
    // The flue gas follows the new excess air.
    EXPECT_NEAR(c.flue_mol[flue::o2], (factor - 1) * c.o2_req_mol, 1e-9);
  }
  // ACFM at 520 R and 14.7 psia is the same number of SCFM.
  CaseRecord scfm = heater_case(base, 2, 0), acfm = heater_case(base, 2, 0);
  scfm.fuel_flow = acfm.fuel_flow = 100;
  scfm.air_flow = acfm.air_flow = 2000;
  scfm.air_flow_units = "1";
  acfm.air_flow_units = "2";
  acfm.air_temp = 60.33;
  scfm.air_temp = 60.33;
  EXPECT_NEAR(run(acfm).excess_air, run(scfm).excess_air, 1e-9);
}

TEST(HeaterMode2, CoalWithAirInScfm) {
  // 2000 SCFM of air on 100 lb/hr of the typical coal: 2000 / 379.4 lb-moles a
  // minute of moist air, against about 10 lb of air per lb of coal.
  CaseRecord c = heater_case(testing::typical_coal_case(), 2, 0);
  c.air_flow = 2000;
  c.air_flow_units = "1";
  c.fuel_flow = 100;
  c = run(c);
  const double air_lb_hr = 2000 / 379.4 * c.air_mol_weight * 60;
  EXPECT_GT(c.excess_air, 300);
  EXPECT_NEAR(c.excess_air / 100 + 1, air_lb_hr / (100 * c.air_req_lb),
              0.005 * air_lb_hr / (100 * c.air_req_lb));
}

// Converts an air flow in the fuel's basis (SCFM for a gas fuel, lb/hr
// otherwise) to the unit `units`, for air at 60.33 F (520 R) and 14.7 psia.
double from_fuel_basis(const CaseRecord& c, double flow, const std::string& units) {
  const double lb_hr_per_scfm = 60 * 0.002645 * c.air_mol_weight;
  const double scfm = c.fuel_type == 1 ? flow : flow / lb_hr_per_scfm;
  return units == "3" ? scfm * lb_hr_per_scfm : scfm;
}

struct FuelAndUnits {
  const char* name;
  CaseRecord fuel;
};

std::vector<FuelAndUnits> round_trip_fuels() {
  std::vector<FuelAndUnits> fuels = {{"natural gas", testing::natural_gas_case(kTable)},
                                     {"typical coal", testing::typical_coal_case()}};
  for (auto& f : fuels) {
    f.fuel.air_temp = 60.33;
    f.fuel.air_pressure = 14.7;
  }
  return fuels;
}

TEST(HeaterModes, FuelFlowFromAirFlowThenAirFlowFromFuelFlowReturnsTheAirFlow) {
  for (const auto& f : round_trip_fuels()) {
    for (const std::string units : {"1", "2", "3"}) {
      CaseRecord c = heater_case(f.fuel, 3, 25);
      c.air_flow = 2000;
      c.air_flow_units = units;
      run_heater_chain(c, kTable);
      const double fuel_flow = c.fuel_flow;
      c.heater_mode = 4;
      run_heater_chain(c, kTable);
      EXPECT_EQ(c.fuel_flow, fuel_flow);
      EXPECT_NEAR(from_fuel_basis(c, c.air_flow, units), 2000, 1e-9) << f.name << " " << units;
    }
  }
}

TEST(HeaterModes, AirFlowFromFuelFlowThenExcessAirFromFlowsReturnsTheExcessAir) {
  for (const auto& f : round_trip_fuels()) {
    for (const std::string units : {"1", "2", "3"}) {
      CaseRecord c = heater_case(f.fuel, 4, 35);
      c.fuel_flow = 150;
      run_heater_chain(c, kTable);
      const double efficiency = c.heater_efficiency;
      c.air_flow = from_fuel_basis(c, c.air_flow, units);
      c.air_flow_units = units;
      c.excess_air = 0;
      c.heater_mode = 2;
      run_heater_chain(c, kTable);
      EXPECT_NEAR(c.excess_air, 35, 1e-9) << f.name << " " << units;
      EXPECT_NEAR(c.heater_efficiency, efficiency, 1e-9) << f.name << " " << units;
    }
  }
}

TEST(HeaterMode4, SolidFuelAirFlow) {
  CaseRecord c = heater_case(testing::typical_coal_case(), 4, 20);
  run_combustion_chain(c, kTable);
  c.air_req_lb = 10;
  c.fuel_flow = 1000;
  heater_analysis(c, kTable);
  EXPECT_NEAR(c.air_flow, 12000 * 21 / 20.99, 1e-9);  // air of 20.99 % O2
  EXPECT_NEAR(c.heat_liberated, c.fuel_hhv * 1000 / 1e6, 1e-12);
  EXPECT_NEAR(c.flue_gas_flow, c.flue_lb[flue::total_wet] * 1000, 1e-9);
}

TEST(HeaterAnalysis, NoModeStillGivesTheFlueGasFlow) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.fuel_flow = 50;
  c = run(c);
  EXPECT_EQ(c.air_flow_units, "1");
  EXPECT_EQ(c.air_flow_unit_label, "[SCFM]");
  EXPECT_DOUBLE_EQ(c.flue_gas_flow, c.flue_mol[flue::total_wet] * 50);
  EXPECT_EQ(c.heater_efficiency, 0);
}

TEST(HeaterAnalysis, ArithmeticFaultsLeaveTheCaseAsItWas) {
  struct Case {
    const char* what;
    CaseRecord c;
    int number;
  };
  CaseRecord no_fuel_flow = heater_case(testing::natural_gas_case(kTable), 2, 0);
  no_fuel_flow.air_flow = 2000;
  no_fuel_flow.air_flow_units = "1";
  CaseRecord no_air_needed = heater_case(testing::gas_case({{11, 100}}), 3, 10);
  no_air_needed.air_flow = 2000;
  no_air_needed.air_flow_units = "1";
  CaseRecord huge = heater_case(testing::natural_gas_case(kTable), 4, 1e308);
  huge.fuel_flow = 100;
  const Case cases[] = {
      {"mode 2 without a fuel flow", no_fuel_flow, err_division_by_zero},
      {"nitrogen as fuel", no_air_needed, err_division_by_zero},
      {"stack at absolute zero", heater_case(testing::natural_gas_case(kTable), 1, 10, -459.67),
       err_division_by_zero},
      {"excess air beyond any number", huge, err_overflow},
  };
  for (const auto& k : cases) {
    CaseRecord c = k.c;
    EXPECT_EQ(error_number_of([&] { run_heater_chain(c, kTable); }), k.number) << k.what;
    EXPECT_TRUE(same_case(c, k.c)) << k.what;
  }
}

}  // namespace
}  // namespace korva
