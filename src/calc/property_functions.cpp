/*
 * Implements the shared property correlations: the Rankine conversion, actual to standard flow,
 * the molar heat capacities of O2, N2, CO2, H2O and SO2 at an absolute temperature, the water
 * vapour saturation pressure and the two dew points. Each division goes through checked_div and
 * each final value through checked_finite, tagged with the correlation's name. water_dew_point
 * inverts saturation_pressure by bisection, while acid_dew_point evaluates its correlation
 * directly.
 */
#include "calc/property_functions.h"

#include <cmath>

#include "base/checked_math.h"

namespace korva {

double to_rankine(double t_f) { return t_f + 459.67; }

double acfm_to_scfm(double q, double t_f, double p, double z) {
  // Scales by p/14.7 and by 520 over the Rankine temperature: 100 acfm at 60 F and 14.7 psia gives
  // 100 * 520 / 519.67, about 100.06 scfm.
  const double at_520r = checked_div(p * q / 14.7 * 520, 459.67 + t_f, "acfm_to_scfm");
  return checked_div(at_520r, z, "acfm_to_scfm");
}

// Below 5000 R, and at 5000 R itself, the low-temperature form.
double cp_o2(double t_r) {
  // Both branches share the 172/sqrt(T) term; above 5000 R a slope of 0.00005 per R measured from
  // 4000 R replaces the 1530/T term.
  const double v =
      t_r > 5000
          ? 11.515 - checked_div(172, std::sqrt(t_r), "cp_o2") + 0.05 / 1000 * (t_r - 4000)
          : 11.515 - checked_div(172, std::sqrt(t_r), "cp_o2") + checked_div(1530, t_r, "cp_o2");
  return checked_finite(v, "cp_o2");
}

double cp_n2(double t_r) {
  const double v =
      9.47 - checked_div(1e3 * 3.47, t_r, "cp_n2") + checked_div(1e6 * 1.16, t_r * t_r, "cp_n2");
  return checked_finite(v, "cp_n2");
}

double cp_co2(double t_r) {
  const double v =
      16.2 - checked_div(1e3 * 6.53, t_r, "cp_co2") + checked_div(1e6 * 1.41, t_r * t_r, "cp_co2");
  return checked_finite(v, "cp_co2");
}

double cp_h2o(double t_r) {
  const double v =
      19.86 - checked_div(597, std::sqrt(t_r), "cp_h2o") + checked_div(7500, t_r, "cp_h2o");
  return checked_finite(v, "cp_h2o");
}

double cp_so2(double t_r) {
  return checked_finite(0.808 / 1000 * t_r + 11.355 - 0.416 / 1e7 * t_r * t_r, "cp_so2");
}

double saturation_pressure(double t_f) {
  constexpr double c1 = -10440.4;
  constexpr double c2 = -11.2946669;
  constexpr double c3 = -0.02700133;
  constexpr double c4 = 0.1289706e-4;
  constexpr double c5 = -0.2478068e-8;
  constexpr double c6 = 6.5459673;
  const double t = to_rankine(t_f);
  // The fit is taken in Rankine: ln psat = c1/T + c2 + c3 T + c4 T^2 + c5 T^3 + c6 ln T.
  const double psat = std::exp(checked_div(c1, t, "air_saturation_pressure") + c2 + c3 * t +
                               c4 * std::pow(t, 2) + c5 * std::pow(t, 3) + c6 * std::log(t));
  return checked_finite(psat, "air_saturation_pressure");
}

WaterDewPoint water_dew_point(double p_h2o) {
  // The saturation pressure rises steadily over the whole range.
  double low = kDewPointLow, high = kDewPointHigh;
  // A pressure outside the saturation pressures of the two ends returns that end with its flag
  // set, without bisecting.
  if (p_h2o < saturation_pressure(low)) return {low, true, false};
  if (p_h2o > saturation_pressure(high)) return {high, false, true};
  // Each pass halves the 855.1 F interval, so the loop ends after 18 passes (855.1 / 2^18 is about
  // 0.0033 F).
  while (high - low > 0.005) {
    const double mid = (low + high) / 2;
    (saturation_pressure(mid) < p_h2o ? low : high) = mid;
  }
  // The midpoint is rounded to two decimals, and both flags stay false.
  return {std::round((low + high) / 2 * 100) / 100};
}

double acid_dew_point(double p_h2o, double p_so3) {
  constexpr double mmhg_per_psia = 51.71493;
  // The pressures are converted to mmHg, the unit the correlation takes, before their logs are
  // taken.
  const double ln_w = std::log(p_h2o * mmhg_per_psia);
  const double ln_s = std::log(p_so3 * mmhg_per_psia);
  const double kelvin = checked_div(
      1000, 2.276 - 0.0294 * ln_w - 0.0858 * ln_s + 0.0062 * ln_w * ln_s, "acid_dew_point");
  // Kelvin to Fahrenheit: K * 1.8 - 459.67.
  return checked_finite(kelvin * 1.8 - 459.67, "acid_dew_point");
}

}  // namespace korva
