// Heater mode flue_o2: the excess air that gives a measured flue gas O2 on a
// dry or a wet basis. Every flue gas component is linear in the excess-air
// factor E, O2 = p (E - 1) and the total = a + b E, so the O2 fraction y is
// solved in closed form: E = (p + y a) / (p - y b). It has a solution for y
// from 0 up to p / b, the O2 of unlimited excess air: that of the combustion
// gas itself.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"

namespace korva {

// Empty when the case's flue gas O2 can be reached; otherwise why not, in
// words. Runs the fuel and air calculations itself; a fuel or air they cannot
// calculate gives no refusal (the calculation run reports it).
std::string flue_o2_refusal(const CaseRecord& c, const GasTable& g);

// The excess air, %, for the case's flue gas O2 and basis with this fuel and
// air. An O2 that cannot be reached throws ProgramError 5 with the refusal's
// words.
double excess_air_for_flue_o2(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              const GasTable& g);

}  // namespace korva
