/*
 * Checks a case before it runs and returns the first fault found, as the field to mend plus a
 * message, or nullopt. case_fault checks the fuel, then the air, then either the excess air alone
 * or, for a heater run with a mode, heater_fault. heater_fault checks the entered ranges and each
 * mode's required inputs, then the enthalpy method's limits, then computes the fuel and air to
 * test what depends on them. With whole_case set, it also runs the whole chain. A CaseRefusal
 * thrown along the way becomes the fault, and a ProgramError is left for the run to report.
 */
#include "calc/validate.h"

#include <cmath>
#include <cstdio>

#include "base/format.h"
#include "calc/air.h"
#include "calc/enthalpy.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "calc/fuel.h"
#include "calc/heater.h"
#include "model/defaults.h"

namespace korva {

namespace {

// The highest stack temperature the loss formulas serve, F (3500 K).
constexpr double kHottestStack = 5840;
// Absolute zero in F, the lower bound for the stack and fuel temperatures.
constexpr double kAbsoluteZero = -459.67;

// A figure as the messages quote it: two decimals, or six digits with an
// exponent when it is too large for that to read.
std::string number(double v) {
  // Magnitudes below 1e9, and infinities or NaN, get two fixed decimals; larger values go to %.6g,
  // so 2.5e12 prints as 2.5e+12.
  if (std::fabs(v) < 1e9 || !std::isfinite(v)) return format_plain(v, 2);
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// A value of the program's units as the messages quote it, in `units`:
// "600 F", "315.56 \xF8C".
std::string quoted(double v, Dim dim, UnitSystem units) {
  UnitContext ctx;
  ctx.system = units;
  // The unit follows the chosen unit system; in_unit converts the value into that unit, and no
  // space is added when the unit text is empty.
  const Unit u = unit_of(dim, ctx);
  const std::string text = u.text;
  return number(in_unit(v, u)) + (text.empty() ? "" : " " + text);
}

std::optional<CaseFault> percentage(Q field, double v, const char* what) {
  // Both bounds are inclusive; NaN fails both comparisons and is reported.
  if (v >= 0 && v <= 100) return std::nullopt;
  return CaseFault{field, std::string(what) + " of " + number(v) + " % is impossible: enter 0 to 100."};
}

std::optional<CaseFault> composition(Q field, double sum, const char* what) {
  // Acceptance is left to composition_sum_accepted; the message quotes its 99.8 to 100.2 band.
  if (composition_sum_accepted(sum)) return std::nullopt;
  return CaseFault{field, std::string("The ") + what + " adds up to " + number(sum) +
                              " %: it must be 100 % (99.8 to 100.2)."};
}

std::optional<CaseFault> fuel_fault(const CaseRecord& c, const GasTable& g) {
  // A solid fuel is checked by its weight analysis; every other fuel kind is checked by its gas
  // volume percentages.
  if (c.fuel_kind == FuelKind::solid) {
    const UltimateAnalysis a = c.analysis();
    for (double v : {a.carbon, a.hydrogen, a.oxygen, a.nitrogen, a.sulfur, a.water, a.ash})
      if (auto f = percentage(Q::fuel_analysis, v, "A weight percentage")) return f;
    if (auto f = composition(Q::fuel_analysis, wt_sum(c), "ultimate analysis")) return f;
    if (c.fuel_hhv < 0)
      return CaseFault{Q::fuel_hhv_entered, "A heating value of " + number(c.fuel_hhv) +
                                                " BTU/lb is impossible: it must be 0 (estimated) or above."};
    if (auto f = percentage(Q::fly_ash_pct, c.fly_ash_pct, "A fly ash share")) return f;
    // The negated form also rejects NaN; 100 % is excluded because the ash itself must remain.
    if (!(c.carbon_in_ash_pct >= 0 && c.carbon_in_ash_pct < 100))
      return CaseFault{Q::carbon_in_ash, "A fly ash of " + number(c.carbon_in_ash_pct) +
                                             " % carbon is impossible: the ash itself is part of "
                                             "it (enter 0 to below 100)."};
    return std::nullopt;
  }
  // Gas indices start at 1 and are bounded by both the table's gas count and kMaxGases.
  for (int i = 1; i <= std::min(g.gas_count, kMaxGases); ++i)
    if (auto f = percentage(Q::fuel_composition, c.fuel_vol_pct[i], "A volume percentage")) return f;
  return composition(Q::fuel_composition, fuel_vol_sum(c, g.gas_count), "fuel gas composition");
}

Q air_field(AirFault fault) {
  switch (fault) {
    case AirFault::below_absolute_zero: return Q::air_temp;
    case AirFault::no_pressure: return Q::air_pressure;
    case AirFault::too_little_oxygen: return Q::air_o2_vol;
    case AirFault::above_saturation: return Q::air_h2o_vol;
    // Every other air fault is placed on the relative humidity field.
    default: return Q::air_rel_humidity;
  }
}

std::optional<CaseFault> air_fault(const CaseRecord& c, UnitSystem units) {
  for (int k = air::n2; k <= air::h2o; ++k)
    if (auto f = percentage(Q::air_composition, c.air_vol_pct[k], "A volume percentage")) return f;
  if (auto f = composition(Q::air_composition, air_vol_sum(c), "combustion gas composition"))
    return f;
  // check_air_entry runs only after the composition passes; its message is used unchanged, and
  // air_field picks the field.
  const AirCheck check = check_air_entry(c, units);
  if (check.fault != AirFault::none) return CaseFault{air_field(check.fault), check.message};
  return std::nullopt;
}

std::optional<CaseFault> excess_air_fault(const CaseRecord& c) {
  // Accepted from 0 to 1e6 % inclusive; NaN fails.
  if (c.excess_air >= 0 && c.excess_air <= 1e6) return std::nullopt;
  return CaseFault{Q::excess_air_entered,
                   "An excess air of " + number(c.excess_air) +
                       " % is impossible: below 0 the fuel does not burn completely (enter 0 to "
                       "1000000 %)."};
}

std::optional<CaseFault> not_negative(Q field, double v, const char* what, Dim dim,
                                      UnitSystem units) {
  if (v >= 0) return std::nullopt;
  return CaseFault{field, std::string("A ") + what + " of " + quoted(v, dim, units) +
                              " is impossible: it cannot be below 0."};
}

std::optional<CaseFault> heater_entry_fault(const CaseRecord& c, UnitSystem units) {
  const HeaterMode m = c.heater_mode;
  const auto temperature = [units](double t) { return quoted(t, Dim::temperature, units); };
  // The stack temperature must be strictly above absolute zero and at most 5840 F; the negated
  // form also rejects NaN.
  if (!(c.stack_temp > kAbsoluteZero && c.stack_temp <= kHottestStack))
    return CaseFault{Q::stack_temp_entered,
                     "A stack temperature of " + temperature(c.stack_temp) +
                         " is impossible: it must lie above absolute zero (" +
                         temperature(kAbsoluteZero) + ") and at most " +
                         temperature(kHottestStack) + ", where the loss formulas end."};
  // Only the modes that take the excess air as an entry check it; excess_air and flue_o2 derive
  // it.
  if (m == HeaterMode::efficiency || m == HeaterMode::fuel_flow || m == HeaterMode::air_flow)
    if (auto f = excess_air_fault(c)) return f;
  if (auto f = not_negative(Q::heat_liberated_entered, c.heat_liberated, "heat liberated",
                            Dim::heat_rate, units))
    return f;
  if (auto f = not_negative(Q::heat_absorbed_entered, c.heat_absorbed, "heat absorbed",
                            Dim::heat_rate, units))
    return f;
  // The flows are quoted with Dim::none, since their unit depends on the fuel's basis.
  if (auto f = not_negative(Q::air_flow_entered, c.air_flow, "air flow", Dim::none, units))
    return f;
  if (auto f = not_negative(Q::fuel_flow_entered, c.fuel_flow, "fuel flow", Dim::none, units))
    return f;
  // Each derived quantity needs its counterpart flow: a zero fuel flow is refused in mode
  // excess_air, and a zero air flow in mode fuel_flow.
  if (m == HeaterMode::excess_air && c.fuel_flow == 0)
    return CaseFault{Q::fuel_flow_entered,
                     "The excess air follows from the air and fuel flows: enter a fuel flow."};
  if (m == HeaterMode::fuel_flow && c.air_flow == 0)
    return CaseFault{Q::air_flow_entered,
                     "The fuel flow follows from the air flow: enter an air flow."};
  if (m == HeaterMode::flue_o2) {
    // Only the reading selected by measured_gas is checked; the other one is ignored.
    const bool co2 = c.measured_gas == MeasuredGas::co2;
    if (auto f = percentage(co2 ? Q::flue_co2_entered : Q::flue_o2_entered,
                            co2 ? c.flue_co2_pct : c.flue_o2_pct,
                            co2 ? "A flue gas CO2" : "A flue gas O2"))
      return f;
  }
  // CO is accepted from 0 to just below 1e6 ppm.
  if (!(c.flue_co_ppm >= 0 && c.flue_co_ppm < 1e6))
    return CaseFault{Q::flue_co_entered, "A flue gas CO of " + number(c.flue_co_ppm) +
                                             " ppm is impossible: enter 0 to below 1000000 ppm."};
  if (!(c.setting_loss_pct >= 0 && c.setting_loss_pct < 100))
    return CaseFault{Q::setting_loss_entered,
                     "A radiation and casing loss of " + number(c.setting_loss_pct) +
                         " % of the heat input is impossible: enter 0 to below 100."};
  if (!(c.fuel_temp >= kAbsoluteZero))
    return CaseFault{Q::fuel_temp, "A fuel temperature of " + temperature(c.fuel_temp) +
                                       " is impossible: it must lie above absolute zero (" +
                                       temperature(kAbsoluteZero) + ")."};
  // A cold combustion gas cannot give heat to the stack: a stack below it is a slip.
  if (c.air_temp < kColdCombustionGas && c.stack_temp < c.air_temp)
    return CaseFault{Q::stack_temp_entered,
                     "A stack at " + temperature(c.stack_temp) +
                         " is colder than the combustion air (" + temperature(c.air_temp) +
                         "): check the stack temperature."};
  return std::nullopt;
}

// Checks that need the fuel's and the gas's results.
std::optional<CaseFault> heater_physics_fault(const CaseRecord& c, const FuelResults& fuel,
                                              const AirResults& air, const GasTable& g) {
  const HeaterMode m = c.heater_mode;
  // A fuel that needs no oxygen cannot support the modes that work back from the air flow or the
  // flue gas.
  const bool needs_oxygen = fuel.o2_req_mol > 0;
  if (m == HeaterMode::excess_air) {
    if (!needs_oxygen)
      return CaseFault{Q::air_flow_entered,
                       "The fuel needs no oxygen: its excess air cannot follow from an air flow."};
    const double share = oxygen_supplied_share(c, fuel, air);
    // The share is a fraction, so 0.85 is reported as 85 %; anything below 1 supplies less oxygen
    // than combustion needs.
    if (share < 1)
      return CaseFault{Q::air_flow_entered,
                       "The air flow supplies " + format_plain(100 * share, 0) +
                           " % of the oxygen the fuel needs: combustion is incomplete. Enter more "
                           "air, or less fuel."};
  }
  if (m == HeaterMode::fuel_flow && !needs_oxygen)
    return CaseFault{Q::air_flow_entered,
                     "The fuel needs no oxygen: its flow cannot follow from an air flow."};
  if (m == HeaterMode::flue_o2) {
    const bool co2 = c.measured_gas == MeasuredGas::co2;
    const Q field = co2 ? Q::flue_co2_entered : Q::flue_o2_entered;
    if (!needs_oxygen)
      return CaseFault{field, std::string("The fuel needs no oxygen: nothing can be told from its "
                                          "flue gas ") + (co2 ? "CO2." : "O2.")};
  }
  // A reading the fuel and gas cannot give, a CO or a carbon in ash more than
  // the fuel's carbon gives: the excess air and the flue gas refuse them at
  // their field (the caller turns the refusal into the fault).
  if (m == HeaterMode::flue_o2 ||
      ((c.flue_co_ppm > 0 || c.carbon_in_ash_pct > 0) && m != HeaterMode::excess_air)) {
    // In mode flue_o2 the excess air comes from the reading; otherwise it is the entered value.
    const double excess_air =
        m == HeaterMode::flue_o2 ? excess_air_for_flue_o2(c, fuel, air, g) : c.excess_air;
    // The result is discarded; the call is made only for the CaseRefusal it may throw, which
    // heater_fault catches.
    flue_gas_analysis(c, fuel, air, excess_air, g);
  }
  return std::nullopt;
}

}  // namespace

std::optional<CaseFault> loss_method_fault(const CaseRecord& c, Run run) {
  // Only a heater run with a mode that uses the enthalpy method is checked here.
  if (run != Run::heater || c.heater_mode == HeaterMode::none ||
      c.loss_method != LossMethod::enthalpy)
    return std::nullopt;
  // The same limit text serves both messages.
  const std::string limit = format_plain(kEnthalpyMaxF, 0) + " F (" +
                            format_plain(kEnthalpyMaxK, 0) + " K), where its polynomials end";
  if (c.stack_temp > kEnthalpyMaxF)
    return CaseFault{Q::stack_temp_entered,
                     "The enthalpy method takes stack temperatures up to " + limit + "."};
  if (c.air_temp > kEnthalpyMaxF)
    return CaseFault{Q::air_temp,
                     "The enthalpy method takes air temperatures up to " + limit + "."};
  return std::nullopt;
}

std::optional<CaseFault> case_fault(const CaseRecord& c, const GasTable& g, Run run,
                                    const FaultCheck& how) {
  if (auto f = fuel_fault(c, g)) return f;
  if (auto f = air_fault(c, how.units)) return f;
  // A run that is not a heater run, or one with mode none, checks only the excess air.
  const bool heater = run == Run::heater && c.heater_mode != HeaterMode::none;
  if (!heater) {
    if (auto f = excess_air_fault(c)) return f;
    return std::nullopt;
  }
  return heater_fault(c, g, how);
}

std::optional<CaseFault> heater_fault(const CaseRecord& c, const GasTable& g,
                                      const FaultCheck& how) {
  // Guards direct callers as well as case_fault.
  if (c.heater_mode == HeaterMode::none) return std::nullopt;
  if (auto f = heater_entry_fault(c, how.units)) return f;
  if (auto f = loss_method_fault(c, Run::heater)) return f;
  try {
    const FuelResults fuel = fuel_properties(c, g);
    const AirResults air = air_properties(c, g);
    if (auto f = heater_physics_fault(c, fuel, air, g)) return f;
    // The chain's results are discarded; only a refusal it throws matters here.
    if (how.whole_case) run_chain(c, g, Run::heater, CaseResults{}, how.enthalpy);
  } catch (const CaseRefusal& e) {
    return e.fault();
  } catch (const ProgramError&) {
    // A fault of the calculation itself: the run reports it.
  }
  // Also reached after a ProgramError, so the case is passed and the run reports that error.
  return std::nullopt;
}

}  // namespace korva
