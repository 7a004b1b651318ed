// The thermochemistry of the enthalpy method of the stack losses: the
// enthalpy of each flue gas species from its polynomials, and the latent heat
// of water from the vapour's enthalpy and the liquid's.
#pragma once
#include <array>

#include "model/enthalpy_table.h"

namespace korva {

// The method's range: the polynomials of O2, CO2 and H2O end at 3500 K. Below
// their lower ends (300 K for N2 and SO2) the low range is used as it is: the
// heat capacities change little there.
constexpr double kEnthalpyMaxK = 3500;
constexpr double kEnthalpyMaxF = kEnthalpyMaxK * 1.8 - 459.67;  // 5840.33 F

// The latent heat is taken at the temperature the heating values of the
// fuels refer to, so that the higher heating value less the latent heat of
// the water formed is the lower heating value.
constexpr double kLatentHeatTempF = 60;

// Liquid water: its enthalpy of formation at 298.15 K and its heat capacity
// near room temperature, for the latent heat at other temperatures.
constexpr double kLiquidWaterFormation = -285830;  // J/mol
constexpr double kLiquidWaterCp = 75.33;           // J/(mol K)

// One BTU per lb-mole in J/mol (1 BTU/lb = 2.326 kJ/kg).
constexpr double kJoulePerMolPerBtuPerLbMole = 2.326;

double kelvin_of_fahrenheit(double t);

// H(T) of a species, J/mol: the low range below t_mid, the high range from it.
double species_enthalpy(const SpeciesPolynomials& p, double t_kelvin);
// The latent heat of water at t_kelvin, J/mol: the vapour's enthalpy less
// the liquid's.
double latent_heat_of_water(const EnthalpyTable& t, double t_kelvin);

// What the losses take that does not depend on the stack temperature: the
// polynomials in BTU per lb-mole ready for evaluation, each species'
// enthalpy at the combustion gas temperature, and the latent heat.
struct EnthalpyBasis {
  struct Fit {
    double t_mid = 0;                   // K
    std::array<double, 6> low{}, high{};  // H(T) = c0 + T (c1 + T (c2 + ...)), BTU/lb-mole
  };
  std::array<Fit, kSpeciesCount> fits{};
  std::array<double, kSpeciesCount> at_air{};  // BTU/lb-mole
  double latent = 0;                            // BTU/lb-mole of water
};
EnthalpyBasis enthalpy_basis(const EnthalpyTable& t, double air_temp_f);

// Each species' sensible heat from the combustion gas temperature to the
// stack temperature, BTU per lb-mole, by index_of(Species).
std::array<double, kSpeciesCount> sensible_heats(const EnthalpyBasis& b, double stack_temp_f);

}  // namespace korva
