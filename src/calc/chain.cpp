/*
 * Runs the calculation steps on a case in order. Each step is wrapped in in_step, so a
 * ProgramError it throws becomes a StepError naming that step. run_chain builds fresh results from
 * fuel through flows; a combustion run stops after the flue gas and carries the heater results
 * over from `before`. keep_computed_entries writes the computed values back into the case.
 * run_case assigns nothing until run_chain has returned, so a throw leaves both the case and the
 * results untouched.
 */
#include "calc/chain.h"

#include <optional>

#include "calc/air.h"
#include "calc/enthalpy.h"
#include "calc/flue_gas.h"
#include "calc/fuel.h"
#include "calc/heater.h"
#include "calc/validate.h"

namespace korva {

namespace {

// Runs one step; its program error becomes a StepError naming it.
template <typename F>
auto in_step(Step step, F f) {
  // StepError derives from ProgramError and is caught first, so an error from an inner step keeps
  // its own step instead of being wrapped again.
  try {
    return f();
  } catch (const StepError&) {
    throw;
  } catch (const CaseRefusal&) {
    throw;  // an entry that makes the case impossible, not a fault of the step
  } catch (const ProgramError& e) {
    throw StepError(step, e);
  }
}

}  // namespace

const char* step_words(Step s) {
  switch (s) {
    case Step::fuel: return "fuel calculation";
    case Step::air: return "combustion air calculation";
    case Step::excess_air: return "excess air calculation";
    case Step::flue_gas: return "flue gas calculation";
    case Step::losses: return "heater analysis";
    case Step::flows: return "heater flow calculation";
  }
  return "calculation";
}

CaseResults run_chain(const CaseRecord& c, const GasTable& g, Run run, const CaseResults& before,
                      const EnthalpyTable* enthalpy) {
  CaseResults r;
  // Fuel and air are computed independently; both feed the flue gas.
  r.fuel = in_step(Step::fuel, [&] { return fuel_properties(c, g); });
  r.air = in_step(Step::air, [&] { return air_properties(c, g); });
  if (run == Run::combustion) {
    r.flue = in_step(Step::flue_gas,
                     [&] { return flue_gas_analysis(c, r.fuel, r.air, c.excess_air, g); });
    r.heater = before.heater;
    return r;
  }
  // In a heater run, the excess air comes from heater_excess_air before the flue gas, which is
  // then computed at h.excess_air rather than the entered c.excess_air.
  HeaterResults h = heater_start(c, r.fuel, before.heater);
  h.excess_air =
      in_step(Step::excess_air, [&] { return heater_excess_air(c, r.fuel, r.air, h, g); });
  r.flue = in_step(Step::flue_gas,
                   [&] { return flue_gas_analysis(c, r.fuel, r.air, h.excess_air, g); });
  if (c.heater_mode != HeaterMode::none) {
    in_step(Step::losses, [&] {
      // What the enthalpy method takes at the air temperature, when it has
      // its polynomials.
      std::optional<EnthalpyBasis> basis;
      // Without an enthalpy table, basis stays empty and heater_losses receives nullptr.
      if (c.loss_method == LossMethod::enthalpy && enthalpy)
        basis = enthalpy_basis(*enthalpy, c.air_temp);
      heater_losses(c, r, h, basis ? &*basis : nullptr);
    });
    // This runs outside in_step, so anything it throws is not turned into a StepError.
    refuse_no_heat_left(c, h);
  }
  in_step(Step::flows, [&] { heater_flows(c, r, h); });
  r.heater = h;
  return r;
}

void keep_computed_entries(CaseRecord& c, const CaseResults& r, Run run) {
  c.fuel_kind = r.fuel.kind;
  // A gas fuel gives its computed ultimate analysis; any other fuel keeps only its computed HHV.
  if (is_gas(r.fuel.kind)) {
    const UltimateAnalysis& a = r.fuel.analysis;
    c.wt_carbon = a.carbon;
    c.wt_hydrogen = a.hydrogen;
    c.wt_oxygen = a.oxygen;
    c.wt_nitrogen = a.nitrogen;
    c.wt_sulfur = a.sulfur;
    c.wt_water = a.water;
  } else {
    c.fuel_hhv = r.fuel.hhv;
  }
  // After a combustion run, r.heater is only the carried-over `before.heater`, so the heater
  // entries are left as they are.
  if (run == Run::combustion) return;
  const HeaterResults& h = r.heater;
  c.excess_air = h.excess_air;
  c.heat_liberated = h.heat_liberated;
  c.heat_absorbed = h.heat_absorbed;
  c.air_flow = h.air_flow;
  c.air_flow_unit = h.air_flow_unit;
  c.fuel_flow = h.fuel_flow;
  c.heater_efficiency = h.efficiency_hhv;
}

void run_case(CaseRecord& c, CaseResults& r, const GasTable& g, Run run,
              const EnthalpyTable* enthalpy) {
  CaseResults computed = run_chain(c, g, run, r, enthalpy);
  keep_computed_entries(c, computed, run);
  r = computed;
}

}  // namespace korva
