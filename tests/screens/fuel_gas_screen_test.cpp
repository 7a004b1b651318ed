/*
 * Drives the fuel gas percentage screen with keys queued on a scripted console and checks the
 * stored percentages, the question asked when they do not sum to about 100, and what was drawn.
 * Each case builds a fresh TestProgram, queues every key before calling fuel_gas_screen, and reads
 * the screens a ShotRecorder kept. The keys are read in order, so console.pending() afterwards
 * shows whether a later prompt was ever reached.
 */
#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "model/defaults.h"
#include "screens/input_screens.h"

namespace korva {
namespace {

using namespace korva::testing;

// Only the question window carries this mixed-case title on row 5; the field list's title is upper
// case, so it never matches.
bool asked(const ShotRecorder& rec) {
  for (const Shot& s : rec.shots)
    if (s.text(5, 15, 50).find(" Fuel Gas Data Input ") != std::string::npos) return true;
  return false;
}

// With no edits, gases 1 to 8 take the default mix and every later gas 0, which sums to 100.
TEST(FuelGasScreen, EscAtOnceGivesTheDefaultGas) {
  TestProgram t;
  t.console.push(kEscKey);
  fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);
  const CaseRecord& c = t.p.case_data;
  for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(c.fuel_vol_pct[i], kDefaultFuelGasPct[i]) << i;
  for (int i = 9; i <= kMaxGases; ++i) EXPECT_EQ(c.fuel_vol_pct[i], 0) << i;
  EXPECT_NEAR(fuel_vol_sum(c, t.p.gases.gas_count), 100, 1e-9);
  EXPECT_EQ(c.fuel_kind, FuelKind::gas);
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::fuel_gas);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

// The accepted band is 99.8 to 100.2 inclusive. With two fields, 60.1 + 40.1 = 100.2 is taken,
// while 60.11 + 40.1 = 100.21 is asked about.
TEST(FuelGasScreen, SumsWithinTheLimitsAreAcceptedOthersAsked) {
  struct Case {
    std::vector<std::string> fields;  // typed into fields 1, 2, ...
    bool asked;
  } cases[] = {
      {{"99.8"}, false},       {{"100.2"}, false},      {{"99.79"}, true},
      {{"100.21"}, true},      {{"50", "49.8"}, false}, {{"60.1", "40.1"}, false},
      {{"60.11", "40.1"}, true},
  };
  for (const auto& c : cases) {
    TestProgram t;
    ShotRecorder rec(t);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      if (i > 0) t.console.push(kEnterKey);
      t.console.type(c.fields[i]);
    }
    t.console.push(kEscKey);
    // Only read when asked: normalise, then leave.
    t.console.push_keys({'N', kEnterKey, kEscKey});
    fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);
    EXPECT_EQ(asked(rec), c.asked) << c.fields[0];
    // When nothing is asked, the three reply keys are never read, so 3 stay queued.
    EXPECT_EQ(t.console.pending(), c.asked ? 0u : 3u) << c.fields[0];
    // A sum that was asked about is normalised, so every case ends within 0.2 of 100.
    EXPECT_NEAR(fuel_vol_sum(t.p.case_data, t.p.gases.gas_count), 100, 0.2 + 1e-9);
  }
}

// 50 and 30 sum to 80, and normalising scales each by 100/80: 62.5 and 37.5. Every reply but e or
// E normalises, including an empty or unknown one.
TEST(FuelGasScreen, RepliesNormaliseOrReturnToTheField) {
  const std::vector<Key> leave = {kEscKey};
  // After "e" the editor is back on field 2, where Esc was pressed: 30 -> 50.
  const std::vector<Key> fix_field_2 = {kBackspaceKey, kBackspaceKey, '5', '0', kEscKey};
  struct Case {
    const char* reply;
    std::vector<Key> then;
    double first, second;
  } cases[] = {
      {"N", leave, 62.5, 37.5},      {"n", leave, 62.5, 37.5}, {"x", leave, 62.5, 37.5},
      {"", leave, 62.5, 37.5},       {"e", fix_field_2, 50, 50}, {"E", fix_field_2, 50, 50},
  };
  for (const auto& c : cases) {
    TestProgram t;
    ShotRecorder rec(t);
    t.console.push_keys({'5', '0', kEnterKey, '3', '0', kEscKey});
    t.console.type(c.reply);
    t.console.push(kEnterKey);
    t.console.push_keys(c.then);
    fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);
    EXPECT_DOUBLE_EQ(t.p.case_data.fuel_vol_pct[1], c.first) << c.reply;
    EXPECT_DOUBLE_EQ(t.p.case_data.fuel_vol_pct[2], c.second) << c.reply;
    EXPECT_EQ(t.console.pending(), 0u) << c.reply;
    // Back in the field loop the list shows the values as they now are.
    EXPECT_EQ(rec.last().text(8, 29, 6), c.first == 50 ? " 50.00" : " 62.50") << c.reply;
    EXPECT_EQ(rec.last().text(9, 29, 6), c.first == 50 ? " 50.00" : " 37.50") << c.reply;
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

TEST(FuelGasScreen, QuestionWindowAndReplyPosition) {
  TestProgram t;
  ShotRecorder rec(t);
  // '5' then Esc sums to 5 and asks the question. The reply 'e' returns to field 1, where
  // Backspace clears the 5 and 100 is typed.
  t.console.push_keys({'5', kEscKey, 'e', kEnterKey, kBackspaceKey, '1', '0', '0', kEscKey});
  fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);
  const Shot& q = rec.shots[2];  // waiting for the reply
  EXPECT_EQ(q.text(5, 30, 21), " Fuel Gas Data Input ");
  EXPECT_EQ(q.text(6, 17, 42), "The sum of the volume percentages does not");
  EXPECT_EQ(q.text(8, 17, 35), "or have KORVA normalize your input?");
  EXPECT_EQ(q.text(10, 17, 27), "Enter 'N' for Normalize, or");
  EXPECT_EQ(q.text(11, 17, 18), "Enter 'E' for Edit");
  EXPECT_EQ(q.text(10, 55, 2), "? ");
  EXPECT_EQ(q.cursor_row, 10);
  // The reply is read just after the "? " prompt, at column 57.
  EXPECT_EQ(q.cursor_col, 57);
  EXPECT_EQ(q.attr(6, 17), color_attr(0, 3));
  EXPECT_EQ(q.attr(15, 14), color_attr(8, 0));  // shadow
  EXPECT_DOUBLE_EQ(t.p.case_data.fuel_vol_pct[1], 100);
}

// Up from field 1 wraps to field 21, the last of the default table's gases. Enter after that, or
// Down then Up, comes back to field 1, as the sum over 21 gases confirms.
TEST(FuelGasScreen, UpFromTheFirstGasGoesToTheLastAndEnterBack) {
  struct Case {
    std::vector<Key> moves;
    int field;
  } cases[] = {{{up()}, 21}, {{up(), kEnterKey}, 1}, {{down(), up()}, 1}, {{down()}, 2}};
  for (const auto& c : cases) {
    TestProgram t;
    t.console.push_keys(c.moves);
    t.console.type("100");
    t.console.push(kEscKey);
    fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);
    EXPECT_DOUBLE_EQ(t.p.case_data.fuel_vol_pct[c.field], 100) << c.field;
    EXPECT_DOUBLE_EQ(fuel_vol_sum(t.p.case_data, 21), 100) << c.field;
  }
}

TEST(FuelGasScreen, ThirtyGasesFillTheSecondColumn) {
  TestProgram t;
  GasTable& g = t.p.gases;
  // The user gases fill positions 22 up to kMaxGases, so the second column runs from gas 16 on row
  // 8 to gas 30 on row 22. For example, gas 24 lands on row 24 - 16 + 8 = 16.
  for (int i = 22; i <= kMaxGases; ++i) {
    g.gas_name[i] = "USER GAS " + std::to_string(i);
    g.gas_formula[i] = "U" + std::to_string(i);
  }
  g.gas_name[30] = "A VERY LONG NAME OF A GAS";
  g.gas_count = kMaxGases;
  t.p.case_data.fuel_vol_pct[30] = 100;
  ShotRecorder rec(t);
  t.console.push_keys({up(), kEscKey});
  fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);

  const Shot& s = rec.shots[0];
  EXPECT_EQ(s.text(6, 2, 71),
            "  GAS COMPONENT             VOL %        GAS COMPONENT            VOL %");
  EXPECT_EQ(s.text(8, 6, 15), "METHANE, CH4   ");
  EXPECT_EQ(s.text(8, 29, 6), "   .00");  // field 1, being edited, holds 0
  EXPECT_EQ(s.attr(8, 29), color_attr(1, 7));
  EXPECT_EQ(s.text(9, 29, 6), "  0.00");
  // Fields not being edited use the reversed colours of the one under edit.
  EXPECT_EQ(s.attr(9, 29), color_attr(7, 1));
  const std::string label16 = g.gas_name[16] + ", " + g.gas_formula[16];
  EXPECT_EQ(s.text(8, 45, static_cast<int>(label16.size())), label16);
  EXPECT_EQ(s.text(16, 45, 22), "USER GAS 24, U24      ");
  // A long label is cut where its value begins.
  EXPECT_EQ(s.text(22, 45, 28), "A VERY LONG NAME OF A 100.00");
  EXPECT_EQ(s.attr(22, 67), color_attr(7, 1));
  // Up from field 1 edits gas 30 at row 22, column 67.
  EXPECT_EQ(rec.shots[1].cursor_row, 22);
  EXPECT_EQ(rec.shots[1].attr(22, 67), color_attr(1, 7));
  EXPECT_NE(s.text(5, 1, 80).find(" FUEL GAS VOLUMETRIC PERCENTAGE INPUT "), std::string::npos);
  EXPECT_NE(s.text(24, 1, 80).find(" Press [ESC] to Continue "), std::string::npos);
}

}  // namespace
}  // namespace korva
