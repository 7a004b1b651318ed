// Flue gas composition by weight and moles, wet and dry totals, for an excess
// air; the water and sulfuric acid dew points of that gas.
#pragma once
#include <array>
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"
#include "model/quantities.h"

namespace korva {

// The flue gas of the case's fuel burnt with excess_air % excess of its
// combustion gas: the carbon the case leaves in the fly ash (a solid or
// liquid fuel) does not burn, and of the rest as much burns to CO as gives
// the case's CO, ppm of the dry gas. Throws a ProgramError on a division by
// zero (11) or a result that is not a finite number (6), a CaseRefusal for
// a CO or carbon in ash the fuel's carbon cannot give.
FlueResults flue_gas_analysis(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                              double excess_air, const GasTable& g);
// The same with co_mol moles of CO per unit of fuel (per mole of a gas fuel,
// per 100 lb of another) instead of the case's CO; a negative co_mol takes
// the case's.
FlueResults flue_gas_with_co(const CaseRecord& c, const FuelResults& fuel, const AirResults& air,
                             double excess_air, double co_mol, const GasTable& g);
// The moles of the flue gas of flue_gas_with_co without CO, with their wet
// and dry totals (the `mol` of FlueResults): all the excess-air solver needs.
using FlueMoles = std::array<double, flue::total_dry + 1>;
FlueMoles flue_moles_without_co(const CaseRecord& c, const FuelResults& fuel,
                                const AirResults& air, double excess_air, const GasTable& g);
// The moles of CO that make co_ppm of a dry flue gas of dry_mol moles
// without it: each mole of CO replaces one of CO2 and adds half a mole of
// unburnt O2, so ppm = 10^6 n / (dry_mol + n / 2).
double co_moles(double co_ppm, double dry_mol);
// The O2 a CO is taken to for its air-free figure when the combustion gas
// is air, dry vol %. Another combustion gas takes its own dry O2.
constexpr double kAirFreeO2 = 20.9;

// The share of the SO2 taken as SO3 for the acid dew point, in words for the
// screens and reports; and what they show when there is no acid dew point.
constexpr double kSo2ToSo3 = 0.02;
constexpr const char* kSo3Note = "(2 % of the SO2 as SO3)";
constexpr const char* kNoAcidDewPoint = "none: the fuel holds no sulfur";

// Whether the flue gas has an acid dew point: it holds SO2 and water; and a
// water dew point: it holds water.
bool has_acid_dew_point(const FlueResults& f);
bool has_water_dew_point(const FlueResults& f);
// The water dew point in words where it is not a plain figure: none, or
// beyond an end of the saturation pressure function; empty otherwise.
std::string water_dew_point_words(const FlueResults& f);

// The water dew point, or the acid dew point where that is higher; NaN for a
// flue gas without water.
double higher_dew_point(const FlueResults& f);
// A stack this close above the higher dew point (or below it) risks condensation.
constexpr double kDewPointMargin = 30;  // F
bool stack_near_dew_point(double stack_temp, const FlueResults& f);
// The warning line for such a stack, naming the dew point in the units of
// `units` (without the degree sign, so that the line fits a report's frame)
// and whether the stack is below it; empty otherwise.
std::string dew_point_warning(double stack_temp, const FlueResults& f,
                              UnitSystem units = UnitSystem::us);

}  // namespace korva
