#include "calc/flue_gas.h"

#include <algorithm>

#include "base/checked_math.h"
#include "base/format.h"
#include "calc/air.h"
#include "calc/calc_steps.h"
#include "calc/property_functions.h"

namespace korva {

namespace {

constexpr const char* kWhere = "flue_gas_analysis";

// Per mole of fuel; sulfur dioxide from hydrogen sulfide (16) is carried in the
// table's CO2 columns and taken out of the carbon dioxide again.
void gas_fuel(CaseRecord& c, const GasTable& g, double e) {
  const int n = std::clamp(g.gas_count, 0, kMaxGases);
  const auto& w = c.fuel_wt_pct;
  const auto& v = c.fuel_vol_pct;
  auto& lb = c.flue_lb;
  auto& mol = c.flue_mol;

  lb[flue::so2] =
      w[16] / 100 * g.gas_prop(16, prop::co2_lb) - w[17] / 100 * g.gas_prop(17, prop::co2_lb);
  mol[flue::so2] =
      g.gas_prop(16, prop::co2_mol) * v[16] / 100 - g.gas_prop(17, prop::co2_mol) * v[17] / 100;
  for (int i = 1; i <= n; ++i) {
    lb[flue::co2] += w[i] / 100 * g.gas_prop(i, prop::co2_lb);
    mol[flue::co2] += v[i] / 100 * g.gas_prop(i, prop::co2_mol);
  }
  lb[flue::co2] -= lb[flue::so2];
  mol[flue::co2] -= mol[flue::so2];

  for (int i = 1; i <= n; ++i) {
    c.h2o_fuel_lb += w[i] / 100 * g.gas_prop(i, prop::h2o_lb);
    c.h2o_fuel_mol += v[i] / 100 * g.gas_prop(i, prop::h2o_mol);
  }
  lb[flue::h2o] = c.h2o_fuel_lb;
  mol[flue::h2o] = c.h2o_fuel_mol;

  lb[flue::o2] = c.o2_req_lb * e - c.o2_req_lb;
  mol[flue::o2] = c.o2_req_mol * e - c.o2_req_mol;
  // The fuel's own nitrogen gas (11).
  lb[flue::n2] = w[11] / 100;
  mol[flue::n2] = v[11] / 100;
}

// Per 100 lb of fuel by moles, per lb by weight; the fuel's hydrogen burns as
// the table's hydrogen gas (9). 3.66 lb CO2 per lb carbon, 2 lb SO2 per lb sulfur.
void solid_fuel(CaseRecord& c, const GasTable& g, double e) {
  auto& lb = c.flue_lb;
  auto& mol = c.flue_mol;

  lb[flue::co2] = c.wt_carbon / 100 * 3.66;
  mol[flue::co2] = c.wt_carbon / 12.01;
  lb[flue::h2o] = c.wt_hydrogen / 100 * g.gas_prop(9, prop::h2o_lb) + c.wt_water / 100;
  mol[flue::h2o] = checked_div(c.wt_hydrogen, g.gas_prop(9, prop::mol_weight), kWhere) *
                       g.gas_prop(9, prop::h2o_mol) +
                   checked_div(c.wt_water, g.gas_prop(14, prop::mol_weight), kWhere);
  lb[flue::so2] = 2 * c.wt_sulfur / 100;
  mol[flue::so2] = c.wt_sulfur / 32.06;
  lb[flue::o2] = c.excess_air * c.o2_req_lb / 100;
  mol[flue::o2] = c.o2_req_mol * e - c.o2_req_mol;
  lb[flue::n2] = c.wt_nitrogen / 100;
}

// What the oxidant brings into the flue gas besides the oxygen burnt or left
// over: its nitrogen, carbon dioxide and water. The oxidant supplied is the
// theoretical air, scaled to the oxidant's own O2 content, times E; its
// amount is that of the dry gas.
void oxidant(CaseRecord& c, double e) {
  const double per_air = oxidant_per_theoretical_air(c);
  const double dry_mol = e * c.air_req_mol * per_air;
  const double dry_lb = e * c.air_req_lb * per_air;
  c.flue_mol[flue::n2] += dry_mol * c.air_dry_pct[air::n2] / 100;
  c.flue_lb[flue::n2] += dry_lb * c.air_dry_wt_pct[air::n2] / 100;
  c.flue_mol[flue::co2] += dry_mol * c.air_dry_pct[air::co2] / 100;
  c.flue_lb[flue::co2] += dry_lb * c.air_dry_wt_pct[air::co2] / 100;
  c.h2o_air_lb = dry_lb * c.air_humidity_ratio;
  const double water_mol = dry_mol * c.air_h2o_mol_ratio;
  if (c.fuel_type == 1) c.h2o_air_mol = water_mol;  // kept per mole of a gas fuel only
  c.flue_mol[flue::h2o] += water_mol;
  c.flue_lb[flue::h2o] += c.h2o_air_lb;
}

// The water and sulfuric acid dew points at the gas pressure; SO3 is taken
// as kSo2ToSo3 of the SO2.
void dew_points(CaseRecord& c) {
  const auto& mol = c.flue_mol;
  const double wet = mol[flue::total_wet];
  if (wet <= 0) return;
  const double p_h2o = c.air_pressure * mol[flue::h2o] / wet;
  c.water_dew_point = water_dew_point(p_h2o);
  if (has_acid_dew_point(c))
    c.acid_dew_point = acid_dew_point(p_h2o, c.air_pressure * kSo2ToSo3 * mol[flue::so2] / wet);
}

}  // namespace

namespace calc_steps {

void flue_gas(CaseRecord& c, const GasTable& g) {
  c.flue_lb.fill(0);
  c.flue_mol.fill(0);
  c.h2o_air_mol = 0;
  c.h2o_fuel_mol = 0;
  c.h2o_air_lb = 0;
  c.h2o_fuel_lb = 0;
  c.water_dew_point = 0;
  c.acid_dew_point = 0;

  const double e = c.excess_air / 100 + 1;
  if (c.fuel_type == 1 || c.fuel_type == 2) {
    if (c.fuel_type == 1)
      gas_fuel(c, g, e);
    else
      solid_fuel(c, g, e);
    oxidant(c, e);
  }
  for (int j = flue::co2; j <= flue::n2; ++j) {
    c.flue_lb[flue::total_wet] += c.flue_lb[j];
    c.flue_mol[flue::total_wet] += c.flue_mol[j];
  }
  c.flue_lb[flue::total_dry] = c.flue_lb[flue::total_wet] - c.flue_lb[flue::h2o];
  c.flue_mol[flue::total_dry] = c.flue_mol[flue::total_wet] - c.flue_mol[flue::h2o];
  dew_points(c);
  require_finite(c, kWhere);
}

}  // namespace calc_steps

void flue_gas_analysis(CaseRecord& c, const GasTable& g) {
  calc_steps::on_copy(c, [&g](CaseRecord& w) { calc_steps::flue_gas(w, g); });
}

double flue_vol_pct(const CaseRecord& c, int j, O2Basis basis) {
  const double total = c.flue_mol[basis == O2Basis::dry ? flue::total_dry : flue::total_wet];
  return total == 0 ? 0 : 100 * c.flue_mol[j] / total;
}

bool has_acid_dew_point(const CaseRecord& c) {
  return c.flue_mol[flue::so2] > 0 && c.flue_mol[flue::h2o] > 0;
}

double higher_dew_point(const CaseRecord& c) {
  return has_acid_dew_point(c) ? std::max(c.water_dew_point, c.acid_dew_point)
                               : c.water_dew_point;
}

bool stack_near_dew_point(const CaseRecord& c) {
  return c.stack_temp < higher_dew_point(c) + kDewPointMargin;
}

std::string dew_point_warning(const CaseRecord& c) {
  if (!stack_near_dew_point(c)) return "";
  const bool acid = higher_dew_point(c) != c.water_dew_point;
  return "WARNING: stack less than " + format_plain(kDewPointMargin, 0) + " F above the " +
         (acid ? "acid" : "water") +
         " dew point (" + format_plain(higher_dew_point(c), 1) + " F)";
}

}  // namespace korva
