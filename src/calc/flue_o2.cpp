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

// Without CO, in moles per unit of fuel: O2 = o1 + p (E - 1), CO2 = q0 + q1 E,
// the total on the measured basis = a + b E and the dry total = ad + bd E.
struct FlueLine {
  double o1, p, a, b, q0, q1, ad, bd;
};

// Found from the flue gas itself at E = 1 and E = 2, so that it holds
// whatever the flue gas calculation counts.
FlueLine flue_line(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                   const GasTable& g, bool wet) {
  const int total = wet ? flue::total_wet : flue::total_dry;
  const FlueMoles at_1 = flue_moles_without_co(c, fuel, air, 0, g);
  const FlueMoles at_2 = flue_moles_without_co(c, fuel, air, 100, g);
  const auto line = [&](int j, double& start, double& slope) {
    slope = at_2[j] - at_1[j];
    start = at_1[j] - slope;
  };
  FlueLine l{};
  l.o1 = at_1[flue::o2];
  l.p = at_2[flue::o2] - l.o1;
  line(total, l.a, l.b);
  line(flue::co2, l.q0, l.q1);
  line(flue::total_dry, l.ad, l.bd);
  return l;
}

// With n moles of CO per unit of fuel, n = 2 h (ad + bd E) for the case's
// CO ppm (calc/flue_gas.h co_moles): h is half the moles of CO per mole of
// the dry gas without it.
double half_co_share(const CaseRecord& c) {
  return c.flue_co_ppm > 0 ? co_moles(c.flue_co_ppm, 1) / 2 : 0;
}

// The reading y (a fraction) of the measured gas at the factor E.
double reading(const FlueLine& l, MeasuredGas gas, double h, double e) {
  const double half_co = h * (l.ad + l.bd * e);
  const double total = l.a + l.b * e + half_co;
  const double part = gas == MeasuredGas::co2 ? l.q0 + l.q1 * e - 2 * half_co
                                              : l.o1 + l.p * (e - 1) + half_co;
  return part / total;
}

// The reading with unlimited excess air.
double unlimited_air_reading(const FlueLine& l, MeasuredGas gas, double h) {
  const double total = l.b + h * l.bd;
  return gas == MeasuredGas::co2 ? (l.q1 - 2 * h * l.bd) / total : (l.p + h * l.bd) / total;
}

std::string basis_words(bool wet) { return wet ? "wet" : "dry"; }

// Why the reading y (a fraction) cannot be reached, or empty. The O2 of
// unlimited excess air is the oxidant's own, dry or wet; so is its CO2.
std::string refusal(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                    const FlueLine& line, double y, bool wet) {
  const MeasuredGas gas = c.measured_gas;
  const double h = half_co_share(c);
  if (gas == MeasuredGas::o2) {
    if (!(fuel.o2_req_mol > 0))
      return "The fuel needs no oxygen: nothing can be told from its flue gas O2.";
    const double ceiling = wet ? air.wet_pct[air::o2] : air.dry_pct[air::o2];
    const double floor = 100 * reading(line, gas, h, 1);
    const std::string range = "Flue gas O2 must be at least " +
                              (floor > 0 ? format_plain(floor, 2) + " %" : std::string("0")) +
                              " and below " + format_plain(ceiling, 2) + " % " + basis_words(wet);
    if (!(y >= 0 && 100 * y < ceiling && line.p - y * line.b > 0))
      return range +
             ": the O2 of the combustion gas itself, reached only with unlimited excess air.";
    if (100 * y < floor * (1 - 1e-9))
      return range + ": with the CO and the carbon left in the ash the case gives, the fuel "
                     "leaves that much O2 unburnt with no excess air.";
    return "";
  }
  if (!(fuel.o2_req_mol > 0))
    return "The fuel needs no oxygen: nothing can be told from its flue gas CO2.";
  const double most = 100 * reading(line, gas, h, 1);
  const double least = 100 * unlimited_air_reading(line, gas, h);
  if (y * 100 > least && y * 100 <= most * (1 + 1e-9)) return "";
  return "Flue gas CO2 must be above " + format_plain(least, 2) + " % and at most " +
         format_plain(most, 2) + " % " + basis_words(wet) +
         ": at most what the fuel gives burnt with no excess air (CO2 max), above what "
         "unlimited excess air of the combustion gas leaves.";
}

// The factor E that gives the reading y: the reading is a ratio of two
// quantities linear in E (with the CO, itself linear in E), so E follows in
// closed form.
double factor_for(const FlueLine& l, MeasuredGas gas, double h, double y) {
  if (gas == MeasuredGas::co2)
    return (l.q0 - y * l.a - h * l.ad * (2 + y)) / (y * l.b - l.q1 + h * l.bd * (2 + y));
  return ((l.p - l.o1) + y * l.a - h * l.ad * (1 - y)) / ((l.p - y * l.b) + h * l.bd * (1 - y));
}

Q reading_field(const CaseRecord& c) {
  return c.measured_gas == MeasuredGas::co2 ? Q::flue_co2_entered : Q::flue_o2_entered;
}

double reading_pct(const CaseRecord& c) {
  return c.measured_gas == MeasuredGas::co2 ? c.flue_co2_pct : c.flue_o2_pct;
}

}  // namespace

std::string flue_o2_refusal(const CaseRecord& c, const GasTable& g) {
  FuelResults fuel;
  AirResults air;
  FlueLine line;
  try {
    fuel = fuel_properties(c, g);
    air = air_properties(c, g);
    line = flue_line(c, fuel, air, g, is_wet(c.flue_o2_basis));
  } catch (const CaseRefusal&) {
    return "";  // an entry of its own is refused: case_fault names it
  } catch (const ProgramError&) {
    return "";  // nothing to say of the reading: the calculation run reports the fault
  }
  return refusal(c, fuel, air, line, reading_pct(c) / 100, is_wet(c.flue_o2_basis));
}

namespace {

// The flue gas at no excess air is the smallest, so it holds the most CO the
// fuel's carbon can give: it refuses a CO beyond that at the CO field.
void refuse_co_beyond_the_carbon(const CaseRecord& c, const FuelResults& fuel,
                                 const AirResults& air, const GasTable& g) {
  if (c.flue_co_ppm > 0) flue_gas_analysis(c, fuel, air, 0, g);
}

}  // namespace

double excess_air_for_flue_o2(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              const GasTable& g) {
  refuse_co_beyond_the_carbon(c, fuel, air, g);
  const bool wet = is_wet(c.flue_o2_basis);
  const FlueLine line = flue_line(c, fuel, air, g, wet);
  const double y = reading_pct(c) / 100;
  const std::string why = refusal(c, fuel, air, line, y, wet);
  if (!why.empty()) throw CaseRefusal(reading_field(c), why);
  const double e = factor_for(line, c.measured_gas, half_co_share(c), y);
  return 100 * (e - 1);
}

}  // namespace korva
