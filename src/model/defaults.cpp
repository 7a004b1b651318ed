/*
 * Fills fields left at 0 or empty with the screens' defaults, and sums and rescales the three
 * compositions of a CaseRecord. The normalise functions take the sum as an argument instead of
 * recomputing it, so a caller sums first, tests the sum with composition_sum_accepted, then scales
 * with that same sum. Each apply function tests a field, or a whole composition, for 0 before
 * writing it, so entered values are kept and a second run changes nothing.
 */
#include "model/defaults.h"

#include <algorithm>
#include <cstdio>

namespace korva {

namespace {

// Keeps the loops over fuel_vol_pct inside its 31 slots: a gas_count of 40 reads positions 1..30,
// and a negative one reads none.
int used_gases(int gas_count) { return std::clamp(gas_count, 0, kMaxGases); }

// The seven weight percentages, in the order the solid fuel screen adds them.
std::array<double*, 7> weight_fields(CaseRecord& c) {
  // Hydrogen comes before carbon here, unlike CaseRecord's order; wt_sum adds the fields in this
  // same order.
  return {&c.wt_hydrogen, &c.wt_carbon, &c.wt_oxygen, &c.wt_nitrogen,
          &c.wt_sulfur,   &c.wt_water,  &c.wt_ash};
}

}  // namespace

void set_ultimate_analysis(CaseRecord& c, const UltimateAnalysis& a) {
  c.wt_carbon = a.carbon;
  c.wt_hydrogen = a.hydrogen;
  c.wt_oxygen = a.oxygen;
  c.wt_nitrogen = a.nitrogen;
  c.wt_sulfur = a.sulfur;
  c.wt_water = a.water;
  c.wt_ash = a.ash;
}

double fuel_vol_sum(const CaseRecord& c, int gas_count) {
  double sum = 0;
  for (int i = 1; i <= used_gases(gas_count); ++i) sum += c.fuel_vol_pct[i];
  return sum;
}

double wt_sum(const CaseRecord& c) {
  return c.wt_hydrogen + c.wt_carbon + c.wt_oxygen + c.wt_nitrogen + c.wt_sulfur + c.wt_water +
         c.wt_ash;
}

double air_vol_sum(const CaseRecord& c) {
  double sum = 0;
  for (int k = 1; k <= 4; ++k) sum += c.air_vol_pct[k];
  return sum;
}

bool composition_sum_accepted(double sum) {
  // Entries of two decimals can add up to a hair outside an end they hit exactly.
  constexpr double margin = 1e-9;
  return sum >= 99.8 - margin && sum <= 100.2 + margin;
}

void normalise_fuel_vol_pct(CaseRecord& c, int gas_count, double sum) {
  // A zero sum would divide by zero; returning leaves an all-zero composition at 0 for the
  // defaults to fill.
  if (sum == 0) return;
  for (int i = 1; i <= used_gases(gas_count); ++i)
    c.fuel_vol_pct[i] = 100 * c.fuel_vol_pct[i] / sum;
}

void normalise_wt_pct(CaseRecord& c, double sum) {
  if (sum == 0) return;
  // One factor serves all seven fields: a sum of 98 gives about 1.0204, so carbon 72.8 becomes
  // about 74.29.
  const double factor = 100 / sum;
  for (double* v : weight_fields(c)) *v *= factor;
}

void normalise_air_vol_pct(CaseRecord& c, double sum) {
  if (sum == 0) return;
  for (int k = 1; k <= 4; ++k) c.air_vol_pct[k] = 100 * c.air_vol_pct[k] / sum;
}

void apply_fuel_gas_defaults(CaseRecord& c, int gas_count) {
  // The test reads only positions 1..gas_count, but the loop below writes positions 1..8 whatever
  // gas_count is, so with a gas_count of 0 the sum is 0 and the default gas is always written.
  if (fuel_vol_sum(c, gas_count) != 0) return;
  for (int i = 1; i < static_cast<int>(kDefaultFuelGasPct.size()); ++i) {
    c.fuel_vol_pct[i] = kDefaultFuelGasPct[i];
  }
}

void apply_solid_fuel_defaults(CaseRecord& c) {
  // Applies only when all seven fields are 0; a single entered field keeps the other six at 0.
  if (wt_sum(c) == 0) set_ultimate_analysis(c, kTypicalCoal);
  if (c.fuel_cp == 0) c.fuel_cp = kDefaultFuelCp;
}

void apply_comb_air_defaults(CaseRecord& c) {
  if (air_vol_sum(c) == 0) {
    for (int k = 1; k <= 4; ++k) c.air_vol_pct[k] = kDefaultAirVolPct[k];
  }
  if (c.air_temp == 0) c.air_temp = kDefaultAirTemp;
  if (c.air_pressure == 0) c.air_pressure = kDefaultAirPressure;
}

void apply_heater_defaults(CaseRecord& c) {
  // A fuel not yet chosen gets lb/hr in the excess air mode and SCFM in the
  // fuel flow mode.
  switch (c.heater_mode) {
    case HeaterMode::excess_air:
      if (c.air_flow == 0) c.air_flow = kDefaultAirFlow;
      if (c.fuel_flow == 0) c.fuel_flow = kDefaultFuelFlow;
      if (c.air_flow_unit == FlowUnit::unset)
        c.air_flow_unit = c.fuel_kind == FuelKind::gas ? FlowUnit::scfm : FlowUnit::lb_hr;
      break;
    case HeaterMode::fuel_flow:
      if (c.air_flow == 0) c.air_flow = kDefaultAirFlow;
      if (c.air_flow_unit == FlowUnit::unset)
        c.air_flow_unit = c.fuel_kind == FuelKind::solid ? FlowUnit::lb_hr : FlowUnit::scfm;
      break;
    case HeaterMode::air_flow:
      if (c.fuel_flow == 0) c.fuel_flow = kDefaultFuelFlow;
      break;
    case HeaterMode::flue_o2:
      if (c.flue_o2_basis == O2Basis::unset) c.flue_o2_basis = O2Basis::dry;
      break;
    case HeaterMode::efficiency:
    case HeaterMode::none:
      break;
  }
  // Runs after the switch for every mode but none, including efficiency and flue_o2.
  if (c.heater_mode != HeaterMode::none && c.stack_temp == 0) c.stack_temp = kDefaultStackTemp;
}

void apply_case_date_default(CaseRecord& c, const std::tm& today) {
  if (!c.case_date.empty()) return;
  char buf[32];
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900; the result has the ten
  // characters of kDateWidth.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", today.tm_mon + 1, today.tm_mday,
                today.tm_year + 1900);
  c.case_date = buf;
}

}  // namespace korva
