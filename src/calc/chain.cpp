#include "calc/chain.h"

#include <cfloat>
#include <cmath>

#include "calc/calc_steps.h"
#include "base/checked_math.h"

namespace korva {

namespace calc_steps {

void require_finite(const CaseRecord& c, const char* where, int line) {
  // Branch-free over the whole record: the check runs after every step.
  bool finite = true;
  for_each_number(c, [&finite](const double& v) { finite &= std::fabs(v) <= DBL_MAX; });
  if (!finite) raise_overflow(where, line);
}

}  // namespace calc_steps

namespace {

void combustion_steps(CaseRecord& c, const GasTable& g) {
  calc_steps::fuel(c, g);
  calc_steps::air(c, g);
  calc_steps::flue_gas(c, g);
}

}  // namespace

void run_combustion_chain(CaseRecord& c, const GasTable& g) {
  calc_steps::on_copy(c, [&g](CaseRecord& w) { combustion_steps(w, g); });
}

void run_heater_chain(CaseRecord& c, const GasTable& g) {
  calc_steps::on_copy(c, [&g](CaseRecord& w) {
    combustion_steps(w, g);
    calc_steps::heater(w, g);
  });
}

}  // namespace korva
