#include "calc/sweep.h"

#include <algorithm>
#include <cmath>

#include "calc/calc_steps.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"

namespace korva {

std::int64_t SweepAxis::count() const {
  if (sweep_axis_fault(*this)) return 0;
  // A relative allowance so that 0:100:0.1 ends on 100, not one short.
  const double steps = (to - from) / step;
  return static_cast<std::int64_t>(std::floor(steps + 1e-9 * std::max(1.0, steps))) + 1;
}

double SweepAxis::value(std::int64_t i) const {
  double v = from + static_cast<double>(i) * step;
  if (decimals >= 0 && decimals <= 15) {
    const double scale = std::pow(10.0, decimals);  // exact up to 1e22
    const double scaled = v * scale;
    if (std::fabs(scaled) < 9007199254740992.0) v = std::round(scaled) / scale;  // below 2^53
  }
  return std::min(v, to);
}

const char* sweep_axis_fault(const SweepAxis& a) {
  if (!std::isfinite(a.from) || !std::isfinite(a.to) || !std::isfinite(a.step))
    return "FROM, TO and STEP must be finite numbers";
  if (a.from > a.to) return "FROM is greater than TO";
  if (!(a.step > 0)) return "STEP must be greater than 0";
  if ((a.to - a.from) / a.step >= static_cast<double>(kMaxAxisPoints))
    return "more than 1000000000 points";
  return nullptr;
}

int sweep_heater_mode(int case_mode, bool by_flue_o2) {
  if (by_flue_o2) return 5;
  return case_mode == 1 || case_mode == 3 || case_mode == 4 ? case_mode : 1;
}

SweepPoint sweep_point(const CaseRecord& c) {
  SweepPoint p;
  p.flue_o2_measured = c.flue_o2_pct;
  p.excess_air = c.excess_air;
  p.stack_temp = c.stack_temp;
  p.flue_o2_dry = flue_vol_pct(c, flue::o2, O2Basis::dry);
  p.flue_o2_wet = flue_vol_pct(c, flue::o2, O2Basis::wet);
  p.efficiency_hhv = c.heater_efficiency;
  p.efficiency_lhv = c.efficiency_lhv;
  p.loss_pct_hhv = c.loss_pct_hhv;
  p.loss_pct_lhv = c.loss_pct_lhv;
  p.loss_dry_gas = c.loss_dry_gas;
  p.loss_air_h2o = c.loss_air_h2o;
  p.loss_fuel_h2o_sens = c.loss_fuel_h2o_sens;
  p.loss_fuel_h2o = c.loss_fuel_h2o;
  p.loss_total = c.loss_total;
  p.water_dew_point = c.water_dew_point;
  p.acid_dew_point = c.acid_dew_point;
  return p;
}

HeaterSweep::HeaterSweep(const CaseRecord& c, const GasTable& g) : g_(g), combustion_(c) {
  calc_steps::fuel(combustion_, g_);
  calc_steps::air(combustion_, g_);
  flue_ = combustion_;
  work_ = combustion_;
}

void HeaterSweep::set_excess_air(double excess_air) {
  by_flue_o2_ = false;
  flue_ = combustion_;
  flue_.excess_air = excess_air;
  calc_steps::flue_gas(flue_, g_);
}

void HeaterSweep::set_flue_o2(double o2_pct) {
  // Mode 5 is mode 1 at the excess air the O2 gives, with the flue gas at it:
  // both found here once for all the stack temperatures.
  flue_ = combustion_;
  flue_.flue_o2_pct = o2_pct;
  flue_.excess_air = excess_air_for_flue_o2(flue_, g_);
  calc_steps::flue_gas(flue_, g_);
  by_flue_o2_ = true;
}

SweepPoint HeaterSweep::at_stack_temp(double stack_temp) {
  // Copy-assignment keeps the texts' storage: no allocation per point.
  work_ = flue_;
  work_.stack_temp = stack_temp;
  if (by_flue_o2_) work_.heater_mode = 1;
  calc_steps::heater(work_, g_);
  work_.heater_mode = flue_.heater_mode;
  return sweep_point(work_);
}

}  // namespace korva
