#include "calc/flue_o2.h"

#include <cmath>

#include "base/errors.h"
#include "base/format.h"
#include "calc/calc_steps.h"

namespace korva {

namespace {

// O2 = p (E - 1) and total = a + b E, in moles per unit of fuel.
struct FlueLine {
  double p, a, b;
};

// Found from the flue gas itself at E = 1 and E = 2, so that it holds
// whatever the flue gas calculation counts.
FlueLine flue_line(const CaseRecord& c, const GasTable& g, O2Basis basis) {
  const int total = basis == O2Basis::dry ? flue::total_dry : flue::total_wet;
  CaseRecord w = c;
  w.excess_air = 0;
  calc_steps::flue_gas(w, g);
  const double at_1 = w.flue_mol[total];
  w.excess_air = 100;
  calc_steps::flue_gas(w, g);
  const double b = w.flue_mol[total] - at_1;
  return {w.flue_mol[flue::o2], at_1 - b, b};
}

// Why the O2 y (a fraction) cannot lie on this line, or empty.
std::string refusal(const FlueLine& line, double y, O2Basis basis) {
  if (y >= 0 && line.p > 0 && line.p - y * line.b > 0) return "";
  const double ceiling = line.b > 0 ? 100 * line.p / line.b : 0;
  // Below the ceiling as shown, however it rounds.
  const double shown_ceiling = std::floor(ceiling * 100) / 100;
  return "Flue gas O2 must be at least 0 and below " +
         format_plain(shown_ceiling, 2) + " % " +
         (basis == O2Basis::dry ? "dry" : "wet") +
         ": the O2 of the combustion gas itself, reached only with unlimited excess air.";
}

}  // namespace

O2Basis flue_o2_basis(const CaseRecord& c) {
  return c.flue_o2_basis == "2" ? O2Basis::wet : O2Basis::dry;
}

std::string flue_o2_refusal(const CaseRecord& c, const GasTable& g) {
  CaseRecord w = c;
  try {
    calc_steps::fuel(w, g);
    calc_steps::air(w, g);
  } catch (const ProgramError&) {
    return "";  // nothing to say of the O2: the calculation run reports the fault
  }
  const O2Basis basis = flue_o2_basis(w);
  return refusal(flue_line(w, g, basis), w.flue_o2_pct / 100, basis);
}

double excess_air_for_flue_o2(const CaseRecord& c, const GasTable& g) {
  const O2Basis basis = flue_o2_basis(c);
  const FlueLine line = flue_line(c, g, basis);
  const double y = c.flue_o2_pct / 100;
  const std::string why = refusal(line, y, basis);
  if (!why.empty()) KORVA_ERROR(err_illegal_value, why);
  const double e = (line.p + y * line.a) / (line.p - y * line.b);
  return 100 * (e - 1);
}

}  // namespace korva
