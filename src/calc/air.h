// Combustion air or gas: completes the entry with its moisture (from the
// relative humidity, from a wet composition, or standard moist air) as a wet
// and a dry composition by volume and weight.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/quantities.h"
#include "model/case_results.h"
#include "model/gas_table.h"

namespace korva {

// What makes an entered combustion gas unusable; the message says it in words.
enum class AirFault {
  none,
  below_absolute_zero,
  no_pressure,
  humidity_out_of_range,
  too_little_oxygen,
  too_hot_for_humidity,
  above_saturation,
};
struct AirCheck {
  AirFault fault = AirFault::none;
  std::string message;
};
// Checks the entry: a temperature above absolute zero and a pressure above 0,
// a relative humidity of 0 to 100 %, at least 1 % O2 on a dry basis, water
// vapour of a wet composition no more than saturation, and, where the
// humidity sets the moisture, a saturation pressure below the gas pressure.
// The message gives temperatures and pressures in the units of `units`.
AirCheck check_air_entry(const CaseRecord& c, UnitSystem units = UnitSystem::us);

// Throws a ProgramError for an entry check_air_entry refuses (5, with its
// message), on a division by zero (11) or a result that is not a finite
// number (6).
AirResults air_properties(const CaseRecord& c, const GasTable& g);

// With no moisture given, a gas carries that of this relative humidity at
// its temperature, or at kAmbientLimit when it is hotter.
constexpr double kDefaultHumidity = 60;  // %
constexpr double kAmbientLimit = 100;    // F

}  // namespace korva
