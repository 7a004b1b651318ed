#include "calc/heater.h"

#include <limits>

#include <algorithm>

#include "base/checked_math.h"
#include "base/format.h"
#include "calc/air.h"
#include "calc/finite.h"
#include "calc/flue_o2.h"
#include "calc/property_functions.h"
#include "calc/validate.h"

namespace korva {

namespace {

constexpr const char* kWhere = "heater_analysis";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double div(double a, double b, SourceSite site = SourceSite()) {
  return checked_div(a, b, kWhere, site);
}

double excess_factor(const HeaterResults& h) { return h.excess_air / 100 + 1; }

// lb per lb-mole of water.
constexpr double kWaterMolWeight = 18.015;

// The dry oxidant for complete combustion in the fuel's basis: SCF per SCF
// of a gas fuel, lb per lb otherwise; the oxygen the fuel needs over the
// oxidant's own O2 fraction.
double air_requirement(const FuelResults& fuel, const AirResults& air) {
  const double mol = div(std::max(fuel.o2_req_mol, 0.0), air.dry_pct[air::o2] / 100);
  return is_gas(fuel.kind) ? mol : mol / 100 * air.dry_mol_weight;
}
double air_requirement(const CaseResults& r) { return air_requirement(r.fuel, r.air); }

// lb/hr of dry oxidant per SCFM: 60 minutes per hour times its density at
// standard conditions.
double lb_per_hr_per_scfm(const AirResults& a) { return 60 * a.dry_mol_weight / kStdMolarVolume; }

// The entered air flow in the fuel's basis: SCFM for a gas fuel, lb/hr otherwise.
double air_flow_in_fuel_basis(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              const HeaterResults& h) {
  const bool gas = is_gas(fuel.kind);
  if (h.air_flow_unit == FlowUnit::lb_hr)
    return gas ? div(h.air_flow, lb_per_hr_per_scfm(air)) : h.air_flow;
  const double scfm = h.air_flow_unit == FlowUnit::scfm
                          ? h.air_flow
                          : acfm_to_scfm(h.air_flow, c.air_temp, c.air_pressure, 1);
  return gas ? scfm : scfm * lb_per_hr_per_scfm(air);
}

// Heat liberated is on the LHV for a gas fuel, on the HHV otherwise.
void fuel_flow_from_heat(const CaseResults& r, HeaterResults& h) {
  h.fuel_flow = is_gas(r.fuel.kind) ? div(1000000 * h.heat_liberated, r.fuel.lhv_scf) / 60
                                    : div(1000000 * h.heat_liberated, r.fuel.hhv);
  h.air_flow = air_requirement(r) * h.fuel_flow * excess_factor(h);
}

void heat_from_fuel_flow(const CaseResults& r, HeaterResults& h) {
  h.heat_liberated = is_gas(r.fuel.kind) ? r.fuel.lhv_scf * h.fuel_flow / 1000000 * 60
                                         : r.fuel.hhv * h.fuel_flow / 1000000;
}

void heat_absorbed_from_efficiency(HeaterResults& h) {
  h.heat_absorbed = h.efficiency_hhv * h.heat_liberated / 100;
}

// Efficiency from the stack temperature: the first non-zero of heat
// liberated, heat absorbed, fuel flow and air flow sets the scale.
void scale_from_first_given(const CaseResults& r, HeaterResults& h) {
  if (h.heat_liberated != 0) {
    heat_absorbed_from_efficiency(h);
    fuel_flow_from_heat(r, h);
  } else if (h.heat_absorbed != 0) {
    h.heat_liberated = div(h.heat_absorbed, h.efficiency_hhv) * 100;
    fuel_flow_from_heat(r, h);
  } else if (h.fuel_flow != 0) {
    heat_from_fuel_flow(r, h);
    heat_absorbed_from_efficiency(h);
    h.air_flow = air_requirement(r) * h.fuel_flow * excess_factor(h);
  } else if (h.air_flow != 0) {
    h.fuel_flow = div(div(h.air_flow, air_requirement(r)), excess_factor(h));
    heat_from_fuel_flow(r, h);
    heat_absorbed_from_efficiency(h);
  } else {
    h.heat_liberated = 1;  // MMBTU/hr
    heat_absorbed_from_efficiency(h);
    fuel_flow_from_heat(r, h);
  }
}

}  // namespace

void refuse_no_heat_left(const CaseRecord& c, const HeaterResults& h) {
  if (h.efficiency_hhv > 0) return;
  const bool much_air = h.excess_air > kMostExcessAir;
  const bool analyser = c.heater_mode == HeaterMode::flue_o2;
  const bool co2 = c.measured_gas == MeasuredGas::co2;
  const std::string reading = co2 ? "CO2" : "O2";
  Q field = Q::stack_temp_entered;
  if (much_air)
    field = analyser ? (co2 ? Q::flue_co2_entered : Q::flue_o2_entered)
            : c.heater_mode == HeaterMode::excess_air ? Q::air_flow_entered
                                                      : Q::excess_air_entered;
  const std::string cause =
      analyser ? "the excess air its flue gas " + reading + " of " +
                     format_plain(co2 ? c.flue_co2_pct : c.flue_o2_pct, 2) + " % gives (" +
                     format_plain(h.excess_air, 0) + " %)"
               : format_plain(h.excess_air, 1) + " % excess air";
  throw CaseRefusal(field, "The losses, " + format_plain(h.loss_pct_hhv, 1) +
                               " % of the HHV, take all the heat the fuel releases at the stack "
                               "temperature given and " + cause +
                               ": the case is inconsistent. Check the stack temperature and the " +
                               (analyser ? "flue gas " + reading + "." : std::string("excess air.")));
}

namespace {

// How much hotter than the combustion gas the fuel enters, F; 0 when its
// temperature is not entered or not above the gas's.
double fuel_above_gas(const CaseRecord& c) {
  return c.fuel_temp != 0 && c.fuel_temp > c.air_temp ? c.fuel_temp - c.air_temp : 0;
}

}  // namespace

bool has_loss_statement(const CaseRecord& c) {
  if (c.heater_mode == HeaterMode::none) return false;
  const bool solid = c.fuel_kind == FuelKind::solid;
  const bool co2 = c.heater_mode == HeaterMode::flue_o2 && c.measured_gas == MeasuredGas::co2;
  const bool hot_fuel = fuel_above_gas(c) > 0 && (!solid || c.fuel_cp != 0);
  return co2 || c.flue_co_ppm != 0 || (solid && c.carbon_in_ash_pct != 0) ||
         c.setting_loss_pct != 0 || hot_fuel;
}

bool heat_recovered_from_gas(const CaseRecord& c, const HeaterResults& h) {
  return h.mode != HeaterMode::none && h.stack_temp < c.air_temp;
}

HeaterResults heater_start(const CaseRecord& c, const FuelResults& fuel,
                           const HeaterResults& before) {
  HeaterResults h = before;
  h.mode = c.heater_mode;
  h.method = c.loss_method;
  h.stack_temp = c.stack_temp;
  h.excess_air = c.excess_air;
  h.measured_gas = c.measured_gas;
  h.flue_o2_pct = c.flue_o2_pct;
  h.flue_co2_pct = c.flue_co2_pct;
  h.flue_o2_basis = c.flue_o2_basis;
  h.heat_liberated = c.heat_liberated;
  h.heat_absorbed = c.heat_absorbed;
  h.air_flow = c.air_flow;
  h.fuel_flow = c.fuel_flow;
  h.efficiency_hhv = c.heater_efficiency;
  // Where the air flow is computed it is in the fuel's basis, whatever unit
  // an earlier run left.
  const FlowUnit basis = fuel_flow_unit(fuel.kind);
  const HeaterMode m = c.heater_mode;
  const bool computed_air = m == HeaterMode::efficiency || m == HeaterMode::air_flow ||
                            m == HeaterMode::flue_o2;
  h.air_flow_unit = computed_air || c.air_flow_unit == FlowUnit::unset ? basis : c.air_flow_unit;
  h.fuel_flow_unit = basis;
  return h;
}

double oxygen_supplied_share(const CaseRecord& c, const FuelResults& fuel, const AirResults& air) {
  const HeaterResults h = heater_start(c, fuel, HeaterResults{});
  const double needed = h.fuel_flow * air_requirement(fuel, air);
  return needed > 0 ? air_flow_in_fuel_basis(c, fuel, air, h) / needed : 0;
}

double heater_excess_air(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                         const HeaterResults& h, const GasTable& g) {
  switch (c.heater_mode) {
    case HeaterMode::excess_air: {
      const double flow = air_flow_in_fuel_basis(c, fuel, air, h);
      return 100 * (div(flow, h.fuel_flow * air_requirement(fuel, air)) - 1);
    }
    case HeaterMode::flue_o2:
      return excess_air_for_flue_o2(c, fuel, air, g);
    default:
      return c.excess_air;
  }
}

namespace {

// The losses beyond the stack and the fuel's heat credit, in the fuel's loss
// units (BTU per lb-mole of a gas fuel, % of the HHV of another): the heat
// its CO would still release, at kCarbonToCoLoss per lb of the carbon in it;
// the carbon in the fly ash at kCarbonHeatingValue; radiation and casing as
// entered; and a fuel hotter than the combustion gas, which is the
// reference of every loss (a preheated air is inside the stack losses).
void losses_beyond_stack(const CaseRecord& c, const CaseResults& r, HeaterResults& h) {
  const FlueResults& f = r.flue;
  const FuelResults& fuel = r.fuel;
  const double fuel_dt = fuel_above_gas(c);
  const double co = f.mol[flue::co] * kCarbonAtomicWeight * kCarbonToCoLoss;
  if (is_gas(fuel.kind)) {
    const double hhv_mol = fuel.hhv_scf * kStdMolarVolume;
    h.loss_co = co;
    h.loss_unburned_carbon = 0;
    h.loss_setting = c.setting_loss_pct / 100 * hhv_mol;
    h.credit_fuel_heat = fuel.cp * fuel.mol_weight * fuel_dt;
  } else {
    // Per 100 lb of fuel over BTU per lb: % of the HHV.
    h.loss_co = div(co, fuel.hhv);
    h.loss_unburned_carbon = div(100 * f.unburned_carbon_lb * kCarbonHeatingValue, fuel.hhv);
    h.loss_setting = c.setting_loss_pct;
    h.credit_fuel_heat = div(100 * fuel.cp * fuel_dt, fuel.hhv);
  }
}

// Every line of the statement in % of the HHV from the losses in the fuel's
// units (per = 100 / the HHV per mole of a gas fuel, 1 for another), and the
// total less the credit.
void statement(HeaterResults& h, double per) {
  LossStatement& s = h.pct;
  s.dry_gas = h.loss_dry_gas * per;
  s.air_h2o = h.loss_air_h2o * per;
  s.fuel_h2o_sens = h.loss_fuel_h2o_sens * per;
  s.fuel_h2o = h.loss_fuel_h2o * per;
  s.co = h.loss_co * per;
  s.unburned_carbon = h.loss_unburned_carbon * per;
  s.setting = h.loss_setting * per;
  s.fuel_heat_credit = h.credit_fuel_heat * per;
}

// Beyond the stack, less the credit, % of the HHV (0 when there is none);
// sets the total of all losses.
double beyond_stack_pct(LossStatement& s) {
  s.total = s.stack + s.co + s.unburned_carbon + s.setting;
  return s.co + s.unburned_carbon + s.setting - s.fuel_heat_credit;
}

// The efficiency and the losses in % from the losses of a gas fuel per mole.
void gas_losses_in_percent(const FuelResults& fuel, HeaterResults& h) {
  h.loss_total = h.loss_air_h2o + h.loss_dry_gas + h.loss_fuel_h2o_sens + h.loss_fuel_h2o;
  h.fuel_hhv_mol = fuel.hhv_scf * kStdMolarVolume;  // SCF per lb-mole
  statement(h, div(100, h.fuel_hhv_mol));
  h.pct.stack = div(h.loss_total, h.fuel_hhv_mol) * 100;
  h.loss_pct_hhv = h.pct.stack + beyond_stack_pct(h.pct);
  h.efficiency_hhv = 100 - h.loss_pct_hhv;
  h.efficiency_lhv = div(fuel.hhv_scf * h.efficiency_hhv, fuel.lhv_scf);
  h.loss_pct_lhv = 100 - h.efficiency_lhv;
}

// The efficiency from the losses of a solid or liquid fuel in % of its HHV.
void solid_losses_in_percent(HeaterResults& h) {
  statement(h, 1);
  h.pct.stack = h.loss_fuel_h2o + h.loss_dry_gas + h.loss_air_h2o;
  const double beyond = beyond_stack_pct(h.pct);
  h.loss_pct_hhv = h.pct.stack + beyond;
  h.efficiency_hhv = 100 - h.loss_pct_hhv;
  h.loss_pct_lhv = h.loss_air_h2o + h.loss_dry_gas + beyond;
  h.efficiency_lhv = 100 - h.loss_pct_lhv;
}

void classic_losses(const CaseRecord& c, const CaseResults& r, HeaterResults& h) {
  const FlueResults& f = r.flue;
  const double dt = h.stack_temp - c.air_temp;
  if (is_gas(r.fuel.kind)) {
    // BTU per lb-mole of fuel: the dry gas at the stack temperature, water
    // vapour at the air temperature, 1040 BTU/lb latent heat of the water formed.
    const double t = h.stack_temp_r;
    // CO takes nitrogen's heat capacity, which it shares within 1 %.
    h.loss_dry_gas = cp_co2(t) * f.mol[flue::co2] * dt + cp_so2(t) * f.mol[flue::so2] * dt +
                     cp_o2(t) * f.mol[flue::o2] * dt + cp_n2(t) * f.mol[flue::n2] * dt +
                     cp_n2(t) * f.mol[flue::co] * dt;
    h.loss_air_h2o = cp_h2o(r.air.temp_r) * f.h2o_air_mol * dt;
    h.loss_fuel_h2o_sens = cp_h2o(r.air.temp_r) * f.h2o_fuel_mol * dt;
    h.loss_fuel_h2o = 1040 * f.h2o_fuel_mol * 18;
    gas_losses_in_percent(r.fuel, h);
  } else {
    // Per cent of the HHV: dry gas at 0.24 and vapour at 0.46 BTU/lb F. The
    // fuel's water loss counts all the water the flue gas carries from the
    // fuel, its moisture and the water formed from its hydrogen.
    const UltimateAnalysis& a = r.fuel.analysis;
    const double hhv = r.fuel.hhv;
    const double fuel_water = a.water + r.fuel.h2o_formed_pct;
    h.loss_dry_gas = div(f.lb[flue::total_dry] * 24 * dt, hhv);
    h.loss_fuel_h2o = div(fuel_water * (h.stack_temp * 0.46 + 1080 - c.air_temp), hhv);
    h.loss_air_h2o = div(f.h2o_air_lb * 46 * dt, hhv);
    solid_losses_in_percent(h);
  }
}

// The range of the enthalpy polynomials, for a temperature of the case.
void check_enthalpy_range(double t, const char* what) {
  if (t > kEnthalpyMaxF)
    raise_error(ErrorNumber::illegal_value,
                std::string("The ") + what + " of " + format_plain(t, 2) + " F is above " +
                    format_plain(kEnthalpyMaxF, 0) + " F (" + format_plain(kEnthalpyMaxK, 0) +
                    " K), the end of the enthalpy method's polynomials");
}

// The same flue gas as the classic losses, each species taken from the air
// to the stack temperature by its enthalpies; the water formed (and a solid
// fuel's moisture) also takes its latent heat.
void enthalpy_losses(const CaseRecord& c, const CaseResults& r, HeaterResults& h,
                     const EnthalpyBasis* basis) {
  if (!basis)
    raise_error(ErrorNumber::illegal_value,
                "The enthalpy method needs its data file, which could not be read");
  check_enthalpy_range(c.air_temp, "air temperature");
  check_enthalpy_range(h.stack_temp, "stack temperature");
  const auto heat = sensible_heats(*basis, h.stack_temp);  // BTU per lb-mole
  const auto q = [&heat](Species s) { return heat[index_of(s)]; };
  const FlueResults& f = r.flue;
  // Per mole of a gas fuel, per 100 lb of a solid or liquid one.
  // CO takes nitrogen's enthalpies, which it shares within 1 %.
  const double dry = q(Species::co2) * f.mol[flue::co2] + q(Species::so2) * f.mol[flue::so2] +
                     q(Species::o2) * f.mol[flue::o2] + q(Species::n2) * f.mol[flue::n2] +
                     q(Species::n2) * f.mol[flue::co];
  const double vapour = q(Species::h2o);
  if (is_gas(r.fuel.kind)) {
    h.loss_dry_gas = dry;
    h.loss_air_h2o = vapour * f.h2o_air_mol;
    h.loss_fuel_h2o_sens = vapour * f.h2o_fuel_mol;
    h.loss_fuel_h2o = basis->latent * f.h2o_fuel_mol;
    gas_losses_in_percent(r.fuel, h);
  } else {
    // BTU per 100 lb over BTU per lb: per cent of the HHV. The water moles
    // are those of the weights the classic losses take.
    const UltimateAnalysis& a = r.fuel.analysis;
    const double hhv = r.fuel.hhv;
    const double fuel_water = (a.water + r.fuel.h2o_formed_pct) / kWaterMolWeight;
    const double air_water = f.h2o_air_lb * 100 / kWaterMolWeight;
    h.loss_dry_gas = div(dry, hhv);
    h.loss_fuel_h2o = div(fuel_water * (vapour + basis->latent), hhv);
    h.loss_air_h2o = div(air_water * vapour, hhv);
    solid_losses_in_percent(h);
  }
}

}  // namespace

void heater_losses(const CaseRecord& c, const CaseResults& r, HeaterResults& h,
                   const EnthalpyBasis* enthalpy) {
  h.stack_temp_r = to_rankine(h.stack_temp);
  h.prev_loss_sum = h.loss_air_h2o + h.loss_dry_gas;
  losses_beyond_stack(c, r, h);
  if (c.loss_method == LossMethod::enthalpy)
    enthalpy_losses(c, r, h, enthalpy);
  else
    classic_losses(c, r, h);
  require_finite(h, kWhere);
}

void heater_flows(const CaseRecord& c, const CaseResults& r, HeaterResults& h) {
  switch (c.heater_mode) {
    case HeaterMode::efficiency:
    case HeaterMode::flue_o2:
      scale_from_first_given(r, h);
      break;
    case HeaterMode::excess_air:
      heat_from_fuel_flow(r, h);
      heat_absorbed_from_efficiency(h);
      break;
    case HeaterMode::fuel_flow:
      h.fuel_flow = div(div(air_flow_in_fuel_basis(c, r.fuel, r.air, h), excess_factor(h)),
                        air_requirement(r));
      heat_from_fuel_flow(r, h);
      heat_absorbed_from_efficiency(h);
      break;
    case HeaterMode::air_flow:
      h.air_flow = air_requirement(r) * h.fuel_flow * excess_factor(h);
      heat_from_fuel_flow(r, h);
      heat_absorbed_from_efficiency(h);
      break;
    case HeaterMode::none:
      break;
  }
  h.flue_gas_flow =
      (is_gas(r.fuel.kind) ? r.flue.mol[flue::total_wet] : r.flue.lb[flue::total_wet]) *
      h.fuel_flow;
  h.air_fuel_ratio = h.fuel_flow == 0 ? kNaN : h.air_flow / h.fuel_flow;
  const double e = excess_factor(h);
  h.required_air_flow = e == 0 ? kNaN : h.air_flow / e;
  require_finite(h, kWhere);
}

}  // namespace korva
