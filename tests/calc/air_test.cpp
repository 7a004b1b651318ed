#include "calc/air.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/chain.h"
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

AirResults completed(const CaseRecord& c) { return air_properties(c, kTable); }

double wet_sum(const AirResults& a) {
  double sum = 0;
  for (int k = 1; k <= 4; ++k) sum += a.wet_pct[k];
  return sum;
}

// With no moisture given the air carries 60 % of the water it would hold
// saturated at its own temperature; air hotter than ambient (100 F) keeps
// that of 100 F.
TEST(AirProperties, NoMoistureGivenIsSixtyPercentHumidityAtItsTemperature) {
  const struct {
    double temp, pressure, humid_at;
  } cases[] = {{30, 14.7, 30}, {60, 14.7, 60}, {80, 14.7, 80}, {100, 14.7, 100},
               {80, 12.0, 80}, {400, 14.7, 100}};
  for (const auto& k : cases) {
    const AirResults a = completed(air_case({79.01, 20.99, 0, 0}, 0, k.temp, k.pressure));
    // The water's partial pressure and its share of the moles.
    const double pv = 0.6 * saturation_pressure(k.humid_at);
    EXPECT_NEAR(a.h2o_press, pv, 1e-12 * k.pressure) << k.temp;
    EXPECT_NEAR(a.wet_pct[air::h2o], 100 * pv / k.pressure, 1e-10) << k.temp;
    EXPECT_NEAR(a.rh_used, 100 * pv / saturation_pressure(k.temp), 1e-9) << k.temp;
    EXPECT_NEAR(a.dry_pct[air::o2], 20.99, 1e-12);
    EXPECT_NEAR(wet_sum(a), 100, 1e-12);
    EXPECT_NEAR(a.wt_pct[air::n2] + a.wt_pct[air::o2] + a.wt_pct[air::co2] + a.wt_pct[air::h2o],
                100, 1e-9);
  }
  // At 80 F and 14.7 psia that is within 3 % of the standard air's 0.013 lb
  // water per lb of dry air.
  EXPECT_NEAR(completed(air_case({79.01, 20.99, 0, 0}, 0)).humidity_ratio, 0.013, 0.013 * 0.03);
}

TEST(AirProperties, DryCompositionWithHumidityGetsItsWaterFromThePartialPressure) {
  const AirResults c = completed(air_case({79.01, 20.99, 0, 0}, 60));
  // Standard combustion air: 80 F and 60 %, about 0.013 lb water per lb of dry air.
  EXPECT_NEAR(c.humidity_ratio, 0.0134, 0.0002);
  const double pv = 0.6 * c.psat;
  EXPECT_NEAR(c.h2o_press, pv, 1e-12);
  EXPECT_NEAR(c.wet_pct[air::h2o], 100 * pv / 14.7, 1e-9);  // mole fraction = pv / P
  const double mw_dry = (79.01 * mw(11) + 20.99 * mw(10)) / 100;
  EXPECT_NEAR(c.humidity_ratio, pv / (14.7 - pv) * mw(14) / mw_dry, 1e-12);
  EXPECT_NEAR(c.dry_wt_pct[air::n2], 79.01 * mw(11) / mw_dry, 1e-9);
  EXPECT_NEAR(wet_sum(c), 100, 1e-12);
  EXPECT_EQ(c.rh_used, 60);
}

TEST(AirProperties, WetCompositionGivesTheRelativeHumidity) {
  // 2 % water vapour at 14.7 psia is a partial pressure of 0.294 psia.
  const AirResults c = completed(air_case({77.43, 20.57, 0, 2}, 0));
  EXPECT_NEAR(c.rh_used, 100 * 0.02 * 14.7 / c.psat, 1e-9);
  EXPECT_NEAR(c.wet_pct[air::h2o], 2, 1e-12);
  EXPECT_NEAR(c.wet_pct[air::n2], 77.43, 1e-12);
  EXPECT_NEAR(c.h2o_mol_ratio, 2.0 / 98, 1e-15);

  // Both given: the composition sets the water, the humidity is shown as entered.
  const AirResults both = completed(air_case({77.43, 20.57, 0, 2}, 35));
  EXPECT_EQ(both.rh_used, 35);
  EXPECT_NEAR(both.wet_pct[air::h2o], 2, 1e-12);
}

TEST(AirProperties, TheMoistureFollowsTheHumidityOnEveryRun) {
  // Through a whole heater run, which hands values back to the case: the
  // second run of a case is the first, and a changed humidity is the fresh
  // entry's.
  CaseRecord heater = testing::natural_gas_case(kTable);
  heater.heater_mode = HeaterMode::efficiency;
  heater.excess_air = 15;
  heater.stack_temp = 600;
  heater.air_rel_humidity = 60;
  const auto run1 = testing::run_whole(heater, kTable);
  auto run2 = testing::run_whole(run1.c, kTable);
  EXPECT_TRUE(same_case(run1.c, run2.c));
  EXPECT_EQ(run2.r.heater.efficiency_hhv, run1.r.heater.efficiency_hhv);
  run2.c.air_rel_humidity = 30;
  run2 = testing::run_whole(run2.c, kTable);
  CaseRecord fresh = heater;
  fresh.air_rel_humidity = 30;
  const auto fresh_run = testing::run_whole(fresh, kTable);
  EXPECT_EQ(run2.r.heater.efficiency_hhv, fresh_run.r.heater.efficiency_hhv);
  EXPECT_EQ(run2.r.flue.mol[flue::h2o], fresh_run.r.flue.mol[flue::h2o]);
  EXPECT_LT(fresh_run.r.flue.mol[flue::h2o], run1.r.flue.mol[flue::h2o]);
  EXPECT_NEAR(fresh_run.r.air.wet_pct[air::h2o], 100 * 0.3 * fresh_run.r.air.psat / 14.7, 1e-9);
}

TEST(AirProperties, ImpossibleEntriesAreRefusedWithTheirReason) {
  ASSERT_GT(saturation_pressure(250), 14.7);  // water boils below 250 F at 14.7 psia
  const struct {
    const char* what;
    CaseRecord c;
    AirFault fault;
    const char* message;
  } cases[] = {
      {"absolute zero", air_case({79.01, 20.99, 0, 0}, 0, -459.67), AirFault::below_absolute_zero,
       "A temperature of -459.67 F is at or below absolute zero."},
      {"no pressure", air_case({79.01, 20.99, 0, 0}, 0, 80, -1), AirFault::no_pressure,
       "An absolute pressure of -1 psia is impossible: it must be above 0."},
      {"humidity 101 %", air_case({79.01, 20.99, 0, 0}, 101), AirFault::humidity_out_of_range,
       "A relative humidity of 101 % is impossible: enter 0 to 100."},
      {"negative humidity", air_case({79.01, 20.99, 0, 0}, -5), AirFault::humidity_out_of_range,
       "A relative humidity of -5 % is impossible: enter 0 to 100."},
      {"0.5 % O2", air_case({99.5, 0.5, 0, 0}, 0), AirFault::too_little_oxygen,
       "The gas holds 0.5 % O2 on a dry basis: at least 1 % is needed."},
      {"water only", air_case({0, 0, 0, 100}, 0), AirFault::too_little_oxygen,
       "The gas holds 0 % O2 on a dry basis: at least 1 % is needed."},
      {"humid air hotter than boiling", air_case({79.01, 20.99, 0, 0}, 50, 250),
       AirFault::too_hot_for_humidity,
       "The gas pressure, 14.7 psia, is below water's saturation pressure at 250 F (30.4 psia): "
       "give the water as H2O volume % instead of a relative humidity."},
      // Saturated at 80 F and 14.7 psia the gas holds 0.514 / 14.7 = 3.5 % water.
      {"water beyond saturation", air_case({70.99, 19.01, 0, 10}, 0),
       AirFault::above_saturation,
       "At 80 F and 14.7 psia the gas holds at most 3.5 % water vapour (saturated): 10 % is more "
       "than it can carry."},
  };
  for (const auto& k : cases) {
    const AirCheck check = check_air_entry(k.c);
    EXPECT_EQ(check.fault, k.fault) << k.what;
    EXPECT_EQ(check.message, k.message) << k.what;
    std::string message;
    EXPECT_EQ(error_number_of([&] { air_properties(k.c, kTable); }, &message), ErrorNumber::illegal_value)
        << k.what;
    EXPECT_EQ(message, k.message);
  }
  // In SI units the message gives its figures in C and kPa.
  EXPECT_EQ(check_air_entry(air_case({79.01, 20.99, 0, 0}, 50, 250), UnitSystem::si).message,
            "The gas pressure, 101.35 kPa, is below water's saturation pressure at 121.1 \xF8"
            "C (209.57 kPa): give the water as H2O volume % instead of a relative humidity.");
  // 1 % O2, 100 % humidity, and a hot gas whose water is given by volume
  // (the gas-turbine exhaust) are all usable.
  for (const CaseRecord& ok :
       {air_case({99, 1, 0, 0}, 100), air_case({72.9, 13.5, 3.0, 9.7}, 0, 1023),
        air_case({79.01, 20.99, 0, 0}, 100, 200)}) {
    EXPECT_EQ(check_air_entry(ok).fault, AirFault::none);
    EXPECT_EQ(error_number_of([&] { completed(ok); }), ErrorNumber::none);
  }
}

TEST(AirProperties, TheTurbineExhaustKeepsItsComposition) {
  // The help window's exhaust, 72.9 / 13.5 / 3.0 / 9.7, at 1023 F.
  const AirResults c = completed(air_case({72.9, 13.5, 3.0, 9.7}, 0, 1023));
  const double dry = 72.9 + 13.5 + 3.0;
  EXPECT_NEAR(c.dry_pct[air::o2], 100 * 13.5 / dry, 1e-12);
  EXPECT_NEAR(c.dry_pct[air::co2], 100 * 3.0 / dry, 1e-12);
  EXPECT_NEAR(c.wet_pct[air::h2o], 100 * 9.7 / 99.1, 1e-12);
  EXPECT_NEAR(c.h2o_mol_ratio, 9.7 / dry, 1e-15);
  EXPECT_NEAR(c.dry_mol_weight, (72.9 * 28.014 + 13.5 * 31.998 + 3.0 * 44.009) / dry, 1e-12);
  // Far above its boiling point the water is superheated: a small humidity.
  EXPECT_GT(c.rh_used, 0);
  EXPECT_LT(c.rh_used, 1);
}

}  // namespace
}  // namespace korva
