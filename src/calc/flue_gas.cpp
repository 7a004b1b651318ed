#include "calc/flue_gas.h"

#include <algorithm>

#include "calc/calc_steps.h"
#include "base/checked_math.h"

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
  c.h2o_air_lb = c.air_wt_h2o / 100 * c.air_req_lb * e;
  c.h2o_air_mol = checked_div(e * c.air_req_mol * c.air_mol_weight * c.air_wt_h2o / 100,
                              g.gas_prop(14, prop::mol_weight), kWhere);
  lb[flue::h2o] = c.h2o_air_lb + c.h2o_fuel_lb;
  mol[flue::h2o] = c.h2o_air_mol + c.h2o_fuel_mol;

  lb[flue::o2] = c.o2_req_lb * e - c.o2_req_lb;
  mol[flue::o2] = c.o2_req_mol * e - c.o2_req_mol;
  // Nitrogen from the air and from the fuel's nitrogen gas (11).
  lb[flue::n2] = e * c.air_req_lb * c.air_wt_n2 * (c.air_wt_h2o / 100 + 1) / 100 + w[11] / 100;
  mol[flue::n2] =
      e * c.air_req_mol * c.air_vol_pct[air::n2] * (c.air_vol_pct[air::h2o] / 100 + 1) / 100 +
      v[11] / 100;
}

// Per 100 lb of fuel by moles, per lb by weight; the fuel's hydrogen burns as
// the table's hydrogen gas (9). 3.66 lb CO2 per lb carbon, 2 lb SO2 per lb sulfur.
void solid_fuel(CaseRecord& c, const GasTable& g, double e) {
  auto& lb = c.flue_lb;
  auto& mol = c.flue_mol;
  const double h2o_mw = g.gas_prop(14, prop::mol_weight);

  c.h2o_air_lb = c.air_wt_h2o / 100 * c.air_req_lb * e;
  lb[flue::co2] = c.wt_carbon / 100 * 3.66;
  mol[flue::co2] = c.wt_carbon / 12.01;
  lb[flue::h2o] =
      c.wt_hydrogen / 100 * g.gas_prop(9, prop::h2o_lb) + c.wt_water / 100 + c.h2o_air_lb;
  mol[flue::h2o] =
      checked_div(c.wt_hydrogen, g.gas_prop(9, prop::mol_weight), kWhere) *
          g.gas_prop(9, prop::h2o_mol) +
      checked_div(c.wt_water, h2o_mw, kWhere) +
      checked_div(e * c.air_req_mol * c.air_mol_weight * c.air_wt_h2o / 100, h2o_mw, kWhere);
  lb[flue::so2] = 2 * c.wt_sulfur / 100;
  mol[flue::so2] = c.wt_sulfur / 32.06;
  lb[flue::o2] = c.excess_air * c.o2_req_lb / 100;
  mol[flue::o2] = c.o2_req_mol * e - c.o2_req_mol;
  lb[flue::n2] =
      c.wt_nitrogen / 100 + (c.air_wt_h2o / 100 + 1) * c.air_wt_n2 / 100 * c.air_req_lb * e;
  mol[flue::n2] =
      e * c.air_req_mol * c.air_vol_pct[air::n2] * (c.air_vol_pct[air::h2o] / 100 + 1) / 100;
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

  const double e = c.excess_air / 100 + 1;
  if (c.fuel_type == 1) {
    gas_fuel(c, g, e);
  } else if (c.fuel_type == 2) {
    solid_fuel(c, g, e);
  }
  for (int j = flue::co2; j <= flue::n2; ++j) {
    c.flue_lb[flue::total_wet] += c.flue_lb[j];
    c.flue_mol[flue::total_wet] += c.flue_mol[j];
  }
  c.flue_lb[flue::total_dry] = c.flue_lb[flue::total_wet] - c.flue_lb[flue::h2o];
  c.flue_mol[flue::total_dry] = c.flue_mol[flue::total_wet] - c.flue_mol[flue::h2o];
  require_finite(c, kWhere);
}

}  // namespace calc_steps

void flue_gas_analysis(CaseRecord& c, const GasTable& g) {
  calc_steps::on_copy(c, [&g](CaseRecord& w) { calc_steps::flue_gas(w, g); });
}

}  // namespace korva
