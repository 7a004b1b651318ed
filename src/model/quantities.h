// The catalogue of quantities: every value that is entered, shown, printed
// or exported is described once, with its key (its JSON/CSV name within its
// section), its label, its dimension (which, with the case's fuel and flow
// units, gives its unit), its display format, the range an entry may take,
// and where it is read from. The result windows, the report pages, the
// JSON/CSV tables and the sweep columns all take these from here.
#pragma once
#include <string>
#include <vector>

#include "model/case_kinds.h"
#include "model/case_record.h"
#include "model/case_results.h"

namespace korva {

// What a value measures. Most dimensions have one unit; a few depend on the
// fuel (gas: per mole and SCFM; solid or liquid: per 100 lb or % of HHV and
// lb/hr), on the air flow's unit code or on the O2 basis.
enum class Dim {
  none,              // a plain number
  percent,           // %
  vol_pct,           // vol %
  wt_pct,            // wt %
  pct_of_ash,        // % of ash
  temperature,       // F
  abs_temperature,   // R
  pressure,          // psia
  heat_rate,         // MMBTU/hr
  hv_volume,         // BTU/SCF
  hv_mass,           // BTU/lb
  energy_per_mole,   // BTU/lb-mole
  loss,              // gas: BTU/mole fuel; otherwise % of HHV
  fuel_flow,         // gas: SCFM; otherwise lb/hr
  air_flow,          // SCFM, ACFM or lb/hr, by the air flow unit
  flow_ratio,        // air flow unit / fuel flow unit
  mol_weight,        // lb/lb-mole
  gas_density,       // lb/ft3 at 60 F and 14.7 psia
  specific_gravity,  // air = 1
  specific_heat,     // BTU/lb F
  mass_per_fuel,     // lb/lb fuel
  mass_per_100_fuel,  // lb/100 lb fuel
  moles_per_fuel,     // gas: mole/mole fuel; otherwise mole/100 lb fuel
  moles_per_gas_fuel,  // mole/mole fuel
  water_mole_ratio,   // mole water/mole dry gas
  humidity_ratio,     // lb water/lb dry gas
  measured_o2,        // vol % dry or vol % wet, by the basis of the measured O2 or CO2
  vol_pct_dry,        // vol % dry
  pct_of_fly_ash,     // % of fly ash
  pct_of_hhv,         // % of HHV
  ppm_dry,            // ppm dry
  ppm_air_free,       // ppm dry at 0 % O2
  co_per_co2,         // mole CO/mole CO2
};

// The units values are shown in: US customary (the program's own: F, psia,
// BTU, lb, SCF) or SI (C, kPa, kJ, kg, Nm3). The case, the calculations and
// the case files are in US units whatever the system; only what is shown,
// printed, exported or typed is converted.
enum class UnitSystem { us, si };
// "US" or "SI".
const char* unit_system_name(UnitSystem s);

// What a unit depends on besides the dimension.
struct UnitContext {
  FuelKind fuel = FuelKind::unset;
  FlowUnit air_flow = FlowUnit::unset;
  FlowUnit fuel_flow = FlowUnit::unset;
  O2Basis o2_basis = O2Basis::unset;
  UnitSystem system = UnitSystem::us;
};
// The unit contexts of a case's results (the flow units the last heater run
// set) and of its entries (the flow units of the fuel as chosen).
UnitContext unit_context(const CaseResults& r, UnitSystem s = UnitSystem::us);
UnitContext unit_context(const CaseRecord& c, UnitSystem s = UnitSystem::us);

// A unit: its text (code page 437, like every text of the program: the
// degree sign is byte 248) and how a value in the program's units is shown
// in it (shown = value * scale + offset).
struct Unit {
  std::string text;
  double scale = 1;
  double offset = 0;

  bool converts() const { return scale != 1 || offset != 0; }
};
// The unit of a dimension in the context's system. The SI conversions follow
// from the defining constants: 1 BTU = 1.05505585262 kJ, 1 lb = 0.45359237
// kg, 1 ft = 0.3048 m, 1 lbf = 1 lb x 9.80665 m/s2 (so 1 psi = 6.894757293
// kPa), C = (F - 32) / 1.8; a standard cubic foot is the program's 1/379.4
// lb-mole (60 F, 14.7 psia), a normal cubic metre 1/22.41397 kmol (0 C,
// 101.325 kPa).
Unit unit_of(Dim dim, const UnitContext& ctx);
// A value in the program's units as shown in u (untouched in the program's
// own units, so that the two read alike to the last bit).
inline double in_unit(double v, const Unit& u) {
  return u.converts() ? v * u.scale + u.offset : v;
}
// A value shown in u back in the program's units.
inline double from_unit(double shown, const Unit& u) {
  return u.converts() ? (shown - u.offset) / u.scale : shown;
}
// The unit text in the brackets of a screen or report label: "[SCFM]"; empty
// for a unit not yet known.
std::string bracketed(Dim dim, const UnitContext& ctx);

// The range an entry may take; both ends belong to it.
struct Range {
  double min = -1e300, max = 1e300;
  bool contains(double v) const { return v >= min && v <= max; }
};

// Every catalogued quantity. Entries (the case's inputs) first, then results
// by step. Flue gas components have one entry per component.
enum class Q {
  // ---- entries (the three compositions as a whole: no single value)
  fuel_composition, fuel_analysis, air_composition,
  fuel_hhv_entered, fly_ash_pct, fuel_temp, fuel_cp,
  air_n2_vol, air_o2_vol, air_co2_vol, air_h2o_vol, air_temp, air_rel_humidity, air_pressure,
  stack_temp_entered, excess_air_entered, heat_liberated_entered, heat_absorbed_entered,
  air_flow_entered, fuel_flow_entered, heater_efficiency_entered, flue_o2_entered,
  carbon_in_ash, flue_co2_entered, flue_co_entered, setting_loss_entered,
  // ---- fuel
  fuel_mol_weight, fuel_sp_gravity, fuel_density, fuel_lhv_scf, fuel_hhv_scf, fuel_lhv_lb,
  fuel_hhv_lb, h2o_formed, fuel_hhv, fuel_cp_gas,
  wt_carbon, wt_hydrogen, wt_oxygen, wt_nitrogen, wt_sulfur, wt_water, wt_ash,
  o2_req_lb, o2_req_mol, air_req_lb, air_req_mol,
  // ---- combustion air
  air_rh_used,
  air_n2_wet, air_o2_wet, air_co2_wet, air_h2o_wet,
  air_n2_dry, air_o2_dry, air_co2_dry,
  air_n2_wt, air_o2_wt, air_co2_wt, air_h2o_wt,
  air_n2_wt_dry, air_o2_wt_dry, air_co2_wt_dry,
  air_mol_weight, air_h2o_mol_ratio, air_humidity_ratio, air_psat, air_h2o_press,
  // ---- flue gas
  flue_excess_air,
  co2_lb, co2_mol, co2_wt_wet, co2_vol_wet, co2_vol_dry,
  h2o_lb, h2o_mol, h2o_wt_wet, h2o_vol_wet,
  so2_lb, so2_mol, so2_wt_wet, so2_vol_wet, so2_vol_dry,
  o2_lb, o2_mol, o2_wt_wet, o2_vol_wet, o2_vol_dry,
  n2_lb, n2_mol, n2_wt_wet, n2_vol_wet, n2_vol_dry,
  co_lb, co_mol, co_wt_wet, co_vol_wet, co_vol_dry,
  total_wet_lb, total_wet_mol, total_dry_lb, total_dry_mol,
  h2o_from_air_lb, h2o_from_fuel_lb, h2o_from_air_mol, h2o_from_fuel_mol,
  water_dew_point, acid_dew_point,
  unburned_carbon, co_air_free, co_co2_ratio, co2_max,
  // ---- fired heater
  flue_o2_measured, heat_liberated, heat_absorbed, stack_temp, efficiency_hhv, efficiency_lhv,
  loss_pct_hhv, loss_pct_lhv, air_flow, fuel_flow, air_fuel_ratio, required_air_flow,
  flue_gas_flow, loss_dry_gas, loss_air_h2o, loss_fuel_h2o_sens, loss_fuel_h2o, loss_total,
  fuel_hhv_mol,
  flue_co2_measured, loss_co, loss_unburned_carbon, loss_setting, credit_fuel_heat,
  pct_dry_gas, pct_air_h2o, pct_fuel_h2o_sens, pct_fuel_h2o, pct_stack, pct_co,
  pct_unburned_carbon, pct_setting, pct_total, pct_fuel_heat_credit,
  count_  // not a quantity: the number of them
};

struct Quantity {
  Q id;
  const char* section;  // "fuel", "air", "flue_gas", "heater"
  const char* key;      // the JSON/CSV name within the section
  const char* label;    // in words, without the unit
  Dim dim;
  const char* format;   // digit positions on the screens
  Range range;          // of an entry
  // Where the value is: an entry of the case (read, and its place for
  // writing), or a result.
  double (*entry)(const CaseRecord&) = nullptr;
  double& (*slot)(CaseRecord&) = nullptr;
  double (*result)(const CaseResults&) = nullptr;
  // NaN means there is none (a dew point of a dry gas): shown as "none" and
  // exported as null, not a division by zero.
  bool nan_is_none = false;
  // A result found only to within this (0: exact to the last bit), which
  // tables round it to.
  double known_to = 0;

  bool is_entry() const { return entry != nullptr; }
  double value(const CaseRecord& c, const CaseResults& r) const {
    return entry ? entry(c) : result(r);
  }
};

const Quantity& quantity(Q id);

// The value in the program's units; a value the case cannot have (NaN) is a
// division by zero, ProgramError 11 naming the quantity, unless NaN means
// that there is none (nan_is_none): then it is NaN.
double value_of(Q id, const CaseRecord& c, const CaseResults& r);
// The value in the unit of the context.
double shown_value(Q id, const CaseRecord& c, const CaseResults& r, const UnitContext& ctx);
// "Label [unit]".
std::string label_with_unit(Q id, const UnitContext& ctx);

// The quantities of a flue gas component (namespace flue, co2..co): lb, moles,
// weight % wet, volume % wet and dry (water has no dry volume %: its own).
struct FlueComponentQ {
  Q lb, mol, wt_wet, vol_wet, vol_dry;
};
FlueComponentQ flue_component_q(int j);
// The quantities of an air component (namespace air, n2..h2o): the entry,
// volume % wet and dry, weight % wet and of the dry gas.
struct AirComponentQ {
  Q entered, wet, dry, wt, wt_dry;
};
AirComponentQ air_component_q(int k);

// The lines of the heater loss statement as the result window and the report
// list them for a gas fuel or another: the loss in the fuel's loss units and
// in % of the HHV, labelled by the latter; the stack losses' sum is a total.
struct LossStatementLine {
  std::string label;
  Q loss, pct;
  bool total;
};
std::vector<LossStatementLine> loss_statement_lines(bool gas_fuel);

// The statement's conventions in words, in the US or SI units: one line that
// fits a report's frame.
std::string loss_statement_conventions(UnitSystem units);

}  // namespace korva
