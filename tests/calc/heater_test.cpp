/*
 * Exercises the heater calculations: the heat losses and efficiencies, each heater mode that finds
 * one quantity from others, the flow units of air and fuel, round trips from one mode to another,
 * and the faults that stop a run. Each case is a shared fuel case given a mode, an excess air and
 * a stack temperature by heater_case, then run against the built-in gas table. A run hands values
 * back to its CaseRecord, so tests check both the returned case and the results. Running the same
 * case and results a second time starts from what the first run handed back.
 */
#include "calc/heater.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/chain.h"
#include "calc/property_functions.h"
#include "model/quantities.h"

namespace korva {
namespace {

using testing::error_number_of;
using testing::same_case;

const GasTable kTable = builtin_gas_table();

// Takes the case by value, so the caller's fuel case is untouched; the stack defaults to 600 F.
CaseRecord heater_case(CaseRecord c, HeaterMode mode, double excess_air,
                       double stack_temp = 600) {
  c.heater_mode = mode;
  c.excess_air = excess_air;
  c.stack_temp = stack_temp;
  return c;
}

// A heater run: the case as it hands it back, and the results.
testing::RunCase run(const CaseRecord& c) { return testing::run_whole(c, kTable); }

constexpr HeaterMode kNone = HeaterMode::none, kEfficiency = HeaterMode::efficiency,
                     kExcessAir = HeaterMode::excess_air, kFuelFlow = HeaterMode::fuel_flow,
                     kAirFlow = HeaterMode::air_flow;

// 1040 BTU/lb of latent heat on 0.125 x 8.936 = 1.117 lb of water per lb of oil gives an LHV of
// 19500 - 1161.68 = 18338.32, so the HHV efficiency must stay below about 94.04 %.
TEST(HeaterLosses, No2OilStaysBelowTheLatentHeatLimit) {
  // 15 % excess air, stack 300 F above the 80 F air.
  const HeaterResults h = run(heater_case(testing::no2_oil_case(), kEfficiency, 15, 380)).r.heater;
  EXPECT_NEAR(h.efficiency_hhv, 87, 1);
  // No heater that does not condense its flue gas passes LHV / HHV; the
  // water formed is 12.5 % hydrogen times 8.94 lb per lb.
  const double lhv = 19500 - 1040 * 0.125 * 8.936;
  EXPECT_LT(h.efficiency_hhv, 100 * lhv / 19500);
  // The HHV loss is the three losses together; the LHV efficiency leaves out the fuel water loss,
  // which is the latent heat the LHV already excludes.
  EXPECT_NEAR(h.loss_pct_hhv, h.loss_fuel_h2o + h.loss_dry_gas + h.loss_air_h2o, 1e-12);
  EXPECT_NEAR(h.efficiency_lhv, 100 - h.loss_dry_gas - h.loss_air_h2o, 1e-12);
}

TEST(HeaterLosses, NaturalGasEfficiencyIsTypical) {
  const HeaterResults h =
      run(heater_case(testing::natural_gas_case(kTable), kEfficiency, 15, 600)).r.heater;
  // A natural gas heater at 600 F stack and 15 % excess air: about 80 % on HHV.
  EXPECT_NEAR(h.efficiency_hhv, 80, 3);
  EXPECT_GT(h.efficiency_lhv, h.efficiency_hhv);
  EXPECT_NEAR(h.loss_total,
              h.loss_dry_gas + h.loss_air_h2o + h.loss_fuel_h2o_sens + h.loss_fuel_h2o, 1e-9);
}

// With the stack at the 80 F air temperature every sensible loss is exactly zero, so the HHV
// efficiency is 100 less the latent heat of the fuel's water: 1040 BTU/lb x 18 lb/mol x
// h2o_fuel_mol, taken per 379.4 x hhv_scf BTU of fuel.
TEST(HeaterLosses, StackAtAirTemperatureLeavesOnlyTheWaterLoss) {
  const CaseResults gas =
      run(heater_case(testing::natural_gas_case(kTable), kEfficiency, 15, 80)).r;
  EXPECT_EQ(gas.heater.loss_dry_gas, 0);
  EXPECT_EQ(gas.heater.loss_air_h2o, 0);
  EXPECT_EQ(gas.heater.loss_fuel_h2o_sens, 0);
  EXPECT_NEAR(gas.heater.efficiency_hhv,
              100 - 1040 * 18 * gas.flue.h2o_fuel_mol / (379.4 * gas.fuel.hhv_scf) * 100, 1e-9);

  const CaseResults coal = run(heater_case(testing::typical_coal_case(), kEfficiency, 15, 80)).r;
  EXPECT_EQ(coal.heater.loss_dry_gas, 0);
  EXPECT_EQ(coal.heater.loss_air_h2o, 0);
  // Its moisture and the water of its hydrogen, 18.015 lb per 2.016 lb.
  EXPECT_NEAR(coal.heater.loss_fuel_h2o,
              (3.5 + 4.8 * 18.015 / 2.016) * (0.46 * 80 + 1080 - 80) / coal.fuel.hhv, 1e-9);
}

// The first run on fresh results records 0; the second records the first run's air water and dry
// gas losses, which equal its own because the case did not change.
TEST(HeaterLosses, PreviousLossSumIsKept) {
  CaseRecord c = heater_case(testing::typical_coal_case(), kEfficiency, 15);
  CaseResults r;
  run_case(c, r, kTable, Run::heater);
  EXPECT_EQ(r.heater.prev_loss_sum, 0);
  const double first = r.heater.loss_air_h2o + r.heater.loss_dry_gas;
  run_case(c, r, kTable, Run::heater);
  EXPECT_EQ(r.heater.prev_loss_sum, first);
  EXPECT_DOUBLE_EQ(r.heater.prev_loss_sum, r.heater.loss_air_h2o + r.heater.loss_dry_gas);
}

// With no flow or heat given, heat liberated is taken as 1, so the fuel flow is 1e6 / lhv_scf / 60
// SCFM. Any other given quantity scales every flow from that base, as the cases below check.
TEST(HeaterMode1, TheFirstGivenQuantitySetsTheScale) {
  const CaseRecord gas = testing::natural_gas_case(kTable);
  const auto none = run(heater_case(gas, kEfficiency, 10));
  const HeaterResults& n = none.r.heater;
  EXPECT_EQ(n.heat_liberated, 1);
  EXPECT_DOUBLE_EQ(n.heat_absorbed, n.efficiency_hhv / 100);
  EXPECT_DOUBLE_EQ(n.fuel_flow, 1e6 / none.r.fuel.lhv_scf / 60);
  // Dry air of 20.99 % O2 for 1.1 times the oxygen the fuel needs.
  EXPECT_NEAR(n.air_flow, none.r.fuel.o2_req_mol / 0.2099 * n.fuel_flow * 1.1, 1e-12 * n.air_flow);
  // The run hands its values back to the case.
  EXPECT_EQ(none.c.heat_liberated, 1);
  EXPECT_EQ(none.c.fuel_flow, n.fuel_flow);
  EXPECT_EQ(none.c.heater_efficiency, n.efficiency_hhv);

  CaseRecord both = heater_case(gas, kEfficiency, 10);
  both.heat_liberated = 5;
  both.fuel_flow = 1;  // heat liberated wins and the fuel flow follows from it
  const HeaterResults b = run(both).r.heater;
  EXPECT_EQ(b.heat_liberated, 5);
  EXPECT_DOUBLE_EQ(b.fuel_flow, 5 * n.fuel_flow);

  CaseRecord absorbed = heater_case(gas, kEfficiency, 10);
  absorbed.heat_absorbed = 4;
  const HeaterResults a = run(absorbed).r.heater;
  // Heat absorbed of 4 fixes heat liberated at 4 / (efficiency / 100).
  EXPECT_NEAR(a.heat_liberated * a.efficiency_hhv / 100, 4, 1e-12);

  CaseRecord fuel = heater_case(gas, kEfficiency, 10);
  fuel.fuel_flow = 2 * n.fuel_flow;
  const HeaterResults f = run(fuel).r.heater;
  EXPECT_NEAR(f.heat_liberated, 2, 1e-12);
  EXPECT_NEAR(f.air_flow, 2 * n.air_flow, 1e-9);

  CaseRecord air = heater_case(gas, kEfficiency, 10);
  air.air_flow = 3 * n.air_flow;
  const CaseResults ar = run(air).r;
  EXPECT_NEAR(ar.heater.fuel_flow, 3 * n.fuel_flow, 1e-9);
  EXPECT_NEAR(ar.heater.heat_liberated, 3, 1e-12);
  EXPECT_NEAR(ar.heater.flue_gas_flow, ar.flue.mol[flue::total_wet] * ar.heater.fuel_flow, 1e-9);
}

// An ACFM unit left in the case is replaced by the fuel's own basis, SCFM for a gas and lb/hr for
// a solid, in the case, the results and the bracketed labels.
TEST(HeaterModes1And4, AirFlowIsLabelledInTheFuelsBasis) {
  struct Case {
    CaseRecord fuel;
    FlowUnit unit;
    const char* label;
  };
  const Case cases[] = {
      {testing::natural_gas_case(kTable), FlowUnit::scfm, "[SCFM]"},
      {testing::typical_coal_case(), FlowUnit::lb_hr, "[lb/hr]"},
  };
  for (const auto& f : cases) {
    for (HeaterMode mode : {kEfficiency, kAirFlow}) {
      CaseRecord c = heater_case(f.fuel, mode, 20);
      c.air_flow_unit = FlowUnit::acfm;  // left over from an earlier excess air run
      const auto ran = run(c);
      EXPECT_EQ(ran.c.air_flow_unit, f.unit);
      EXPECT_EQ(ran.r.heater.air_flow_unit, f.unit);
      EXPECT_EQ(ran.r.heater.fuel_flow_unit, f.unit);
      EXPECT_EQ(bracketed(Dim::air_flow, unit_context(ran.r)), f.label);
      EXPECT_EQ(bracketed(Dim::fuel_flow, unit_context(ran.r)), f.label);
    }
  }
}

// Air flow is factor x fuel flow x o2_req_mol / 0.2099, so a factor of 1 gives 0 % excess air and
// a factor of 2 gives 100 %. The flue O2 is then (factor - 1) x o2_req_mol.
TEST(HeaterMode2, ExcessAirFromMeasuredFlows) {
  const auto base = run(heater_case(testing::natural_gas_case(kTable), kNone, 0));
  for (double factor : {1.0, 2.0}) {
    CaseRecord c = heater_case(base.c, kExcessAir, 0);
    c.fuel_flow = 100;
    c.air_flow = factor * 100 * base.r.fuel.o2_req_mol / 0.2099;  // air of 20.99 % O2
    c.air_flow_unit = FlowUnit::scfm;
    const auto ran = run(c);
    EXPECT_NEAR(ran.r.heater.excess_air, 100 * (factor - 1), 1e-9);
    EXPECT_EQ(ran.c.excess_air, ran.r.heater.excess_air);
    // The flue gas follows the new excess air.
    EXPECT_NEAR(ran.r.flue.mol[flue::o2], (factor - 1) * ran.r.fuel.o2_req_mol, 1e-9);
  }
  // ACFM at 520 R and 14.7 psia is the same number of SCFM.
  CaseRecord scfm = heater_case(base.c, kExcessAir, 0), acfm = heater_case(base.c, kExcessAir, 0);
  // At 60.33 F, which is 520 R, ACFM and SCFM are the same flow, so both units must give the same
  // excess air.
  scfm.fuel_flow = acfm.fuel_flow = 100;
  scfm.air_flow = acfm.air_flow = 2000;
  scfm.air_flow_unit = FlowUnit::scfm;
  acfm.air_flow_unit = FlowUnit::acfm;
  acfm.air_temp = 60.33;
  scfm.air_temp = 60.33;
  EXPECT_NEAR(run(acfm).r.heater.excess_air, run(scfm).r.heater.excess_air, 1e-9);
}

TEST(HeaterMode2, CoalWithAirInScfm) {
  // 2000 SCFM of dry air on 100 lb/hr of the typical coal: 2000 / 379.4
  // lb-moles a minute, against about 10 lb of air per lb of coal.
  CaseRecord c = heater_case(testing::typical_coal_case(), kExcessAir, 0);
  c.air_flow = 2000;
  c.air_flow_unit = FlowUnit::scfm;
  c.fuel_flow = 100;
  const CaseResults r = run(c).r;
  // 0.7901 x 28.014 + 0.2099 x 31.998 = 28.850 lb per lb-mole. 2000 / 379.4 x 28.850 x 60 is about
  // 9125 lb/hr against about 1000 lb/hr needed, far above 300 % excess.
  const double dry_air_mw = 0.7901 * 28.014 + 0.2099 * 31.998;
  const double air_lb_hr = 2000 / 379.4 * dry_air_mw * 60;
  const double excess_air = r.heater.excess_air;
  EXPECT_GT(excess_air, 300);
  EXPECT_NEAR(excess_air / 100 + 1, air_lb_hr / (100 * r.fuel.air_req_lb),
              1e-12 * air_lb_hr / (100 * r.fuel.air_req_lb));
}

// Converts an air flow in the fuel's basis (SCFM for a gas fuel, lb/hr
// otherwise) to the unit `units`, for air at 60.33 F (520 R) and 14.7 psia.
double from_fuel_basis(const CaseResults& r, double flow, FlowUnit unit) {
  // About 60 x 28.85 / 379.4 = 4.56 lb/hr per SCFM. A gas fuel's flow is already SCFM; a solid
  // fuel's lb/hr is divided back. The ACFM case returns SCFM, which holds only for air at 520 R
  // and 14.7 psia.
  const double lb_hr_per_scfm = 60 * r.air.dry_mol_weight / 379.4;
  const double scfm = is_gas(r.fuel.kind) ? flow : flow / lb_hr_per_scfm;
  return unit == FlowUnit::lb_hr ? scfm * lb_hr_per_scfm : scfm;
}

const FlowUnit kAirFlowUnits[] = {FlowUnit::scfm, FlowUnit::acfm, FlowUnit::lb_hr};

struct FuelAndUnits {
  const char* name;
  CaseRecord fuel;
};

// Sets every fuel's air to 60.33 F and 14.7 psia so that ACFM equals SCFM, which from_fuel_basis
// depends on.
std::vector<FuelAndUnits> round_trip_fuels() {
  std::vector<FuelAndUnits> fuels = {{"natural gas", testing::natural_gas_case(kTable)},
                                     {"typical coal", testing::typical_coal_case()}};
  for (auto& f : fuels) {
    f.fuel.air_temp = 60.33;
    f.fuel.air_pressure = 14.7;
  }
  return fuels;
}

// The fuel flow mode finds the fuel flow from 2000 air units and hands it back. The air flow mode
// then reads that fuel flow unchanged and must return the same air, converted back from the fuel
// basis.
TEST(HeaterModes, FuelFlowFromAirFlowThenAirFlowFromFuelFlowReturnsTheAirFlow) {
  for (const auto& f : round_trip_fuels()) {
    for (FlowUnit unit : kAirFlowUnits) {
      CaseRecord c = heater_case(f.fuel, kFuelFlow, 25);
      c.air_flow = 2000;
      c.air_flow_unit = unit;
      CaseResults r;
      run_case(c, r, kTable, Run::heater);
      const double fuel_flow = c.fuel_flow;
      c.heater_mode = kAirFlow;
      run_case(c, r, kTable, Run::heater);
      EXPECT_EQ(c.fuel_flow, fuel_flow);
      EXPECT_NEAR(from_fuel_basis(r, c.air_flow, unit), 2000, 1e-9)
          << f.name << " " << static_cast<int>(unit);
    }
  }
}

// The air flow mode hands back an air flow in the fuel basis. Converted into each unit and fed to
// the excess air mode, it must recover the 35 % and the same efficiency.
TEST(HeaterModes, AirFlowFromFuelFlowThenExcessAirFromFlowsReturnsTheExcessAir) {
  for (const auto& f : round_trip_fuels()) {
    for (FlowUnit unit : kAirFlowUnits) {
      CaseRecord c = heater_case(f.fuel, kAirFlow, 35);
      c.fuel_flow = 150;
      CaseResults r;
      run_case(c, r, kTable, Run::heater);
      const double efficiency = c.heater_efficiency;
      c.air_flow = from_fuel_basis(r, c.air_flow, unit);
      c.air_flow_unit = unit;
      c.excess_air = 0;
      c.heater_mode = kExcessAir;
      run_case(c, r, kTable, Run::heater);
      EXPECT_NEAR(c.excess_air, 35, 1e-9) << f.name << " " << static_cast<int>(unit);
      EXPECT_NEAR(c.heater_efficiency, efficiency, 1e-9) << f.name << " " << static_cast<int>(unit);
    }
  }
}

TEST(HeaterMode4, SolidFuelAirFlow) {
  CaseRecord c = heater_case(testing::typical_coal_case(), kAirFlow, 20);
  c.fuel_flow = 1000;
  CaseResults r = testing::computed(c, kTable, Run::combustion);
  // A fuel that needs the oxygen of 10 lb of the air per lb.
  r.fuel.o2_req_mol = 10 * 100 * 0.2099 / r.air.dry_mol_weight;
  HeaterResults h = heater_start(c, r.fuel, {});
  heater_flows(c, r, h);
  EXPECT_NEAR(h.air_flow, 12000, 1e-9);
  EXPECT_NEAR(h.heat_liberated, r.fuel.hhv * 1000 / 1e6, 1e-12);
  EXPECT_NEAR(h.flue_gas_flow, r.flue.lb[flue::total_wet] * 1000, 1e-9);
}

// Without a heater mode the flue gas flow is still the wet moles per mole of fuel times the 50
// SCFM fuel flow, and the efficiency stays 0 in both results and case.
TEST(HeaterAnalysis, NoModeStillGivesTheFlueGasFlow) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.fuel_flow = 50;
  const auto ran = run(c);
  EXPECT_EQ(ran.c.air_flow_unit, FlowUnit::scfm);
  EXPECT_EQ(ran.r.heater.air_flow_unit, FlowUnit::scfm);
  EXPECT_DOUBLE_EQ(ran.r.heater.flue_gas_flow, ran.r.flue.mol[flue::total_wet] * 50);
  EXPECT_EQ(ran.r.heater.efficiency_hhv, 0);
  EXPECT_EQ(ran.c.heater_efficiency, 0);
}

// Each case must fail with its own error number and leave the CaseRecord exactly as passed. A
// stack at -459.67 F is 0 R and gives a division by zero; excess air of 1e308 overflows.
TEST(HeaterAnalysis, ArithmeticFaultsLeaveTheCaseAsItWas) {
  struct Case {
    const char* what;
    CaseRecord c;
    ErrorNumber number;
  };
  CaseRecord no_fuel_flow = heater_case(testing::natural_gas_case(kTable), kExcessAir, 0);
  no_fuel_flow.air_flow = 2000;
  no_fuel_flow.air_flow_unit = FlowUnit::scfm;
  CaseRecord no_air_needed = heater_case(testing::gas_case({{11, 100}}), kFuelFlow, 10);
  no_air_needed.air_flow = 2000;
  no_air_needed.air_flow_unit = FlowUnit::scfm;
  CaseRecord huge = heater_case(testing::natural_gas_case(kTable), kAirFlow, 1e308);
  huge.fuel_flow = 100;
  const Case cases[] = {
      {"mode 2 without a fuel flow", no_fuel_flow, ErrorNumber::division_by_zero},
      {"nitrogen as fuel", no_air_needed, ErrorNumber::division_by_zero},
      {"stack at absolute zero", heater_case(testing::natural_gas_case(kTable), kEfficiency, 10, -459.67),
       ErrorNumber::division_by_zero},
      {"excess air beyond any number", huge, ErrorNumber::overflow},
  };
  for (const auto& k : cases) {
    CaseRecord c = k.c;
    CaseResults r;
    EXPECT_EQ(error_number_of([&] { run_case(c, r, kTable, Run::heater); }), k.number) << k.what;
    EXPECT_TRUE(same_case(c, k.c)) << k.what;
  }
}

}  // namespace
}  // namespace korva
