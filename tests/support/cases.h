// Cases the calculation tests and benchmarks start from, as the input screens
// leave them.
#pragma once
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/chain.h"
#include "files/enthalpy_file.h"
#include "model/case_record.h"
#include "model/case_results.h"
#include "model/defaults.h"
#include "model/gas_table.h"
#include "base/errors.h"

namespace korva::testing {

// The enthalpy polynomials shipped with the program, as it finds them in the
// data directory beside itself (the build copies them there).
inline const EnthalpyTable& shipped_enthalpy() {
  static const EnthalpyData data = load_installed_enthalpy_data();
  if (!data.table) throw std::runtime_error(data.fault);
  return *data.table;
}

// The default natural gas and standard air.
inline CaseRecord natural_gas_case(const GasTable& g) {
  CaseRecord c;
  c.fuel_kind = FuelKind::gas;
  apply_fuel_gas_defaults(c, g.gas_count);
  apply_comb_air_defaults(c);
  return c;
}

// A solid or liquid fuel by weight %, with standard air.
inline CaseRecord solid_fuel_case(const UltimateAnalysis& a, double hhv = 0) {
  CaseRecord c;
  c.fuel_kind = FuelKind::solid;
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
  c.fuel_kind = FuelKind::gas;
  for (const auto& [i, pct] : parts) c.fuel_vol_pct[i] = pct;
  apply_comb_air_defaults(c);
  return c;
}

// The built-in table grown to n gases: positions 22..n hold user gases
// "USER GAS 22"... with the properties of methane.
inline GasTable gas_table_with(int n) {
  GasTable g = builtin_gas_table();
  for (int i = kCoreGases + 1; i <= n; ++i) {
    g.gas_name[i] = "USER GAS " + std::to_string(i);
    g.gas_formula[i] = "CH4";
    g.prop[i] = g.prop[1];
  }
  g.gas_count = n;
  return g;
}

// Every entry of two cases is the same (numbers bit for bit).
inline bool same_case(const CaseRecord& a, const CaseRecord& b) {
  const auto numbers = [](const CaseRecord& c) {
    std::vector<double> v(c.fuel_vol_pct.begin(), c.fuel_vol_pct.end());
    v.insert(v.end(), c.air_vol_pct.begin(), c.air_vol_pct.end());
    for (double x : {c.wt_carbon, c.wt_hydrogen, c.wt_oxygen, c.wt_nitrogen, c.wt_sulfur,
                     c.wt_water, c.wt_ash, c.fuel_hhv, c.fly_ash_pct, c.fuel_temp, c.fuel_cp,
                     c.air_temp, c.air_rel_humidity, c.air_pressure, c.stack_temp, c.excess_air,
                     c.heat_liberated, c.heat_absorbed, c.air_flow, c.fuel_flow,
                     c.heater_efficiency, c.flue_o2_pct})
      v.push_back(x);
    return v;
  };
  const std::vector<double> na = numbers(a), nb = numbers(b);
  return std::memcmp(na.data(), nb.data(), na.size() * sizeof(double)) == 0 &&
         a.company == b.company && a.engineer == b.engineer &&
         a.project_title == b.project_title && a.heater_title == b.heater_title &&
         a.fuel_title == b.fuel_title && a.case_date == b.case_date &&
         a.fuel_kind == b.fuel_kind && a.heater_mode == b.heater_mode &&
         a.air_flow_unit == b.air_flow_unit && a.flue_o2_basis == b.flue_o2_basis &&
         a.loss_method == b.loss_method;
}

// The results of a whole run on a case as the program runs it, from no
// results before.
inline CaseResults computed(const CaseRecord& c, const GasTable& g, Run run = Run::heater,
                           const EnthalpyTable* enthalpy = nullptr) {
  return run_chain(c, g, run, CaseResults{}, enthalpy);
}

// A case as a run leaves it, with the results of the run.
struct RunCase {
  CaseRecord c;
  CaseResults r;
};
inline RunCase run_whole(CaseRecord c, const GasTable& g, Run run = Run::heater,
                         const EnthalpyTable* enthalpy = nullptr) {
  CaseResults r;
  run_case(c, r, g, run, enthalpy);
  return {c, r};
}

// Runs f and returns the number of the ProgramError it throws, 0 if none.
template <typename F>
ErrorNumber error_number_of(F&& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const ProgramError& e) {
    if (message) *message = e.what();
    return e.number();
  }
  return ErrorNumber::none;
}

}  // namespace korva::testing
