// The calculation steps as they work on a case in place, for the public
// functions and the chains to build on. Each step checks at its end that every
// number of the case is finite.
#pragma once

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {
namespace calc_steps {

void fuel(CaseRecord& c, const GasTable& g);
void air(CaseRecord& c, const GasTable& g);
void flue_gas(CaseRecord& c, const GasTable& g);
void heater(CaseRecord& c, const GasTable& g);

// Throws an overflow error naming `where` when a number of the case is not finite.
void require_finite(const CaseRecord& c, const char* where, int line = __builtin_LINE());

// Runs `steps` on a copy of the case and keeps the copy only when they all
// succeed, so that a fault leaves the case as it was.
template <typename Steps>
void on_copy(CaseRecord& c, Steps&& steps) {
  CaseRecord work = c;
  steps(work);
  c = std::move(work);
}

}  // namespace calc_steps
}  // namespace korva
