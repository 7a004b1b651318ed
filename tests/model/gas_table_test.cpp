#include "model/gas_table.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// The calculations address some core gases by position: a table that holds
// another gas there is caught, whatever the case of its name.
TEST(GasTable, CoreGasesInTheirPlaces) {
  GasTable t = builtin_gas_table();
  EXPECT_EQ(misplaced_core_gas(t), 0);
  EXPECT_EQ(core_gas_name(position(CoreGas::water_vapour)), "WATER VAPOR");
  t.gas_name[position(CoreGas::oxygen)] = "oxygen";
  EXPECT_EQ(misplaced_core_gas(t), 0);
  std::swap(t.gas_name[position(CoreGas::carbon_dioxide)],
            t.gas_name[position(CoreGas::carbon_monoxide)]);
  EXPECT_EQ(misplaced_core_gas(t), position(CoreGas::carbon_monoxide));
  GasTable short_table = builtin_gas_table();
  short_table.gas_count = 20;
  EXPECT_EQ(misplaced_core_gas(short_table), position(CoreGas::ammonia));
}

}  // namespace
}  // namespace korva
