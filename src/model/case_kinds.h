// The kinds a case is made of: the fuel, the heater analysis, the unit of an
// air flow, the gas a flue gas analyser reads and its basis, and the method
// of the stack losses.
// Case files hold them as codes; those are converted only where the files
// are read and written.
#pragma once

namespace korva {

// A gas fuel is given by volume %, a solid or liquid fuel by weight %.
// Before a choice the fuel is unset; the fuel calculation takes it as a gas.
enum class FuelKind { unset, gas, solid };

// What the heater analysis finds from what. None: the heater menu was left
// without a choice; only the flue gas flow is computed then.
enum class HeaterMode {
  none,
  efficiency,  // efficiency from the stack temperature and the excess air
  excess_air,  // excess air from the measured air and fuel flows
  fuel_flow,   // fuel flow from the air flow and the excess air
  air_flow,    // air flow from the fuel flow and the excess air
  flue_o2,     // efficiency from the stack temperature and a measured flue gas (O2 or CO2)
};
inline constexpr HeaterMode kHeaterModes[] = {HeaterMode::efficiency, HeaterMode::excess_air,
                                              HeaterMode::fuel_flow, HeaterMode::air_flow,
                                              HeaterMode::flue_o2};

// The unit of an air (combustion gas) flow, and of a fuel flow (SCFM or lb/hr).
enum class FlowUnit { unset, scfm, acfm, lb_hr };

// The basis of a measured flue gas O2 or CO2. Unset counts as dry.
enum class O2Basis { unset, dry, wet };

// The flue gas component an analyser reads besides its CO: the excess air of
// heater mode flue_o2 is found from it.
enum class MeasuredGas { o2, co2 };

// How the heater analysis finds the stack losses. Classic: each dry gas's
// heat capacity at the stack temperature, the water vapour's at the air
// temperature, a fixed latent heat, and for a solid or liquid fuel constant
// specific heats. Enthalpy: each flue gas species' ideal-gas enthalpy at the
// stack temperature less that at the air temperature, from polynomials, and
// the latent heat of water from its enthalpies.
enum class LossMethod { classic, enthalpy };

constexpr bool is_gas(FuelKind k) { return k == FuelKind::gas; }
constexpr bool is_wet(O2Basis b) { return b == O2Basis::wet; }
// The unit fuel flows are in: SCFM for a gas fuel, lb/hr otherwise.
constexpr FlowUnit fuel_flow_unit(FuelKind k) { return is_gas(k) ? FlowUnit::scfm : FlowUnit::lb_hr; }

}  // namespace korva
