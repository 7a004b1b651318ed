#include "calc/fuel.h"

#include <algorithm>

#include "calc/calc_steps.h"
#include "base/checked_math.h"

namespace korva {

namespace {

constexpr const char* kWhere = "fuel_properties";

int used_gases(const GasTable& g) { return std::clamp(g.gas_count, 0, kMaxGases); }

void gas_fuel(CaseRecord& c, const GasTable& g) {
  const int n = used_gases(g);
  const auto& v = c.fuel_vol_pct;
  auto div = [](double a, double b) { return checked_div(a, b, kWhere); };

  c.fuel_mol_weight = 0;
  for (int i = 1; i <= n; ++i) {
    c.comp_lb_per_mol[i] = v[i] / 100 * g.gas_prop(i, prop::mol_weight);
    c.fuel_mol_weight += c.comp_lb_per_mol[i];
  }
  for (int i = 1; i <= n; ++i)
    c.fuel_wt_pct[i] = div(c.comp_lb_per_mol[i], c.fuel_mol_weight) * 100;
  c.fuel_sp_gravity = c.fuel_mol_weight / 28.964;  // air
  c.fuel_density = 0.002645 * c.fuel_mol_weight;   // lb/ft3 per unit of molecular weight

  c.fuel_lhv_scf = 0;
  c.h2o_formed_pct = 0;
  for (int i = 1; i <= n; ++i) c.fuel_lhv_scf += v[i] * g.gas_prop(i, prop::lhv_scf) / 100;
  for (int i = 1; i <= n; ++i) c.h2o_formed_pct += g.gas_prop(i, prop::h2o_lb) * c.fuel_wt_pct[i];
  c.fuel_lhv_lb = div(c.fuel_lhv_scf, c.fuel_density);
  c.fuel_hhv_lb = c.h2o_formed_pct * 1040 / 100 + c.fuel_lhv_lb;  // 1040 BTU/lb of water formed
  c.fuel_hhv_scf = c.fuel_density * c.fuel_hhv_lb;

  // Ultimate analysis, weight %: carbon 12 and hydrogen 1 per atom.
  c.wt_carbon = 0;
  c.wt_hydrogen = 0;
  for (int i = 1; i <= n; ++i) {
    c.wt_carbon += div(v[i] * g.gas_prop(i, prop::carbon_atoms) * 12, c.fuel_mol_weight);
    c.wt_hydrogen += div(v[i] * g.gas_prop(i, prop::hydrogen_atoms), c.fuel_mol_weight);
  }
  // Sulfur, oxygen, nitrogen and water come from the core gases that carry them:
  // 10 O2, 11 N2, 12 CO, 13 CO2, 14 H2O, 15 air, 16 H2S, 17 SO2, 21 NH3.
  c.wt_sulfur = div((v[17] + v[16]) * 32.06, c.fuel_mol_weight);
  c.wt_oxygen =
      div((v[12] / 2 + v[10] + v[13] + v[14] / 2 + v[15] * 0.21 + v[17]) * 32, c.fuel_mol_weight);
  c.wt_nitrogen = div((v[15] * 0.79 + v[11] + v[21] / 2) * 28.01, c.fuel_mol_weight);
  c.wt_water = div(v[14] * 18, c.fuel_mol_weight);

  c.o2_req_mol = 0;
  c.o2_req_lb = 0;
  for (int i = 1; i <= n; ++i) {
    c.o2_req_mol += v[i] / 100 * g.gas_prop(i, prop::o2_mol);
    c.o2_req_lb += c.fuel_wt_pct[i] / 100 * g.gas_prop(i, prop::o2_lb);
  }
  c.air_req_mol = 0;
  c.air_req_lb = 0;
  for (int i = 1; i <= n; ++i) {
    c.air_req_mol += v[i] / 100 * g.gas_prop(i, prop::air_mol);
    c.air_req_lb += c.fuel_wt_pct[i] / 100 * g.gas_prop(i, prop::air_lb);
  }
}

// Requirements from the ultimate analysis; molar ones per 100 lb of fuel.
void solid_fuel(CaseRecord& c, const GasTable& g) {
  const double carbon = c.wt_carbon, hydrogen = c.wt_hydrogen, oxygen = c.wt_oxygen,
               sulfur = c.wt_sulfur;
  // Hydrogen per the table's hydrogen gas, oxygen per its oxygen gas.
  const double h2_moles = checked_div(hydrogen, g.gas_prop(9, prop::mol_weight), kWhere);
  const double o2_moles = checked_div(oxygen, g.gas_prop(10, prop::mol_weight), kWhere);

  c.o2_req_mol =
      carbon / 12.01 + h2_moles * g.gas_prop(9, prop::o2_mol) + sulfur / 32.06 - o2_moles;
  c.o2_req_lb = (2.66 * carbon + g.gas_prop(9, prop::o2_lb) * hydrogen + sulfur - oxygen) / 100;
  c.air_req_mol = carbon / 12.01 * 4.76 + h2_moles * g.gas_prop(9, prop::air_mol) +
                  sulfur / 32.06 * 4.76 - o2_moles * 4.76;
  c.air_req_lb =
      (11.53 * carbon + g.gas_prop(9, prop::air_lb) * hydrogen + 4.29 * sulfur - 4.32 * oxygen) /
      100;
  if (c.fuel_hhv == 0) {  // Dulong's formula
    c.fuel_hhv =
        carbon * 14544 / 100 + (hydrogen / 100 - oxygen / 800) * 62028 + sulfur * 4050 / 100;
  }
}

}  // namespace

namespace calc_steps {

void fuel(CaseRecord& c, const GasTable& g) {
  if (c.fuel_type == 0) c.fuel_type = 1;
  if (c.fuel_type == 1) {
    gas_fuel(c, g);
  } else if (c.fuel_type == 2) {
    solid_fuel(c, g);
  }
  require_finite(c, kWhere);
}

}  // namespace calc_steps

void fuel_properties(CaseRecord& c, const GasTable& g) {
  calc_steps::on_copy(c, [&g](CaseRecord& w) { calc_steps::fuel(w, g); });
}

}  // namespace korva
