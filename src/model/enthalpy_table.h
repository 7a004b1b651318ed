// The ideal-gas enthalpy of the flue gas species, as the polynomials of 7
// coefficients in two temperature ranges (the seventh, for the entropy, is
// not kept):
//
//   H(T) / (R T) = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T
//
// with T in kelvin and R the gas constant. H is the standard enthalpy, the
// enthalpy of formation included, so a sensible heat is H(T2) - H(T1). The
// program reads the coefficients from a data file shipped with it.
#pragma once
#include <array>

namespace korva {

// The species of the table, in its order.
enum class Species { n2, o2, co2, h2o, so2 };
constexpr int kSpeciesCount = 5;
constexpr int index_of(Species s) { return static_cast<int>(s); }
inline constexpr Species kSpecies[kSpeciesCount] = {Species::n2, Species::o2, Species::co2,
                                                    Species::h2o, Species::so2};

inline constexpr double kGasConstant = 8.314462618;  // J/(mol K)

// a1..a6 of one temperature range, at [0]..[5].
using EnthalpyCoefficients = std::array<double, 6>;

// One species: the low range from t_low to t_mid, the high range from t_mid
// to t_high, in kelvin.
struct SpeciesPolynomials {
  double t_low = 0, t_mid = 0, t_high = 0;
  EnthalpyCoefficients low{}, high{};
};

struct EnthalpyTable {
  std::array<SpeciesPolynomials, kSpeciesCount> species{};

  const SpeciesPolynomials& of(Species s) const { return species[index_of(s)]; }
};

}  // namespace korva
