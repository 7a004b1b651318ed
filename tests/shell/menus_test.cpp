/*
 * Checks the menu shell by feeding keys into the test console, running either whole main-loop
 * turns or a single menu, and inspecting the screen each time the program waits for a key. `seen`
 * turns each waiting screen into a short string: the visible menu or window, the item under the
 * bar, the help topic and whether F2 and F3 are labelled. Comparing the list of these strings with
 * an expected trace checks the bar positions, help topics and screen order together. Other tests
 * check what `MenuState` does with each kind of menu exit, that an error keeps the case, that
 * retrieve and store round-trip a file, and how menus are drawn.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "../test_support.h"
#include "files/case_file.h"
#include "model/defaults.h"
#include "screens/message_windows.h"
#include "shell/shell_windows.h"

namespace korva {
namespace {

using namespace korva::testing;

// The attribute of the highlighted bar; `seen` finds the current item by looking for it in column
// 6 below a menu's title.
const int kBar = color_attr(1, 15);

// A case the calculations accept: methane burnt in dry standard air.
void computable_case(CaseRecord& c) {
  c.fuel_kind = FuelKind::gas;
  c.fuel_vol_pct[1] = 100;
  // The two air shares add up to 100 (79.01 + 20.99), so the calculation accepts the air.
  c.air_vol_pct[air::n2] = 79.01;
  c.air_vol_pct[air::o2] = 20.99;
  c.air_temp = 80;
  c.air_pressure = 14.7;
  c.fuel_flow = 100;  // the heater window divides the air flow by it
}

// What the user sees while the program waits: the top menu (or the error
// window), the item under its bar, the help topic, and whether row 25 labels
// F2 and F3, e.g. "main 5 h10 gas".
std::string seen(const TestProgram& t) {
  // Checked before any menu title, so a wait in the error window is reported as "error" whatever
  // is drawn beneath it.
  if (t.row(5).find(" PROGRAM ERROR WINDOW ") != std::string::npos) return "error";
  // This message replaces the menu name in the trace and carries the help topic in force, e.g. "no
  // results h10".
  if (t.row(10).find("No results yet: run a calculation first") != std::string::npos)
    return "no results h" + std::to_string(static_cast<int>(t.p.ui.help_topic()));
  // The first title found wins. The fuel type menu is listed first, at row 8, so it is the one
  // reported while the heater menu's title stays on row 5, e.g. "fuel 1 h11".
  struct {
    int title_row;
    const char* title;
    const char* name;
  } const menus[] = {{8, "[ FUEL TYPE ]", "fuel"},
                     {5, "[ MAIN MENU ]", "main"},
                     {5, "[ HEATER ANALYSIS MENU ]", "heater"},
                     {5, "[ RESULTS MENU ]", "results"},
                     {5, "[ PRINT RESULTS MENU ]", "print"},
                     {5, " PROJECT INFORMATION ", "project input"},
                     {5, " FUEL GAS VOLUMETRIC PERCENTAGE INPUT ", "gas input"},
                     {5, " FUEL WEIGHT PERCENTAGE INPUT ", "solid input"},
                     {5, " COMBUSTION GAS (AIR) DATA ", "air input"},
                     {5, " FIRED HEATER DATA ", "heater input"},
                     {5, " FUEL ANALYSIS ", "fuel window"},
                     {5, " COMBUSTION GAS (AIR) ANALYSIS ", "air window"},
                     {5, " FLUE GAS ANALYSIS ", "flue window"},
                     {5, " FIRED HEATER ANALYSIS ", "heater window"}};
  // A screen with none of these titles is reported as "?", as the add-gas screen is ("? h14");
  // item rows are then scanned below row 5.
  std::string s = "?";
  int top = 5;
  for (const auto& m : menus)
    if (t.row(m.title_row).find(m.title) != std::string::npos) {
      s = m.name;
      top = m.title_row;
      break;
    }
  // The item number is the row's offset from the title. With the title on row 5 and the bar on row
  // 10 this gives " 5". If the bar attribute were on several rows, each of their numbers would be
  // appended.
  for (int row = top + 1; row <= top + 9; ++row)
    if (t.attr(row, 6) == kBar) s += " " + std::to_string(row - top);
  s += " h" + std::to_string(static_cast<int>(t.p.ui.help_topic()));
  // Row 25 columns 10 and 18 hold the F2 and F3 labels. If only one is there, the string reads
  // "half-labelled", which can never match a trace.
  const bool add = t.row(25, 10, 6) == "AddGas", del = t.row(25, 18, 6) == "DelGas";
  if (add != del) return s + " half-labelled";
  return add ? s + " gas" : s;
}

// The shared position between menus: where a menu's bar starts, and what
// each way of leaving the menu engine makes of the position.
TEST(MenuState, StartItemAndWhatAChoiceLeaves) {
  using By = MenuChoice::By;
  // In each case `choice` and `default_item` are the values set before the call; `want_start` is
  // what `start_item` should return, and `result` is passed to `take`. The last two fields are the
  // state expected after `take`.
  const struct {
    const char* name;
    int choice, default_item;  // before
    int want_start;
    MenuChoice result;
    int want_choice, want_default;
  } cases[] = {
      {"starts on the shared choice", 2, 5, 2, {3, By::enter}, 3, 5},
      {"with no choice, on the default", 0, 3, 3, {3, By::enter}, 3, 3},
      {"with neither, on item 1", 0, 0, 1, {1, By::enter}, 1, 0},
      {"a first letter sets the default", 1, 2, 1, {9, By::letter}, 9, 9},
      {"esc gives 0 and keeps the default", 2, 5, 2, {0, By::esc}, 0, 5},
      {"no item to start on clears both", 9, 4, 9, {0, By::nothing}, 0, 0},
  };
  // Each case uses a fresh `MenuState`, so no value carries over. For example, with choice 0 and
  // default 3 the bar starts on 3, and an Enter on 3 leaves choice 3 and default 3.
  for (const auto& c : cases) {
    MenuState s;
    s.menu_choice = c.choice;
    s.menu_default = c.default_item;
    EXPECT_EQ(s.start_item(), c.want_start) << c.name;
    s.take(c.result);
    EXPECT_EQ(s.menu_choice, c.want_choice) << c.name;
    EXPECT_EQ(s.menu_default, c.want_default) << c.name;
  }
}

// One user path. `computable` fills the case with `computable_case` before the run, and `turns` is
// how many main-loop turns consume the keys.
struct PathCase {
  const char* name;
  bool computable;
  std::vector<Key> keys;
  int turns;  // of the main loop
  // One `seen` string per wait, in order.
  std::vector<std::string> trace;
};

TEST(Menus, BarPositionsHelpTopicsAndGasKeysAlongTheUsersPath) {
  const PathCase cases[] = {
      {"results menu opens on its item 5 and gives the main bar back",
       true,
       {'v', kEscKey, kEscKey, kEscKey},
       2,
       {"main 1 h10 gas", "results 5 h12", "main 5 h10 gas", "main 1 h10 gas"}},
      {"print menu starts on 5 from the results menu and on 6 from the main menu",
       true,
       {'V', 'l', kEscKey, kEscKey, 'p', kEscKey, kEscKey, kEscKey},
       1,
       {"main 1 h10 gas", "results 5 h12", "print 5 h13", "results 5 h12", "main 5 h10 gas",
        "project input h21", "print 6 h13", "main 6 h10 gas"}},
      {"a result screen keeps the results bar; arrows move it", true,
       {'v', up(), up(), kEnterKey, 'k', down(), down(), 'r', kEscKey}, 1,
       {"main 1 h10 gas", "results 5 h12", "results 4 h12", "results 3 h12", "flue window h33",
        "results 3 h12", "results 4 h12", "results 5 h12", "main 5 h10 gas"}},
      {"heater menu left by its last item: back to the main menu, nothing calculated",
       false,
       {down(), 'f', 'r', kEscKey},
       1,
       {"main 1 h10 gas", "main 2 h10 gas", "heater 1 h11", "main 1 h10 gas"}},
      {"heater menu left by Esc: back to the main menu, nothing calculated",
       false,
       {'f', kEscKey, kEscKey},
       1,
       {"main 1 h10 gas", "heater 1 h11", "main 1 h10 gas"}},
      {"a heater mode runs the inputs, then the four windows, then item 1",
       false,
       {'f', 'h', kEnterKey, kEscKey, kEscKey, kEscKey, 'k', 'k', 'k', 'k', kEscKey},
       1,
       {"main 1 h10 gas", "heater 1 h11", "fuel 1 h11", "gas input h22", "air input h24",
        "heater input h25", "fuel window h31", "air window h32", "flue window h33",
        "heater window h34", "main 1 h10 gas"}},
      {"gas fuel combustion: both input screens, the three windows, the bar on item 2",
       false,
       {'g', kEscKey, kEscKey, 'k', 'k', 'k', kEscKey},
       1,
       {"main 1 h10 gas", "gas input h22", "air input h24", "fuel window h31", "air window h32",
        "flue window h33", "main 2 h10 gas"}},
      {"liquid/solid fuel combustion starts on the weight percentage screen",
       false,
       {'l', kEscKey, kEscKey, 'k', 'k', 'k', kEscKey},
       1,
       {"main 1 h10 gas", "solid input h23", "air input h24", "fuel window h31",
        "air window h32", "flue window h33", "main 3 h10 gas"}},
      {"F2 runs the add-gas screen with both gas keys off, then the main menu's help is back",
       false,
       {fkey(2), fkey(3), kEscKey, kEscKey},
       1,
       {"main 1 h10 gas", "? h14", "? h14", "main 1 h10 gas"}},
      {"results before any calculation: a plain message, then the bar on the item",
       false,
       {'v', 'k', 'p', 'k', kEscKey},
       1,
       {"main 1 h10 gas", "no results h10", "main 5 h10 gas", "no results h10",
        "main 6 h10 gas"}},
      {"after a calculation the results menu opens",
       false,
       {'g', kEscKey, kEscKey, 'k', 'k', 'k', 'v', kEscKey, kEscKey},
       1,
       {"main 1 h10 gas", "gas input h22", "air input h24", "fuel window h31", "air window h32",
        "flue window h33", "main 2 h10 gas", "results 5 h12", "main 5 h10 gas"}},
      {"an error inside a sub-menu also brings the bar back on the main item",
       true,
       {'v', 'f', fkey(5), 'k', kEscKey},
       2,
       {"main 1 h10 gas", "results 5 h12", "fuel window h31", "error", "main 5 h10 gas"}},
  };
  for (const auto& c : cases) {
    TestProgram t;
    init_menus(t.p);
    t.p.ui.set_label_line(true);
    // F5 is bound to raise an overflow error, so a case can raise an error from any wait, for
    // example inside a result window.
    t.p.ui.set_function_key(5, "Fail", [] { raise_error(ErrorNumber::overflow, "Overflow"); });
    if (c.computable) computable_case(t.p.case_data);
    std::vector<std::string> trace;
    // Records the screen at every wait, so the trace shows each screen the keys pass through.
    t.console.on_wait = [&](const Grid&) { trace.push_back(seen(t)); };
    t.console.push_keys(c.keys);
    for (int turn = 0; turn < c.turns; ++turn) t.p.main_loop_turn();
    EXPECT_EQ(trace, c.trace) << c.name;
    // Every key must be used up and every window closed; otherwise the path stopped early or left
    // something open.
    EXPECT_EQ(t.console.pending(), 0u) << c.name;
    EXPECT_EQ(t.p.ui.window_count(), 0) << c.name;
  }
}

TEST(Menus, ErrorInAnItemKeepsTheCase) {
  TestProgram t;
  init_menus(t.p);
  // The company is a marker: if it is still "ACME" after the error, the case was not reset.
  t.p.case_data.company = "ACME";
  // A fuel whose properties divide by zero.
  t.p.case_data.fuel_vol_pct[1] = 100;
  apply_comb_air_defaults(t.p.case_data);
  // A molecular weight of zero makes the fuel's properties divide by zero, which shows error type
  // 11.
  t.p.gases.prop[1][prop::mol_weight] = 0;
  t.console.push_keys({'v', 'k', kEscKey});
  ShotRecorder rec(t);
  t.p.main_loop_turn();
  EXPECT_TRUE(rec.showed("An Error of Type  11"));
  EXPECT_EQ(t.p.case_data.company, "ACME");
  // The fuel results stay unfilled, because the calculation stopped before storing them.
  EXPECT_EQ(t.p.results.fuel.mol_weight, 0);
  // The bar is back on item 5, the item that failed.
  EXPECT_EQ(t.p.menus.menu_choice, 5);
}

// View Results and Print Results calculate the case in memory, a retrieved
// one too; only a case without any fuel has no results to show.
TEST(Menus, ResultsOfARetrievedCaseAreCalculated) {
  CaseRecord gas, solid;
  gas.fuel_kind = FuelKind::gas;
  gas.fuel_vol_pct[1] = 90;
  gas.fuel_vol_pct[2] = 10;
  solid.fuel_kind = FuelKind::solid;
  solid.wt_carbon = 85;
  solid.wt_hydrogen = 15;
  // Starts as a copy of the gas case with the air shares replaced and a negative pressure, which
  // makes the calculation fail.
  CaseRecord no_pressure = gas;  // an air entered, at a pressure it cannot have
  no_pressure.air_vol_pct = {0, 79, 21, 0, 0};
  no_pressure.air_pressure = -5;
  const struct {
    const char* name;
    const CaseRecord* stored;
    bool air_entered;       // before the retrieve
    std::vector<Key> keys;  // each item goes back to the main menu, which Esc leaves
    const char* shown;      // a title on row 5 while the program waits
  } cases[] = {
      {"view: the results menu", &gas, true, {'v', kEscKey, kEscKey}, "[ RESULTS MENU ]"},
      {"print: the project screen, then the print menu", &gas, true,
       {'p', kEscKey, kEscKey, kEscKey}, "[ PRINT RESULTS MENU ]"},
      {"weight percentages only are a fuel too", &solid, true, {'v', kEscKey, kEscKey},
       "[ RESULTS MENU ]"},
      {"no air ever entered: the standard air", &gas, false, {'v', kEscKey, kEscKey},
       "[ RESULTS MENU ]"},
      {"a case the calculation cannot take: the error window", &no_pressure, true, {'v', 'k'},
       " PROGRAM ERROR WINDOW "},
  };
  for (const auto& c : cases) {
    TestProgram t;
    init_menus(t.p);
    CaseRecord file_case = *c.stored;
    file_case.company = "ACME";
    // The file is written with empty results, so any results seen after the retrieve must have
    // been calculated.
    write_case_file(t.file("H1.HTR"), stored_case(file_case, CaseResults{}, t.p.gases));
    if (c.air_entered) apply_comb_air_defaults(t.p.case_data);
    ShotRecorder rec(t);
    // The retrieve dialog takes the name H1 and Enter, then returns to the main menu for the
    // case's own keys.
    t.console.push_keys({'r', 'H', '1', kEnterKey});
    t.console.push_keys(c.keys);
    t.p.main_loop_turn();
    EXPECT_FALSE(rec.showed("No results yet")) << c.name;
    bool shown = false;
    // A title counts if it appeared on row 5 in any recorded shot.
    for (const Shot& s : rec.shots) shown |= s.text(5, 1, 80).find(c.shown) != std::string::npos;
    EXPECT_TRUE(shown) << c.name;
    // Calculated, or kept as retrieved when the calculation failed.
    EXPECT_EQ(t.p.case_data.company, "ACME") << c.name;
    EXPECT_EQ(t.p.case_data.fuel_vol_pct, file_case.fuel_vol_pct) << c.name;
    // Only the failing case leaves the fuel's air requirement at zero; every other case has been
    // calculated.
    if (c.stored != &no_pressure)
      EXPECT_GT(t.p.results.fuel.air_req_mol, 0) << c.name;
    else
      EXPECT_EQ(t.p.results.fuel.air_req_mol, 0) << c.name;
    EXPECT_EQ(t.console.pending(), 0u) << c.name;
  }
}

// A case retrieved in a program that never had a heater mode or an air
// entered, and stored again, is the same file byte for byte: the retrieve
// takes the heater mode and the air the file holds.
TEST(Menus, RetrieveThenStoreKeepsTheHeaterModeAndAir) {
  TestProgram t;
  init_menus(t.p);
  CaseRecord c;
  c.company = "ACME";
  c.case_date = "05-06-2025";
  c.fuel_kind = FuelKind::gas;
  c.fuel_vol_pct[1] = 95;
  c.fuel_vol_pct[3] = 5;
  // The heater mode and air values differ from a fresh program's, so the byte comparison shows
  // that they come from the file.
  c.heater_mode = HeaterMode::air_flow;
  c.air_vol_pct = {0, 77.5, 21.5, 1, 0};
  c.air_temp = 95;
  c.air_rel_humidity = 40;
  c.air_pressure = 14.2;
  c.stack_temp = 650;
  c.excess_air = 20;
  c.fuel_flow = 1500;
  const std::string text = case_file_text(c, CaseResults{}, t.p.gases);
  write_file(t.file("H1.HTR"), text);
  // Retrieve H1, then store. Esc leaves the screen that opens first, and the store dialog takes
  // the name H2.
  t.console.push_keys({'r', 'H', '1', kEnterKey, 's', kEscKey, 'H', '2', kEnterKey, kEscKey});
  t.p.main_loop_turn();
  EXPECT_EQ(t.console.pending(), 0u);
  EXPECT_EQ(t.p.case_data.heater_mode, HeaterMode::air_flow);
  // The stored file must equal the retrieved one byte for byte.
  EXPECT_EQ(read_file(t.file("H2.HTR")), text);
}

// A hand-made case file with a company of 300 characters and printer codes
// in it: retrieved, it shows inside the project screen's frame, leaves the
// main menu's help panel as it was, and prints no control codes.
TEST(Menus, ALongCompanyFromACaseFileStaysInsideTheFrames) {
  TestProgram t;
  init_menus(t.p);
  CaseRecord c;
  c.fuel_kind = FuelKind::solid;
  c.wt_carbon = 100;
  std::string text = case_file_text(c, CaseResults{}, builtin_gas_table());
  // Replaces the first two characters of the file with a quoted company of 290 X's followed by
  // control characters and digits.
  text.replace(0, 2, "\"" + std::string(290, 'X') + "\x1b@\x1b" "E\f12345\"");
  write_file(t.file("LONG.HTR"), text);

  std::vector<std::string> project_rows, panel_rows;
  t.console.on_wait = [&](const Grid&) {
    if (t.row(5).find(" PROJECT INFORMATION ") != std::string::npos)
      project_rows.push_back(t.row(6, 1, 50));
    if (t.row(5).find(" Menu Help Screen ") != std::string::npos)
      panel_rows.push_back(t.row(6, 43, 34));
  };
  t.console.push_keys({'r', 'L', 'O', 'N', 'G', kEnterKey, 'i', kEscKey, 'k', kEscKey});
  t.p.main_loop_turn();

  // Only the first 25 characters of the company are kept.
  EXPECT_EQ(t.p.case_data.company, std::string(25, 'X'));
  ASSERT_FALSE(project_rows.empty());
  for (const auto& r : project_rows) {
    // The label "Company" padded to 16 characters plus 25 X's makes the 41 characters checked.
    EXPECT_EQ(r.substr(2, 41), "Company         " + std::string(25, 'X'));
    // Column 50 must still hold the frame character 186, so the company did not spill over the
    // right border.
    EXPECT_EQ(static_cast<unsigned char>(r[49]), 186) << r;  // the right border
  }
  ASSERT_FALSE(panel_rows.empty());
  // The help panel must show its usual first line on every wait, unchanged by the long company.
  for (const auto& r : panel_rows) EXPECT_EQ(r, "Enter the first letter of the menu");
  const std::string prn = read_file(t.file("KORVA.PRN"));
  // Past the first ten bytes, the first escape or form feed is three bytes before the end: the
  // closing form feed. None of the company's control characters reached the print file.
  EXPECT_EQ(prn.find_first_of("\x1b\f", 10), prn.size() - 3);  // the closing form feed only
  EXPECT_EQ(t.console.pending(), 0u);
}

TEST(Menus, HeaterInputByFuelTypeChoice) {
  struct {
    const char* name;
    std::vector<Key> keys;
    HeaterMode heater_mode;
    FuelKind fuel_kind;
    std::vector<std::string> trace;
  } const cases[] = {
      {"Esc in the fuel type menu goes on with a gas fuel",
       {'a', kEscKey, kEscKey, kEscKey, kEscKey}, HeaterMode::air_flow, FuelKind::gas,
       {"heater 1 h11", "fuel 1 h11", "gas input h22", "air input h24", "heater input h25"}},
      {"solid fuel by its letter", {down(), kEnterKey, 's', kEscKey, kEscKey, kEscKey},
       HeaterMode::excess_air, FuelKind::solid,
       {"heater 1 h11", "heater 2 h11", "fuel 1 h11", "solid input h23", "air input h24",
        "heater input h25"}},
      {"up from the return item reaches the flue gas O2 item",
       {up(), up(), kEnterKey, kEnterKey, kEscKey, kEscKey, kEscKey}, HeaterMode::flue_o2,
       FuelKind::gas,
       {"heater 1 h11", "heater 6 h11", "heater 5 h11", "fuel 1 h11", "gas input h22",
        "air input h24", "heater input h26"}},
      {"the flue gas O2 item by its letter", {'m', 's', kEscKey, kEscKey, kEscKey},
       HeaterMode::flue_o2, FuelKind::solid,
       {"heater 1 h11", "fuel 1 h11", "solid input h23", "air input h24", "heater input h26"}},
      {"Esc leaves mode 0", {kEscKey}, HeaterMode::none, FuelKind::unset, {"heater 1 h11"}},
  };
  for (const auto& c : cases) {
    TestProgram t;
    init_menus(t.p);
    t.p.case_data.heater_mode = HeaterMode::fuel_flow;  // the menu starts from mode 0
    t.p.ui.leave_help(HelpTopic::main_menu);  // the main menu's, which comes back after
    std::vector<std::string> trace;
    t.console.on_wait = [&](const Grid&) { trace.push_back(seen(t)); };
    t.console.push_keys(c.keys);
    // Runs the heater menu on its own instead of through the main loop, so each trace begins with
    // the heater menu.
    heater_menu(t.p);
    EXPECT_EQ(trace, c.trace) << c.name;
    EXPECT_EQ(t.p.case_data.heater_mode, c.heater_mode) << c.name;
    EXPECT_EQ(t.p.case_data.fuel_kind, c.fuel_kind) << c.name;
    // Every path, including a bare Esc, hands the main menu's help topic back on leaving.
    EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu) << c.name;
    EXPECT_EQ(t.p.ui.window_count(), 0) << c.name;
  }
}

TEST(Menus, DisabledItemColourFollowsTheDisplayAndTheHeaterMenuHasNone) {
  for (const bool colour : {true, false}) {
    TestProgram t(colour);
    init_menus(t.p);
    // A colour display uses a visible grey for disabled items; the other display uses attribute
    // (0, 0).
    const int want = colour ? color_attr(8, 1) : color_attr(0, 0);
    EXPECT_EQ(t.p.menus.menu_disabled_attr, want);
    int waits = 0;
    t.console.on_wait = [&](const Grid&) {
      ++waits;
      // Item 5, 32 characters centred from column 5, is enabled: drawn as
      // item 6 is, never in the disabled colour.
      EXPECT_EQ(t.row(10, 5, 32), "Measured Flue Gas & Stack Temp  ");
      for (int c = 5; c < 5 + 32; ++c) {
        // Every column of item 5 must carry the same attribute as item 6 and must never carry the
        // disabled one.
        EXPECT_EQ(t.attr(10, c), t.attr(11, c)) << colour << " " << c;
        EXPECT_NE(t.attr(10, c), want) << colour << " " << c;
      }
    };
    t.console.push(kEscKey);
    heater_menu(t.p);
    // Esc is the only key, so the menu waits exactly once.
    EXPECT_EQ(waits, 1);
  }
}

TEST(Menus, MainMenuWindowsAndQuit) {
  TestProgram t;
  init_menus(t.p);
  int waits = 0;
  t.console.on_wait = [&](const Grid&) {
    ++waits;
    EXPECT_NE(t.row(5, 1, 40).find(" [ MAIN MENU ] "), std::string::npos);
    EXPECT_EQ(t.attr(5, 14), color_attr(14, 1));
    EXPECT_NE(t.row(5, 41, 40).find(" Menu Help Screen "), std::string::npos);
    EXPECT_EQ(t.row(6, 43, 34), "Enter the first letter of the menu");
    EXPECT_EQ(t.row(13, 43, 31), "Press [F1] for additional help.");
    EXPECT_EQ(t.attr(6, 43), color_attr(0, 2));
    EXPECT_EQ(t.row(14, 7, 28), "Quit Program                ");
  };
  t.console.push('q');
  // 'q' picks Quit Program, which leaves the main menu by throwing `QuitProgram` instead of
  // returning.
  EXPECT_THROW(main_menu(t.p), QuitProgram);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(t.p.ui.window_count(), 0);
  // After the quit, the menu's windows are gone: row 6 is blank again in attribute (7, 1).
  EXPECT_EQ(t.row(6), std::string(80, ' '));
  EXPECT_EQ(t.attr(6, 10), color_attr(7, 1));
}

}  // namespace
}  // namespace korva
