#include "calc/air.h"

#include <algorithm>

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

// The vapour partial pressure, psia, of the moisture a gas carries when none
// is given: 60 % relative humidity at its temperature, or at kAmbientLimit for
// a gas hotter than that (air heated above ambient keeps the water it had).
double default_vapour_pressure(double temp) {
  return kDefaultHumidity / 100 * saturation_pressure(std::min(temp, kAmbientLimit));
}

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
  // A wet composition carries its own water, which cannot be more than the
  // gas holds at saturation; otherwise the humidity (given, or the default)
  // sets it.
  const double psat = saturation_pressure(c.air_temp);
  const double h2o = c.air_vol_pct[air::h2o];
  const double total = sum + h2o;
  if (h2o != 0 && psat < c.air_pressure && h2o / total > psat / c.air_pressure)
    return {AirFault::above_saturation,
            "At " + temperature(1) + " and " + pressure + " the gas holds at most " + format_plain(100 * psat / c.air_pressure, 2) +
                " % water vapour (saturated): " + format_plain(100 * h2o / total, 2) +
                " % is more than it can carry."};
  const double pv = h2o != 0 ? 0 : rh != 0 ? rh / 100 * psat : default_vapour_pressure(c.air_temp);
  if (h2o == 0 && rh != 0 && psat >= c.air_pressure)
    return {AirFault::too_hot_for_humidity,
            "The gas pressure, " + pressure + ", is below water's saturation pressure at " +
                temperature(1) + " (" + with_unit(psat, Dim::pressure, units, 2) +
                "): give the water as H2O volume % instead of a relative humidity."};
  if (pv >= c.air_pressure)
    return {AirFault::too_hot_for_humidity,
            "The gas pressure, " + pressure +
                ", is below the pressure of the water it carries by default: give its "
                "relative humidity or its H2O volume %."};
  return {};
}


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
  } else {
    const double pv = c.air_rel_humidity != 0 ? r.psat * c.air_rel_humidity / 100
                                              : default_vapour_pressure(c.air_temp);
    ratio = div(pv, p - pv);
  }
  r.h2o_mol_ratio = ratio;
  r.dry_mol_weight = mw_dry;
  r.humidity_ratio = div(ratio * mw[air::h2o], mw_dry);
  r.h2o_press = p * ratio / (1 + ratio);
  // A humidity as entered or by default; otherwise the one the water gives
  // at the gas's temperature.
  const bool by_default = v[air::h2o] == 0 && c.air_rel_humidity == 0;
  r.rh_used = c.air_rel_humidity != 0                    ? c.air_rel_humidity
              : by_default && c.air_temp <= kAmbientLimit ? kDefaultHumidity
                                                          : div(100 * r.h2o_press, r.psat);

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
