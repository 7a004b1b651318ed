// Cases the calculation tests and benchmarks start from, as the input screens
// leave them.
#pragma once
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/case_record.h"
#include "model/defaults.h"
#include "model/gas_table.h"
#include "base/errors.h"

namespace korva::testing {

// The default natural gas and standard air.
inline CaseRecord natural_gas_case(const GasTable& g) {
  CaseRecord c;
  c.fuel_type = 1;
  apply_fuel_gas_defaults(c, g.gas_count);
  apply_comb_air_defaults(c);
  return c;
}

// A solid or liquid fuel by weight %, with standard air.
inline CaseRecord solid_fuel_case(const UltimateAnalysis& a, double hhv = 0) {
  CaseRecord c;
  c.fuel_type = 2;
  set_ultimate_analysis(c, a);
  c.fuel_hhv = hhv;
  apply_solid_fuel_defaults(c);
  apply_comb_air_defaults(c);
  return c;
}

inline CaseRecord typical_coal_case() { return solid_fuel_case(kTypicalCoal); }

// No. 2 fuel oil: carbon 87.3, hydrogen 12.5, sulfur 0.2 %, 19500 BTU/lb.
inline CaseRecord no2_oil_case() { return solid_fuel_case({87.3, 12.5, 0, 0, 0.2, 0, 0}, 19500); }

// A gas fuel of the given (position, volume %) pairs, with standard air.
inline CaseRecord gas_case(std::initializer_list<std::pair<int, double>> parts) {
  CaseRecord c;
  c.fuel_type = 1;
  for (const auto& [i, pct] : parts) c.fuel_vol_pct[i] = pct;
  apply_comb_air_defaults(c);
  return c;
}

// Every number and text of two cases is the same (numbers bit for bit).
inline bool same_case(const CaseRecord& a, const CaseRecord& b) {
  std::vector<double> na, nb;
  for_each_number(a, [&](const double& v) { na.push_back(v); });
  for_each_number(b, [&](const double& v) { nb.push_back(v); });
  for (std::size_t i = 0; i < na.size(); ++i) {
    if (std::memcmp(&na[i], &nb[i], sizeof(double)) != 0) return false;
  }
  return a.company == b.company && a.engineer == b.engineer && a.project_title == b.project_title &&
         a.heater_title == b.heater_title && a.fuel_title == b.fuel_title &&
         a.case_date == b.case_date && a.fuel_type == b.fuel_type &&
         a.heater_mode == b.heater_mode && a.air_flow_units == b.air_flow_units &&
         a.flow_unit_label == b.flow_unit_label && a.air_flow_unit_label == b.air_flow_unit_label &&
         a.fuel_flow_units == b.fuel_flow_units && a.fuel_flow_unit_label == b.fuel_flow_unit_label &&
         a.flue_o2_basis == b.flue_o2_basis;
}

// Runs f and returns the number of the ProgramError it throws, 0 if none.
template <typename F>
int error_number_of(F&& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const ProgramError& e) {
    if (message) *message = e.what();
    return e.number();
  }
  return 0;
}

}  // namespace korva::testing
