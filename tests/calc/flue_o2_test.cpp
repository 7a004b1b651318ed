#include "calc/flue_o2.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/chain.h"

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

TEST(FlueO2Mode, AnO2TheGasCannotReachIsRefusedInWords) {
  const CaseRecord gas = testing::natural_gas_case(kTable);
  const struct {
    double o2;
    O2Basis basis;
    const char* message;
  } refused[] = {
      {-0.5, O2Basis::dry,
       "Flue gas O2 must be at least 0 and below 20.99 % dry: the O2 of the combustion gas "
       "itself, reached only with unlimited excess air."},
      {20.999, O2Basis::dry,
       "Flue gas O2 must be at least 0 and below 20.99 % dry: the O2 of the combustion gas "
       "itself, reached only with unlimited excess air."},
      {25, O2Basis::unset, "Flue gas O2 must be at least 0 and below 20.99 % dry: the O2 of the combustion "
               "gas itself, reached only with unlimited excess air."},
      // Wet, the ceiling is the O2 of the moist air.
      {20.6, O2Basis::wet,
       "Flue gas O2 must be at least 0 and below 20.56 % wet: the O2 of the combustion gas "
       "itself, reached only with unlimited excess air."},
  };
  for (const auto& k : refused) {
    const CaseRecord start = mode_5(gas, k.o2, k.basis);
    EXPECT_EQ(flue_o2_refusal(start, kTable), k.message) << k.o2;
    // The whole run refuses it in the excess air step, leaving the case as it was.
    CaseRecord c = start;
    CaseResults r;
    std::string message;
    EXPECT_EQ(error_number_of([&] { run_case(c, r, kTable, Run::heater); }, &message),
              ErrorNumber::illegal_value);
    EXPECT_EQ(message, k.message);
    EXPECT_TRUE(same_case(c, start));
    try {
      run_case(c, r, kTable, Run::heater);
    } catch (const StepError& e) {
      EXPECT_EQ(e.step(), Step::excess_air);
    }
  }

  // 0 % O2 is stoichiometric; just under the ceiling is a great deal of air.
  const CaseRecord none = mode_5(gas, 0, O2Basis::dry);
  EXPECT_EQ(flue_o2_refusal(none, kTable), "");
  EXPECT_EQ(testing::computed(none, kTable).heater.excess_air, 0);
  const CaseRecord most = mode_5(gas, 20.9, O2Basis::dry);
  EXPECT_EQ(flue_o2_refusal(most, kTable), "");
  EXPECT_GT(testing::computed(most, kTable).heater.excess_air, 10000);

  // The ceiling is the combustion gas's own O2: 15.1 % dry for the turbine exhaust.
  CaseRecord exhaust = mode_5(gas, 15.5, O2Basis::dry);
  exhaust.air_vol_pct = {0, 72.9, 13.5, 3.0, 9.7};
  exhaust.air_temp = 1023;
  EXPECT_EQ(flue_o2_refusal(exhaust, kTable),
            "Flue gas O2 must be at least 0 and below 15.1 % dry: the O2 of the combustion gas "
            "itself, reached only with unlimited excess air.");
}

}  // namespace
}  // namespace korva
