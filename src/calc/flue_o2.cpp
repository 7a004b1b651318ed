#include "calc/flue_o2.h"

#include <cmath>

#include "base/errors.h"
#include "base/format.h"
#include "calc/air.h"
#include "calc/flue_gas.h"
#include "calc/fuel.h"
#include "calc/validate.h"

namespace korva {

namespace {

// O2 = p (E - 1) and total = a + b E, in moles per unit of fuel.
struct FlueLine {
  double p, a, b;
};

// Found from the flue gas itself at E = 1 and E = 2, so that it holds
// whatever the flue gas calculation counts.
FlueLine flue_line(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                   const GasTable& g, bool wet) {
  const int total = wet ? flue::total_wet : flue::total_dry;
  const double at_1 = flue_gas_analysis(c, fuel, air, 0, g).mol[total];
  const FlueResults at_2 = flue_gas_analysis(c, fuel, air, 100, g);
  const double b = at_2.mol[total] - at_1;
  return {at_2.mol[flue::o2], at_1 - b, b};
}

// Why the O2 y (a fraction) cannot lie on this line, or empty. The O2 of
// unlimited excess air is the oxidant's own, dry or wet.
std::string refusal(const FuelResults& fuel, const AirResults& air, const FlueLine& line, double y,
                    bool wet) {
  if (!(fuel.o2_req_mol > 0))
    return "The fuel needs no oxygen: nothing can be told from its flue gas O2.";
  const double ceiling = wet ? air.wet_pct[air::o2] : air.dry_pct[air::o2];
  if (y >= 0 && 100 * y < ceiling && line.p - y * line.b > 0) return "";
  return "Flue gas O2 must be at least 0 and below " + format_plain(ceiling, 2) + " % " +
         (wet ? "wet" : "dry") +
         ": the O2 of the combustion gas itself, reached only with unlimited excess air.";
}

}  // namespace

std::string flue_o2_refusal(const CaseRecord& c, const GasTable& g) {
  FuelResults fuel;
  AirResults air;
  try {
    fuel = fuel_properties(c, g);
    air = air_properties(c, g);
  } catch (const ProgramError&) {
    return "";  // nothing to say of the O2: the calculation run reports the fault
  }
  const bool wet = is_wet(c.flue_o2_basis);
  return refusal(fuel, air, flue_line(c, fuel, air, g, wet), c.flue_o2_pct / 100, wet);
}

double excess_air_for_flue_o2(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              const GasTable& g) {
  const bool wet = is_wet(c.flue_o2_basis);
  const FlueLine line = flue_line(c, fuel, air, g, wet);
  const double y = c.flue_o2_pct / 100;
  const std::string why = refusal(fuel, air, line, y, wet);
  if (!why.empty()) throw CaseRefusal(Q::flue_o2_entered, why);
  const double e = (line.p + y * line.a) / (line.p - y * line.b);
  return 100 * (e - 1);
}

}  // namespace korva
