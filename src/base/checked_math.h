// Arithmetic that reports its faults as program errors where they arise: a
// zero divisor is error 11, a result that is not a finite number error 6.
// The line reported is that of the caller.
#pragma once
#include <cmath>
#include <string>

#include "base/errors.h"

namespace korva {

[[noreturn]] inline void raise_division_by_zero(const char* where, int line) {
  raise_error(err_division_by_zero, std::string("Division by zero in ") + where, line);
}
[[noreturn]] inline void raise_overflow(const char* where, int line) {
  raise_error(err_overflow, std::string("Overflow in ") + where, line);
}

inline double checked_div(double num, double den, const char* where, int line = __builtin_LINE()) {
  if (den == 0.0) raise_division_by_zero(where, line);
  const double q = num / den;
  if (!std::isfinite(q)) raise_overflow(where, line);
  return q;
}

inline double checked_finite(double v, const char* where, int line = __builtin_LINE()) {
  if (!std::isfinite(v)) raise_overflow(where, line);
  return v;
}

}  // namespace korva
