/*
 * Implements the sweep axis and the heater sweep. count returns 0 for any axis that
 * sweep_axis_fault rejects, and value gives the i-th point, rounded and capped at TO. The
 * HeaterSweep constructor runs the combustion steps of the chain once and keeps a copy of the case
 * together with the heater state that each point starts from. set_excess_air and set_flue_o2
 * recompute the flue gas into work_. Each at_stack_temp resets the heater results from start_,
 * runs the losses and then the flows, and overwrites the same work_ each time.
 */
#include "calc/sweep.h"

#include <algorithm>
#include <cmath>

#include "calc/chain.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "calc/heater.h"

namespace korva {

std::int64_t SweepAxis::count() const {
  if (sweep_axis_fault(*this)) return 0;
  // A relative allowance so that 0:100:0.1 ends on 100, not one short.
  const double steps = (to - from) / step;
  // For 0:100:0.1 the quotient lands a hair under 1000; the allowance lifts the floor to 1000,
  // which gives 1001 points.
  return static_cast<std::int64_t>(std::floor(steps + 1e-9 * std::max(1.0, steps))) + 1;
}

double SweepAxis::value(std::int64_t i) const {
  double v = from + static_cast<double>(i) * step;
  // With decimals outside 0 to 15, v is left unrounded.
  if (decimals >= 0 && decimals <= 15) {
    const double scale = std::pow(10.0, decimals);  // exact up to 1e22
    const double scaled = v * scale;
    if (std::fabs(scaled) < 9007199254740992.0) v = std::round(scaled) / scale;  // below 2^53
  }
  // Rounding can carry the last value past TO, and so can count's allowance; taking the minimum
  // brings it back to TO.
  return std::min(v, to);
}

const char* sweep_axis_fault(const SweepAxis& a) {
  if (!std::isfinite(a.from) || !std::isfinite(a.to) || !std::isfinite(a.step))
    return "FROM, TO and STEP must be finite numbers";
  if (a.from > a.to) return "FROM is greater than TO";
  if (!(a.step > 0)) return "STEP must be greater than 0";
  // This compares the step count before count adds its rounding allowance and the final point.
  if ((a.to - a.from) / a.step >= static_cast<double>(kMaxAxisPoints))
    return "more than 1000000000 points";
  return nullptr;
}

HeaterMode sweep_heater_mode(HeaterMode case_mode, bool by_flue_o2) {
  if (by_flue_o2) return HeaterMode::flue_o2;
  // Modes that derive the excess air (excess_air, and flue_o2 when not sweeping O2) fall back to
  // efficiency, because the sweep supplies the excess air itself.
  return case_mode == HeaterMode::efficiency || case_mode == HeaterMode::fuel_flow ||
                 case_mode == HeaterMode::air_flow
             ? case_mode
             : HeaterMode::efficiency;
}

HeaterSweep::HeaterSweep(const CaseRecord& c, const GasTable& g, const EnthalpyTable* enthalpy)
    : g_(g), case_(c) {
  // The fuel and the air as the whole run computes them, with its step names.
  const CaseResults combustion = run_chain(case_, g_, Run::combustion, CaseResults{});
  // The basis is made only for the enthalpy method and only when a table is given; otherwise
  // enthalpy_ stays empty and heater_losses receives nullptr.
  if (c.loss_method == LossMethod::enthalpy && enthalpy)
    enthalpy_ = enthalpy_basis(*enthalpy, c.air_temp);
  work_.fuel = combustion.fuel;
  work_.air = combustion.air;
  work_.flue = combustion.flue;
  // start_ comes from empty earlier results, so only the case's entries and its flow units seed
  // it.
  start_ = heater_start(case_, work_.fuel, HeaterResults{});
}

void HeaterSweep::set_excess_air(double excess_air) {
  start_.excess_air = excess_air;
  // Only the flue gas is recomputed; the fuel and air from the constructor stay as they are.
  work_.flue = flue_gas_analysis(case_, work_.fuel, work_.air, excess_air, g_);
}

void HeaterSweep::set_flue_o2(double o2_pct) {
  // The excess air the O2 gives, and the flue gas at it: found here once
  // for all the stack temperatures.
  case_.measured_gas = MeasuredGas::o2;
  // The reading goes into case_ as well as start_, because excess_air_for_flue_o2 reads the case
  // while each point starts from start_.
  case_.flue_o2_pct = o2_pct;
  start_.measured_gas = MeasuredGas::o2;
  start_.flue_o2_pct = o2_pct;
  start_.excess_air = excess_air_for_flue_o2(case_, work_.fuel, work_.air, g_);
  work_.flue = flue_gas_analysis(case_, work_.fuel, work_.air, start_.excess_air, g_);
}

const CaseResults& HeaterSweep::at_stack_temp(double stack_temp) {
  HeaterResults& h = work_.heater;
  // h is reset from start_ so that nothing from the previous point carries over; the flue gas in
  // work_ stays as the last set call left it.
  h = start_;
  h.stack_temp = stack_temp;
  heater_losses(case_, work_, h, enthalpy_ ? &*enthalpy_ : nullptr);
  heater_flows(case_, work_, h);
  return work_;
}

}  // namespace korva
