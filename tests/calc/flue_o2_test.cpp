#include "calc/flue_o2.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/chain.h"

namespace korva {
namespace {

using testing::error_number_of;
using testing::same_case;

const GasTable kTable = builtin_gas_table();

CaseRecord mode_5(CaseRecord c, double o2_pct, const char* basis) {
  c.heater_mode = 5;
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
    for (const auto& [basis, code] : {std::pair{O2Basis::dry, "1"}, {O2Basis::wet, "2"}}) {
      for (double excess : {0.0, 3.5, 15.0, 60.0, 250.0}) {
        CaseRecord by_stack = mode_5(f.fuel, 0, "");
        by_stack.heater_mode = 1;
        by_stack.excess_air = excess;
        run_heater_chain(by_stack, kTable);

        CaseRecord by_o2 =
            mode_5(f.fuel, flue_vol_pct(by_stack, flue::o2, basis), code);
        run_heater_chain(by_o2, kTable);
        const std::string what = std::string(f.name) + " " + code + " " + std::to_string(excess);
        EXPECT_NEAR(by_o2.excess_air, excess, 1e-9) << what;
        EXPECT_NEAR(by_o2.heater_efficiency, by_stack.heater_efficiency, 1e-9) << what;
        EXPECT_NEAR(by_o2.efficiency_lhv, by_stack.efficiency_lhv, 1e-9) << what;
        EXPECT_NEAR(by_o2.fuel_flow, by_stack.fuel_flow, 1e-9 * by_stack.fuel_flow) << what;
        EXPECT_NEAR(by_o2.air_flow, by_stack.air_flow, 1e-9 * by_stack.air_flow) << what;
        EXPECT_NEAR(flue_vol_pct(by_o2, flue::o2, basis), by_o2.flue_o2_pct, 1e-12) << what;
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
    CaseRecord c = mode_5(testing::natural_gas_case(kTable), row.o2, "1");
    run_heater_chain(c, kTable);
    EXPECT_NEAR(c.excess_air, row.excess_air, 0.5) << row.o2 << " % O2";
  }
}

TEST(FlueO2Mode, AnO2TheGasCannotReachIsRefusedInWords) {
  const CaseRecord gas = testing::natural_gas_case(kTable);
  const struct {
    double o2;
    const char* basis;
    const char* message;
  } refused[] = {
      {-0.5, "1",
       "Flue gas O2 must be at least 0 and below 20.99 % dry: the O2 of the combustion gas "
       "itself, reached only with unlimited excess air."},
      {20.999, "1",
       "Flue gas O2 must be at least 0 and below 20.99 % dry: the O2 of the combustion gas "
       "itself, reached only with unlimited excess air."},
      {25, "", "Flue gas O2 must be at least 0 and below 20.99 % dry: the O2 of the combustion "
               "gas itself, reached only with unlimited excess air."},
      // Wet, the ceiling is the O2 of the moist air.
      {20.6, "2",
       "Flue gas O2 must be at least 0 and below 20.56 % wet: the O2 of the combustion gas "
       "itself, reached only with unlimited excess air."},
  };
  for (const auto& k : refused) {
    const CaseRecord start = mode_5(gas, k.o2, k.basis);
    EXPECT_EQ(flue_o2_refusal(start, kTable), k.message) << k.o2;
    CaseRecord c = start;
    std::string message;
    EXPECT_EQ(error_number_of([&] { run_heater_chain(c, kTable); }, &message), err_illegal_value);
    EXPECT_EQ(message, k.message);
    EXPECT_TRUE(same_case(c, start));
  }

  // 0 % O2 is stoichiometric; just under the ceiling is a great deal of air.
  CaseRecord none = mode_5(gas, 0, "1");
  EXPECT_EQ(flue_o2_refusal(none, kTable), "");
  run_heater_chain(none, kTable);
  EXPECT_EQ(none.excess_air, 0);
  CaseRecord most = mode_5(gas, 20.9, "1");
  EXPECT_EQ(flue_o2_refusal(most, kTable), "");
  run_heater_chain(most, kTable);
  EXPECT_GT(most.excess_air, 10000);

  // The ceiling is the combustion gas's own O2: 15.1 % dry for the turbine exhaust.
  CaseRecord exhaust = mode_5(gas, 15.5, "1");
  exhaust.air_vol_pct = {0, 72.9, 13.5, 3.0, 9.7};
  exhaust.air_temp = 1023;
  EXPECT_EQ(flue_o2_refusal(exhaust, kTable),
            "Flue gas O2 must be at least 0 and below 15.1 % dry: the O2 of the combustion gas "
            "itself, reached only with unlimited excess air.");
}

}  // namespace
}  // namespace korva
