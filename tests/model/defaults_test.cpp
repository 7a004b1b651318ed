#include "model/defaults.h"

#include <gtest/gtest.h>

#include "model/case_record.h"

namespace korva {
namespace {

TEST(CaseRecord, StartsWithEveryNumberZeroAndEveryTextEmpty) {
  const CaseRecord c;
  int numbers = 0;
  for_each_number(c, [&](const double& v) {
    EXPECT_EQ(v, 0);
    ++numbers;
  });
  // 137 array entries and 63 single numbers: a number added to the record
  // must be added to for_each_number too, which the calculations' finite
  // checks rely on.
  EXPECT_EQ(numbers, 200);
  EXPECT_EQ(c.fuel_type, 0);
  EXPECT_EQ(c.heater_mode, 0);
  for (const std::string* s :
       {&c.company, &c.engineer, &c.project_title, &c.heater_title, &c.fuel_title, &c.case_date,
        &c.air_flow_units, &c.flow_unit_label, &c.air_flow_unit_label, &c.fuel_flow_units,
        &c.fuel_flow_unit_label, &c.flue_o2_basis}) {
    EXPECT_TRUE(s->empty());
  }
}

TEST(FuelGasDefaults, AllZeroBecomesTheDefaultGas) {
  CaseRecord c;
  c.fuel_vol_pct[25] = 7;  // beyond the 21 gases in use: kept, and not counted
  apply_fuel_gas_defaults(c, 21);
  EXPECT_EQ(c.fuel_vol_pct[1], 83.19);
  EXPECT_EQ(c.fuel_vol_pct[8], 0.63);
  EXPECT_EQ(c.fuel_vol_pct[9], 0);
  EXPECT_EQ(c.fuel_vol_pct[25], 7);
  EXPECT_NEAR(fuel_vol_sum(c, 21), 100, 1e-12);
  EXPECT_TRUE(composition_sum_accepted(fuel_vol_sum(c, 21)));

  CaseRecord entered;
  entered.fuel_vol_pct[9] = 100;
  apply_fuel_gas_defaults(entered, 21);
  EXPECT_EQ(entered.fuel_vol_pct[1], 0);
}

TEST(CompositionSums, AcceptedFrom99Point8To100Point2) {
  const struct {
    double sum;
    bool accepted;
  } cases[] = {
      {99.8, true},        {100.2, true},  {33.3 + 33.3 + 33.2, true},
      {50.1 + 50.1, true}, {99.79, false}, {100.21, false},
      {0, false},          {80, false},
  };
  for (const auto& c : cases) EXPECT_EQ(composition_sum_accepted(c.sum), c.accepted) << c.sum;
}

TEST(CompositionSums, NormalisingScalesToHundred) {
  CaseRecord gas;
  gas.fuel_vol_pct[1] = 50;
  gas.fuel_vol_pct[2] = 30;
  normalise_fuel_vol_pct(gas, 21, fuel_vol_sum(gas, 21));
  EXPECT_DOUBLE_EQ(gas.fuel_vol_pct[1], 62.5);
  EXPECT_DOUBLE_EQ(gas.fuel_vol_pct[2], 37.5);

  CaseRecord exhaust;  // a gas turbine exhaust, summing to 99.1
  exhaust.air_vol_pct = {0, 72.9, 13.5, 3.0, 9.7};
  normalise_air_vol_pct(exhaust, air_vol_sum(exhaust));
  const double expected[] = {73.56, 13.62, 3.03, 9.79};
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(exhaust.air_vol_pct[k], expected[k - 1], 0.005) << k;

  CaseRecord oil;  // No. 2 oil of the help window, summing to 100.7
  oil.wt_carbon = 87.1;
  oil.wt_hydrogen = 12.8;
  oil.wt_nitrogen = 0.1;
  oil.wt_sulfur = 0.5;
  oil.wt_water = 0.1;
  oil.wt_ash = 0.1;
  EXPECT_FALSE(composition_sum_accepted(wt_sum(oil)));
  normalise_wt_pct(oil, wt_sum(oil));
  EXPECT_NEAR(wt_sum(oil), 100, 1e-12);
}

TEST(SolidFuelDefaults, AllZeroBecomesTheTypicalCoal) {
  CaseRecord c;
  apply_solid_fuel_defaults(c);
  EXPECT_EQ(c.wt_carbon, 72.8);
  EXPECT_EQ(c.wt_hydrogen, 4.8);
  EXPECT_EQ(c.wt_oxygen, 6.2);
  EXPECT_EQ(c.wt_nitrogen, 1.5);
  EXPECT_EQ(c.wt_sulfur, 2.2);
  EXPECT_EQ(c.wt_water, 3.5);
  EXPECT_EQ(c.wt_ash, 9.0);
  EXPECT_EQ(c.fuel_cp, 0.6);
  EXPECT_EQ(c.fuel_hhv, 0);
  EXPECT_EQ(c.fly_ash_pct, 0);
  EXPECT_EQ(c.fuel_temp, 0);

  CaseRecord entered;
  entered.wt_carbon = 100;
  entered.fuel_cp = 0.5;
  apply_solid_fuel_defaults(entered);
  EXPECT_EQ(entered.wt_hydrogen, 0);
  EXPECT_EQ(entered.fuel_cp, 0.5);
}

TEST(CombAirDefaults, StandardAirAt80FAnd14Point7Psia) {
  CaseRecord c;
  apply_comb_air_defaults(c);
  EXPECT_EQ(c.air_vol_pct[1], 79.01);
  EXPECT_EQ(c.air_vol_pct[2], 20.99);
  EXPECT_EQ(c.air_vol_pct[3], 0);
  EXPECT_EQ(c.air_vol_pct[4], 0);
  EXPECT_EQ(c.air_temp, 80);
  EXPECT_EQ(c.air_pressure, 14.7);
  EXPECT_EQ(c.air_rel_humidity, 0);

  CaseRecord entered;
  entered.air_vol_pct = {0, 80, 20, 0, 0};
  entered.air_temp = -10;
  apply_comb_air_defaults(entered);
  EXPECT_EQ(entered.air_vol_pct[1], 80);
  EXPECT_EQ(entered.air_temp, -10);
}

TEST(HeaterDefaults, ByModeAndFuelType) {
  struct Case {
    int mode, fuel_type;
    double stack_temp, air_flow, fuel_flow;
    const char* units;
    const char* o2_basis = "";
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0, ""},         {1, 1, 600, 0, 0, ""},       {1, 2, 600, 0, 0, ""},
      {2, 1, 600, 2000, 100, "1"}, {2, 2, 600, 2000, 100, "3"}, {2, 0, 600, 2000, 100, "3"},
      {3, 1, 600, 2000, 0, "1"},   {3, 2, 600, 2000, 0, "3"},   {3, 0, 600, 2000, 0, "1"},
      {4, 1, 600, 0, 100, ""},     {4, 2, 600, 0, 100, ""},
      {5, 1, 600, 0, 0, "", "1"},  {5, 2, 600, 0, 0, "", "1"},  // flue gas O2, dry by default
  };
  for (const auto& k : cases) {
    CaseRecord c;
    c.heater_mode = k.mode;
    c.fuel_type = k.fuel_type;
    apply_heater_defaults(c);
    EXPECT_EQ(c.stack_temp, k.stack_temp) << k.mode << "/" << k.fuel_type;
    EXPECT_EQ(c.air_flow, k.air_flow) << k.mode << "/" << k.fuel_type;
    EXPECT_EQ(c.fuel_flow, k.fuel_flow) << k.mode << "/" << k.fuel_type;
    EXPECT_EQ(c.air_flow_units, k.units) << k.mode << "/" << k.fuel_type;
    EXPECT_EQ(c.excess_air, 0) << k.mode << "/" << k.fuel_type;
    EXPECT_EQ(c.flue_o2_basis, k.o2_basis) << k.mode << "/" << k.fuel_type;
    EXPECT_EQ(c.flue_o2_pct, 0) << k.mode << "/" << k.fuel_type;
  }
  CaseRecord entered;
  entered.heater_mode = 2;
  entered.air_flow = 500;
  entered.air_flow_units = "2";
  entered.stack_temp = 750;
  apply_heater_defaults(entered);
  EXPECT_EQ(entered.air_flow, 500);
  EXPECT_EQ(entered.air_flow_units, "2");
  EXPECT_EQ(entered.stack_temp, 750);
  CaseRecord wet;
  wet.heater_mode = 5;
  wet.flue_o2_basis = "2";
  apply_heater_defaults(wet);
  EXPECT_EQ(wet.flue_o2_basis, "2");
}

TEST(ProjectDefaults, DateAndFlowLabel) {
  std::tm today{};
  today.tm_year = 2026 - 1900;
  today.tm_mon = 2;
  today.tm_mday = 7;
  CaseRecord c;
  apply_case_date_default(c, today);
  EXPECT_EQ(c.case_date, "03-07-2026");
  c.case_date = "12/31/99";
  apply_case_date_default(c, today);
  EXPECT_EQ(c.case_date, "12/31/99");
  EXPECT_EQ(flow_unit_label_for(1), "[SCFM]");
  EXPECT_EQ(flow_unit_label_for(2), "[lb/hr]");
}

}  // namespace
}  // namespace korva
