/*
 * Drives the solid and liquid fuel input screen with scripted keys and checks what it leaves in
 * the case record and what it draws. Each test fills a TestProgram's console with keys before it
 * calls solid_fuel_screen, which reads keys until Esc leaves it. A ShotRecorder made before the
 * call keeps the screens drawn, and the tests read them back by row, column and width. The tests
 * cover the typical-coal defaults after an immediate Esc, the sum check of the seven weight
 * percentages with its normalising, and the values and labels shown when the screen opens.
 */
#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "model/defaults.h"
#include "screens/input_screens.h"

namespace korva {
namespace {

using namespace korva::testing;

TEST(SolidFuelScreen, EscAtOnceGivesTheTypicalCoal) {
  TestProgram t;
  t.console.push(kEscKey);
  solid_fuel_screen(t.p.ui, t.p.case_data);
  const CaseRecord& c = t.p.case_data;
  EXPECT_EQ(c.wt_carbon, 72.8);
  EXPECT_EQ(c.wt_hydrogen, 4.8);
  EXPECT_EQ(c.wt_oxygen, 6.2);
  EXPECT_EQ(c.wt_nitrogen, 1.5);
  EXPECT_EQ(c.wt_sulfur, 2.2);
  EXPECT_EQ(c.wt_water, 3.5);
  EXPECT_EQ(c.wt_ash, 9.0);
  EXPECT_EQ(c.fuel_cp, 0.6);
  EXPECT_EQ(c.fuel_hhv, 0);
  EXPECT_EQ(c.fly_ash_pct, 0);
  EXPECT_EQ(c.fuel_temp, 0);
  EXPECT_EQ(c.fuel_kind, FuelKind::solid);
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::solid_fuel);
  // A count of 0 shows the screen closed every window it opened before returning.
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

// Types the seven weight percentages into fields 1 to 7 and leaves.
void enter_analysis(TestProgram& t, const std::vector<std::string>& pct) {
  for (const auto& v : pct) {
    t.console.type(v);
    t.console.push(kEnterKey);
  }
  // Esc after the seventh Enter leaves the fields, so the sum check runs on what was typed.
  t.console.push(kEscKey);
}

TEST(SolidFuelScreen, SumCheckOfTheWeightPercentages) {
  struct Case {
    const char* name;
    std::vector<std::string> pct;
    bool asked;
    const char* hydrogen_shown;  // after normalising
  } cases[] = {
      {"coal of the help window", {"75", "5", "6.7", "1.5", "2.3", "2.5", "7"}, false, ""},
      {"No. 2 fuel oil", {"87.1", "12.8", "0", "0.1", "0.5", "0.1", "0.1"}, true, " 12.71"},
      {"exactly 99.8", {"90", "9.8", "", "", "", "", ""}, false, ""},
      {"just below 99.8", {"90", "9.79", "", "", "", "", ""}, true, "  9.81"},
      {"exactly 100.2", {"90", "10.2", "", "", "", "", ""}, false, ""},
      {"just above 100.2", {"90", "10.21", "", "", "", "", ""}, true, " 10.19"},
  };
  // Sums outside 99.8 to 100.2 are asked about: the fuel oil adds to 100.7, 90 + 9.79 to 99.79 and
  // 90 + 10.21 to 100.21, while the two ends, 99.8 and 100.2, pass unasked.
  for (const auto& c : cases) {
    TestProgram t;
    ShotRecorder rec(t);
    enter_analysis(t, c.pct);
    t.console.push_keys({'n', kEnterKey, kEscKey});  // read only when asked
    solid_fuel_screen(t.p.ui, t.p.case_data);
    // When the question is asked, it consumes all three keys; when it is not, none is read and all
    // 3 stay pending.
    EXPECT_EQ(t.console.pending(), c.asked ? 0u : 3u) << c.name;
    // Either way the sum ends within the band, and the extra 1e-9 allows for rounding at its
    // edges.
    EXPECT_NEAR(wt_sum(t.p.case_data), 100, 0.2 + 1e-9) << c.name;
    // The normalised hydrogen is 100 times its share of the sum: 12.8 / 100.7 gives 12.71, 9.79 /
    // 99.79 gives 9.81, and 10.21 / 100.21 gives 10.19.
    if (c.asked) {
      // Question lines on rows 2 to 6, the reply read on row 6, column 40.
      const Shot& q = rec.shots[rec.shots.size() - 3];
      EXPECT_NE(q.text(5, 15, 50).find(" Solid/Liquid Fuel Weight Data Input "),
                std::string::npos);
      EXPECT_EQ(q.text(7, 17, 42), "The sum of the weight percentages does not") << c.name;
      EXPECT_EQ(q.text(11, 17, 18), "Enter 'E' for Edit") << c.name;
      EXPECT_EQ(q.text(11, 55, 2), "? ") << c.name;
      // The normalised percentages are shown again.
      EXPECT_EQ(rec.last().text(10, 29, 6), c.hydrogen_shown) << c.name;
    }
  }
}

TEST(SolidFuelScreen, ShowsTheValuesItOpensWithAndDefaultsTheSpecificHeat) {
  TestProgram t;
  CaseRecord& c = t.p.case_data;
  // As a gas-fuel calculation leaves them.
  c.wt_carbon = 74.567;
  c.wt_hydrogen = 23.433;
  c.wt_nitrogen = 2;
  c.fuel_hhv = 12345.5;
  c.fuel_cp = 1;
  ShotRecorder rec(t);
  c.carbon_in_ash_pct = 7.5;
  // Up past the carbon in ash to the specific heat, clear it to 0, leave.
  t.console.push_keys({up(), up(), kBackspaceKey, kEscKey});
  solid_fuel_screen(t.p.ui, t.p.case_data);
  // shots[0] is the screen as opened, showing the values the record held before any key.
  const Shot& s = rec.shots[0];
  EXPECT_EQ(s.text(10, 29, 6), " 23.43");
  // Oxygen was never set, so it shows as 0.00; each six-wide field right-aligns two decimals.
  EXPECT_EQ(s.text(11, 29, 6), "  0.00");
  EXPECT_EQ(s.text(12, 29, 6), "  2.00");
  EXPECT_EQ(s.text(17, 38, 8), "12345.50");
  EXPECT_EQ(s.text(20, 40, 6), "  1.00");
  EXPECT_EQ(s.text(9, 8, 6), "Carbon");
  EXPECT_EQ(s.text(17, 8, 27), "High Heating Value [BTU/lb]");
  EXPECT_EQ(s.text(20, 8, 29), "Fuel Specific Heat [BTU/lb*F]");
  EXPECT_EQ(s.text(7, 6, 31), "COMPONENT              Weight %");
  EXPECT_EQ(s.text(23, 8, 36), "KORVA will default to a Typical Coal");
  EXPECT_EQ(s.text(9, 53, 23), "75.0     87.1      88.2");
  EXPECT_EQ(s.text(20, 53, 24), " 0.3                0.53");
  EXPECT_EQ(s.text(21, 8, 28), "Carbon in Ash [% of fly ash]");
  EXPECT_EQ(s.text(21, 40, 6), "  7.50");
  EXPECT_EQ(s.text(22, 53, 27), "Carbon in Ash: % of the fly");
  EXPECT_NE(s.text(5, 1, 50).find(" FUEL WEIGHT PERCENTAGE INPUT "), std::string::npos);
  // Up from carbon went to the carbon in ash, then the specific heat.
  EXPECT_EQ(rec.shots[1].cursor_row, 21);
  EXPECT_EQ(rec.shots[2].cursor_row, 20);
  // The specific heat cleared to 0 is replaced by the default 0.6, while carbon and heating value
  // stay as given: 74.567 + 23.433 + 2 is exactly 100, so no normalising touches them.
  EXPECT_EQ(c.fuel_cp, 0.6);
  EXPECT_EQ(c.wt_carbon, 74.567);
  EXPECT_EQ(c.fuel_hhv, 12345.5);
}

}  // namespace
}  // namespace korva
