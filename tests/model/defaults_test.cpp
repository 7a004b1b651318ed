/*
 * Tests a CaseRecord's zero start and the functions that fill in defaults. Each default function
 * fills a group of fields only when the whole group is zero, so anything entered survives.
 * Composition sums are accepted within a narrow band around 100 and can be scaled to exactly 100.
 * Heater defaults depend on both the heater mode and the fuel kind. A blank case date is filled
 * from a supplied std::tm.
 */
#include "model/defaults.h"

#include <gtest/gtest.h>

#include "model/case_record.h"

namespace korva {
namespace {

// The default functions below read an all-zero group as nothing entered, so a fresh record must
// start with every group zero and every enum unset.
TEST(CaseRecord, StartsWithEveryNumberZeroAndEveryTextEmpty) {
  const CaseRecord c;
  for (double v : c.fuel_vol_pct) EXPECT_EQ(v, 0);
  for (double v : c.air_vol_pct) EXPECT_EQ(v, 0);
  for (double v : {c.wt_carbon, c.wt_ash, c.fuel_hhv, c.fuel_cp, c.air_temp, c.stack_temp,
                   c.excess_air, c.heat_liberated, c.air_flow, c.fuel_flow, c.heater_efficiency,
                   c.flue_o2_pct})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(c.fuel_kind, FuelKind::unset);
  EXPECT_EQ(c.heater_mode, HeaterMode::none);
  EXPECT_EQ(c.air_flow_unit, FlowUnit::unset);
  EXPECT_EQ(c.flue_o2_basis, O2Basis::unset);
  for (const std::string* s :
       {&c.company, &c.engineer, &c.project_title, &c.heater_title, &c.fuel_title, &c.case_date})
    EXPECT_TRUE(s->empty());
}

TEST(FuelGasDefaults, AllZeroBecomesTheDefaultGas) {
  CaseRecord c;
  c.fuel_vol_pct[25] = 7;  // beyond the 21 gases in use: kept, and not counted
  apply_fuel_gas_defaults(c, 21);
  EXPECT_EQ(c.fuel_vol_pct[1], 83.19);
  EXPECT_EQ(c.fuel_vol_pct[8], 0.63);
  EXPECT_EQ(c.fuel_vol_pct[9], 0);
  EXPECT_EQ(c.fuel_vol_pct[25], 7);
  // The default gas sums to 100 within rounding, so it passes the same acceptance check as an
  // entered composition.
  EXPECT_NEAR(fuel_vol_sum(c, 21), 100, 1e-12);
  EXPECT_TRUE(composition_sum_accepted(fuel_vol_sum(c, 21)));

  // One nonzero gas anywhere in range counts as an entered composition, so no default is written,
  // not even at position 1.
  CaseRecord entered;
  entered.fuel_vol_pct[9] = 100;
  apply_fuel_gas_defaults(entered, 21);
  EXPECT_EQ(entered.fuel_vol_pct[1], 0);
}

// The band is inclusive at both ends. 33.3 + 33.3 + 33.2 and 50.1 + 50.1 need not come out as
// exactly 99.8 and 100.2 in floating point, yet both must be accepted.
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
  // Each entry is scaled by 100 over the sum: 50 and 30 sum to 80, giving 50 * 100 / 80 = 62.5 and
  // 30 * 100 / 80 = 37.5.
  normalise_fuel_vol_pct(gas, 21, fuel_vol_sum(gas, 21));
  EXPECT_DOUBLE_EQ(gas.fuel_vol_pct[1], 62.5);
  EXPECT_DOUBLE_EQ(gas.fuel_vol_pct[2], 37.5);

  CaseRecord exhaust;  // a gas turbine exhaust, summing to 99.1
  // Element 0 is unused. The four gases sum to 99.1, so nitrogen becomes 72.9 * 100 / 99.1, about
  // 73.56.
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
  // At 100.7 the sum lies outside the 99.8 to 100.2 band, so it is refused until normalised.
  EXPECT_FALSE(composition_sum_accepted(wt_sum(oil)));
  normalise_wt_pct(oil, wt_sum(oil));
  EXPECT_NEAR(wt_sum(oil), 100, 1e-12);
}

// Heating value, fly ash and fuel temperature stay zero. Only the analysis and the specific heat
// of 0.6 are filled in.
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

  // With carbon entered, the analysis counts as given and hydrogen stays 0. The entered specific
  // heat of 0.5 is kept rather than replaced by 0.6.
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
  // A negative temperature is nonzero, so it counts as entered and is not replaced by 80.
  entered.air_temp = -10;
  apply_comb_air_defaults(entered);
  EXPECT_EQ(entered.air_vol_pct[1], 80);
  EXPECT_EQ(entered.air_temp, -10);
}

TEST(HeaterDefaults, ByModeAndFuelType) {
  using M = HeaterMode;
  using F = FuelKind;
  using U = FlowUnit;
  struct Case {
    M mode;
    F fuel;
    double stack_temp, air_flow, fuel_flow;
    U unit;
    O2Basis o2_basis = O2Basis::unset;
  };
  // Excess air and flue O2 percent are never defaulted. An unset fuel kind gets lb/hr in the
  // excess air mode but SCFM in the fuel flow mode.
  const Case cases[] = {
      {M::none, F::gas, 0, 0, 0, U::unset},
      {M::efficiency, F::gas, 600, 0, 0, U::unset},
      {M::efficiency, F::solid, 600, 0, 0, U::unset},
      {M::excess_air, F::gas, 600, 2000, 100, U::scfm},
      {M::excess_air, F::solid, 600, 2000, 100, U::lb_hr},
      {M::excess_air, F::unset, 600, 2000, 100, U::lb_hr},
      {M::fuel_flow, F::gas, 600, 2000, 0, U::scfm},
      {M::fuel_flow, F::solid, 600, 2000, 0, U::lb_hr},
      {M::fuel_flow, F::unset, 600, 2000, 0, U::scfm},
      {M::air_flow, F::gas, 600, 0, 100, U::unset},
      {M::air_flow, F::solid, 600, 0, 100, U::unset},
      // Flue gas O2, dry by default.
      {M::flue_o2, F::gas, 600, 0, 0, U::unset, O2Basis::dry},
      {M::flue_o2, F::solid, 600, 0, 0, U::unset, O2Basis::dry},
  };
  for (const auto& k : cases) {
    CaseRecord c;
    c.heater_mode = k.mode;
    c.fuel_kind = k.fuel;
    apply_heater_defaults(c);
    const std::string what =
        std::to_string(static_cast<int>(k.mode)) + "/" + std::to_string(static_cast<int>(k.fuel));
    EXPECT_EQ(c.stack_temp, k.stack_temp) << what;
    EXPECT_EQ(c.air_flow, k.air_flow) << what;
    EXPECT_EQ(c.fuel_flow, k.fuel_flow) << what;
    EXPECT_EQ(c.air_flow_unit, k.unit) << what;
    EXPECT_EQ(c.excess_air, 0) << what;
    EXPECT_EQ(c.flue_o2_basis, k.o2_basis) << what;
    EXPECT_EQ(c.flue_o2_pct, 0) << what;
  }
  // Entered values, including a unit other than the default, are left as they are.
  CaseRecord entered;
  entered.heater_mode = M::excess_air;
  entered.air_flow = 500;
  entered.air_flow_unit = U::acfm;
  entered.stack_temp = 750;
  apply_heater_defaults(entered);
  EXPECT_EQ(entered.air_flow, 500);
  EXPECT_EQ(entered.air_flow_unit, U::acfm);
  EXPECT_EQ(entered.stack_temp, 750);
  CaseRecord wet;
  wet.heater_mode = M::flue_o2;
  wet.flue_o2_basis = O2Basis::wet;
  apply_heater_defaults(wet);
  EXPECT_EQ(wet.flue_o2_basis, O2Basis::wet);
}

TEST(ProjectDefaults, Date) {
  // tm_mon counts from 0 and tm_year from 1900, so month 2 and year 126 give "03-07-2026".
  std::tm today{};
  today.tm_year = 2026 - 1900;
  today.tm_mon = 2;
  today.tm_mday = 7;
  CaseRecord c;
  apply_case_date_default(c, today);
  EXPECT_EQ(c.case_date, "03-07-2026");
  // Any non-empty date is kept as typed, even one in another format.
  c.case_date = "12/31/99";
  apply_case_date_default(c, today);
  EXPECT_EQ(c.case_date, "12/31/99");
}

}  // namespace
}  // namespace korva
