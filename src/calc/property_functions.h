// Property correlations shared by the air and heater calculations.
// Heat capacities are molar, BTU per lb-mole per R, of absolute temperature T in R.
#pragma once

namespace korva {

double to_rankine(double t_f);
// Actual ft3/min at t_f (F) and p (psia) to standard ft3/min (14.7 psia, 520 R);
// z divides the result (callers pass 1).
double acfm_to_scfm(double q, double t_f, double p, double z);

double cp_o2(double t_r);
double cp_n2(double t_r);
double cp_co2(double t_r);
double cp_h2o(double t_r);
double cp_so2(double t_r);

// Saturation pressure of water vapour, psia, at t_f (F).
double saturation_pressure(double t_f);

// Water dew point, F: the temperature whose saturation_pressure is the water
// vapour partial pressure p_h2o (psia), found by bisection and given to the
// 0.01 F it resolves. The saturation pressure function serves from
// kDewPointLow to the critical point, kDewPointHigh; a pressure beyond either
// end gives that end, and says so.
constexpr double kDewPointLow = -150;
constexpr double kDewPointHigh = 705.1;
struct WaterDewPoint {
  double temp;
  bool below = false, above = false;
};
WaterDewPoint water_dew_point(double p_h2o);

// Sulfuric acid dew point, F, of a gas with water vapour and SO3 at the
// partial pressures p_h2o and p_so3 (psia, both above 0), from the
// Verhoff-Banchero correlation:
//   1000 / T = 2.276 - 0.0294 ln pw - 0.0858 ln ps + 0.0062 ln pw ln ps,
// with T in K and the pressures in mmHg.
double acid_dew_point(double p_h2o, double p_so3);

}  // namespace korva
