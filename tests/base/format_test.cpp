#include "base/format.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(FormatNumber, DigitPositionsRoundingSignsAndOverflow) {
  const FormatCase cases[] = {
      {3.14159, "###.##", "  3.14"},
      {2.005, "#.##", "2.01"},        // rounds as written, not as stored
      {0.125, "#.###", "0.125"},
      {0.125, "#.##", "0.13"},        // exact binary tie rounds away from zero
      {-0.125, "##.##", "-0.13"},
      {59.6, "###", " 60"},
      {0.0, "###.##", "  0.00"},
      {0.0, "###", "  0"},
      {0.5, ".##", ".50"},
      {-1.5, "###.##", " -1.50"},
      {-12.5, "##.#", "%-12.5"},       // the sign needs a leading position
      {-0.001, "###.##", "  0.00"},    // no minus on a value that rounds to zero
      {1234.5, "###.##", "%1234.50"},
      {999.996, "###.##", "%1000.00"}, // rounding carries into a new digit
      {100.0, "###.##", "100.00"},
      {1e20, "#######.##", "%100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_number(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
  }
}

TEST(FormatPlain, RoundedWithoutPaddingOrTrailingZeros) {
  const struct {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {{101, 2, "101"},    {-5, 2, "-5"},      {14.70, 2, "14.7"}, {0.5, 1, "0.5"},
               {20.984, 2, "20.98"}, {0.004, 2, "0"}, {-0.004, 2, "0"},   {1023, 1, "1023"},
               {12345.678, 1, "12345.7"}};
  for (const auto& c : cases) EXPECT_EQ(format_plain(c.value, c.decimals), c.expected) << c.value;
}

}  // namespace
}  // namespace korva
