#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "model/defaults.h"
#include "screens/input_screens.h"

namespace korva {
namespace {

using namespace korva::testing;

TEST(CombAirScreen, DefaultsOnLeaving) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::array<double, 5> vol;  // index 0 unused
    double temp, rh, pressure;
  } cases[] = {
      {"esc at once", {kEscKey}, {0, 79.01, 20.99, 0, 0}, 80, 0, 14.7},
      {"80/20 accepted", {'8', '0', kEnterKey, '2', '0', kEscKey}, {0, 80, 20, 0, 0}, 80, 0, 14.7},
      {"up from nitrogen to pressure", {up(), '1', '5', kEscKey}, {0, 79.01, 20.99, 0, 0}, 80, 0, 15},
      {"humidity kept", {up(), up(), '6', '0', kEscKey}, {0, 79.01, 20.99, 0, 0}, 80, 60, 14.7},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.console.push_keys(c.keys);
    comb_air_screen(t.p.ui, t.p.case_data);
    const CaseRecord& r = t.p.case_data;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.air_vol_pct[k], c.vol[k]) << c.name << k;
    EXPECT_EQ(r.air_temp, c.temp) << c.name;
    EXPECT_EQ(r.air_rel_humidity, c.rh) << c.name;
    EXPECT_EQ(r.air_pressure, c.pressure) << c.name;
    EXPECT_EQ(t.console.pending(), 0u) << c.name;
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

TEST(CombAirScreen, EnteredZeroTemperatureAndPressureBecomeDefaults) {
  TestProgram t;
  CaseRecord& c = t.p.case_data;
  c.air_temp = 100;
  c.air_pressure = 12;
  // Temperature and pressure cleared to 0.
  t.console.push_keys({up(), kBackspaceKey, kBackspaceKey, up(), up(), kBackspaceKey,
                       kBackspaceKey, kBackspaceKey, kEscKey});
  comb_air_screen(t.p.ui, t.p.case_data);
  EXPECT_EQ(c.air_temp, 80);
  EXPECT_EQ(c.air_pressure, 14.7);
}

// Winter air below 0 F: the temperature takes a leading minus and keeps it;
// the percentages beside it do not take one.
TEST(CombAirScreen, AirBelowZeroFahrenheit) {
  TestProgram t;
  std::string temp_shown;
  t.console.on_wait = [&](const Grid&) { temp_shown = t.row(13, 35, 7); };
  t.console.push_keys({up(), up(), up(), '-', '1', '0'});  // up to the temperature
  t.console.push_keys({down(), '-', '5', '0', kEscKey});   // the relative humidity
  comb_air_screen(t.p.ui, t.p.case_data);
  EXPECT_EQ(t.p.case_data.air_temp, -10);
  EXPECT_EQ(t.p.case_data.air_rel_humidity, 50);
  EXPECT_EQ(temp_shown, " -10.00");
  EXPECT_EQ(t.console.pending(), 0u);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

TEST(CombAirScreen, GasTurbineExhaustIsNormalised) {
  TestProgram t;
  ShotRecorder rec(t);
  for (const char* v : {"72.9", "13.5", "3.0", "9.7", "1023"}) {
    t.console.type(v);
    t.console.push(kEnterKey);
  }
  t.console.push(kEscKey);
  t.console.push_keys({'N', kEnterKey, kEscKey});
  comb_air_screen(t.p.ui, t.p.case_data);
  const CaseRecord& c = t.p.case_data;
  const double expected[] = {0, 73.56, 13.62, 3.03, 9.79};
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(c.air_vol_pct[k], expected[k], 0.005) << k;
  EXPECT_NEAR(air_vol_sum(c), 100, 1e-9);
  EXPECT_EQ(c.air_temp, 1023);
  EXPECT_EQ(t.console.pending(), 0u);

  const Shot& q = rec.shots[rec.shots.size() - 3];
  EXPECT_NE(q.text(5, 15, 50).find(" Air Data Input "), std::string::npos);
  EXPECT_EQ(q.text(6, 17, 42), "The sum of the volume percentages does not");
  EXPECT_EQ(q.text(10, 55, 2), "? ");
  // Back in the loop the normalised values stand in their fields as "###.#",
  // with nothing left of the longer form the editor drew.
  EXPECT_EQ(rec.last().text(9, 32, 6), " 13.6 ");
  EXPECT_EQ(rec.last().text(11, 32, 6), "  9.8 ");
}

// An impossible gas is said in words; Esc then goes back to the field to
// mend, and the screen is left only once the gas can be used.
TEST(CombAirScreen, ImpossibleAirIsRefusedBackAtItsField) {
  struct Case {
    const char* name;
    std::vector<Key> entry;  // from the nitrogen field, ending with Esc
    const char* message_start;
    int field_row;          // screen row of the field the cursor returns to
    std::vector<Key> mend;  // typed there, then Esc
    double rh, o2;
  } cases[] = {
      {"humidity 101 %", {up(), up(), '1', '0', '1', kEscKey}, "A relative humidity of 101 %", 14,
       {kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey,
        '5', '0', kEscKey},
       50, 20.99},
      {"0.5 % O2", {'9', '9', '.', '5', kEnterKey, '0', '.', '5', kEscKey},
       "The gas holds 0.5 % O2 on a dry", 9,
       // 99 and 1 still sum to 100.
       {'1', '.', '0', up(), kBackspaceKey, kBackspaceKey, '9', '9', '.', '0', kEscKey},
       0, 1},
      {"humid air at 250 F", {down(), down(), down(), down(), '2', '5', '0', kEnterKey, '5', '0',
                              kEscKey},
       "The gas pressure, 14.7 psia, is below", 14,
       {kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey,
        kEscKey},
       0, 20.99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    ShotRecorder rec(t);
    t.console.push_keys(c.entry);
    t.console.push('k');  // the message window
    t.console.push_keys(c.mend);
    comb_air_screen(t.p.ui, t.p.case_data);
    EXPECT_TRUE(rec.showed(c.message_start)) << c.name;
    EXPECT_TRUE(rec.showed(" Air Data Input ")) << c.name;
    // The first edit after the message is in the field to mend.
    std::size_t after = 0;
    while (after < rec.shots.size() &&
           rec.shots[after].text(8, 1, 80).find(" Air Data Input ") == std::string::npos)
      ++after;
    ASSERT_LT(after + 1, rec.shots.size()) << c.name;
    EXPECT_EQ(rec.shots[after + 1].cursor_row, c.field_row) << c.name;
    EXPECT_EQ(t.p.case_data.air_rel_humidity, c.rh) << c.name;
    EXPECT_EQ(t.p.case_data.air_vol_pct[air::o2], c.o2) << c.name;
    EXPECT_EQ(t.console.pending(), 0u) << c.name;
    EXPECT_EQ(t.p.ui.window_count(), 0) << c.name;
  }
}

TEST(CombAirScreen, ThreeWindowsWithTheirTexts) {
  TestProgram t;
  t.p.case_data.air_vol_pct[air::n2] = 79.01;
  t.p.case_data.air_vol_pct[air::o2] = 20.99;
  t.p.case_data.air_temp = 80;
  ShotRecorder rec(t);
  t.console.push(kEscKey);
  comb_air_screen(t.p.ui, t.p.case_data);
  const Shot& s = rec.shots[0];
  EXPECT_NE(s.text(5, 1, 50).find(" COMBUSTION GAS (AIR) DATA "), std::string::npos);
  EXPECT_EQ(s.text(7, 6, 34), "Composition               Volume %");
  EXPECT_EQ(s.text(9, 6, 12), "  Oxygen, O2");
  EXPECT_EQ(s.text(9, 32, 6), " 21.0 ");
  EXPECT_EQ(s.text(13, 35, 7), "  80.00");
  EXPECT_EQ(s.text(14, 36, 6), "  0.00");
  EXPECT_EQ(s.text(13, 6, 26), "Temp of Comb Gas (Air) [F]");
  EXPECT_EQ(s.text(15, 6, 24), "Absolute Pressure [psia]");
  EXPECT_EQ(s.text(8, 53, 19), "  79.01        72.9");
  EXPECT_EQ(s.text(20, 53, 24), "of 60% (0.013 #H2O/#Air)");
  // The additional help window, below the fields, bordered in 7/5.
  EXPECT_NE(s.text(17, 5, 40).find(" Additional Help Window "), std::string::npos);
  EXPECT_EQ(s.attr(17, 5), color_attr(7, 5));
  EXPECT_EQ(s.text(18, 8, 35), "Enter Dry Basis Vol % with Relative");
  EXPECT_EQ(s.text(20, 19, 13), "H2O not = 0).");
}

}  // namespace
}  // namespace korva
