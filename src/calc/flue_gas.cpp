#include "calc/flue_gas.h"

#include <algorithm>
#include <limits>

#include "base/checked_math.h"
#include "base/format.h"
#include "calc/air.h"
#include "calc/finite.h"
#include "calc/property_functions.h"

namespace korva {

namespace {

constexpr const char* kWhere = "flue_gas_analysis";

// Per mole of fuel; sulfur dioxide from hydrogen sulfide is carried in the
// table's CO2 columns and taken out of the carbon dioxide again.
void gas_fuel(const CaseRecord& c, const FuelResults& f, const GasTable& g, double e,
              FlueResults& r) {
  const int n = std::clamp(g.gas_count, 0, kMaxGases);
  const auto& w = f.wt_pct;
  const auto& v = c.fuel_vol_pct;
  auto& lb = r.lb;
  auto& mol = r.mol;
  constexpr int h2s = position(CoreGas::hydrogen_sulfide), so2 = position(CoreGas::sulfur_dioxide);

  lb[flue::so2] = w[h2s] / 100 * g.gas_prop(h2s, prop::co2_lb) -
                  w[so2] / 100 * g.gas_prop(so2, prop::co2_lb);
  mol[flue::so2] = g.gas_prop(h2s, prop::co2_mol) * v[h2s] / 100 -
                   g.gas_prop(so2, prop::co2_mol) * v[so2] / 100;
  for (int i = 1; i <= n; ++i) {
    lb[flue::co2] += w[i] / 100 * g.gas_prop(i, prop::co2_lb);
    mol[flue::co2] += v[i] / 100 * g.gas_prop(i, prop::co2_mol);
  }
  lb[flue::co2] -= lb[flue::so2];
  mol[flue::co2] -= mol[flue::so2];

  for (int i = 1; i <= n; ++i) {
    r.h2o_fuel_lb += w[i] / 100 * g.gas_prop(i, prop::h2o_lb);
    r.h2o_fuel_mol += v[i] / 100 * g.gas_prop(i, prop::h2o_mol);
  }
  lb[flue::h2o] = r.h2o_fuel_lb;
  mol[flue::h2o] = r.h2o_fuel_mol;

  lb[flue::o2] = f.o2_req_lb * e - f.o2_req_lb;
  mol[flue::o2] = f.o2_req_mol * e - f.o2_req_mol;
  // The fuel's own nitrogen gas.
  lb[flue::n2] = w[position(CoreGas::nitrogen)] / 100;
  mol[flue::n2] = v[position(CoreGas::nitrogen)] / 100;
}

// Per 100 lb of fuel by moles, per lb by weight; the fuel's hydrogen burns as
// the table's hydrogen gas. 3.66 lb CO2 per lb carbon, 2 lb SO2 per lb sulfur.
void solid_fuel(const FuelResults& f, const GasTable& g, double excess_air, FlueResults& r) {
  const UltimateAnalysis& a = f.analysis;
  auto& lb = r.lb;
  auto& mol = r.mol;
  const double e = excess_air / 100 + 1;

  lb[flue::co2] = a.carbon / 100 * 3.66;
  mol[flue::co2] = a.carbon / 12.01;
  lb[flue::h2o] = a.hydrogen / 100 * g.gas_prop(CoreGas::hydrogen, prop::h2o_lb) + a.water / 100;
  mol[flue::h2o] =
      checked_div(a.hydrogen, g.gas_prop(CoreGas::hydrogen, prop::mol_weight), kWhere) *
          g.gas_prop(CoreGas::hydrogen, prop::h2o_mol) +
      checked_div(a.water, g.gas_prop(CoreGas::water_vapour, prop::mol_weight), kWhere);
  lb[flue::so2] = 2 * a.sulfur / 100;
  mol[flue::so2] = a.sulfur / 32.06;
  lb[flue::o2] = excess_air * f.o2_req_lb / 100;
  mol[flue::o2] = f.o2_req_mol * e - f.o2_req_mol;
  lb[flue::n2] = a.nitrogen / 100;
}

// What the oxidant brings into the flue gas besides the oxygen burnt or left
// over: its nitrogen, carbon dioxide and water. The oxidant supplied is the
// theoretical air, scaled to the oxidant's own O2 content, times E; its
// amount is that of the dry gas.
void oxidant(const FuelResults& f, const AirResults& a, double e, FlueResults& r) {
  const double per_air = oxidant_per_theoretical_air(a);
  const double dry_mol = e * f.air_req_mol * per_air;
  const double dry_lb = e * f.air_req_lb * per_air;
  r.mol[flue::n2] += dry_mol * a.dry_pct[air::n2] / 100;
  r.lb[flue::n2] += dry_lb * a.dry_wt_pct[air::n2] / 100;
  r.mol[flue::co2] += dry_mol * a.dry_pct[air::co2] / 100;
  r.lb[flue::co2] += dry_lb * a.dry_wt_pct[air::co2] / 100;
  r.h2o_air_lb = dry_lb * a.humidity_ratio;
  const double water_mol = dry_mol * a.h2o_mol_ratio;
  if (is_gas(f.kind)) r.h2o_air_mol = water_mol;  // kept per mole of a gas fuel only
  r.mol[flue::h2o] += water_mol;
  r.lb[flue::h2o] += r.h2o_air_lb;
}

// The water and sulfuric acid dew points at the gas pressure; SO3 is taken
// as kSo2ToSo3 of the SO2.
void dew_points(double pressure, FlueResults& r) {
  const auto& mol = r.mol;
  const double wet = mol[flue::total_wet];
  if (wet <= 0) return;
  const double p_h2o = pressure * mol[flue::h2o] / wet;
  r.water_dew_point = water_dew_point(p_h2o);
  if (has_acid_dew_point(r))
    r.acid_dew_point = acid_dew_point(p_h2o, pressure * kSo2ToSo3 * mol[flue::so2] / wet);
}

// Each component's share of the wet and the dry gas, by volume and weight.
void shares(FlueResults& r) {
  const double wet = r.mol[flue::total_wet], dry = r.mol[flue::total_dry];
  const double weight = r.lb[flue::total_wet];
  for (int j = flue::co2; j <= flue::n2; ++j) {
    r.vol_pct_wet[j] = wet == 0 ? 0 : 100 * r.mol[j] / wet;
    r.vol_pct_dry[j] = j == flue::h2o || dry == 0 ? 0 : 100 * r.mol[j] / dry;
    r.wt_pct_wet[j] =
        weight == 0 ? std::numeric_limits<double>::quiet_NaN() : r.lb[j] / weight * 100;
  }
}

}  // namespace

FlueResults flue_gas_analysis(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              double excess_air, const GasTable& g) {
  FlueResults r;
  r.excess_air = excess_air;
  const double e = excess_air / 100 + 1;
  if (is_gas(fuel.kind))
    gas_fuel(c, fuel, g, e, r);
  else
    solid_fuel(fuel, g, excess_air, r);
  oxidant(fuel, air, e, r);
  for (int j = flue::co2; j <= flue::n2; ++j) {
    r.lb[flue::total_wet] += r.lb[j];
    r.mol[flue::total_wet] += r.mol[j];
  }
  r.lb[flue::total_dry] = r.lb[flue::total_wet] - r.lb[flue::h2o];
  r.mol[flue::total_dry] = r.mol[flue::total_wet] - r.mol[flue::h2o];
  dew_points(c.air_pressure, r);
  shares(r);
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

bool stack_near_dew_point(double stack_temp, const FlueResults& f) {
  return stack_temp < higher_dew_point(f) + kDewPointMargin;
}

std::string dew_point_warning(double stack_temp, const FlueResults& f, UnitSystem units) {
  if (!stack_near_dew_point(stack_temp, f)) return "";
  const bool acid = higher_dew_point(f) != f.water_dew_point;
  UnitContext ctx;
  ctx.system = units;
  const Unit t = unit_of(Dim::temperature, ctx);
  const std::string unit = units == UnitSystem::us ? "F" : "C";
  // The margin is a difference of temperatures: scaled, not offset.
  const int margin_decimals = units == UnitSystem::us ? 0 : 1;
  return "WARNING: stack less than " + format_plain(kDewPointMargin * t.scale, margin_decimals) +
         " " + unit + " above the " + (acid ? "acid" : "water") + " dew point (" +
         format_plain(in_unit(higher_dew_point(f), t), 1) + " " + unit + ")";
}

}  // namespace korva
