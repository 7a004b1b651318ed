#include "calc/fuel.h"

#include <algorithm>

#include "base/checked_math.h"
#include "calc/finite.h"
#include "model/defaults.h"

namespace korva {

namespace {

constexpr const char* kWhere = "fuel_properties";

int used_gases(const GasTable& g) { return std::clamp(g.gas_count, 0, kMaxGases); }

// The oxygen and the theoretical air of standard dry air (79.01 % N2, 20.99 %
// O2) by weight, per lb of fuel, from the oxygen by moles per `fuel_lb` of fuel.
void requirements_by_weight(const GasTable& g, double fuel_lb, FuelResults& r) {
  const double o2 = kDefaultAirVolPct[air::o2] / 100;
  const double air_mw = kDefaultAirVolPct[air::n2] / 100 * g.mol_weight(CoreGas::nitrogen) +
                        o2 * g.mol_weight(CoreGas::oxygen);
  r.o2_req_lb = r.o2_req_mol * g.mol_weight(CoreGas::oxygen) / fuel_lb;
  r.air_req_mol = r.o2_req_mol / o2;
  r.air_req_lb = r.air_req_mol * air_mw / fuel_lb;
}

double div(double a, double b, SourceSite site = SourceSite()) {
  return checked_div(a, b, kWhere, site);
}

void gas_fuel(const CaseRecord& c, const GasTable& g, FuelResults& r) {
  const int n = used_gases(g);
  const auto& v = c.fuel_vol_pct;
  const auto vol = [&v](CoreGas gas) { return v[position(gas)]; };

  for (int i = 1; i <= n; ++i) {
    r.comp_lb_per_mol[i] = v[i] / 100 * g.gas_prop(i, prop::mol_weight);
    r.mol_weight += r.comp_lb_per_mol[i];
  }
  for (int i = 1; i <= n; ++i) r.wt_pct[i] = div(r.comp_lb_per_mol[i], r.mol_weight) * 100;
  r.sp_gravity = r.mol_weight / 28.964;  // air
  r.density = r.mol_weight / kStdMolarVolume;

  for (int i = 1; i <= n; ++i) r.lhv_scf += v[i] * g.gas_prop(i, prop::lhv_scf) / 100;
  for (int i = 1; i <= n; ++i) r.h2o_formed_pct += g.gas_prop(i, prop::h2o_lb) * r.wt_pct[i];
  r.lhv_lb = div(r.lhv_scf, r.density);
  r.hhv_lb = r.h2o_formed_pct * 1040 / 100 + r.lhv_lb;  // 1040 BTU/lb of water formed
  r.hhv_scf = r.density * r.hhv_lb;

  // Ultimate analysis, weight %: carbon 12 and hydrogen 1 per atom. Sulfur,
  // oxygen, nitrogen and water come from the core gases that carry them.
  UltimateAnalysis& a = r.analysis;
  for (int i = 1; i <= n; ++i) {
    a.carbon += div(v[i] * g.gas_prop(i, prop::carbon_atoms) * 12, r.mol_weight);
    a.hydrogen += div(v[i] * g.gas_prop(i, prop::hydrogen_atoms), r.mol_weight);
  }
  a.sulfur = div((vol(CoreGas::sulfur_dioxide) + vol(CoreGas::hydrogen_sulfide)) * 32.06,
                 r.mol_weight);
  a.oxygen = div((vol(CoreGas::carbon_monoxide) / 2 + vol(CoreGas::oxygen) +
                  vol(CoreGas::carbon_dioxide) + vol(CoreGas::water_vapour) / 2 +
                  vol(CoreGas::air) * 0.21 + vol(CoreGas::sulfur_dioxide)) *
                     32,
                 r.mol_weight);
  a.nitrogen = div((vol(CoreGas::air) * 0.79 + vol(CoreGas::nitrogen) + vol(CoreGas::ammonia) / 2) *
                       28.01,
                   r.mol_weight);
  a.water = div(vol(CoreGas::water_vapour) * 18, r.mol_weight);
  a.ash = c.wt_ash;  // entered for a solid fuel; a gas keeps it as it is
  r.hhv = c.fuel_hhv;

  for (int i = 1; i <= n; ++i) r.o2_req_mol += v[i] / 100 * g.gas_prop(i, prop::o2_mol);
  requirements_by_weight(g, r.mol_weight, r);

  // The molar heat capacity at 60 F from each gas's Cp/Cv = k: Cp = R k / (k - 1).
  double cp_molar = 0;
  for (int i = 1; i <= n; ++i) {
    const double k = g.gas_prop(i, prop::k_ratio);
    if (k > 1) cp_molar += v[i] / 100 * kGasConstantBtu * k / (k - 1);
  }
  r.cp = cp_molar / r.mol_weight;
}

// Requirements from the ultimate analysis; molar ones per 100 lb of fuel.
// Each element counts at the weight the gas table's molecules give it, so
// that what burns and what it makes weigh the same.
void solid_fuel(const CaseRecord& c, const GasTable& g, FuelResults& r) {
  const UltimateAnalysis a = c.analysis();
  const AtomicWeights aw = atomic_weights(g);
  r.analysis = a;
  // C + O2 -> CO2, H2 + 1/2 O2 -> H2O, S + O2 -> SO2, less the fuel's own oxygen.
  r.o2_req_mol = div(a.carbon, aw.c) + div(a.hydrogen, 2 * aw.h) / 2 + div(a.sulfur, aw.s) -
                 div(a.oxygen, 2 * aw.o);
  requirements_by_weight(g, 100, r);
  r.h2o_formed_pct = div(a.hydrogen, 2 * aw.h) * g.mol_weight(CoreGas::water_vapour);
  r.hhv = c.fuel_hhv;
  r.cp = c.fuel_cp;
  if (r.hhv == 0)  // Dulong's formula
    r.hhv = a.carbon * 14544 / 100 + (a.hydrogen / 100 - a.oxygen / 800) * 62028 +
            a.sulfur * 4050 / 100;
}

}  // namespace

FuelResults fuel_properties(const CaseRecord& c, const GasTable& g) {
  FuelResults r;
  r.kind = c.fuel_kind == FuelKind::solid ? FuelKind::solid : FuelKind::gas;
  if (is_gas(r.kind))
    gas_fuel(c, g, r);
  else
    solid_fuel(c, g, r);
  require_finite(r, kWhere);
  return r;
}

}  // namespace korva
