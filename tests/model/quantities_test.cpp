#include "model/quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/errors.h"

namespace korva {
namespace {

// Every quantity is described, under its own id, with a key that no other
// of its section has (the JSON and CSV names rely on it), and is either an
// entry of the case or a result.
TEST(Quantities, EveryOneDescribedOnceWithAUniqueKey) {
  std::set<std::string> keys;
  for (int i = 0; i < static_cast<int>(Q::count_); ++i) {
    const Quantity& q = quantity(static_cast<Q>(i));
    EXPECT_EQ(static_cast<int>(q.id), i);
    EXPECT_NE(std::string(q.label), "") << q.key;
    EXPECT_EQ(q.is_entry(), q.slot != nullptr) << q.key;
    // A composition is an entry as a whole, with no one value; all others
    // have one place to be read from.
    const bool composition =
        q.id == Q::fuel_composition || q.id == Q::fuel_analysis || q.id == Q::air_composition;
    EXPECT_EQ(composition, !q.is_entry() && q.result == nullptr) << q.key;
    if (!q.is_entry()) {
      EXPECT_TRUE(keys.insert(std::string(q.section) + "." + q.key).second) << q.key;
    }
  }
}

TEST(Quantities, UnitsFollowTheFuelTheFlowUnitAndTheO2Basis) {
  const UnitContext gas{FuelKind::gas, FlowUnit::acfm, FlowUnit::scfm, O2Basis::dry};
  const UnitContext coal{FuelKind::solid, FlowUnit::lb_hr, FlowUnit::lb_hr, O2Basis::wet};
  const struct {
    Dim dim;
    const char* gas;
    const char* coal;
  } cases[] = {
      {Dim::loss, "BTU/mole fuel", "% of HHV"},
      {Dim::moles_per_fuel, "mole/mole fuel", "mole/100 lb fuel"},
      {Dim::fuel_flow, "SCFM", "lb/hr"},
      {Dim::air_flow, "ACFM", "lb/hr"},
      {Dim::flow_ratio, "ACFM/SCFM", "lb/hr/lb/hr"},
      {Dim::measured_o2, "vol % dry", "vol % wet"},
      {Dim::temperature, "F", "F"},
      {Dim::heat_rate, "MMBTU/hr", "MMBTU/hr"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(unit_of(k.dim, gas).text, k.gas);
    EXPECT_EQ(unit_of(k.dim, coal).text, k.coal);
  }
  // A flow whose unit is not known yet has no brackets at all.
  EXPECT_EQ(bracketed(Dim::air_flow, {}), "");
  EXPECT_EQ(bracketed(Dim::fuel_flow, gas), "[SCFM]");
  EXPECT_EQ(label_with_unit(Q::heat_liberated, gas), "Heat Liberated [MMBTU/hr]");
}

TEST(Quantities, EntriesAreReadAndWrittenInTheirPlace) {
  CaseRecord c;
  quantity(Q::air_o2_vol).slot(c) = 20.99;
  quantity(Q::stack_temp_entered).slot(c) = 650;
  EXPECT_EQ(c.air_vol_pct[air::o2], 20.99);
  EXPECT_EQ(c.stack_temp, 650);
  EXPECT_EQ(value_of(Q::air_o2_vol, c, {}), 20.99);
}

// A quotient the case cannot have is shown nowhere: reading it is a
// division by zero that names it.
TEST(Quantities, AQuotientOfNothingIsADivisionByZero) {
  CaseResults r;
  r.heater.air_fuel_ratio = std::nan("");
  r.flue.wt_pct_wet[flue::co2] = std::nan("");
  const struct {
    Q q;
    const char* message;
  } cases[] = {{Q::air_fuel_ratio, "Division by zero in air/fuel ratio"},
               {Q::co2_wt_wet, "Division by zero in flue gas weight %"}};
  for (const auto& k : cases) {
    try {
      value_of(k.q, CaseRecord{}, r);
      ADD_FAILURE() << k.message;
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::division_by_zero);
      EXPECT_EQ(std::string(e.what()), k.message);
    }
  }
}

}  // namespace
}  // namespace korva
