#include "calc/heater.h"

#include "base/checked_math.h"
#include "calc/air.h"
#include "calc/calc_steps.h"
#include "calc/flue_o2.h"
#include "calc/property_functions.h"

namespace korva {

namespace {

constexpr const char* kWhere = "heater_analysis";

double div(double a, double b) { return checked_div(a, b, kWhere); }

// A gas fuel works per SCF of fuel and SCFM, any other fuel per lb and lb/hr.
bool is_gas(const CaseRecord& c) { return c.fuel_type == 1; }

double excess_factor(const CaseRecord& c) { return c.excess_air / 100 + 1; }

// The oxidant for complete combustion in the fuel's basis: SCF per SCF of a
// gas fuel, lb per lb otherwise.
double air_requirement(const CaseRecord& c) {
  return (is_gas(c) ? c.air_req_mol : c.air_req_lb) * oxidant_per_theoretical_air(c);
}

// lb/hr of air per SCFM: 60 minutes per hour times the density at standard
// conditions (0.002645 lb/ft3 per unit of molecular weight).
double lb_per_hr_per_scfm(const CaseRecord& c) { return 60 * 0.002645 * c.air_mol_weight; }

// The entered air flow in the fuel's basis: SCFM for a gas fuel, lb/hr otherwise.
double air_flow_in_fuel_basis(const CaseRecord& c) {
  const std::string& units = c.air_flow_units;
  const bool by_weight = units != "1" && units != "2";
  if (by_weight) return is_gas(c) ? div(c.air_flow, lb_per_hr_per_scfm(c)) : c.air_flow;
  const double scfm =
      units == "1" ? c.air_flow : acfm_to_scfm(c.air_flow, c.air_temp, c.air_pressure, 1);
  return is_gas(c) ? scfm : scfm * lb_per_hr_per_scfm(c);
}

void set_unit_fields(CaseRecord& c) {
  // In modes 1, 4 and 5 the air flow is computed in the fuel's basis, so its
  // unit is that basis whatever an earlier run left.
  if (c.heater_mode == 1 || c.heater_mode == 4 || c.heater_mode == 5)
    c.air_flow_units = is_gas(c) ? "1" : "3";
  if (c.air_flow_units.empty()) c.air_flow_units = c.fuel_type == 2 ? "3" : "1";
  c.air_flow_unit_label = c.air_flow_units == "1"   ? "[SCFM]"
                          : c.air_flow_units == "2" ? "[ACFM]"
                                                    : "[lb/hr]";
  c.fuel_flow_units = is_gas(c) ? "1" : "3";
  c.fuel_flow_unit_label = is_gas(c) ? "[SCFM]" : "[lb/hr]";
}

// Losses and efficiency from the stack temperature.
void losses_and_efficiency(CaseRecord& c, const GasTable& g) {
  c.stack_temp_r = 459.67 + c.stack_temp;
  c.prev_loss_sum = c.loss_air_h2o + c.loss_dry_gas;
  const double dt = c.stack_temp - c.air_temp;
  if (is_gas(c)) {
    // BTU per lb-mole of fuel: the dry gas at the stack temperature, water
    // vapour at the air temperature, 1040 BTU/lb latent heat of the water formed.
    const double t = c.stack_temp_r;
    c.loss_dry_gas = cp_co2(t) * c.flue_mol[flue::co2] * dt +
                     cp_so2(t) * c.flue_mol[flue::so2] * dt + cp_o2(t) * c.flue_mol[flue::o2] * dt +
                     cp_n2(t) * c.flue_mol[flue::n2] * dt;
    c.loss_air_h2o = cp_h2o(c.air_temp_r) * c.h2o_air_mol * dt;
    c.loss_fuel_h2o_sens = cp_h2o(c.air_temp_r) * c.h2o_fuel_mol * dt;
    c.loss_fuel_h2o = 1040 * c.h2o_fuel_mol * 18;
    c.loss_total = c.loss_air_h2o + c.loss_dry_gas + c.loss_fuel_h2o_sens + c.loss_fuel_h2o;
    c.fuel_hhv_mol = c.fuel_hhv_scf * 379.4;  // SCF per lb-mole
    c.loss_pct_hhv = div(c.loss_total, c.fuel_hhv_mol) * 100;
    c.heater_efficiency = 100 - c.loss_pct_hhv;
    c.efficiency_lhv = div(c.fuel_hhv_scf * c.heater_efficiency, c.fuel_lhv_scf);
    c.loss_pct_lhv = 100 - c.efficiency_lhv;
  } else {
    // Per cent of the HHV: dry gas at 0.24 and vapour at 0.46 BTU/lb F. The
    // fuel's water loss counts all the water the flue gas carries from the
    // fuel, its moisture and the water formed from its hydrogen.
    const double fuel_water = c.wt_water + c.wt_hydrogen * g.gas_prop(9, prop::h2o_lb);
    c.loss_dry_gas = div(c.flue_lb[flue::total_dry] * 24 * dt, c.fuel_hhv);
    c.loss_fuel_h2o = div(fuel_water * (c.stack_temp * 0.46 + 1080 - c.air_temp), c.fuel_hhv);
    c.loss_air_h2o = div(c.h2o_air_lb * 46 * dt, c.fuel_hhv);
    c.loss_pct_hhv = c.loss_fuel_h2o + c.loss_dry_gas + c.loss_air_h2o;
    c.heater_efficiency = 100 - c.loss_pct_hhv;
    c.loss_pct_lhv = c.loss_air_h2o + c.loss_dry_gas;
    c.efficiency_lhv = 100 - c.loss_pct_lhv;
  }
}

// Heat liberated is on the LHV for a gas fuel, on the HHV otherwise.
void fuel_flow_from_heat(CaseRecord& c) {
  if (is_gas(c)) {
    c.fuel_flow = div(1000000 * c.heat_liberated, c.fuel_lhv_scf) / 60;
  } else {
    c.fuel_flow = div(1000000 * c.heat_liberated, c.fuel_hhv);
  }
  c.air_flow = air_requirement(c) * c.fuel_flow * excess_factor(c);
}

void heat_from_fuel_flow(CaseRecord& c) {
  if (is_gas(c)) {
    c.heat_liberated = c.fuel_lhv_scf * c.fuel_flow / 1000000 * 60;
  } else {
    c.heat_liberated = c.fuel_hhv * c.fuel_flow / 1000000;
  }
}

void heat_absorbed_from_efficiency(CaseRecord& c) {
  c.heat_absorbed = c.heater_efficiency * c.heat_liberated / 100;
}

// Efficiency from the stack temperature; the first non-zero of heat
// liberated, heat absorbed, fuel flow and air flow sets the scale.
void efficiency_mode(CaseRecord& c, const GasTable& g) {
  losses_and_efficiency(c, g);
  if (c.heat_liberated != 0) {
    heat_absorbed_from_efficiency(c);
    fuel_flow_from_heat(c);
  } else if (c.heat_absorbed != 0) {
    c.heat_liberated = div(c.heat_absorbed, c.heater_efficiency) * 100;
    fuel_flow_from_heat(c);
  } else if (c.fuel_flow != 0) {
    heat_from_fuel_flow(c);
    heat_absorbed_from_efficiency(c);
    c.air_flow = air_requirement(c) * c.fuel_flow * excess_factor(c);
  } else if (c.air_flow != 0) {
    c.fuel_flow = div(div(c.air_flow, air_requirement(c)), excess_factor(c));
    heat_from_fuel_flow(c);
    heat_absorbed_from_efficiency(c);
  } else {
    c.heat_liberated = 1;  // MMBTU/hr
    heat_absorbed_from_efficiency(c);
    fuel_flow_from_heat(c);
  }
}

void excess_air_mode(CaseRecord& c, const GasTable& g) {
  const double air = air_flow_in_fuel_basis(c);
  c.excess_air = 100 * (div(air, c.fuel_flow * air_requirement(c)) - 1);
  heat_from_fuel_flow(c);
  calc_steps::flue_gas(c, g);
  losses_and_efficiency(c, g);
  heat_absorbed_from_efficiency(c);
}

void fuel_flow_mode(CaseRecord& c, const GasTable& g) {
  const double air = air_flow_in_fuel_basis(c);
  c.fuel_flow = div(div(air, excess_factor(c)), air_requirement(c));
  heat_from_fuel_flow(c);
  losses_and_efficiency(c, g);
  heat_absorbed_from_efficiency(c);
}

// Efficiency from the stack temperature at the excess air a measured flue
// gas O2 gives.
void flue_o2_mode(CaseRecord& c, const GasTable& g) {
  c.excess_air = excess_air_for_flue_o2(c, g);
  calc_steps::flue_gas(c, g);
  efficiency_mode(c, g);
}

void air_flow_mode(CaseRecord& c, const GasTable& g) {
  c.air_flow = air_requirement(c) * c.fuel_flow * excess_factor(c);
  heat_from_fuel_flow(c);
  losses_and_efficiency(c, g);
  heat_absorbed_from_efficiency(c);
}

}  // namespace

namespace calc_steps {

void heater(CaseRecord& c, const GasTable& g) {
  set_unit_fields(c);
  switch (c.heater_mode) {
    case 1:
      efficiency_mode(c, g);
      break;
    case 2:
      excess_air_mode(c, g);
      break;
    case 3:
      fuel_flow_mode(c, g);
      break;
    case 4:
      air_flow_mode(c, g);
      break;
    case 5:
      flue_o2_mode(c, g);
      break;
    default:
      break;
  }
  c.flue_gas_flow =
      (is_gas(c) ? c.flue_mol[flue::total_wet] : c.flue_lb[flue::total_wet]) * c.fuel_flow;
  require_finite(c, kWhere);
}

}  // namespace calc_steps

void heater_analysis(CaseRecord& c, const GasTable& g) {
  calc_steps::on_copy(c, [&g](CaseRecord& w) { calc_steps::heater(w, g); });
}

}  // namespace korva
