// The heater analysis over a grid of excess air (or measured flue gas O2) and
// stack temperature. The fuel and air depend on neither, so they are
// computed once; the flue gas once per excess air; each point then costs one
// heater analysis on a copy of the case, without file I/O or allocation.
#pragma once
#include <cstdint>

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// FROM, FROM + STEP, ... up to TO, both ends included (a last step that falls
// short of TO by rounding alone still reaches it). With `decimals` of 0 to 15
// every value is rounded to that many decimals, so that 0.1 steps give 0.3
// and not 0.30000000000000004.
struct SweepAxis {
  double from = 0;
  double to = 0;
  double step = 1;
  int decimals = -1;

  std::int64_t count() const;
  double value(std::int64_t i) const;
};

// Why an axis cannot be swept (FROM above TO, a STEP that is not above 0,
// more than kMaxAxisPoints points, a number that is not finite), or empty.
const char* sweep_axis_fault(const SweepAxis& axis);
constexpr std::int64_t kMaxAxisPoints = 1000000000;

// The results of one point.
struct SweepPoint {
  double flue_o2_measured = 0;  // %, the O2 a mode-5 point starts from
  double excess_air = 0;        // %
  double stack_temp = 0;        // F
  double flue_o2_dry = 0;     // volume % of the dry flue gas
  double flue_o2_wet = 0;     // volume % of the wet flue gas
  double efficiency_hhv = 0;  // %
  double efficiency_lhv = 0;  // %
  double loss_pct_hhv = 0;    // %
  double loss_pct_lhv = 0;    // %
  // Gas fuel: BTU per lb-mole of fuel; otherwise % of the HHV, and the
  // sensible fuel water loss and the total are not computed.
  double loss_dry_gas = 0;
  double loss_air_h2o = 0;
  double loss_fuel_h2o_sens = 0;
  double loss_fuel_h2o = 0;
  double loss_total = 0;
  double water_dew_point = 0;  // F
  double acid_dew_point = 0;   // F; 0 when the flue gas holds no SO2
};

// The heater mode a sweep runs: 5 over measured flue gas O2; over excess air
// the case's own when it takes the excess air as given (1, 3, 4), otherwise
// 1, efficiency from the stack temperature.
int sweep_heater_mode(int case_mode, bool by_flue_o2);

// The point's results from a case after its heater analysis.
SweepPoint sweep_point(const CaseRecord& c);

class HeaterSweep {
 public:
  // Computes the fuel and the air of a copy of `c`, whose heater mode is one
  // that sweep_heater_mode gives. Throws a ProgramError when either fails.
  HeaterSweep(const CaseRecord& c, const GasTable& g);

  // The flue gas at this excess air, for the points that follow.
  void set_excess_air(double excess_air);
  // In mode 5: the measured flue gas O2 of the points that follow, whose
  // heater analysis finds the excess air and the flue gas.
  void set_flue_o2(double o2_pct);
  // The heater analysis at this stack temperature and the excess air or O2
  // set last: the same numbers as the whole calculation run on the case with
  // these two values. Throws a ProgramError when the analysis fails.
  SweepPoint at_stack_temp(double stack_temp);

  // The case with the results of the last point.
  const CaseRecord& last_case() const { return work_; }

 private:
  const GasTable& g_;
  CaseRecord combustion_;  // fuel and air computed
  CaseRecord flue_;        // and the flue gas at the current excess air, or the O2
  CaseRecord work_;        // and the heater analysis of the last point
  bool by_flue_o2_ = false;  // flue_ holds the excess air found from an O2
};

}  // namespace korva
