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
// excess air (or flue gas O2) and stack temperature, number for number, by
// either loss method.
TEST(HeaterSweep, EveryPointEqualsTheWholeRun) {
  const EnthalpyTable* enthalpy = &testing::shipped_enthalpy();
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
  oil.air_flow_unit = FlowUnit::lb_hr;
  for (HeaterMode mode : {HeaterMode::none, HeaterMode::efficiency, HeaterMode::excess_air,
                          HeaterMode::fuel_flow, HeaterMode::air_flow, HeaterMode::flue_o2}) {
    for (const Start& s : {Start{"gas", gas}, Start{"coal", coal}, Start{"oil", oil}}) {
      // Without and with the analyser's CO and the loss statement's inputs.
      for (int k = 0; k < 4; ++k) {
        const LossMethod method = k % 2 ? LossMethod::enthalpy : LossMethod::classic;
        const bool by_flue_o2 = mode == HeaterMode::flue_o2;
        CaseRecord start = s.c;
        if (k >= 2) {
          start.flue_co_ppm = 150;
          start.setting_loss_pct = 1.5;
          start.fuel_temp = 150;
          start.fly_ash_pct = 80;
          start.carbon_in_ash_pct = 5;
        }
        start.loss_method = method;
        start.heater_mode = sweep_heater_mode(mode, by_flue_o2);
        start.flue_o2_basis = s.name == std::string("coal") ? O2Basis::wet : O2Basis::dry;
        if (mode == HeaterMode::excess_air || mode == HeaterMode::fuel_flow) {
          start.air_flow = 20000;
          start.air_flow_unit = FlowUnit::scfm;
          start.fuel_flow = 1500;
        }
        HeaterSweep sweep(start, kTable, enthalpy);
        // Excess air %, or flue gas O2 %.
        const std::vector<double> values = by_flue_o2 ? std::vector<double>{0.5, 3.0, 8.25}
                                                      : std::vector<double>{0, 12.5, 40};
        for (double v : values) {
          if (by_flue_o2)
            sweep.set_flue_o2(v);
          else
            sweep.set_excess_air(v);
          for (double t : {250.0, 600.0, 1450.0}) {
            const CaseResults p = sweep.at_stack_temp(t);
            CaseRecord whole = start;
            (by_flue_o2 ? whole.flue_o2_pct : whole.excess_air) = v;
            whole.stack_temp = t;
            const CaseResults w = testing::computed(whole, kTable, Run::heater, enthalpy);
            EXPECT_EQ(p.heater.method, method);
            const std::string where = std::string(s.name) + (k >= 2 ? " with CO" : "") + " method " +
                                      std::to_string(static_cast<int>(method)) + " mode " +
                                      std::to_string(static_cast<int>(mode)) + " at " +
                                      std::to_string(v) + " %, " + std::to_string(t) + " F";
            // Every number of the flue gas and of the heater analysis.
            EXPECT_EQ(p.flue.mol, w.flue.mol) << where;
            EXPECT_EQ(p.flue.lb, w.flue.lb) << where;
            const auto heater_numbers = [](const HeaterResults& h) {
              std::vector<double> v;
              for_each_heater_number(h, [&v](double x) { v.push_back(x); });
              return v;
            };
            std::vector<double> hp = heater_numbers(p.heater), hw = heater_numbers(w.heater);
            EXPECT_EQ(hp, hw) << where;
            EXPECT_EQ(p.heater.efficiency_hhv, w.heater.efficiency_hhv) << where;
            EXPECT_EQ(p.heater.loss_dry_gas, w.heater.loss_dry_gas) << where;
            EXPECT_EQ(p.flue.water_dew_point, w.flue.water_dew_point) << where;
            EXPECT_EQ(p.flue.excess_air, w.flue.excess_air) << where;
            EXPECT_EQ(p.heater.stack_temp, t) << where;
            // Over O2 the point's own O2 is the one measured.
            if (by_flue_o2) {
              EXPECT_EQ(p.heater.flue_o2_pct, v) << where;
              EXPECT_NEAR(s.name == std::string("coal") ? p.flue.vol_pct_wet[flue::o2]
                                                        : p.flue.vol_pct_dry[flue::o2],
                          v, 1e-9)
                  << where;
            }
          }
        }
      }
    }
  }
}

TEST(HeaterSweep, ModesThatTakeTheExcessAirKeepTheirs) {
  using M = HeaterMode;
  const struct {
    M mode;
    bool by_flue_o2;
    M swept;
  } cases[] = {{M::none, false, M::efficiency},
               {M::efficiency, false, M::efficiency},
               {M::excess_air, false, M::efficiency},  // it finds the excess air itself
               {M::fuel_flow, false, M::fuel_flow},
               {M::air_flow, false, M::air_flow},
               {M::flue_o2, false, M::efficiency},  // and flue_o2 from the O2
               {M::none, true, M::flue_o2},
               {M::fuel_flow, true, M::flue_o2}};
  for (const auto& c : cases)
    EXPECT_EQ(sweep_heater_mode(c.mode, c.by_flue_o2), c.swept)
        << static_cast<int>(c.mode) << " " << c.by_flue_o2;
}

// The flue gas O2 from its moles: none at the theoretical air, and the dry
// figure above the wet one by the share of the water vapour.
TEST(HeaterSweep, FlueGasOxygenDryAndWet) {
  CaseRecord gas = testing::natural_gas_case(kTable);
  gas.heater_mode = HeaterMode::efficiency;
  HeaterSweep sweep(gas, kTable);
  sweep.set_excess_air(0);
  EXPECT_EQ(sweep.at_stack_temp(600).flue.vol_pct_dry[flue::o2], 0);
  sweep.set_excess_air(15);
  const FlueResults f = sweep.at_stack_temp(600).flue;
  const double dry = f.vol_pct_dry[flue::o2], wet = f.vol_pct_wet[flue::o2];
  EXPECT_DOUBLE_EQ(wet, 100 * f.mol[flue::o2] / f.mol[flue::total_wet]);
  EXPECT_DOUBLE_EQ(dry * f.mol[flue::total_dry], wet * f.mol[flue::total_wet]);
  // A natural gas at 15 % excess air shows about 2.9 % O2 dry on an analyser.
  EXPECT_NEAR(dry, 2.9, 0.2);
}

}  // namespace
}  // namespace korva
