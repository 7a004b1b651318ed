// The heater analysis over a grid of excess air (or measured flue gas O2) and
// stack temperature. The fuel and air depend on neither, so they are
// computed once; the flue gas once per excess air; each point then costs one
// heater analysis, without file I/O or allocation.
#pragma once
#include <cstdint>
#include <optional>

#include "calc/enthalpy.h"
#include "model/case_record.h"
#include "model/case_results.h"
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

// The heater mode a sweep runs: flue_o2 over measured flue gas O2; over
// excess air the case's own when it takes the excess air as given
// (efficiency, fuel flow, air flow), otherwise efficiency from the stack
// temperature.
HeaterMode sweep_heater_mode(HeaterMode case_mode, bool by_flue_o2);

class HeaterSweep {
 public:
  // Computes the fuel and the air of the case, whose heater mode is one that
  // sweep_heater_mode gives, and for the enthalpy method what its losses
  // take at the air temperature. Throws a StepError when either fails.
  HeaterSweep(const CaseRecord& c, const GasTable& g, const EnthalpyTable* enthalpy = nullptr);

  // The flue gas at this excess air, for the points that follow.
  void set_excess_air(double excess_air);
  // In mode flue_o2: the measured flue gas O2 of the points that follow,
  // from which the excess air and the flue gas are found.
  void set_flue_o2(double o2_pct);
  // The heater analysis at this stack temperature and the excess air or O2
  // set last: the same numbers as the whole calculation run on the case with
  // these two values. Throws a ProgramError when the analysis fails.
  const CaseResults& at_stack_temp(double stack_temp);

  // The results of the last point.
  const CaseResults& results() const { return work_; }

 private:
  const GasTable& g_;
  CaseRecord case_;
  CaseResults work_;     // fuel and air; the flue gas at the current excess air; the last point
  HeaterResults start_;  // the operating values each point starts from
  std::optional<EnthalpyBasis> enthalpy_;  // the enthalpy method's, when the case takes it
};

}  // namespace korva
