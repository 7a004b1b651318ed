/*
 * Computes species enthalpies from two-range polynomial coefficients rearranged into Horner form.
 * enthalpy_basis prepares once per air temperature the fits in BTU per lb-mole, each species'
 * enthalpy at the air temperature and the latent heat, so that sensible_heats needs only the stack
 * temperature.
 */
#include "calc/enthalpy.h"

namespace korva {

namespace {

// The coefficients of H(T) = c0 + T (c1 + T (c2 + T (c3 + T (c4 + T c5)))),
// scaled by `scale`: c0 = a6, c1 = a1, c2 = a2/2 ... c5 = a5/5, all times R.
std::array<double, 6> horner(const EnthalpyCoefficients& a, double scale) {
  const double r = kGasConstant * scale;
  // a[5] becomes the constant term, and a[0] to a[4] are divided by 1 to 5, as when integrating a
  // heat-capacity polynomial term by term.
  return {r * a[5], r * a[0], r * a[1] / 2, r * a[2] / 3, r * a[3] / 4, r * a[4] / 5};
}

double evaluate(const std::array<double, 6>& c, double t) {
  return c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * (c[4] + t * c[5]))));
}

double evaluate(const EnthalpyBasis::Fit& f, double t) {
  // A temperature equal to t_mid uses the high range.
  return evaluate(t < f.t_mid ? f.low : f.high, t);
}

}  // namespace

double kelvin_of_fahrenheit(double t) { return (t + 459.67) / 1.8; }

double species_enthalpy(const SpeciesPolynomials& p, double t_kelvin) {
  return evaluate(horner(t_kelvin < p.t_mid ? p.low : p.high, 1), t_kelvin);
}

double latent_heat_of_water(const EnthalpyTable& t, double t_kelvin) {
  // At 298.15 K the liquid term is exactly -285830 J/mol; it moves linearly at 75.33 J/(mol K)
  // from there.
  const double liquid = kLiquidWaterFormation + kLiquidWaterCp * (t_kelvin - 298.15);
  return species_enthalpy(t.of(Species::h2o), t_kelvin) - liquid;
}

EnthalpyBasis enthalpy_basis(const EnthalpyTable& t, double air_temp_f) {
  // Dividing J/mol by 2.326 gives BTU per lb-mole; horner applies this scale to every coefficient.
  constexpr double kToBtu = 1 / kJoulePerMolPerBtuPerLbMole;
  EnthalpyBasis b;
  const double air_k = kelvin_of_fahrenheit(air_temp_f);
  for (Species s : kSpecies) {
    const SpeciesPolynomials& p = t.of(s);
    EnthalpyBasis::Fit& f = b.fits[index_of(s)];
    f = {p.t_mid, horner(p.low, kToBtu), horner(p.high, kToBtu)};
    b.at_air[index_of(s)] = evaluate(f, air_k);
  }
  b.latent = latent_heat_of_water(t, kelvin_of_fahrenheit(kLatentHeatTempF)) * kToBtu;
  return b;
}

std::array<double, kSpeciesCount> sensible_heats(const EnthalpyBasis& b, double stack_temp_f) {
  const double t = kelvin_of_fahrenheit(stack_temp_f);
  std::array<double, kSpeciesCount> h{};
  // Each species' enthalpy at the stack temperature less its stored enthalpy at the air
  // temperature; within one range the constant c0 cancels.
  for (int i = 0; i < kSpeciesCount; ++i) h[i] = evaluate(b.fits[i], t) - b.at_air[i];
  return h;
}

}  // namespace korva
