#include "calc/sweep.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "calc/chain.h"

namespace korva {
namespace {

const GasTable kTable = builtin_gas_table();

TEST(SweepAxis, PointsReachTheEndWithoutRoundingNoise) {
  const struct {
    SweepAxis axis;
    std::int64_t count;
    std::vector<double> first, last;  // leading values and the final one
  } cases[] = {
      {{0, 100, 0.1, 1}, 1001, {0, 0.1, 0.2, 0.3}, {100}},
      {{0, 1, 0.3, 1}, 4, {0, 0.3, 0.6}, {0.9}},    // TO not on the grid: stops before it
      {{10, 20, 3, 0}, 4, {10, 13, 16}, {19}},      // 22 would overshoot TO: ends at 19, not 20
      {{0, 0.3, 0.1, 1}, 4, {0, 0.1, 0.2}, {0.3}},  // 0.3 / 0.1 is 2.9999999999999996
      {{600, 600, 1, 0}, 1, {600}, {600}},
      {{-50, 50, 25, 0}, 5, {-50, -25, 0}, {50}},
      {{200, 1199, 1, 0}, 1000, {200, 201}, {1199}},
  };
  for (const auto& c : cases) {
    const SweepAxis& a = c.axis;
    ASSERT_EQ(a.count(), c.count) << a.from << ":" << a.to << ":" << a.step;
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(a.value(i), c.first[i]) << i;
    EXPECT_EQ(a.value(a.count() - 1), c.last[0]);
  }
}

TEST(SweepAxis, FaultsOfAnAxis) {
  const struct {
    SweepAxis axis;
    bool fault;
  } cases[] = {{{0, 10, 1}, false},  {{10, 0, 1}, true},      {{0, 10, 0}, true},
               {{0, 10, -1}, true},  {{0, 1, 1e-12}, true},   {{0, NAN, 1}, true},
               {{0, INFINITY, 1}, true}, {{5, 5, 0.5}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(sweep_axis_fault(c.axis) != nullptr, c.fault)
        << c.axis.from << ":" << c.axis.to << ":" << c.axis.step;
}

// A point of the sweep is the whole calculation run on the case with that
// excess air (or flue gas O2) and stack temperature, number for number.
TEST(HeaterSweep, EveryPointEqualsTheWholeRun) {
  struct Start {
    const char* name;
    CaseRecord c;
  };
  CaseRecord gas = testing::natural_gas_case(kTable);
  gas.heat_liberated = 85;
  CaseRecord coal = testing::typical_coal_case();
  coal.fuel_flow = 1000;
  CaseRecord oil = testing::no2_oil_case();
  oil.air_flow = 20000;
  oil.air_flow_units = "3";
  for (int mode : {0, 1, 2, 3, 4, 5}) {
    for (const Start& s : {Start{"gas", gas}, Start{"coal", coal}, Start{"oil", oil}}) {
      const bool by_flue_o2 = mode == 5;
      CaseRecord start = s.c;
      start.heater_mode = sweep_heater_mode(mode, by_flue_o2);
      start.flue_o2_basis = s.name == std::string("coal") ? "2" : "1";
      if (mode == 2 || mode == 3) {
        start.air_flow = 20000;
        start.air_flow_units = "1";
        start.fuel_flow = 1500;
      }
      HeaterSweep sweep(start, kTable);
      // Excess air %, or flue gas O2 %.
      for (double v : by_flue_o2 ? std::vector<double>{0.5, 3.0, 8.25} : std::vector<double>{0, 12.5, 40}) {
        if (by_flue_o2)
          sweep.set_flue_o2(v);
        else
          sweep.set_excess_air(v);
        for (double t : {250.0, 600.0, 1450.0}) {
          const SweepPoint p = sweep.at_stack_temp(t);
          CaseRecord whole = start;
          (by_flue_o2 ? whole.flue_o2_pct : whole.excess_air) = v;
          whole.stack_temp = t;
          run_heater_chain(whole, kTable);
          const std::string where = std::string(s.name) + " mode " + std::to_string(mode) +
                                    " at " + std::to_string(v) + " %, " + std::to_string(t) + " F";
          EXPECT_TRUE(testing::same_case(sweep.last_case(), whole)) << where;
          EXPECT_EQ(p.efficiency_hhv, whole.heater_efficiency) << where;
          EXPECT_EQ(p.loss_dry_gas, whole.loss_dry_gas) << where;
          EXPECT_EQ(p.water_dew_point, whole.water_dew_point) << where;
          EXPECT_EQ(p.excess_air, whole.excess_air) << where;
          EXPECT_EQ(p.stack_temp, t) << where;
          // Over O2 the point's own O2 is the one measured.
          if (by_flue_o2) {
            EXPECT_EQ(p.flue_o2_measured, v) << where;
            EXPECT_NEAR(s.name == std::string("coal") ? p.flue_o2_wet : p.flue_o2_dry, v, 1e-9)
                << where;
          }
        }
      }
    }
  }
}

TEST(HeaterSweep, ModesThatTakeTheExcessAirKeepTheirs) {
  const struct {
    int mode;
    bool by_flue_o2;
    int swept;
  } cases[] = {{0, false, 1}, {1, false, 1}, {2, false, 1},  // mode 2 finds the excess air itself
               {3, false, 3}, {4, false, 4}, {5, false, 1},  // and mode 5 from the O2
               {0, true, 5},  {3, true, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(sweep_heater_mode(c.mode, c.by_flue_o2), c.swept) << c.mode << " " << c.by_flue_o2;
}

// The flue gas O2 from its moles: none at the theoretical air, and the dry
// figure above the wet one by the share of the water vapour.
TEST(HeaterSweep, FlueGasOxygenDryAndWet) {
  CaseRecord gas = testing::natural_gas_case(kTable);
  gas.heater_mode = 1;
  HeaterSweep sweep(gas, kTable);
  sweep.set_excess_air(0);
  EXPECT_EQ(sweep.at_stack_temp(600).flue_o2_dry, 0);
  sweep.set_excess_air(15);
  const SweepPoint p = sweep.at_stack_temp(600);
  const CaseRecord& c = sweep.last_case();
  EXPECT_DOUBLE_EQ(p.flue_o2_wet, 100 * c.flue_mol[flue::o2] / c.flue_mol[flue::total_wet]);
  EXPECT_DOUBLE_EQ(p.flue_o2_dry * c.flue_mol[flue::total_dry],
                   p.flue_o2_wet * c.flue_mol[flue::total_wet]);
  // A natural gas at 15 % excess air shows about 2.9 % O2 dry on an analyser.
  EXPECT_NEAR(p.flue_o2_dry, 2.9, 0.2);
}

}  // namespace
}  // namespace korva
