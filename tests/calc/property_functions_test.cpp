/*
 * Checks the combustion property functions against fixed figures, steam-table values, published
 * correlations and expected arithmetic faults. Each value case is computed when its array is built
 * and compared with one tolerance. The saturation pressure checks cover its level and its rise
 * with temperature, and the water dew point must invert it. The acid dew point is compared with
 * the formula evaluated directly. The fault cases expect a specific ErrorNumber from each bad
 * temperature or compressibility.
 */
#include "calc/property_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../support/cases.h"

namespace korva {
namespace {

using testing::error_number_of;

// One computed value, the figure it must match, and a label printed when they differ.
struct ValueCase {
  const char* what;
  double value;
  double expected;
};

TEST(PropertyFunctions, ValuesAtKnownPoints) {
  const ValueCase cases[] = {
      {"to_rankine(0)", to_rankine(0), 459.67},
      {"to_rankine(-459.67)", to_rankine(-459.67), 0},
      {"acfm at 520 R and 14.7 psia", acfm_to_scfm(1000, 60.33, 14.7, 1), 1000},
      {"acfm at twice the pressure", acfm_to_scfm(1000, 60.33, 29.4, 1), 2000},
      {"cp_n2(1000)", cp_n2(1000), 7.16},
      {"cp_co2(1000)", cp_co2(1000), 11.08},
      {"cp_h2o(2500)", cp_h2o(2500), 10.92},
      {"cp_o2(1600)", cp_o2(1600), 8.17125},
      {"cp_o2(6400)", cp_o2(6400), 9.485},
      {"cp_so2(1000)", cp_so2(1000), 12.1214},
      // At exactly 5000 R the low-temperature form, continuous from below.
      {"cp_o2(5000)", cp_o2(5000), 11.515 - 172 / std::sqrt(5000.0) + 1530.0 / 5000},
  };
  // The single 1e-9 tolerance means every expected figure must be exact to that precision, as
  // 8.17125 for cp_o2(1600) is.
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-9) << c.what;
}

double psat_at(double t_f) { return saturation_pressure(t_f); }

TEST(AirSaturationPressure, MatchesSteamTablesAndRisesWithTemperature) {
  // The correlation runs about 1.5 % above the steam tables (0.5073 and 14.696 psia).
  EXPECT_NEAR(psat_at(80), 0.514, 0.0005);
  // The tight checks pin the correlation's own outputs, and the loose ones keep it near the
  // tables: 14.96 and 14.696 differ by 0.264, inside 0.3.
  EXPECT_NEAR(psat_at(212), 14.96, 0.005);
  EXPECT_NEAR(psat_at(80), 0.5073, 0.01);
  EXPECT_NEAR(psat_at(212), 14.696, 0.3);
  EXPECT_LT(psat_at(210), 14.7);  // reaches 14.7 psia a little below 212 F
  EXPECT_GT(psat_at(212), 14.7);
  // Starting at 0 makes the first pass require a positive pressure at -40 F; steps of 20 reach 400
  // exactly, giving 23 points.
  double last = 0;
  for (double t = -40; t <= 400; t += 20) {
    const double p = psat_at(t);
    EXPECT_GT(p, last) << t;
    last = p;
  }
}

TEST(DewPoints, WaterDewPointInvertsTheSaturationPressure) {
  for (double t : {-40.0, 32.0, 100.5, 135.0, 212.0, 400.0, 700.0}) {
    // The search gets its own forward function's output, so any mismatch comes from the inversion.
    const WaterDewPoint dew = water_dew_point(saturation_pressure(t));
    EXPECT_NEAR(dew.temp, t, 0.01) << t;
    EXPECT_FALSE(dew.below || dew.above) << t;
    // Given to the 0.01 F the search resolves.
    EXPECT_EQ(dew.temp, std::round(dew.temp * 100) / 100) << t;
  }
  // Beyond the range the ends are given, and said to be ends.
  const WaterDewPoint low = water_dew_point(0), high = water_dew_point(1e6);
  // The pressures 0 and 1e6 fall outside the search range, so each result is the end constant with
  // its flag set.
  EXPECT_EQ(low.temp, kDewPointLow);
  EXPECT_TRUE(low.below);
  EXPECT_EQ(high.temp, kDewPointHigh);
  EXPECT_TRUE(high.above);
}

TEST(DewPoints, AcidDewPointOfTheCorrelationsExample) {
  // 10 % water vapour and 10 ppm SO3 at one atmosphere (14.696 psia): by the
  // Verhoff-Banchero correlation about 137 C, 279 F; 1 ppm about 116 C, 240 F.
  EXPECT_NEAR(acid_dew_point(0.1 * 14.696, 10e-6 * 14.696), 279.1, 0.2);
  EXPECT_NEAR(acid_dew_point(0.1 * 14.696, 1e-6 * 14.696), 240.2, 0.2);
  // The formula as published, evaluated here in K and mmHg.
  const double pw = 0.08 * 760, ps = 25e-6 * 760;
  // The published formula for 8 % water and 25 ppm SO3 at 760 mmHg, converted from K to F by (K -
  // 273.15) * 1.8 + 32.
  const double kelvin = 1000 / (2.276 - 0.0294 * std::log(pw) - 0.0858 * std::log(ps) +
                                0.0062 * std::log(pw) * std::log(ps));
  EXPECT_NEAR(acid_dew_point(0.08 * 14.696, 25e-6 * 14.696), (kelvin - 273.15) * 1.8 + 32, 0.01);
}

TEST(PropertyFunctions, ZeroAndNegativeTemperaturesAreArithmeticFaults) {
  struct FaultCase {
    const char* what;
    // Each call is wrapped so that error_number_of can run it and return the ErrorNumber it
    // raised.
    std::function<void()> call;
    ErrorNumber number;
  };
  const FaultCase cases[] = {
      {"cp_n2 at 0 R", [] { cp_n2(0); }, ErrorNumber::division_by_zero},
      {"cp_o2 at 0 R", [] { cp_o2(0); }, ErrorNumber::division_by_zero},
      {"cp_co2 at 0 R", [] { cp_co2(0); }, ErrorNumber::division_by_zero},
      {"cp_h2o at 0 R", [] { cp_h2o(0); }, ErrorNumber::division_by_zero},
      {"cp_h2o below 0 R", [] { cp_h2o(-10); }, ErrorNumber::overflow},
      {"cp_o2 below 0 R", [] { cp_o2(-10); }, ErrorNumber::overflow},
      {"acfm at 0 R", [] { acfm_to_scfm(1000, -459.67, 14.7, 1); }, ErrorNumber::division_by_zero},
      {"acfm with z 0", [] { acfm_to_scfm(1000, 60, 14.7, 0); }, ErrorNumber::division_by_zero},
  };
  for (const auto& c : cases) EXPECT_EQ(error_number_of(c.call), c.number) << c.what;

  std::string message;
  // This overload also captures the message. At -459.67 F, which is 0 R, the result is a division
  // by zero, while -500 F lies below it and overflows.
  EXPECT_EQ(error_number_of([&] { saturation_pressure(-459.67); }, &message),
            ErrorNumber::division_by_zero);
  EXPECT_EQ(message, "Division by zero in air_saturation_pressure");
  EXPECT_EQ(error_number_of([&] { saturation_pressure(-500); }), ErrorNumber::overflow);
}

}  // namespace
}  // namespace korva
