// Fired heater analysis in the case's heater mode: efficiency from the stack
// temperature (efficiency, and flue_o2 at the excess air a measured flue gas
// O2 gives, calc/flue_o2.h), excess air from the air and fuel flows, fuel
// flow from the air flow and excess air, air flow from the fuel flow and
// excess air; with the heat duties, losses and flue gas flow that go with
// them. Fuel flows and computed air flows are in the fuel's basis, SCFM for a
// gas fuel and lb/hr otherwise; an air flow entered for the excess air and
// fuel flow modes is in its own unit and is converted to that basis. Air
// flows are of the oxidant, scaled from the theoretical air to its own O2
// content. Each function throws a ProgramError on a division by zero (11) or
// a result that is not a finite number (6).
#pragma once

#include <string>
#include <vector>

#include "calc/enthalpy.h"
#include "model/quantities.h"
#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"

namespace korva {

// The heat a lb of carbon burnt to CO keeps from burning on to CO2, BTU/lb,
// taken per mole of CO at carbon's atomic weight; and the heating value of
// the carbon left in the ash, BTU/lb.
constexpr double kCarbonToCoLoss = 10160;
constexpr double kCarbonAtomicWeight = 12.011;
constexpr double kCarbonHeatingValue = 14500;

// Beyond this excess air, %, losses that take all the heat are put down to
// the excess air rather than the stack temperature.
constexpr double kMostExcessAir = 300;

// The stack is colder than the combustion gas entering: the losses are then
// negative and the efficiency counts heat recovered from the gas (a turbine
// exhaust with supplementary firing). Said in words where the results are shown.
bool heat_recovered_from_gas(const CaseRecord& c, const HeaterResults& h);
constexpr const char* kHeatRecoveredNote =
    "Negative losses: the gas enters hotter than the stack, so its heat counts";
constexpr const char* kHeatRecoveredText =
    "The losses are negative because the combustion gas enters hotter than the stack: the "
    "efficiency counts heat recovered from the gas.";

// Whether the case takes any of the analyser's and loss statement's inputs
// beyond the stack losses: a CO2 reading (mode flue_o2), a CO, carbon in the
// fly ash (a solid or liquid fuel), a setting loss, or a fuel hotter than
// the combustion gas with a heat capacity. Without them every figure is as
// the stack losses alone give it, and the statement's lines are not shown.
bool has_loss_statement(const CaseRecord& c);

// The operating values a heater run starts from: the results before it, with
// the case's entries and the flow units of its mode and fuel.
HeaterResults heater_start(const CaseRecord& c, const FuelResults& fuel,
                           const HeaterResults& before);

// The share of the oxygen the fuel needs that the entered air flow supplies
// for the entered fuel flow (heater mode excess_air); 0 without fuel flow.
double oxygen_supplied_share(const CaseRecord& c, const FuelResults& fuel, const AirResults& air);

// The excess air the mode burns the fuel with, %: found from the air and fuel
// flows (mode excess_air) or from the measured flue gas O2 (mode flue_o2),
// otherwise as entered.
double heater_excess_air(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                         const HeaterResults& h, const GasTable& g);

// The losses and efficiency from the stack temperature in h, with the fuel,
// air and flue gas results of r (the flue gas at the excess air in h), by the
// case's loss method. The enthalpy method takes its basis at the case's air
// temperature; without one, or with a stack or air temperature beyond the
// method's range, it throws ProgramError 5.
void heater_losses(const CaseRecord& c, const CaseResults& r, HeaterResults& h,
                   const EnthalpyBasis* enthalpy = nullptr);

// Losses that take all the heat the fuel releases, or more, make the case
// inconsistent: throws a CaseRefusal naming the field to mend (the stack
// temperature, or the excess air or what it came from where that is beyond
// any heater's). The sweep and the map compute such points all the same.
void refuse_no_heat_left(const CaseRecord& c, const HeaterResults& h);

// The flows and heat duties the mode computes, the flue gas flow, the
// air/fuel ratio and the air at no excess air.
void heater_flows(const CaseRecord& c, const CaseResults& r, HeaterResults& h);

}  // namespace korva
