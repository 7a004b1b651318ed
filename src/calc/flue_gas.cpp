#include "calc/flue_gas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/checked_math.h"
#include "base/format.h"
#include "calc/air.h"
#include "calc/finite.h"
#include "calc/property_functions.h"
#include "calc/validate.h"

namespace korva {

namespace {

constexpr const char* kWhere = "flue_gas_analysis";

// Moles per mole of fuel, by the atoms of each gas: its carbon burns to CO2,
// its hydrogen to water; sulfur comes as the SO2 the table carries in its
// CO2 columns (hydrogen sulfide) or as SO2 itself; a gas's own nitrogen is
// what its flue gas nitrogen holds beyond that of its theoretical air.
void gas_fuel(const CaseRecord& c, const GasTable& g, FlueResults& r, double& carbon_mol) {
  const int n = std::clamp(g.gas_count, 0, kMaxGases);
  const auto& v = c.fuel_vol_pct;
  auto& mol = r.mol;
  for (int i = 1; i <= n; ++i) {
    const double x = v[i] / 100;
    const double carbon = g.gas_prop(i, prop::carbon_atoms);
    mol[flue::co2] += x * carbon;
    carbon_mol += x * carbon;
    r.h2o_fuel_mol += x * g.gas_prop(i, prop::hydrogen_atoms) / 2;
    mol[flue::so2] += x * (g.gas_prop(i, prop::co2_mol) - carbon);
    mol[flue::n2] +=
        x * (g.gas_prop(i, prop::n2_mol) - (g.gas_prop(i, prop::air_mol) - g.gas_prop(i, prop::o2_mol)));
  }
  mol[flue::so2] += v[position(CoreGas::sulfur_dioxide)] / 100;
  mol[flue::h2o] = r.h2o_fuel_mol;
}

// Moles per 100 lb of fuel, from the ultimate analysis.
void solid_fuel(const FuelResults& f, const GasTable& g, FlueResults& r, double& carbon_mol) {
  const UltimateAnalysis& a = f.analysis;
  const AtomicWeights aw = atomic_weights(g);
  auto& mol = r.mol;
  mol[flue::co2] = checked_div(a.carbon, aw.c, kWhere);
  carbon_mol = mol[flue::co2];
  mol[flue::h2o] = checked_div(a.hydrogen, 2 * aw.h, kWhere) +
                   checked_div(a.water, g.mol_weight(CoreGas::water_vapour), kWhere);
  mol[flue::so2] = checked_div(a.sulfur, aw.s, kWhere);
  mol[flue::n2] = checked_div(a.nitrogen, 2 * aw.n, kWhere);
}

// The oxidant: its dry gas supplied at E times the oxygen the fuel needs,
// divided by the gas's own O2 fraction, with the water it carries. What it
// brings besides the oxygen burnt joins the flue gas; so does a fuel's own
// oxygen beyond its need.
void oxidant(const FuelResults& f, const AirResults& a, double e, FlueResults& r) {
  const double x_o2 = a.dry_pct[air::o2] / 100;
  const double need = std::max(f.o2_req_mol, 0.0);
  const double dry = checked_div(e * need, x_o2, kWhere);
  // Supplied less burnt: (E - 1) times the need, and what the fuel has beyond it.
  r.mol[flue::o2] = (e - 1) * need + (need - f.o2_req_mol);
  r.mol[flue::n2] += dry * a.dry_pct[air::n2] / 100;
  r.mol[flue::co2] += dry * a.dry_pct[air::co2] / 100;
  const double water = dry * a.h2o_mol_ratio;
  if (is_gas(f.kind)) r.h2o_air_mol = water;  // kept per mole of a gas fuel only
  r.mol[flue::h2o] += water;
  r.oxidant_dry_mol = dry;
}

// Weights per lb of fuel from the moles per `fuel_lb` of fuel.
void weights(const GasTable& g, double fuel_lb, const AirResults& a, FlueResults& r) {
  const double mw[] = {0,
                       g.mol_weight(CoreGas::carbon_dioxide),
                       g.mol_weight(CoreGas::water_vapour),
                       g.mol_weight(CoreGas::sulfur_dioxide),
                       g.mol_weight(CoreGas::oxygen),
                       g.mol_weight(CoreGas::nitrogen),
                       g.mol_weight(CoreGas::carbon_monoxide)};
  for (int j = flue::co2; j <= flue::last; ++j) r.lb[j] = checked_div(r.mol[j] * mw[j], fuel_lb, kWhere);
  const double water = mw[flue::h2o] / fuel_lb;
  r.h2o_air_lb = r.oxidant_dry_mol * a.h2o_mol_ratio * water;
  r.h2o_fuel_lb = r.h2o_fuel_mol * water;
  r.oxidant_dry_lb = r.oxidant_dry_mol * a.dry_mol_weight / fuel_lb;
}

// The water and sulfuric acid dew points at the gas pressure; SO3 is taken
// as kSo2ToSo3 of the SO2.
void dew_points(double pressure, FlueResults& r) {
  const auto& mol = r.mol;
  const double wet = mol[flue::total_wet];
  if (wet <= 0 || mol[flue::h2o] <= 0) {
    r.water_dew_point = std::numeric_limits<double>::quiet_NaN();
    r.water_dew_range = DewPointRange::none;
    return;
  }
  const double p_h2o = pressure * mol[flue::h2o] / wet;
  const WaterDewPoint dew = water_dew_point(p_h2o);
  r.water_dew_point = dew.temp;
  r.water_dew_range = dew.below   ? DewPointRange::below
                      : dew.above ? DewPointRange::above
                                  : DewPointRange::within;
  if (has_acid_dew_point(r))
    r.acid_dew_point = acid_dew_point(p_h2o, pressure * kSo2ToSo3 * mol[flue::so2] / wet);
}

// Each component's share of the wet and the dry gas, by volume and weight.
void shares(FlueResults& r) {
  const double wet = r.mol[flue::total_wet], dry = r.mol[flue::total_dry];
  const double weight = r.lb[flue::total_wet];
  for (int j = flue::co2; j <= flue::last; ++j) {
    r.vol_pct_wet[j] = wet == 0 ? 0 : 100 * r.mol[j] / wet;
    r.vol_pct_dry[j] = j == flue::h2o || dry == 0 ? 0 : 100 * r.mol[j] / dry;
    r.wt_pct_wet[j] =
        weight == 0 ? std::numeric_limits<double>::quiet_NaN() : r.lb[j] / weight * 100;
  }
}

// The carbon of a solid or liquid fuel left in its fly ash, lb per 100 lb of
// fuel: the fly ash as collected is its share of the fuel's ash plus that
// carbon, of which the carbon is carbon_in_ash_pct %.
double unburned_carbon(const CaseRecord& c, const FuelResults& fuel) {
  if (is_gas(fuel.kind) || c.carbon_in_ash_pct == 0) return 0;
  if (!(c.carbon_in_ash_pct < 100))
    throw CaseRefusal(Q::carbon_in_ash,
                      "A fly ash of " + format_plain(c.carbon_in_ash_pct, 2) +
                          " % carbon is impossible: the ash itself is part of it (enter 0 to "
                          "below 100).");
  const double fly_ash = fuel.analysis.ash * c.fly_ash_pct / 100;
  return fly_ash * c.carbon_in_ash_pct / (100 - c.carbon_in_ash_pct);
}

// The moles of the components, wet and dry.
double wet_total(const FlueResults& r) {
  double wet = 0;
  for (int j = flue::co2; j <= flue::last; ++j) wet += r.mol[j];
  return wet;
}
double dry_total(const FlueResults& r) { return wet_total(r) - r.mol[flue::h2o]; }

// CO2 max, the dry CO2 % of the fuel burnt completely with no excess of the
// combustion gas, from its complete flue gas r at the factor e: with
// (e - 1) times the dry oxidant of E = 1 taken away, and its CO2 share.
void co2_max(const AirResults& air, double e, FlueResults& r) {
  const double per_e = e > 0 ? r.oxidant_dry_mol / e : 0;
  const double surplus = (e - 1) * per_e;
  const double dry = dry_total(r) - surplus;
  r.co2_max = dry > 0 ? 100 * (r.mol[flue::co2] - surplus * air.dry_pct[air::co2] / 100) / dry : 0;
}

// The flue gas moles of the fuel burnt at the excess-air factor e, before
// any CO; the fuel carbon that burns, moles. The carbon left in the ash
// takes neither oxygen nor a place in the flue gas: the oxygen it would
// have burnt stays in the gas.
FlueResults burnt(const CaseRecord& c, const FuelResults& fuel, const AirResults& air, double e,
                  const GasTable& g, double& carbon_mol) {
  FlueResults r;
  carbon_mol = 0;
  if (is_gas(fuel.kind))
    gas_fuel(c, g, r, carbon_mol);
  else
    solid_fuel(fuel, g, r, carbon_mol);
  oxidant(fuel, air, e, r);
  co2_max(air, e, r);
  const double left = unburned_carbon(c, fuel);
  if (left > 0) {
    const double left_mol = checked_div(left, atomic_weights(g).c, kWhere);
    if (left_mol > carbon_mol)
      throw CaseRefusal(Q::carbon_in_ash,
                        "The fly ash would hold " + format_plain(left, 2) +
                            " lb of carbon per 100 lb of fuel, more than the fuel's " +
                            format_plain(fuel.analysis.carbon, 2) +
                            ": lower the carbon in ash or the fly ash share.");
    r.mol[flue::co2] -= left_mol;
    r.mol[flue::o2] += left_mol;
    carbon_mol -= left_mol;
    r.unburned_carbon_lb = left / 100;
  }
  return r;
}

// The O2 the air-free CO refers to: air's 20.9 %, or the combustion gas's
// own dry O2 where that is not air.
double air_free_reference(const AirResults& air) {
  const double own = air.dry_pct[air::o2];
  return std::fabs(own - kAirFreeO2) < 0.2 ? kAirFreeO2 : own;
}

// What an analyser's CO tells of the flue gas r: the CO air-free and per CO2.
void analyser_figures(const AirResults& air, FlueResults& r) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double co = r.mol[flue::co];
  const double ppm = r.mol[flue::total_dry] == 0 ? 0 : 1e6 * co / r.mol[flue::total_dry];
  const double reference = air_free_reference(air);
  const double o2 = r.vol_pct_dry[flue::o2];
  r.co_air_free = co == 0 ? 0 : o2 < reference ? ppm * reference / (reference - o2) : kNaN;
  r.co_co2_ratio = co == 0 ? 0 : r.mol[flue::co2] > 0 ? co / r.mol[flue::co2] : kNaN;
}

// The wet and dry totals of the moles.
void add_up_moles(FlueResults& r) {
  r.mol[flue::total_wet] = wet_total(r);
  r.mol[flue::total_dry] = r.mol[flue::total_wet] - r.mol[flue::h2o];
}

}  // namespace

FlueMoles flue_moles_without_co(const CaseRecord& c, const FuelResults& fuel,
                                const AirResults& air, double excess_air, const GasTable& g) {
  double carbon = 0;
  FlueResults r = burnt(c, fuel, air, excess_air / 100 + 1, g, carbon);
  add_up_moles(r);
  return r.mol;
}

double co_moles(double co_ppm, double dry_mol) {
  const double x = co_ppm / 1e6;
  return x * dry_mol / (1 - x / 2);
}

FlueResults flue_gas_analysis(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              double excess_air, const GasTable& g) {
  return flue_gas_with_co(c, fuel, air, excess_air, -1, g);
}

FlueResults flue_gas_with_co(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                             double excess_air, double co_mol, const GasTable& g) {
  const double e = excess_air / 100 + 1;
  double carbon = 0;
  FlueResults r = burnt(c, fuel, air, e, g, carbon);
  r.excess_air = excess_air;
  if (co_mol < 0) co_mol = c.flue_co_ppm > 0 ? co_moles(c.flue_co_ppm, dry_total(r)) : 0;
  if (co_mol > 0) {
    if (co_mol > carbon * (1 + 1e-12)) {
      const double most = 1e6 * carbon / (dry_total(r) + carbon / 2);
      throw CaseRefusal(Q::flue_co_entered,
                        "A flue gas CO of " + format_plain(c.flue_co_ppm, 0) +
                            " ppm takes more carbon than the fuel burns: at " +
                            format_plain(excess_air, 1) + " % excess air at most " +
                            format_plain(most, 0) + " ppm dry.");
    }
    // C + 1/2 O2 -> CO instead of C + O2 -> CO2: each mole of CO takes the
    // place of a mole of CO2 and leaves half a mole of O2 unburnt.
    r.mol[flue::co2] -= co_mol;
    r.mol[flue::co] = co_mol;
    r.mol[flue::o2] += co_mol / 2;
  }
  const bool gas = is_gas(fuel.kind);
  weights(g, gas ? fuel.mol_weight : 100, air, r);
  for (int j = flue::co2; j <= flue::last; ++j) r.lb[flue::total_wet] += r.lb[j];
  r.lb[flue::total_dry] = r.lb[flue::total_wet] - r.lb[flue::h2o];
  add_up_moles(r);
  dew_points(c.air_pressure, r);
  shares(r);
  analyser_figures(air, r);
  require_finite(r, kWhere);
  return r;
}

bool has_acid_dew_point(const FlueResults& f) {
  return f.mol[flue::so2] > 0 && f.mol[flue::h2o] > 0;
}

double higher_dew_point(const FlueResults& f) {
  return has_acid_dew_point(f) ? std::max(f.water_dew_point, f.acid_dew_point)
                               : f.water_dew_point;
}

std::string water_dew_point_words(const FlueResults& f) {
  switch (f.water_dew_range) {
    case DewPointRange::none: return "none: the flue gas holds no water";
    case DewPointRange::below:
      return "below " + format_plain(kDewPointLow, 1) + " F, where the water table ends";
    case DewPointRange::above:
      return "above " + format_plain(kDewPointHigh, 1) + " F, water's critical point";
    case DewPointRange::within: break;
  }
  return "";
}

bool has_water_dew_point(const FlueResults& f) {
  return f.water_dew_range != DewPointRange::none;
}

bool stack_near_dew_point(double stack_temp, const FlueResults& f) {
  return stack_temp < higher_dew_point(f) + kDewPointMargin;
}

std::string dew_point_warning(double stack_temp, const FlueResults& f, UnitSystem units) {
  if (!stack_near_dew_point(stack_temp, f)) return "";
  const double dew = higher_dew_point(f);
  UnitContext ctx;
  ctx.system = units;
  const Unit t = unit_of(Dim::temperature, ctx);
  const std::string unit = units == UnitSystem::us ? "F" : "C";
  const std::string which = std::string(dew != f.water_dew_point ? "acid" : "water") +
                            " dew point (" + format_plain(in_unit(dew, t), 1) + " " + unit + ")";
  if (stack_temp < dew) return "WARNING: stack below the " + which;
  // The margin is a difference of temperatures: scaled, not offset.
  const int margin_decimals = units == UnitSystem::us ? 0 : 1;
  return "WARNING: stack less than " + format_plain(kDewPointMargin * t.scale, margin_decimals) +
         " " + unit + " above the " + which;
}

}  // namespace korva
