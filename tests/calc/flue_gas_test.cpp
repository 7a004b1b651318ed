#include "calc/flue_gas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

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
      const CaseResults r = testing::computed(c, kTable, Run::combustion);
      const auto& lb = r.flue.lb;
      const auto& mol = r.flue.mol;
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
        EXPECT_DOUBLE_EQ(mol[flue::o2], r.fuel.o2_req_mol) << name;
      }
    }
  }
}

TEST(FlueGas, GasFuelProductsFollowItsAtoms) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.excess_air = 15;
  const CaseResults r = testing::computed(c, kTable, Run::combustion);
  double carbon = 0, hydrogen = 0, fuel_mw = 0;
  for (int i = 1; i <= 8; ++i) {
    const double x = c.fuel_vol_pct[i] / 100;
    carbon += x * kTable.gas_prop(i, prop::carbon_atoms);
    hydrogen += x * kTable.gas_prop(i, prop::hydrogen_atoms);
    fuel_mw += x * (12.011 * kTable.gas_prop(i, prop::carbon_atoms) +
                    1.008 * kTable.gas_prop(i, prop::hydrogen_atoms));
  }
  EXPECT_NEAR(r.flue.mol[flue::co2], carbon, 1e-9);  // one CO2 per carbon atom
  EXPECT_NEAR(r.flue.h2o_fuel_mol, hydrogen / 2, 1e-9);  // one H2O per two hydrogen atoms
  EXPECT_EQ(r.flue.mol[flue::so2], 0);                   // nothing in positions 16 and 17
  EXPECT_EQ(r.flue.lb[flue::so2], 0);
  // By weight, per lb of fuel of the weight its atoms give.
  EXPECT_NEAR(r.flue.lb[flue::co2], carbon * 44.009 / fuel_mw, 1e-12);
}

TEST(FlueGas, PureCarbonMakesCarbonDioxide) {
  const FlueResults f =
      testing::computed(testing::solid_fuel_case({100, 0, 0, 0, 0, 0, 0}), kTable, Run::combustion)
          .flue;
  EXPECT_NEAR(f.lb[flue::co2], 44.009 / 12.011, 1e-12);
  EXPECT_NEAR(f.mol[flue::co2], 100 / 12.011, 1e-12);
  EXPECT_EQ(f.h2o_fuel_mol, 0);
  EXPECT_EQ(f.h2o_air_mol, 0);
}

TEST(FlueGas, DryAirBringsNoWater) {
  const CaseRecord c = gas_case({{1, 95}, {11, 5}});
  const CaseResults r = testing::computed(c, kTable, Run::combustion);
  AirResults dry = r.air;
  dry.h2o_mol_ratio = 0;
  dry.humidity_ratio = 0;
  const FlueResults f = flue_gas_analysis(c, r.fuel, dry, 20, kTable);
  EXPECT_EQ(f.h2o_air_mol, 0);
  EXPECT_EQ(f.h2o_air_lb, 0);
  // The air supplies 1.2 times the oxygen needed; its nitrogen comes with it.
  EXPECT_NEAR(f.mol[flue::n2], 1.2 * 0.95 * 2 / 0.2099 * 0.7901 + 0.05, 1e-12);
}

// Carbon monoxide burnt in a gas without water gives a flue gas without
// water: it has no water dew point at all, and says so.
TEST(FlueGas, ADryFlueGasHasNoWaterDewPoint) {
  const CaseRecord c = gas_case({{12, 100}});
  const CaseResults r = testing::computed(c, kTable, Run::combustion);
  AirResults dry = r.air;
  dry.h2o_mol_ratio = 0;
  dry.humidity_ratio = 0;
  const FlueResults f = flue_gas_analysis(c, r.fuel, dry, 20, kTable);
  EXPECT_EQ(f.mol[flue::h2o], 0);
  EXPECT_FALSE(has_water_dew_point(f));
  EXPECT_TRUE(std::isnan(f.water_dew_point));
  EXPECT_EQ(water_dew_point_words(f), "none: the flue gas holds no water");
  EXPECT_FALSE(stack_near_dew_point(100, f));
  // With water it has one, a plain figure.
  EXPECT_TRUE(has_water_dew_point(r.flue));
  EXPECT_EQ(water_dew_point_words(r.flue), "");
}

// A run hands values back to the case (a gas fuel's analysis, a coal's
// estimated HHV); running the case again gives the same flue gas.
TEST(FlueGas, RepeatedRunGivesTheSameResults) {
  for (auto [name, c] : all_fuels()) {
    c.excess_air = 25;
    const auto once = testing::run_whole(c, kTable, Run::combustion);
    const auto twice = testing::run_whole(once.c, kTable, Run::combustion);
    EXPECT_TRUE(same_case(once.c, twice.c)) << name;
    EXPECT_EQ(once.r.flue.mol, twice.r.flue.mol) << name;
    EXPECT_EQ(once.r.flue.lb, twice.r.flue.lb) << name;
  }
}

TEST(FlueGas, TurbineExhaustAsOxidantBalancesOxygenAndCarbon) {
  // The help window's gas-turbine exhaust, 72.9 / 13.5 / 3.0 / 9.7 % N2, O2,
  // CO2, H2O at 1023 F, burning the default natural gas at 10 % excess air.
  CaseRecord c = testing::natural_gas_case(kTable);
  c.air_vol_pct = {0, 72.9, 13.5, 3.0, 9.7};
  c.air_temp = 1023;
  c.excess_air = 10;
  const CaseResults r = testing::computed(c, kTable, Run::combustion);
  const FlueResults& f = r.flue;
  double carbon = 0, hydrogen = 0;
  for (int i = 1; i <= 8; ++i) {
    carbon += c.fuel_vol_pct[i] / 100 * kTable.gas_prop(i, prop::carbon_atoms);
    hydrogen += c.fuel_vol_pct[i] / 100 * kTable.gas_prop(i, prop::hydrogen_atoms);
  }
  ASSERT_EQ(c.fuel_vol_pct[11], 0);  // all the nitrogen comes with the exhaust
  // The exhaust supplied, in moles per mole of fuel, told by its nitrogen.
  const double exhaust = f.mol[flue::n2] / 0.729;
  const double o2_in = exhaust * 0.135;
  const double o2_burnt = carbon + hydrogen / 4;  // C + O2 -> CO2, 4 H + O2 -> 2 H2O
  EXPECT_NEAR(o2_in, f.mol[flue::o2] + o2_burnt, 5e-4 * o2_in);
  EXPECT_NEAR(f.mol[flue::o2], 0.1 * o2_burnt, 5e-4 * o2_burnt);
  EXPECT_NEAR(f.mol[flue::co2], carbon + exhaust * 0.030, 1e-9);
  EXPECT_NEAR(f.mol[flue::h2o], hydrogen / 2 + exhaust * 0.097, 1e-9);

  // The same by weight: the CO2 of the exhaust is in the flue gas CO2.
  double co2_fuel_lb = 0;
  for (int i = 1; i <= 8; ++i)
    co2_fuel_lb += r.fuel.wt_pct[i] / 100 * kTable.gas_prop(i, prop::co2_lb);
  EXPECT_NEAR(f.lb[flue::co2] - co2_fuel_lb, f.lb[flue::n2] * (3.0 * 44.009) / (72.9 * 28.014),
              2e-3 * f.lb[flue::n2]);
}

// The temperature, F, at which water's saturation pressure is p_h2o (psia),
// interpolated in the steam tables.
double steam_table_dew_point(double p_h2o) {
  const struct {
    double t, p;
  } rows[] = {{120, 1.6949}, {130, 2.2258}, {140, 2.8929}, {150, 3.7231}};
  for (std::size_t i = 0; i + 1 < std::size(rows); ++i) {
    if (p_h2o <= rows[i + 1].p) {
      const double f = std::log(p_h2o / rows[i].p) / std::log(rows[i + 1].p / rows[i].p);
      return rows[i].t + f * (rows[i + 1].t - rows[i].t);
    }
  }
  return NAN;
}

TEST(FlueGas, WaterDewPointOfNaturalGasMatchesTheSteamTables) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.excess_air = 15;
  const FlueResults f = testing::computed(c, kTable, Run::combustion).flue;
  const double p_h2o = 14.7 * f.mol[flue::h2o] / f.mol[flue::total_wet];
  // About 17 % water vapour: a dew point near 135 F. The program's saturation
  // pressure runs 1.6 % above the steam tables here, about 0.6 F of dew point.
  EXPECT_NEAR(f.water_dew_point, steam_table_dew_point(p_h2o), 1.0);
  EXPECT_NEAR(f.water_dew_point, 135, 2);
  // No sulfur, no acid dew point; the higher one is that of water.
  EXPECT_FALSE(has_acid_dew_point(f));
  EXPECT_EQ(f.acid_dew_point, 0);
  EXPECT_EQ(higher_dew_point(f), f.water_dew_point);
}

TEST(FlueGas, SulfurGivesAnAcidDewPointAboveTheWaterDewPoint) {
  for (auto [name, c] : all_fuels()) {
    c.excess_air = 20;
    const FlueResults f = testing::computed(c, kTable, Run::combustion).flue;
    EXPECT_EQ(has_acid_dew_point(f), f.mol[flue::so2] > 0) << name;
    if (!has_acid_dew_point(f)) continue;
    // The acid condenses far above the water: 250 to 330 F at these sulfur levels.
    EXPECT_GT(f.acid_dew_point, 250) << name;
    EXPECT_LT(f.acid_dew_point, 330) << name;
    EXPECT_GT(f.acid_dew_point, f.water_dew_point + 100) << name;
    EXPECT_EQ(higher_dew_point(f), f.acid_dew_point) << name;
    // Within 30 F of it the stack is too cold; exactly 30 F above is far enough.
    EXPECT_TRUE(stack_near_dew_point(f.acid_dew_point + 29, f)) << name;
    EXPECT_FALSE(stack_near_dew_point(f.acid_dew_point + 30, f)) << name;
    EXPECT_FALSE(stack_near_dew_point(f.acid_dew_point + 31, f)) << name;
  }
  // More sulfur, a higher acid dew point.
  const CaseRecord low = testing::solid_fuel_case({72.8, 4.8, 6.2, 1.5, 0.5, 3.5, 10.7});
  const CaseRecord high = testing::typical_coal_case();
  EXPECT_GT(testing::computed(high, kTable, Run::combustion).flue.acid_dew_point,
            testing::computed(low, kTable, Run::combustion).flue.acid_dew_point + 10);
}

TEST(FlueGas, VolumePercentagesWetAndDry) {
  for (auto [name, c] : all_fuels()) {
    c.excess_air = 15;
    const FlueResults f = testing::computed(c, kTable, Run::combustion).flue;
    double wet = 0, dry = 0;
    for (int j = flue::co2; j <= flue::n2; ++j) {
      wet += f.vol_pct_wet[j];
      dry += f.vol_pct_dry[j];
      EXPECT_NEAR(f.vol_pct_wet[j], 100 * f.mol[j] / f.mol[flue::total_wet], 1e-12) << name;
    }
    EXPECT_EQ(f.vol_pct_dry[flue::h2o], 0) << name;
    EXPECT_NEAR(wet, 100, 1e-9) << name;
    EXPECT_NEAR(dry, 100, 1e-9) << name;
    EXPECT_GT(f.vol_pct_dry[flue::o2], f.vol_pct_wet[flue::o2]) << name;
  }
}

}  // namespace
}  // namespace korva
