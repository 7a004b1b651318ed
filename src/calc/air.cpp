#include "calc/air.h"

#include "calc/calc_steps.h"
#include "base/checked_math.h"
#include "calc/property_functions.h"

namespace korva {

namespace {

constexpr const char* kWhere = "air_properties";

double div(double a, double b) { return checked_div(a, b, kWhere); }

// Molecular weights of the components, from the gas table.
struct AirComponents {
  double n2, o2, co2, h2o;
  explicit AirComponents(const GasTable& g)
      : n2(g.gas_prop(11, prop::mol_weight)),
        o2(g.gas_prop(10, prop::mol_weight)),
        co2(g.gas_prop(13, prop::mol_weight)),
        h2o(g.gas_prop(14, prop::mol_weight)) {}
  double mol_weight(const std::array<double, 11>& v) const {
    return (n2 * v[air::n2] + o2 * v[air::o2] + co2 * v[air::co2] + h2o * v[air::h2o]) / 100;
  }
};

}  // namespace

namespace calc_steps {

void air(CaseRecord& c, const GasTable& g) {
  const AirComponents mw(g);
  auto& v = c.air_vol_pct;
  air_saturation_pressure(c);

  if (c.air_rel_humidity == 0) {
    if (v[air::h2o] == 0) {
      // Nothing given: standard moist air, 60 % relative humidity and 1.3 weight
      // % water (29 and 18 the molecular weights of air and water).
      c.air_rel_humidity = 60;
      c.air_wt_h2o = 1.3;
      v[air::h2o] = 29 * c.air_wt_h2o / 18;
      for (int k = 1; k <= 3; ++k) v[k] = v[k] / (v[air::h2o] / 100 + 1);
    } else {
      // A wet composition: derive the relative humidity from it.
      c.air_mol_weight = mw.mol_weight(v);
      c.air_humidity_ratio =
          div(div(v[air::h2o], v[air::o2] + v[air::n2] + v[air::co2]) * mw.h2o, c.air_mol_weight);
      c.air_sat_humidity_ratio = div(c.air_psat * 0.62198, c.air_pressure - c.air_psat);
      c.air_sat_degree = div(c.air_humidity_ratio, c.air_sat_humidity_ratio);
      c.air_rel_humidity =
          div(c.air_sat_degree, 1 - div(c.air_psat, c.air_pressure) * (1 - c.air_sat_degree)) * 100;
    }
  }

  c.air_mol_weight = mw.mol_weight(v);
  c.air_wt_n2 = div(mw.n2 * v[air::n2], c.air_mol_weight);
  c.air_wt_o2 = div(mw.o2 * v[air::o2], c.air_mol_weight);
  c.air_wt_co2 = div(mw.co2 * v[air::co2], c.air_mol_weight);
  c.air_wt_h2o = div(mw.h2o * v[air::h2o], c.air_mol_weight);

  // 0.62198: molecular weight of water over that of dry air.
  c.air_h2o_press = c.air_psat * c.air_rel_humidity / 100;
  c.air_humidity_ratio = div(c.air_h2o_press * 0.62198, c.air_pressure - c.air_h2o_press);

  if (c.air_wt_h2o == 0) {
    // A dry composition with a relative humidity: the water is added on top of
    // the dry gas, whose molecular weight and weight % stay dry.
    c.air_wt_h2o = c.air_humidity_ratio * 100;
    v[air::h2o] = div(c.air_wt_h2o, mw.h2o) * c.air_mol_weight;
  }
  require_finite(c, kWhere);
}

}  // namespace calc_steps

void air_properties(CaseRecord& c, const GasTable& g) {
  calc_steps::on_copy(c, [&g](CaseRecord& w) { calc_steps::air(w, g); });
}

}  // namespace korva
