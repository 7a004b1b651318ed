#include "calc/flue_o2.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/air.h"
#include "calc/chain.h"
#include "calc/fuel.h"
#include "calc/validate.h"

namespace korva {
namespace {

using testing::error_number_of;
using testing::same_case;

const GasTable kTable = builtin_gas_table();

CaseRecord mode_5(CaseRecord c, double o2_pct, O2Basis basis) {
  c.heater_mode = HeaterMode::flue_o2;
  c.flue_o2_pct = o2_pct;
  c.flue_o2_basis = basis;
  c.stack_temp = 600;
  c.heat_liberated = 20;
  return c;
}

TEST(FlueO2Mode, TheO2OfAStackTemperatureRunGivesBackItsExcessAir) {
  const struct {
    const char* name;
    CaseRecord fuel;
  } fuels[] = {
      {"natural gas", testing::natural_gas_case(kTable)},
      {"sour gas", testing::gas_case({{1, 80}, {2, 10}, {11, 4}, {13, 3}, {16, 3}})},
      {"typical coal", testing::typical_coal_case()},
      {"No. 2 oil", testing::no2_oil_case()},
  };
  for (const auto& f : fuels) {
    for (O2Basis basis : {O2Basis::dry, O2Basis::wet}) {
      for (double excess : {0.0, 3.5, 15.0, 60.0, 250.0}) {
        CaseRecord by_stack = mode_5(f.fuel, 0, O2Basis::unset);
        by_stack.heater_mode = HeaterMode::efficiency;
        by_stack.excess_air = excess;
        const CaseResults stack = testing::computed(by_stack, kTable);
        const auto o2_of = [basis](const FlueResults& flue) {
          return basis == O2Basis::wet ? flue.vol_pct_wet[flue::o2] : flue.vol_pct_dry[flue::o2];
        };

        const CaseRecord by_o2 = mode_5(f.fuel, o2_of(stack.flue), basis);
        const CaseResults o2 = testing::computed(by_o2, kTable);
        const std::string what = std::string(f.name) + (basis == O2Basis::wet ? " wet " : " dry ") +
                                 std::to_string(excess);
        EXPECT_NEAR(o2.heater.excess_air, excess, 1e-9) << what;
        EXPECT_NEAR(o2.heater.efficiency_hhv, stack.heater.efficiency_hhv, 1e-9) << what;
        EXPECT_NEAR(o2.heater.efficiency_lhv, stack.heater.efficiency_lhv, 1e-9) << what;
        EXPECT_NEAR(o2.heater.fuel_flow, stack.heater.fuel_flow, 1e-9 * stack.heater.fuel_flow)
            << what;
        EXPECT_NEAR(o2.heater.air_flow, stack.heater.air_flow, 1e-9 * stack.heater.air_flow)
            << what;
        EXPECT_NEAR(o2_of(o2.flue), by_o2.flue_o2_pct, 1e-12) << what;
      }
    }
  }
}

TEST(FlueO2Mode, NaturalGasMatchesThePublishedO2AndExcessAirTable) {
  // Dry flue gas O2 against excess air for natural gas, as in the usual
  // boiler tuning tables (2 % O2 about 9.5 % excess air ... 10 % about 81.6 %).
  const struct {
    double o2, excess_air;
  } table[] = {{2.0, 9.5}, {3.0, 15.0}, {5.0, 28.1}, {7.0, 44.9}, {10.0, 81.6}};
  for (const auto& row : table) {
    const CaseRecord c = mode_5(testing::natural_gas_case(kTable), row.o2, O2Basis::dry);
    EXPECT_NEAR(testing::computed(c, kTable).heater.excess_air, row.excess_air, 0.5)
        << row.o2 << " % O2";
  }
}

// The refusal as the program words it, with the ceiling it names.
std::string ceiling_refusal(const char* ceiling) {
  return std::string("Flue gas O2 must be at least 0 and below ") + ceiling +
         ": the O2 of the combustion gas itself, reached only with unlimited excess air.";
}

// A gas turbine's exhaust as the combustion gas: 13.6 % O2, 3 % CO2.
CaseRecord in_exhaust(CaseRecord c) {
  c.air_vol_pct = {0, 73.6, 13.6, 3.0, 9.8};
  c.air_temp = 1023;
  return c;
}

TEST(FlueO2Mode, AnO2TheGasCannotReachIsRefusedInWords) {
  const CaseRecord gas = testing::natural_gas_case(kTable);
  // The ceiling is the oxidant's own O2: 20.99 % dry for standard air, its
  // moist figure wet, 13.6 / 90.2 = 15.08 % dry for the turbine exhaust.
  const struct {
    CaseRecord c;
    const char* message;
  } refused[] = {
      {mode_5(gas, -0.5, O2Basis::dry), "20.99 % dry"},
      {mode_5(gas, 20.99, O2Basis::dry), "20.99 % dry"},
      {mode_5(gas, 25, O2Basis::unset), "20.99 % dry"},
      {mode_5(gas, 20.6, O2Basis::wet), "20.55 % wet"},
      {mode_5(in_exhaust(gas), 15.08, O2Basis::dry), "15.08 % dry"},
      {mode_5(in_exhaust(gas), 13.6, O2Basis::wet), "13.6 % wet"},
  };
  for (const auto& k : refused) {
    const std::string message = ceiling_refusal(k.message);
    EXPECT_EQ(flue_o2_refusal(k.c, kTable), message) << k.message;
    // The whole run refuses it at the O2, leaving the case as it was.
    CaseRecord c = k.c;
    CaseResults r;
    try {
      run_case(c, r, kTable, Run::heater);
      ADD_FAILURE() << k.message;
    } catch (const CaseRefusal& e) {
      EXPECT_EQ(e.field(), Q::flue_o2_entered);
      EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_TRUE(same_case(c, k.c));
  }

  // 0 % O2 is stoichiometric; 12 % in air is a great deal of air.
  const CaseRecord none = mode_5(gas, 0, O2Basis::dry);
  EXPECT_EQ(flue_o2_refusal(none, kTable), "");
  EXPECT_EQ(testing::computed(none, kTable).heater.excess_air, 0);
  const CaseResults twelve = testing::computed(mode_5(gas, 12, O2Basis::dry), kTable);
  EXPECT_GT(twelve.heater.excess_air, 100);
  EXPECT_NEAR(twelve.flue.vol_pct_dry[flue::o2], 12, 1e-9);
  EXPECT_GT(twelve.heater.efficiency_hhv, 0);

  // Just under the ceiling the excess air is found, but the heat it carries
  // off is more than the fuel gives: refused for that, naming the O2. (The
  // exhaust's stack is hotter than the exhaust, or it would recover heat.)
  CaseRecord hot_exhaust = mode_5(in_exhaust(gas), 15.07, O2Basis::dry);
  hot_exhaust.stack_temp = 1200;
  for (const CaseRecord& near : {mode_5(gas, 20.98, O2Basis::dry), hot_exhaust}) {
    EXPECT_EQ(flue_o2_refusal(near, kTable), "");
    const FuelResults fuel = fuel_properties(near, kTable);
    EXPECT_GT(excess_air_for_flue_o2(near, fuel, air_properties(near, kTable), kTable), 10000);
    const std::optional<CaseFault> fault = case_fault(near, kTable, Run::heater);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, Q::flue_o2_entered);
    EXPECT_NE(fault->message.find("take all the heat the fuel releases"), std::string::npos)
        << fault->message;
  }
}

// A fuel that needs no oxygen has no excess air to find.
TEST(FlueO2Mode, AFuelThatNeedsNoOxygenIsRefusedForThat) {
  for (const CaseRecord& fuel : {testing::gas_case({{11, 100}}),            // nitrogen
                                 testing::gas_case({{12, 50}, {10, 50}})}) {  // CO with its O2
    const CaseRecord c = mode_5(fuel, 3, O2Basis::dry);
    EXPECT_EQ(flue_o2_refusal(c, kTable),
              "The fuel needs no oxygen: nothing can be told from its flue gas O2.");
  }
}

}  // namespace
}  // namespace korva
