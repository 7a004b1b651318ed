#include "base/errors.h"

#include <gtest/gtest.h>

#include "base/checked_math.h"

namespace korva {
namespace {

// An address names the source file and the line: the same line of two files
// gives two addresses, and a file's addresses run with its lines, however
// the file was reached (its own folder, or a floor's include root).
TEST(ErrorAddress, TellsTheFileAndTheLine) {
  const int heater = error_address({"/home/x/src/calc/heater.cpp", 12});
  const int fuel = error_address({"/home/x/src/calc/fuel.cpp", 12});
  EXPECT_NE(heater, fuel);
  EXPECT_EQ(heater % 10000, 12);
  EXPECT_GT(heater / 10000, 0);
  EXPECT_EQ(error_address({"/home/x/src/calc/heater.cpp", 40}), heater + 28);
  EXPECT_EQ(error_address({"/b/floors/files/calc/heater.cpp", 12}), heater);
  // A header of another floor with the same name is another file.
  EXPECT_NE(error_address({"/s/src/ui/function_keys.h", 5}),
            error_address({"/s/src/shell/function_keys.h", 5}));
  // Outside the program's sources, the line alone.
  EXPECT_EQ(error_address({"/tmp/other.cpp", 7}), 7);
}

// A fault raised in a shared helper is placed at its caller.
TEST(ErrorAddress, CheckedArithmeticReportsItsCaller) {
  const int line = __LINE__ + 2;
  try {
    checked_div(1, 0, "test");
    FAIL();
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::division_by_zero);
    EXPECT_EQ(e.code(), 11);
    EXPECT_EQ(e.address() % 10000, line);
  }
}

}  // namespace
}  // namespace korva
