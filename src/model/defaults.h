// The defaults that the input screens put into fields left at 0 or empty, and
// the composition sums they test, in one place.
#pragma once
#include <array>
#include <ctime>
#include <string>

#include "model/case_record.h"

namespace korva {

// Default fuel gas, volume % of positions 1..8 (index 0 unused).
constexpr std::array<double, 9> kDefaultFuelGasPct = {0,    83.19, 8.48, 4.37, 0.76,
                                                      1.68, 0.57,  0.32, 0.63};

// Typical coal, weight %.
constexpr UltimateAnalysis kTypicalCoal = {72.8, 4.8, 6.2, 1.5, 2.2, 3.5, 9.0};
void set_ultimate_analysis(CaseRecord& c, const UltimateAnalysis& a);
constexpr double kDefaultFuelCp = 0.6;  // BTU/lb F

// Standard combustion air, volume % N2, O2, CO2, H2O (index 0 unused).
constexpr std::array<double, 5> kDefaultAirVolPct = {0, 79.01, 20.99, 0, 0};
constexpr double kDefaultAirTemp = 80;        // F
constexpr double kDefaultAirPressure = 14.7;  // psia

constexpr double kDefaultStackTemp = 600;  // F
constexpr double kDefaultAirFlow = 2000;   // in the unit of air_flow_unit
constexpr double kDefaultFuelFlow = 100;   // SCFM or lb/hr

// Composition sums, in the order the screens add them.
double fuel_vol_sum(const CaseRecord& c, int gas_count);
double wt_sum(const CaseRecord& c);
double air_vol_sum(const CaseRecord& c);

// A composition is accepted when it sums to 99.8..100.2, both ends included
// (with a margin for the rounding of the sum itself).
bool composition_sum_accepted(double sum);

// Scales a composition so that it sums to 100; `sum` is its current sum (a
// sum of 0 changes nothing).
void normalise_fuel_vol_pct(CaseRecord& c, int gas_count, double sum);
void normalise_wt_pct(CaseRecord& c, double sum);
void normalise_air_vol_pct(CaseRecord& c, double sum);

// Fuel gas screen: an all-zero composition becomes the default gas in
// positions 1..8; the other positions keep their values.
void apply_fuel_gas_defaults(CaseRecord& c, int gas_count);
// Solid/liquid fuel screen: an all-zero analysis becomes the typical coal; a
// specific heat of 0 becomes 0.6. fuel_hhv, fly_ash_pct and fuel_temp keep 0.
void apply_solid_fuel_defaults(CaseRecord& c);
// Combustion air screen: an all-zero composition becomes standard air; then
// temperature 0 becomes 80 F and pressure 0 becomes 14.7 psia. The relative
// humidity keeps 0 (the air calculation gives it its meaning).
void apply_comb_air_defaults(CaseRecord& c);
// Heater screen, by heater_mode. excess_air never gets a default.
void apply_heater_defaults(CaseRecord& c);
// Project screen: an empty case_date becomes `today` as MM-DD-YYYY.
void apply_case_date_default(CaseRecord& c, const std::tm& today);

}  // namespace korva
