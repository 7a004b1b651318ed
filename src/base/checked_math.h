// Arithmetic that reports its faults as program errors where they arise: a
// zero divisor is error 11, a result that is not a finite number error 6.
// The place reported is the caller's.
#pragma once
#include <cmath>
#include <string>

#include "base/errors.h"

namespace korva {

[[noreturn]] inline void raise_division_by_zero(const char* where, SourceSite site = SourceSite()) {
  raise_error(ErrorNumber::division_by_zero, std::string("Division by zero in ") + where, site);
}
[[noreturn]] inline void raise_overflow(const char* where, SourceSite site = SourceSite()) {
  raise_error(ErrorNumber::overflow, std::string("Overflow in ") + where, site);
}

inline double checked_div(double num, double den, const char* where,
                          SourceSite site = SourceSite()) {
  if (den == 0.0) raise_division_by_zero(where, site);
  const double q = num / den;
  if (!std::isfinite(q)) raise_overflow(where, site);
  return q;
}

inline double checked_finite(double v, const char* where, SourceSite site = SourceSite()) {
  if (!std::isfinite(v)) raise_overflow(where, site);
  return v;
}

}  // namespace korva
