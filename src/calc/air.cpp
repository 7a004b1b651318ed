#include "calc/air.h"

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/format.h"
#include "calc/finite.h"
#include "calc/property_functions.h"

namespace korva {

namespace {

constexpr const char* kWhere = "air_properties";

double div(double a, double b, SourceSite site = SourceSite()) {
  return checked_div(a, b, kWhere, site);
}

// Molecular weights of the components, from the gas table, by air position.
std::array<double, 5> component_mol_weights(const GasTable& g) {
  return {0, g.gas_prop(CoreGas::nitrogen, prop::mol_weight),
          g.gas_prop(CoreGas::oxygen, prop::mol_weight),
          g.gas_prop(CoreGas::carbon_dioxide, prop::mol_weight),
          g.gas_prop(CoreGas::water_vapour, prop::mol_weight)};
}

double dry_sum(const CaseRecord& c) {
  return c.air_vol_pct[air::n2] + c.air_vol_pct[air::o2] + c.air_vol_pct[air::co2];
}

// Standard moist air: 60 % relative humidity and 0.013 lb water per lb of
// dry air, as moles per mole with 29 and 18 for the molecular weights.
constexpr double kStandardHumidity = 60;
constexpr double kStandardH2oMolRatio = 29 * 1.3 / 18 / 100;

// A value with its unit, in the units of a system: "80 F", "26.67 C".
std::string with_unit(double v, Dim dim, UnitSystem units, int decimals) {
  UnitContext ctx;
  ctx.system = units;
  const Unit u = unit_of(dim, ctx);
  return format_plain(in_unit(v, u), decimals) + " " + u.text;
}

}  // namespace

AirCheck check_air_entry(const CaseRecord& c, UnitSystem units) {
  const auto temperature = [&](int decimals) {
    return with_unit(c.air_temp, Dim::temperature, units, decimals);
  };
  const std::string pressure = with_unit(c.air_pressure, Dim::pressure, units, 2);
  if (to_rankine(c.air_temp) <= 0)
    return {AirFault::below_absolute_zero,
            "A temperature of " + temperature(2) + " is at or below absolute zero."};
  if (c.air_pressure <= 0)
    return {AirFault::no_pressure,
            "An absolute pressure of " + pressure + " is impossible: it must be above 0."};
  const double rh = c.air_rel_humidity;
  if (rh < 0 || rh > 100)
    return {AirFault::humidity_out_of_range,
            "A relative humidity of " + format_plain(rh, 2) + " % is impossible: enter 0 to 100."};
  const double sum = dry_sum(c);
  const double o2_dry = sum > 0 ? 100 * c.air_vol_pct[air::o2] / sum : 0;
  if (o2_dry < 1)
    return {AirFault::too_little_oxygen, "The gas holds " + format_plain(o2_dry, 2) +
                                             " % O2 on a dry basis: at least 1 % is needed."};
  // A wet composition carries its own water; otherwise the humidity (given,
  // or 60 % for standard air) sets it.
  if (c.air_vol_pct[air::h2o] == 0 && rh != 0 &&
      saturation_pressure(c.air_temp) >= c.air_pressure)
    return {AirFault::too_hot_for_humidity,
            "At " + temperature(1) + " water boils below " + pressure +
                ": give the water as H2O volume % instead of a relative humidity."};
  return {};
}

double oxidant_per_theoretical_air(const AirResults& a) { return div(21, a.dry_pct[air::o2]); }

AirResults air_properties(const CaseRecord& c, const GasTable& g) {
  const AirCheck check = check_air_entry(c);
  if (check.fault != AirFault::none) raise_error(ErrorNumber::illegal_value, check.message);
  AirResults r;
  r.psat = saturation_pressure(c.air_temp);
  r.temp_r = to_rankine(c.air_temp);
  const auto mw = component_mol_weights(g);
  const auto& v = c.air_vol_pct;
  const double sum = dry_sum(c);
  const double p = c.air_pressure;

  double mw_dry = 0;
  for (int k = air::n2; k <= air::co2; ++k) {
    r.dry_pct[k] = div(100 * v[k], sum);
    mw_dry += mw[k] * r.dry_pct[k] / 100;
  }

  double ratio = 0;  // mole water per mole dry gas
  if (v[air::h2o] != 0) {
    ratio = div(v[air::h2o], sum);
  } else if (c.air_rel_humidity != 0) {
    const double pv = r.psat * c.air_rel_humidity / 100;
    ratio = div(pv, p - pv);
  } else {
    ratio = kStandardH2oMolRatio;
  }
  r.h2o_mol_ratio = ratio;
  r.humidity_ratio = div(ratio * mw[air::h2o], mw_dry);
  r.h2o_press = p * ratio / (1 + ratio);
  // A wet composition with no humidity of its own shows the one it implies.
  r.rh_used = c.air_rel_humidity != 0 ? c.air_rel_humidity
              : v[air::h2o] != 0      ? div(100 * r.h2o_press, r.psat)
                                      : kStandardHumidity;

  for (int k = air::n2; k <= air::co2; ++k) {
    r.dry_wt_pct[k] = div(mw[k] * r.dry_pct[k], mw_dry);
    r.wet_pct[k] = r.dry_pct[k] / (1 + ratio);
  }
  r.wet_pct[air::h2o] = 100 * ratio / (1 + ratio);
  for (int k = air::n2; k <= air::h2o; ++k) r.mol_weight += mw[k] * r.wet_pct[k] / 100;
  for (int k = air::n2; k <= air::h2o; ++k)
    r.wt_pct[k] = div(mw[k] * r.wet_pct[k], r.mol_weight);
  require_finite(r, kWhere);
  return r;
}

}  // namespace korva
