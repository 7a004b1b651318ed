// Property correlations shared by the air and heater calculations.
// Heat capacities are molar, BTU per lb-mole per R, of absolute temperature T in R.
#pragma once

namespace korva {

struct CaseRecord;

double to_rankine(double t_f);
// Actual ft3/min at t_f (F) and p (psia) to standard ft3/min (14.7 psia, 520 R);
// z divides the result (callers pass 1).
double acfm_to_scfm(double q, double t_f, double p, double z);

double cp_o2(double t_r);
double cp_n2(double t_r);
double cp_co2(double t_r);
double cp_h2o(double t_r);
double cp_so2(double t_r);

// Sets air_temp_r and air_psat (water vapour saturation pressure, psia) from air_temp.
void air_saturation_pressure(CaseRecord& c);

}  // namespace korva
