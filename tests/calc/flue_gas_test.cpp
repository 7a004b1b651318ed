#include "calc/flue_gas.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/chain.h"

namespace korva {
namespace {

using testing::gas_case;
using testing::same_case;

const GasTable kTable = builtin_gas_table();

struct NamedCase {
  const char* name;
  CaseRecord c;
};

std::vector<NamedCase> all_fuels() {
  return {
      {"natural gas", testing::natural_gas_case(kTable)},
      {"sour gas with nitrogen and air", gas_case({{1, 70},
                                                   {2, 5},
                                                   {9, 5},
                                                   {11, 5},
                                                   {12, 3},
                                                   {13, 2},
                                                   {15, 4},
                                                   {16, 3},
                                                   {17, 1},
                                                   {21, 2}})},
      {"hydrogen", gas_case({{9, 100}})},
      {"typical coal", testing::typical_coal_case()},
      {"No. 2 oil", testing::no2_oil_case()},
      {"carbon", testing::solid_fuel_case({100, 0, 0, 0, 0, 0, 0})},
  };
}

TEST(FlueGas, TotalsAndWeightPercentagesBalanceForEveryFuel) {
  for (double excess : {0.0, 15.0, 100.0}) {
    for (auto [name, c] : all_fuels()) {
      c.excess_air = excess;
      run_combustion_chain(c, kTable);
      const auto& lb = c.flue_lb;
      const auto& mol = c.flue_mol;
      EXPECT_NEAR(lb[flue::total_wet], lb[flue::total_dry] + lb[flue::h2o], 1e-12) << name;
      EXPECT_NEAR(mol[flue::total_wet], mol[flue::total_dry] + mol[flue::h2o], 1e-12) << name;
      double wt_pct = 0;
      for (int j = flue::co2; j <= flue::n2; ++j) wt_pct += lb[j] / lb[flue::total_wet] * 100;
      EXPECT_NEAR(wt_pct, 100, 1e-9) << name;
      if (excess == 0) {
        EXPECT_EQ(lb[flue::o2], 0) << name;
        EXPECT_EQ(mol[flue::o2], 0) << name;
      }
      if (excess == 100) {
        EXPECT_DOUBLE_EQ(mol[flue::o2], c.o2_req_mol) << name;
      }
    }
  }
}

TEST(FlueGas, GasFuelProductsFollowItsAtoms) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.excess_air = 15;
  run_combustion_chain(c, kTable);
  double carbon = 0, hydrogen = 0, co2_lb = 0;
  for (int i = 1; i <= 8; ++i) {
    carbon += c.fuel_vol_pct[i] / 100 * kTable.gas_prop(i, prop::carbon_atoms);
    hydrogen += c.fuel_vol_pct[i] / 100 * kTable.gas_prop(i, prop::hydrogen_atoms);
    co2_lb += c.fuel_wt_pct[i] / 100 * kTable.gas_prop(i, prop::co2_lb);
  }
  EXPECT_NEAR(c.flue_mol[flue::co2], carbon, 1e-9);  // one CO2 per carbon atom
  EXPECT_NEAR(c.h2o_fuel_mol, hydrogen / 2, 1e-9);   // one H2O per two hydrogen atoms
  EXPECT_EQ(c.flue_mol[flue::so2], 0);               // nothing in positions 16 and 17
  EXPECT_EQ(c.flue_lb[flue::so2], 0);
  EXPECT_DOUBLE_EQ(c.flue_lb[flue::co2], co2_lb);
}

TEST(FlueGas, PureCarbonMakesCarbonDioxide) {
  CaseRecord c = testing::solid_fuel_case({100, 0, 0, 0, 0, 0, 0});
  run_combustion_chain(c, kTable);
  EXPECT_NEAR(c.flue_lb[flue::co2], 3.66, 1e-12);
  EXPECT_NEAR(c.flue_mol[flue::co2], 100 / 12.01, 1e-12);
  EXPECT_EQ(c.h2o_fuel_mol, 0);
  EXPECT_EQ(c.h2o_air_mol, 0);
}

TEST(FlueGas, DryAirBringsNoWater) {
  CaseRecord c = gas_case({{1, 95}, {11, 5}});
  c.excess_air = 20;
  run_combustion_chain(c, kTable);
  c.air_wt_h2o = 0;
  c.air_vol_pct[air::h2o] = 0;
  flue_gas_analysis(c, kTable);
  EXPECT_EQ(c.h2o_air_mol, 0);
  EXPECT_EQ(c.h2o_air_lb, 0);
  EXPECT_DOUBLE_EQ(c.flue_mol[flue::n2], 1.2 * c.air_req_mol * c.air_vol_pct[air::n2] / 100 + 0.05);
}

TEST(FlueGas, RepeatedAnalysisGivesTheSameResults) {
  for (auto [name, c] : all_fuels()) {
    c.excess_air = 25;
    run_combustion_chain(c, kTable);
    CaseRecord again = c;
    flue_gas_analysis(again, kTable);
    EXPECT_TRUE(same_case(c, again)) << name;
  }
}

TEST(FlueGas, OtherFuelTypesHaveNoFlueGas) {
  CaseRecord c = testing::natural_gas_case(kTable);
  run_combustion_chain(c, kTable);
  c.fuel_type = 3;
  flue_gas_analysis(c, kTable);
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(c.flue_lb[j], 0) << j;
}

}  // namespace
}  // namespace korva
