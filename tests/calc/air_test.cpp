#include "calc/air.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/property_functions.h"

namespace korva {
namespace {

using testing::error_number_of;
using testing::same_case;

const GasTable kTable = builtin_gas_table();

double mw(int i) { return kTable.gas_prop(i, prop::mol_weight); }

CaseRecord air_case(std::array<double, 4> vol, double rel_humidity, double temp = 80,
                    double pressure = 14.7) {
  CaseRecord c;
  for (int k = 1; k <= 4; ++k) c.air_vol_pct[k] = vol[k - 1];
  c.air_rel_humidity = rel_humidity;
  c.air_temp = temp;
  c.air_pressure = pressure;
  return c;
}

TEST(AirProperties, NoMoistureGivenBecomesStandardMoistAir) {
  CaseRecord c = air_case({79.01, 20.99, 0, 0}, 0);
  air_properties(c, kTable);
  const double h2o = 29 * 1.3 / 18;
  EXPECT_EQ(c.air_rel_humidity, 60);
  EXPECT_DOUBLE_EQ(c.air_vol_pct[air::h2o], h2o);
  EXPECT_DOUBLE_EQ(c.air_vol_pct[air::n2], 79.01 / (h2o / 100 + 1));
  EXPECT_DOUBLE_EQ(c.air_vol_pct[air::o2], 20.99 / (h2o / 100 + 1));
  EXPECT_NEAR(c.air_wt_h2o, 1.3, 0.05);
  EXPECT_NE(c.air_wt_h2o, 1.3);  // recomputed from the volume percentages
  EXPECT_NEAR(c.air_wt_n2 + c.air_wt_o2 + c.air_wt_co2 + c.air_wt_h2o, 100, 1e-9);
}

TEST(AirProperties, DryCompositionWithHumidityGetsItsWaterOnTop) {
  CaseRecord c = air_case({79.01, 20.99, 0, 0}, 60);
  air_properties(c, kTable);
  // Standard combustion air: 80 F and 60 %, about 0.013 lb water per lb of dry air.
  EXPECT_NEAR(c.air_humidity_ratio, 0.0133, 0.0002);
  EXPECT_NEAR(c.air_wt_h2o, 1.33, 0.02);
  EXPECT_EQ(c.air_vol_pct[air::n2], 79.01);
  EXPECT_EQ(c.air_vol_pct[air::o2], 20.99);
  EXPECT_GT(c.air_vol_pct[air::h2o], 2);
  EXPECT_DOUBLE_EQ(c.air_mol_weight, (79.01 * mw(11) + 20.99 * mw(10)) / 100);  // dry
  EXPECT_EQ(c.air_rel_humidity, 60);
}

TEST(AirProperties, WetCompositionGivesTheRelativeHumidity) {
  // 2 % water vapour at 14.7 psia is a partial pressure of 0.294 psia.
  CaseRecord c = air_case({77.43, 20.57, 0, 2}, 0);
  air_properties(c, kTable);
  EXPECT_NEAR(c.air_rel_humidity, 100 * 0.02 * 14.7 / c.air_psat, 2);
  EXPECT_EQ(c.air_vol_pct[air::h2o], 2);  // the composition stays as entered
  EXPECT_EQ(c.air_vol_pct[air::n2], 77.43);

  CaseRecord both = air_case({77.43, 20.57, 0, 2}, 35);
  air_properties(both, kTable);
  EXPECT_EQ(both.air_rel_humidity, 35);
  EXPECT_EQ(both.air_vol_pct[air::h2o], 2);
}

TEST(AirProperties, RepeatedRunsGiveTheSameResults) {
  for (auto start :
       {air_case({79.01, 20.99, 0, 0}, 0), air_case({72.9, 13.5, 3.0, 9.7}, 0, 1023)}) {
    air_properties(start, kTable);
    CaseRecord again = start;
    air_properties(again, kTable);
    EXPECT_TRUE(same_case(start, again));
  }
}

TEST(AirProperties, SaturatedPressureAndEmptyCompositionAreDivisionsByZero) {
  CaseRecord probe;
  probe.air_temp = 80;
  air_saturation_pressure(probe);
  // Air pressure equal to the saturation pressure, in the wet branch.
  CaseRecord saturated = air_case({77.43, 20.57, 0, 2}, 0, 80, probe.air_psat);
  const CaseRecord before = saturated;
  EXPECT_EQ(error_number_of([&] { air_properties(saturated, kTable); }), err_division_by_zero);
  EXPECT_TRUE(same_case(saturated, before));

  CaseRecord empty = air_case({0, 0, 0, 0}, 50);
  EXPECT_EQ(error_number_of([&] { air_properties(empty, kTable); }), err_division_by_zero);
}

}  // namespace
}  // namespace korva
