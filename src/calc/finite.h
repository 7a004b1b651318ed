// The check each calculation step makes of its results: every number finite,
// or an overflow error naming the step.
#pragma once
#include <cfloat>
#include <cmath>

#include "base/checked_math.h"
#include "model/case_results.h"

namespace korva {

namespace detail {
struct FiniteCheck {
  bool finite = true;
  // Branch-free: the check runs after every step.
  void operator()(const double& v) { finite &= std::fabs(v) <= DBL_MAX; }
};
}  // namespace detail

inline void require_finite(const FuelResults& r, const char* where, SourceSite site = SourceSite()) {
  detail::FiniteCheck check;
  for_each_fuel_number(r, check);
  if (!check.finite) raise_overflow(where, site);
}
inline void require_finite(const AirResults& r, const char* where, SourceSite site = SourceSite()) {
  detail::FiniteCheck check;
  for_each_air_number(r, check);
  if (!check.finite) raise_overflow(where, site);
}
inline void require_finite(const FlueResults& r, const char* where, SourceSite site = SourceSite()) {
  detail::FiniteCheck check;
  for_each_flue_number(r, check);
  if (!check.finite) raise_overflow(where, site);
}
inline void require_finite(const HeaterResults& r, const char* where,
                           SourceSite site = SourceSite()) {
  detail::FiniteCheck check;
  for_each_heater_number(r, check);
  if (!check.finite) raise_overflow(where, site);
}

}  // namespace korva
