// The case: everything entered about one combustion or fired-heater problem,
// and every result the calculations write. Numbers start at 0 and strings
// empty; 0 means "nothing entered". Arrays indexed by gas position or flue
// gas component keep index 0 unused so that positions read 1-based.
#pragma once
#include <array>
#include <string>

#include "model/gas_table.h"

namespace korva {

// Flue gas components j of flue_mol(j) and flue_lb(j).
namespace flue {
constexpr int co2 = 1, h2o = 2, so2 = 3, o2 = 4, n2 = 5, total_wet = 6, total_dry = 7;
}  // namespace flue

// Positions of air_vol_pct.
namespace air {
constexpr int n2 = 1, o2 = 2, co2 = 3, h2o = 4;
}  // namespace air

// Heater modes: 1 efficiency from the stack temperature, 2 excess air from the
// air and fuel flows, 3 fuel flow from the air flow, 4 air flow from the fuel
// flow, 5 efficiency from the stack temperature and a measured flue gas O2.
constexpr int kLastHeaterMode = 5;

// Characters of the project texts and of a flow unit code: the widths of
// their fields.
constexpr int kTitleWidth = 25;
constexpr int kDateWidth = 10;
constexpr int kUnitCodeWidth = 1;

struct CaseRecord {
  // ---- Project information (all optional, printed on reports)
  std::string company;
  std::string engineer;
  std::string project_title;
  std::string heater_title;
  std::string fuel_title;
  std::string case_date;  // free text, MM-DD-YYYY by default

  // ---- Fuel
  int fuel_type = 0;  // 1 gas by volume %, 2 solid/liquid by weight %, 0 not chosen
  std::array<double, kMaxGases + 1> fuel_vol_pct{};  // volume % of gas i, 1..gas_count

  // Ultimate analysis, weight %. For a gas fuel the calculation overwrites all
  // but wt_ash with the analysis derived from the composition.
  double wt_carbon = 0;
  double wt_hydrogen = 0;
  double wt_oxygen = 0;
  double wt_nitrogen = 0;
  double wt_sulfur = 0;
  double wt_water = 0;
  double wt_ash = 0;
  double fuel_hhv = 0;     // BTU/lb; estimated from the analysis when 0
  double fly_ash_pct = 0;  // % of the ash
  double fuel_temp = 0;    // F
  double fuel_cp = 0;      // BTU/lb F

  // ---- Combustion air or gas, as entered: a dry composition (H2O 0) with a
  // relative humidity, a wet composition, or neither (standard moist air). The
  // calculation leaves them as they are and writes the completed gas below.
  std::array<double, 11> air_vol_pct{};  // volume %: 1 N2, 2 O2, 3 CO2, 4 H2O
  double air_temp = 0;                   // F
  double air_rel_humidity = 0;           // %
  double air_pressure = 0;               // psia

  // ---- Fired heater
  int heater_mode = 0;           // 1..kLastHeaterMode, 0 before a choice
  double stack_temp = 0;         // F
  double excess_air = 0;         // %
  double heat_liberated = 0;     // MMBTU/hr
  double heat_absorbed = 0;      // MMBTU/hr
  double air_flow = 0;           // in the unit of air_flow_units
  std::string air_flow_units;    // "1" SCFM, "2" ACFM, "3" lb/hr
  double fuel_flow = 0;          // SCFM for a gas fuel, lb/hr otherwise
  double heater_efficiency = 0;  // %, on the higher heating value
  std::string flow_unit_label;   // "[SCFM]" or "[lb/hr]", set by the heater screen
  double flue_o2_pct = 0;        // %, flue gas O2 measured (mode 5)
  std::string flue_o2_basis;     // "1" dry, "2" wet; empty counts as dry

  // ---- Results: gas fuel properties and combustion requirements
  std::array<double, kMaxGases + 2> comp_lb_per_mol{};  // lb of gas i per lb-mole of fuel
  std::array<double, kMaxGases + 2> fuel_wt_pct{};      // weight % of gas i
  double fuel_mol_weight = 0;                           // lb/lb-mole
  double fuel_sp_gravity = 0;                           // relative to air
  double fuel_density = 0;                              // lb/ft3 at standard conditions
  double fuel_lhv_scf = 0;                              // BTU/SCF
  double h2o_formed_pct = 0;                            // lb water formed per 100 lb fuel
  double fuel_lhv_lb = 0;                               // BTU/lb
  double fuel_hhv_lb = 0;                               // BTU/lb
  double fuel_hhv_scf = 0;                              // BTU/SCF
  // Gas fuel: per mole and per lb of fuel. Solid/liquid fuel: the molar
  // requirements per 100 lb of fuel, the weight requirements per lb.
  double o2_req_mol = 0;
  double o2_req_lb = 0;
  double air_req_mol = 0;
  double air_req_lb = 0;

  // ---- Results: combustion air, completed with its moisture (namespace air)
  double air_temp_r = 0;                // R
  double air_psat = 0;                  // psia, water vapour saturation pressure
  std::array<double, 5> air_wet_pct{};  // volume % on a wet basis, 1..4; sums to 100
  std::array<double, 5> air_dry_pct{};  // volume % of N2, O2, CO2 on a dry basis, 1..3
  std::array<double, 5> air_dry_wt_pct{};  // weight % of N2, O2, CO2 of the dry gas, 1..3
  double air_rh_used = 0;               // %: as entered, derived from a wet entry, or 60
  double air_mol_weight = 0;            // lb/lb-mole, of the wet gas
  double air_wt_n2 = 0;                 // weight % of the wet gas
  double air_wt_o2 = 0;
  double air_wt_co2 = 0;
  double air_wt_h2o = 0;
  double air_h2o_mol_ratio = 0;   // mole water per mole dry gas
  double air_humidity_ratio = 0;  // lb water per lb dry gas
  double air_h2o_press = 0;       // psia, water vapour partial pressure

  // ---- Results: flue gas, components 1..7 (namespace flue)
  // flue_mol: per mole of a gas fuel, per 100 lb of a solid/liquid fuel.
  std::array<double, 8> flue_mol{};
  std::array<double, 8> flue_lb{};  // lb per lb of fuel
  double h2o_air_mol = 0;           // water from the air, mole per mole of gas fuel
  double h2o_fuel_mol = 0;          // water formed from a gas fuel, mole per mole
  double h2o_air_lb = 0;            // water from the air, lb per lb of fuel
  double h2o_fuel_lb = 0;           // water formed from a gas fuel, lb per lb
  double water_dew_point = 0;       // F, of the flue gas at the air pressure
  double acid_dew_point = 0;        // F, sulfuric acid; 0 when the flue gas holds no SO2

  // ---- Results: fired heater
  std::string air_flow_unit_label;   // "[SCFM]", "[ACFM]" or "[lb/hr]"
  std::string fuel_flow_units;       // "1" SCFM or "3" lb/hr
  std::string fuel_flow_unit_label;  // "[SCFM]" or "[lb/hr]"
  double stack_temp_r = 0;           // R
  // Losses: gas fuel in BTU per lb-mole of fuel, solid/liquid in % of HHV.
  double prev_loss_sum = 0;  // loss_air_h2o + loss_dry_gas of the analysis before
  double loss_dry_gas = 0;
  double loss_air_h2o = 0;
  double loss_fuel_h2o_sens = 0;  // gas fuel only
  double loss_fuel_h2o = 0;
  double loss_total = 0;      // gas fuel only
  double fuel_hhv_mol = 0;    // BTU/lb-mole, gas fuel only
  double loss_pct_hhv = 0;    // %
  double efficiency_lhv = 0;  // %
  double loss_pct_lhv = 0;    // %
  double flue_gas_flow = 0;   // wet; SCFM for a gas fuel, lb/hr otherwise
};

namespace detail {
template <typename F, typename... Numbers>
void each_of(F& f, Numbers&... v) {
  (f(v), ...);
}
}  // namespace detail

// Calls f(double&) on every number of the case.
template <typename Record, typename F>
void for_each_number(Record& c, F&& f) {
  using detail::each_of;
  for (auto& v : c.fuel_vol_pct) f(v);
  each_of(f, c.wt_carbon, c.wt_hydrogen, c.wt_oxygen, c.wt_nitrogen, c.wt_sulfur, c.wt_water,
          c.wt_ash, c.fuel_hhv, c.fly_ash_pct, c.fuel_temp, c.fuel_cp);
  for (auto& v : c.air_vol_pct) f(v);
  each_of(f, c.air_temp, c.air_rel_humidity, c.air_pressure, c.stack_temp, c.excess_air,
          c.heat_liberated, c.heat_absorbed, c.air_flow, c.fuel_flow, c.heater_efficiency,
          c.flue_o2_pct);
  for (auto& v : c.comp_lb_per_mol) f(v);
  for (auto& v : c.fuel_wt_pct) f(v);
  each_of(f, c.fuel_mol_weight, c.fuel_sp_gravity, c.fuel_density, c.fuel_lhv_scf, c.h2o_formed_pct,
          c.fuel_lhv_lb, c.fuel_hhv_lb, c.fuel_hhv_scf, c.o2_req_mol, c.o2_req_lb, c.air_req_mol,
          c.air_req_lb);
  for (auto& v : c.air_wet_pct) f(v);
  for (auto& v : c.air_dry_pct) f(v);
  for (auto& v : c.air_dry_wt_pct) f(v);
  each_of(f, c.air_temp_r, c.air_psat, c.air_rh_used, c.air_mol_weight, c.air_wt_n2, c.air_wt_o2,
          c.air_wt_co2, c.air_wt_h2o, c.air_h2o_mol_ratio, c.air_humidity_ratio, c.air_h2o_press);
  for (auto& v : c.flue_mol) f(v);
  for (auto& v : c.flue_lb) f(v);
  each_of(f, c.h2o_air_mol, c.h2o_fuel_mol, c.h2o_air_lb, c.h2o_fuel_lb, c.water_dew_point,
          c.acid_dew_point, c.stack_temp_r,
          c.prev_loss_sum, c.loss_dry_gas, c.loss_air_h2o, c.loss_fuel_h2o_sens, c.loss_fuel_h2o,
          c.loss_total, c.fuel_hhv_mol, c.loss_pct_hhv, c.efficiency_lhv, c.loss_pct_lhv,
          c.flue_gas_flow);
}

}  // namespace korva
