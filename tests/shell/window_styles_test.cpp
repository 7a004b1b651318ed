// The colours of every screen: each window's border, interior, title, footer
// and shadow, and the fields, bars and values that have colours of their
// own, as the user sees them while the program waits for a key. Colours are
// written as foreground/background numbers, so a wrong role anywhere (or a
// changed palette entry) fails here. Every screen is drawn in US and in SI
// units, and every border must stay whole: a label, value or help line that
// runs past its window (a longer unit) breaks one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../screen_snapshot.h"
#include "../support/cases.h"
#include "calc/chain.h"
#include "files/settings_file.h"
#include "screens/case_dialogs.h"
#include "screens/efficiency_map.h"
#include "screens/gas_screens.h"
#include "screens/input_screens.h"
#include "screens/message_windows.h"
#include "screens/print_window.h"
#include "screens/result_screens.h"
#include "shell/menus.h"
#include "shell/shell_windows.h"

namespace korva {
namespace {

using namespace korva::testing;

// Colour numbers as a foreground/background pair. The checks turn them into a cell attribute with
// color_attr before comparing, so a pair stands for one exact attribute value.
struct Pair {
  int fg, bg;
};

// A window as it must look: its frame and corner character, the colours of
// border and interior, the title and footer with theirs, and its shadow.
struct WindowCheck {
  // Position and size in 1-based screen cells. The last row is row + height - 1 and the last
  // column is col + width - 1, so the frame includes its own border.
  Frame frame;
  unsigned char corner;  // top-left: 201 double, 213 double top, 214 single top
  // The border colour is checked at the corners and then on every border cell. The interior colour
  // is sampled at one cell only, just inside the bottom-right corner.
  Pair border, interior;
  // An empty title or footer is not checked at all. A non-empty one is looked for centred on the
  // top or bottom border.
  std::string title = {};
  Pair title_colour = {};
  std::string footer = {};
  Pair footer_colour = {};
  // When set, the shadow is checked as two cells left of the window on its second row, and as a
  // full-width run on the row below it, starting two columns to the left.
  bool shadow = false;
  Pair shadow_colour = {};
  // Both checks skip every cell of the right-hand column, corners included, when this is set.
  bool right_border_covered = false;  // by a window opened beside it
  // When set, the whole bottom row is left out of the line-character check. Its corners are still
  // checked for colour by expect_window.
  bool bottom_text = false;           // the bottom border carries more than the footer
};

// Text (or, with an empty text, n cells) at a screen position in one colour.
struct CellCheck {
  // 1-based, like the frames.
  int row, col;
  std::string text;
  Pair colour;
  // Used only when text is empty. With both empty and n at 0, nothing is checked.
  int n = 0;
};

struct ScreenCase {
  const char* name;
  std::function<void(TestProgram&)> run;  // drives the screen to its end
  // -1 reads the live grid after run returns. Otherwise this indexes the recorder's shots, and the
  // test asserts that index exists before reading it.
  int shot;                               // the wait to look at; -1: the screen afterwards
  std::vector<WindowCheck> windows;
  std::vector<CellCheck> cells = {};
  std::vector<CellCheck> si_cells = {};  // in SI units, in place of `cells` when given
};

// In the cases below, kEdit marks the field that takes input (the first field, or the row reached
// with down()), and kNormal marks labels and the other fields.
const Pair kEdit{1, 7}, kNormal{7, 1};

// Start column of text centred in the frame, using integer halves. For example, frame col 1 and
// width 40 with the 15-character " [ MAIN MENU ] " gives 1 + 20 - 7 = 14.
int centred(const Frame& f, const std::string& text) {
  return f.col + f.width / 2 - static_cast<int>(text.size()) / 2;
}

// Reads a grid with the 1-based row and column the checks use, subtracting 1 for the 0-based grid.
// It holds only a reference, so the grid must outlive it.
struct Screen {
  const Grid& grid;
  std::string text(int row, int col, int n) const {
    std::string s;
    // Each cell's character code is narrowed to char, so comparisons with strings holding codes
    // above 127 (such as "\xCD") match byte for byte.
    for (int c = col; c < col + n; ++c) s += static_cast<char>(grid[row - 1][c - 1].ch);
    return s;
  }
  // The raw attribute, which is compared against color_attr of the expected pair.
  int attr(int row, int col) const { return grid[row - 1][col - 1].attr; }
};

// Every cell of the run has the colour; the text is there when given.
void expect_cells(const Screen& s, const std::string& where, int row, int col,
                  const std::string& text, int n, Pair colour) {
  // The run length comes from the text when one is given, otherwise from n. So an empty text with
  // n 25 checks the colour of 25 cells and no characters.
  const int len = text.empty() ? n : static_cast<int>(text.size());
  if (!text.empty()) {
    EXPECT_EQ(s.text(row, col, len), text) << where;
  }
  // Every cell in the run must have the one attribute. The message names the cell and the expected
  // pair so a failing run points to its exact column.
  for (int c = col; c < col + len; ++c)
    EXPECT_EQ(s.attr(row, c), color_attr(colour.fg, colour.bg))
        << where << " at " << row << "," << c << " (" << colour.fg << "/" << colour.bg << ")";
}

// Checks the spots that show a window's style without walking its whole border. Those spots are
// the corner character, six border cells, one interior cell, the centred title and footer, and the
// shadow.
void expect_window(const Screen& s, const std::string& name, const WindowCheck& w) {
  const Frame& f = w.frame;
  // Inclusive last row and column. The frame {5, 1, 11, 40} gives bottom 15 and right 40.
  const int bottom = f.row + f.height - 1, right = f.col + f.width - 1;
  const std::string where = name + " window at " + std::to_string(f.row) + "," +
                            std::to_string(f.col);
  // Only the top-left character is compared. It tells double, double-top and single-top frames
  // apart, while the other corners are checked for colour only.
  EXPECT_EQ(s.text(f.row, f.col, 1), std::string(1, static_cast<char>(w.corner))) << where;
  // The four corners, plus the cell below the top-left and the cell above the bottom-right, sample
  // both the horizontal and the vertical lines. Cells in the right column are dropped when another
  // window covers it.
  for (const auto& [r, c] : {std::pair{f.row, f.col}, {f.row, right}, {bottom, f.col},
                             {bottom, right}, {f.row + 1, f.col}, {bottom - 1, right}})
    if (c != right || !w.right_border_covered)
      expect_cells(s, where + " border", r, c, "", 1, w.border);
  // One cell diagonally inside the bottom-right corner stands for the interior, since text
  // elsewhere may carry its own colours.
  expect_cells(s, where + " interior", bottom - 1, right - 1, "", 1, w.interior);
  // With n at 0, the length comes from the title, so both its characters and its colour are
  // checked at the centred column.
  if (!w.title.empty())
    expect_cells(s, where + " title", f.row, centred(f, w.title), w.title, 0, w.title_colour);
  if (!w.footer.empty())
    expect_cells(s, where + " footer", bottom, centred(f, w.footer), w.footer, 0, w.footer_colour);
  // The shadow falls to the left and below. For the frame {8, 5, 4, 40}, that is cells 9,3 and
  // 9,4, and row 12 from column 3 to column 42.
  if (w.shadow) {
    expect_cells(s, where + " shadow", f.row + 1, f.col - 2, "", 2, w.shadow_colour);
    expect_cells(s, where + " shadow", bottom + 1, f.col - 2, "", f.width, w.shadow_colour);
  }
}

// Every cell of the border is a line character in the border's colour, but
// for the title and footer (and the cells a window beside it covers).
void expect_whole_border(const Screen& s, const std::string& name, const WindowCheck& w) {
  // Walks every border cell, so a label or value that spills onto the frame, or pushes it, fails
  // at the exact cell.
  const Frame& f = w.frame;
  const int bottom = f.row + f.height - 1, right = f.col + f.width - 1;
  // Tells whether a column lies under the centred title or footer. An empty text never covers a
  // column, so the whole border row is checked.
  const auto within = [&](const std::string& text, int col) {
    const int from = centred(f, text);
    return !text.empty() && col >= from && col < from + static_cast<int>(text.size());
  };
  // A border cell must hold a character in the range this check treats as line drawing (179 to
  // 218), and must have the border attribute. Any letter, digit or space there counts as a break.
  const auto line_cell = [&](int row, int col) {
    const int ch = static_cast<unsigned char>(s.text(row, col, 1)[0]);
    EXPECT_TRUE(ch >= 179 && ch <= 218) << name << ": border broken at " << row << "," << col
                                        << " by '" << s.text(row, col, 1) << "'";
    EXPECT_EQ(s.attr(row, col), color_attr(w.border.fg, w.border.bg))
        << name << ": border colour at " << row << "," << col;
  };
  // With the right column covered, the top and bottom rows stop one column short, so the covered
  // corner cells are not checked.
  const int last_col = w.right_border_covered ? right - 1 : right;
  // The top and bottom rows are checked together. The bottom row is skipped entirely when it
  // carries more text than the footer.
  for (int col = f.col; col <= last_col; ++col) {
    if (!within(w.title, col)) line_cell(f.row, col);
    if (!within(w.footer, col) && !w.bottom_text) line_cell(bottom, col);
  }
  // The side columns run only between the top and bottom rows, whose cells the loop above has
  // already checked.
  for (int row = f.row + 1; row < bottom; ++row) {
    line_cell(row, f.col);
    if (!w.right_border_covered) line_cell(row, right);
  }
}

// A computed case in memory, as the menus leave it after a heater run.
void computed_case(TestProgram& t, CaseRecord c, HeaterMode mode) {
  // The case arrives by value, so the caller's record is untouched. Fixed heater inputs are set
  // first and apply_heater_defaults runs after them. The record is then placed in the program, and
  // results are computed from that copy.
  c.heater_mode = mode;
  c.excess_air = 15;
  c.stack_temp = 650;
  c.heat_liberated = 85;
  c.flue_o2_pct = 3;
  apply_heater_defaults(c);
  // The case is stored before run_case so the results are computed from the same record the
  // screens will show.
  t.p.case_data = c;
  run_case(t.p.case_data, t.p.results, t.p.gases, Run::heater);
}

// --- the windows of the program ---

const std::string kEscFooter = " Press [ESC] to Continue ";
// The footer used by result windows and message windows.
const std::string kAnyKey = " Press Any Key to Continue ";
// The footer of the save and load dialogs.
const std::string kEscCr = " Press [ESC] or [CR] to Continue ";

// Menus have a title and no footer, so the bottom border is checked as line characters all the way
// across.
WindowCheck menu(const Frame& f, const std::string& title) {
  return {f, 201, {14, 2}, {15, 1}, title, {14, 1}};
}
// Data entry windows: a grey-on-green border, with the Esc footer in its own colour.
WindowCheck entry(const Frame& f, const std::string& title) {
  return {f, 201, {7, 2}, kNormal, title, {15, 1}, kEscFooter, {31, 1}};
}
// The help window beside an entry window has the entry border and a fixed title, with no footer.
WindowCheck entry_help(const Frame& f) {
  return {f, 201, {7, 2}, kNormal, " Help Window ", {15, 1}};
}
// A window of a gas screen.
WindowCheck gas_window(const Frame& f, const std::string& title, const std::string& footer) {
  // Gas screen windows differ from entry windows only by the border's background colour.
  return {f, 201, {7, 4}, kNormal, title, {15, 1}, footer, {31, 1}};
}
// Result windows always fill rows 5 to 24 across the full 80 columns.
WindowCheck result(const std::string& title) {
  return {{5, 1, 20, 80}, 201, {15, 2}, {15, 1}, title, {15, 1}, kAnyKey, {31, 1}};
}
// The one-message windows of the gas screens share this frame and the any-key footer.
WindowCheck gas_message(const std::string& title) {
  return gas_window({10, 15, 6, 50}, title, kAnyKey);
}
// Beside the main menu, the panel's border, interior and title all use 0/2.
const WindowCheck kMenuPanel{{5, 41, 11, 40}, 201, {0, 2}, {0, 2}, " Menu Help Screen ", {0, 2}};

// Built once on first call and shared by both unit passes. Each run starts from a fresh
// TestProgram, so no case depends on another.
const std::vector<ScreenCase>& screen_cases() {
  static const std::vector<ScreenCase> cases = {
      {"main menu",
       [](TestProgram& t) {
         // Esc queued up front ends the menu at its first wait, so shot 0 is the menu as first
         // drawn.
         t.console.push(kEscKey);
         main_menu(t.p);
       },
       0,
       {kMenuPanel, menu({5, 1, 11, 40}, " [ MAIN MENU ] ")},
       {{6, 2, "", {1, 15}, 38},            // the bar on the first item
        {7, 7, "G", {15, 5}},               // a first letter
        {7, 8, "as Fuel Combustion", {15, 1}},
        {6, 43, "Enter the first letter of the menu", {0, 2}}}},
      {"heater menu",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         heater_menu(t.p);
       },
       0,
       {menu({5, 1, 11, 40}, "[ HEATER ANALYSIS MENU ]")},
       // The fifth item is enabled: its first letter in the letter colour.
       {{10, 5, "M", {15, 5}}, {10, 6, "easured Flue Ga", {15, 1}}, {7, 5, "E", {15, 5}}}},
      {"fuel type menu",
       [](TestProgram& t) {
         // 'A' opens the fuel type window, so the second wait (shot 1) shows it. The extra Esc
         // keys back out through every menu level so the run ends.
         t.console.push_keys({'A', kEscKey, kEscKey, kEscKey, kEscKey});
         heater_menu(t.p);
       },
       1,
       {{{8, 5, 4, 40}, 201, {15, 4}, {15, 1}, "[ FUEL TYPE ]", {14, 1}, "", {}, true, {0, 0}}},
       {{9, 6, "", {1, 15}, 38}, {10, 17, "S", {15, 5}}}},
      {"results menu",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         results_menu(t.p);
       },
       0,
       {menu({5, 1, 11, 40}, "[ RESULTS MENU ]")}},
      {"print results menu",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         print_results_menu(t.p);
       },
       0,
       {menu({5, 1, 11, 40}, "[ PRINT RESULTS MENU ]")}},
      {"project screen",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         project_info_screen(t.p.ui, t.p.case_data);
       },
       0,
       {entry({5, 1, 11, 50}, " PROJECT INFORMATION "), entry_help({5, 51, 11, 30})},
       {{6, 3, "Company         ", kNormal},
        {6, 19, "", kEdit, 25},
        {11, 19, "", kNormal, 10},
        {6, 53, "None of this information", kNormal}}},
      {"fuel gas screen",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);
       },
       0,
       {entry({5, 1, 20, 80}, " FUEL GAS VOLUMETRIC PERCENTAGE INPUT ")},
       {{8, 6, "METHANE, CH4", kNormal}, {8, 29, "   .00", kEdit}, {9, 29, "  0.00", kNormal}}},
      {"normalise question",
       [](TestProgram& t) {
         // A value typed into the first field and then left with Esc brings up the question
         // window. Shot 2 is the wait for its answer, and the keys after it end the screen.
         t.console.push_keys({'5', kEscKey, 'N', kEnterKey, kEscKey});
         fuel_gas_screen(t.p.ui, t.p.case_data, t.p.gases);
       },
       2,
       {{{5, 15, 10, 50}, 201, {0, 3}, {0, 3}, " Fuel Gas Data Input ", {0, 3}, "", {}, true,
         {8, 0}}},
       {{6, 17, "The sum of the volume percentages does not", {0, 3}},
        {10, 55, "? ", {0, 3}}}},
      {"solid fuel screen",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         solid_fuel_screen(t.p.ui, t.p.case_data, t.p.entry_units());
       },
       0,
       {entry({5, 1, 20, 50}, " FUEL WEIGHT PERCENTAGE INPUT "), entry_help({5, 51, 20, 30})},
       {{9, 8, "Carbon", kNormal},
        {9, 29, "   .00", kEdit},
        {10, 29, "  0.00", kNormal},
        {9, 53, "75.0     87.1      88.2", kNormal}}},
      {"combustion air screen",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         comb_air_screen(t.p.ui, t.p.case_data, t.p.entry_units());
       },
       0,
       {entry({5, 1, 20, 50}, " COMBUSTION GAS (AIR) DATA "), entry_help({5, 51, 20, 30}),
        {{17, 5, 5, 40}, 201, {7, 5}, kNormal, " Additional Help Window ", {15, 1}}},
       {{8, 32, "   .00", kEdit}, {9, 32, "  0.0 ", kNormal}, {18, 7, "", kNormal, 36},
        {13, 6, "Temp of Comb Gas (Air) [F]", kNormal}},
       {{8, 32, "   .00", kEdit}, {9, 32, "  0.0 ", kNormal}, {18, 7, "", kNormal, 36},
        {13, 6, "Temp of Comb Gas (Air) [\xF8" "C]", kNormal},
        {15, 6, "Absolute Pressure [kPa]", kNormal}}},
      {"heater data screen",
       [](TestProgram& t) {
         // Mode and fuel kind decide which rows the screen shows. down() moves input to the second
         // row, so at shot 1 the units choice has the edit colour and row 8 is normal.
         t.p.case_data.heater_mode = HeaterMode::excess_air;
         t.p.case_data.fuel_kind = FuelKind::gas;
         t.console.push_keys({down(), kEscKey});
         heater_data_screen(t.p.ui, t.p.case_data, t.p.gases, t.p.entry_units());
       },
       1,
       {entry({5, 1, 20, 50}, " FIRED HEATER DATA "), entry_help({5, 51, 20, 30})},
       {{8, 4, "Air (Combustion Gas) Flow", kNormal},
        {8, 35, "          ", kNormal},  // left at 0
        {9, 35, " ", kEdit},             // the units choice
        {10, 35, "      0.00", kNormal},
        {8, 53, "Air Flow Units", kNormal}}},
      {"add gas titles",
       [](TestProgram& t) {
         // The data file path lies in the test's own directory.
         t.console.push(kEscKey);
         add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.file("KORVA3.DTA"), t.p.units());
       },
       0,
       {entry({5, 1, 20, 80}, " INPUT GAS PROPERTIES "),
        gas_window({10, 10, 6, 50}, " INPUT NEW GAS TITLES ", kEscFooter)},
       {{12, 15, "Name of Gas", kNormal}, {12, 35, "", kEdit, 15}, {13, 35, "", kNormal, 8}}},
      {"add gas properties",
       [](TestProgram& t) {
         // Shot 2 is the properties window reached after the title entry. The keys up to it fill
         // in and leave the titles window, and the final Esc leaves the screen.
         t.console.push_keys({'X', kEscKey, '1', kEscKey});
         add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.file("KORVA3.DTA"), t.p.units());
       },
       2,
       {entry({5, 1, 20, 80}, " INPUT GAS PROPERTIES ")},
       {{7, 6, "Molecular Weight", kNormal}, {7, 40, "    .00", kEdit}}},
      {"delete gas",
       [](TestProgram& t) {
         t.console.push(kEscKey);
         delete_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.file("KORVA3.DTA"));
       },
       0,
       {gas_window({5, 51, 20, 30}, " USER DEFINED GASES ", ""),
        gas_window({5, 1, 20, 50}, " DELETE GAS FROM DATABASE ", kEscFooter)},
       {{7, 6, "Name of Gas to Delete", kNormal}, {7, 34, "", kEdit, 15}}},
      {"core gas message",
       [](TestProgram& t) {
         // Assuming each typed key is read at its own wait, shot 8 comes after the seven letters
         // and Esc. That is the help window refusing to delete a core gas.
         t.console.type("METHANE");
         t.console.push_keys({kEscKey, 'k'});
         delete_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.file("KORVA3.DTA"));
       },
       8,
       {gas_message(" HELP WINDOW ")},
       {{12, 20, "You can't delete gases from the", kNormal}}},
      {"gas table full",
       [](TestProgram& t) {
         // A table already at kMaxGases makes the add screen show its full message first, so shot
         // 0 is that window.
         t.p.gases.gas_count = kMaxGases;
         t.console.push('k');
         add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.file("KORVA3.DTA"), t.p.units());
       },
       0,
       {gas_message(" INPUT NEW GAS ")}},
      {"message window",
       [](TestProgram& t) {
         t.console.push('k');
         // A title and two lines. The first line is checked at row 10 for position and colour.
         message_window(t.p.ui, " GAS COUNT ", {"one line", "two lines"});
       },
       0,
       {{{8, 20, 6, 42}, 201, {7, 4}, kNormal, " GAS COUNT ", {15, 1}, kAnyKey, {31, 1}}},
       {{10, 37, "one line", kNormal}}},
      {"program error window",
       [](TestProgram& t) {
         t.console.push('k');
         // The error window's interior uses 7/4 and its footer 0/3. That footer colour differs
         // from the start-up error case below.
         program_error_window(t.p.ui, ProgramError(ErrorNumber::disk_full, "Disk full", 123));
       },
       0,
       {{{5, 40, 11, 40}, 201, {0, 3}, {7, 4}, " PROGRAM ERROR WINDOW ", {7, 4}, kAnyKey, {0, 3}}},
       {{6, 43, "An Error of Type  61", {7, 4}}}},
      {"help page",
       [](TestProgram& t) {
         t.console.push('k');
         // A value-initialised page with only the line at index 1 filled in. That line shows at
         // row 6.
         HelpLines page{};
         page[1] = "First line";
         help_window(t.p.ui, page);
       },
       0,
       {{{5, 1, 20, 80}, 201, {0, 2}, {0, 2}, " Additional Help ", {0, 2}, kAnyKey, {16, 2}}},
       {{6, 3, "First line", {0, 2}}}},
      {"missing help file at start-up",
       [](TestProgram& t) {
         // The same three-key start-up run serves four cases. Each looks at a different wait (0,
         // 1, 2), or at the screen after start-up ends (-1).
         t.console.push_keys({'k', 'k', 'k'});
         t.p.start_up();
       },
       0,
       {{{5, 40, 11, 40}, 201, {0, 3}, {7, 4}, " PROGRAM ERROR WINDOW ", {7, 4}, kAnyKey, {7, 4}}},
       {{7, 51, "HELP FILE NOT FOUND", {7, 4}}}},
      {"database written at start-up",
       [](TestProgram& t) {
         t.console.push_keys({'k', 'k', 'k'});
         t.p.start_up();
       },
       1,
       {{{8, 20, 7, 42}, 201, {7, 4}, kNormal, " GAS DATABASE ", {15, 1}, kAnyKey, {31, 1}}}},
      {"logo screen",
       [](TestProgram& t) {
         t.console.push_keys({'k', 'k', 'k'});
         t.p.start_up();
       },
       2,
       {{{1, 1, 24, 80}, 201, {7, 4}, kNormal, "", {}, kAnyKey, {23, 1}}},
       {{11, 23, "Combustion and Fired Heater Analysis", kNormal}}},
      {"banner and key labels",
       [](TestProgram& t) {
         // -1: the banner and key label line are checked as left on screen once start-up has
         // returned.
         t.console.push_keys({'k', 'k', 'k'});
         t.p.start_up();
       },
       -1,
       {{{1, 1, 4, 80}, 213, {7, 4}, {15, 1}, "", {}, "", {}, false, {}, false, true}},
       {{2, 33, "VANT ENGINEERING", {15, 1}},
        {4, 69, std::string(10, '\xCD'), {7, 4}},
        {25, 1, "1", kNormal},
        {25, 2, " HELP ", {1, 7}},
        {25, 10, "", kNormal, 6},
        {25, 73, "0", kNormal},
        {25, 74, " QUIT ", {1, 7}}},
       // SI units are named on the banner.
       {{2, 33, "VANT ENGINEERING", {15, 1}},
        {4, 69, " SI units ", {15, 1}},
        {25, 2, " HELP ", {1, 7}},
        {25, 74, " QUIT ", {1, 7}}}},
      {"maker window",
       [](TestProgram& t) {
         // Its shadow is checked here too, in 0/0 like the fuel type window.
         t.console.push('k');
         maker_info_window(t.p.ui);
       },
       0,
       {{{5, 10, 17, 60}, 201, {15, 4}, {7, 4}, " VANT ENGINEERING ", {0, 3}, kAnyKey, {31, 4},
         true, {0, 0}}},
       {{6, 38, "KORVA", {7, 4}}}},
      {"quit question",
       [](TestProgram& t) {
         // Both frame lines use the double-top corner, and the prompt ends in "? " at row 20.
         t.console.push(kEnterKey);
         quit_question(t.p.ui);
       },
       0,
       {{{18, 15, 4, 50}, 213, {7, 4}, {15, 1}}},
       {{19, 25, "Enter 'X' to EXIT program, or ", {15, 1}}, {20, 55, "? ", {15, 1}}}},
      {"store dialog",
       [](TestProgram& t) {
         // Three windows side by side and below. The first has its right column covered by the
         // help window and text on its bottom border, so both flags are set.
         t.console.push(kEscKey);
         save_case(t.p.ui, t.p.case_data, t.p.results, t.p.gases, t.p.dir());
       },
       0,
       {{{5, 1, 11, 41}, 214, {14, 2}, {15, 1}, " Save Data to File ", {15, 4}, kEscCr, {15, 4},
         false, {}, true},
        {{5, 41, 11, 40}, 214, {14, 1}, {15, 1}, "[ FILE SAVE HELP WINDOW ]", {14, 1}},
        {{16, 1, 9, 80}, 201, kNormal, kNormal, " Available Data Files ", {15, 1}}},
       {{7, 3, "File Name to be Saved...", {15, 1}}, {7, 28, "", kEdit, 8}}},
      {"retrieve dialog",
       [](TestProgram& t) {
         // An empty case file gives the load dialog's file list one entry to show at row 17.
         write_file(t.file("CASE1.HTR"), "");
         t.console.push(kEscKey);
         load_case(t.p.ui, t.p.case_data, t.p.results, t.p.gases, t.p.dir());
       },
       0,
       {{{5, 1, 11, 41}, 214, {14, 2}, {15, 1}, "Load Data from File", {15, 4}, kEscCr, {15, 4},
         false, {}, true},
        {{5, 41, 11, 40}, 214, {14, 1}, {15, 1}, " LOAD FILE HELP WINDOW ", {14, 1}},
        {{16, 1, 9, 80}, 201, kNormal, kNormal, " Available Data Files ", {15, 1}}},
       {{17, 4, "CASE1.HTR", kNormal}}},
      {"print window",
       [](TestProgram& t) {
         t.console.push('k');
         auto w = print_window(t.p.ui);
       },
       0,
       {{{5, 1, 11, 40}, 214, {15, 2}, {15, 1}, "[ PRINT WINDOW ]", {15, 1}}},
       {{7, 8, "PRESS ANY KEY WHEN PRINTER", {15, 1}}}},
      {"fuel analysis window",
       [](TestProgram& t) {
         t.console.push('k');
         // Against a program with nothing computed, the figures show as zeros. These checks pin
         // the value colour and column.
         fuel_analysis_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FUEL ANALYSIS ")},
       {{7, 3, "Composition", {15, 1}}, {8, 25, "  0.00", {15, 1}}, {10, 53, "   0.000", {15, 1}}}},
      {"air analysis window",
       [](TestProgram& t) {
         t.p.case_data.heater_mode = HeaterMode::efficiency;
         t.console.push('k');
         air_analysis_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" COMBUSTION GAS (AIR) ANALYSIS ")},
       {{8, 30, "  0.00", {15, 1}}, {19, 23, "      0.00", {15, 1}}}},
      {"flue gas window",
       [](TestProgram& t) {
         // A nonzero wet total, which shows as 1.000 at row 16.
         t.p.results.flue.lb[flue::total_wet] = 1;
         t.console.push('k');
         flue_gas_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FLUE GAS ANALYSIS ")},
       {{10, 6, "Carbon Dioxide, CO2", {15, 1}}, {16, 30, " 1.000", {15, 1}}}},
      {"heater results window",
       [](TestProgram& t) {
         // A fuel flow of 1 shows as 1.00 at row 15.
         t.p.results.heater.fuel_flow = 1;
         t.console.push('k');
         heater_results_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FIRED HEATER ANALYSIS ")},
       {{7, 4, "Heat Liberated [MMBTU/hr]", {15, 1}}, {15, 20, "      1.00", {15, 1}}},
       {{7, 4, "Heat Liberated [MW]", {15, 1}}, {15, 20, "      1.00", {15, 1}}}},
      // The windows again with the figures of computed cases in them.
      {"main menu with its unit key",
       [](TestProgram& t) {
         // Turning the label line on adds the unit key at columns 41 to 47. Its label reads US or
         // SI depending on the pass.
         t.p.ui.set_label_line(true);
         t.console.push(kEscKey);
         main_menu(t.p);
       },
       0,
       {kMenuPanel, menu({5, 1, 11, 40}, " [ MAIN MENU ] ")},
       {{25, 41, "6", kNormal}, {25, 42, "  US  ", {1, 7}}},
       {{25, 41, "6", kNormal}, {25, 42, "  SI  ", {1, 7}}}},
      {"fuel analysis of a computed gas",
       [](TestProgram& t) {
         // With no cell checks, this case and those like it test only frames and whole borders.
         // Real computed figures must then fit their windows in both unit systems.
         computed_case(t, natural_gas_case(t.p.gases), HeaterMode::efficiency);
         t.console.push('k');
         fuel_analysis_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FUEL ANALYSIS ")}},
      {"fuel analysis of a computed oil",
       [](TestProgram& t) {
         computed_case(t, no2_oil_case(), HeaterMode::efficiency);
         t.console.push('k');
         fuel_analysis_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FUEL ANALYSIS ")}},
      {"air analysis of a computed coal",
       [](TestProgram& t) {
         computed_case(t, typical_coal_case(), HeaterMode::air_flow);
         t.console.push('k');
         air_analysis_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" COMBUSTION GAS (AIR) ANALYSIS ")}},
      {"flue gas of a computed coal",
       [](TestProgram& t) {
         computed_case(t, typical_coal_case(), HeaterMode::efficiency);
         t.console.push('k');
         flue_gas_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FLUE GAS ANALYSIS ")}},
      {"heater results of a computed gas near its dew point",
       [](TestProgram& t) {
         // The case is computed once, then recomputed with a stack temperature of 150. That brings
         // the dew point warning onto row 23.
         CaseRecord c = natural_gas_case(t.p.gases);
         computed_case(t, c, HeaterMode::flue_o2);
         t.p.case_data.stack_temp = 150;
         run_case(t.p.case_data, t.p.results, t.p.gases, Run::heater);
         t.console.push('k');
         heater_results_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FIRED HEATER ANALYSIS ")},
       {{23, 4, "WARNING: stack less than 30 F above", {15, 1}}},
       {{23, 4, "WARNING: stack less than 16.7 C above", {15, 1}}}},
      {"heater results of a computed coal",
       [](TestProgram& t) {
         computed_case(t, typical_coal_case(), HeaterMode::excess_air);
         t.console.push('k');
         heater_results_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
       },
       0,
       {result(" FIRED HEATER ANALYSIS ")},
       {{21, 4, "    [BTU/LB]", {15, 1}}},
       {{21, 4, "    [kJ/kg]", {15, 1}}}},
      {"efficiency map of a computed gas",
       [](TestProgram& t) {
         // The null argument is passed as shown, and only the window and one label are checked.
         computed_case(t, natural_gas_case(t.p.gases), HeaterMode::efficiency);
         t.console.push('k');
         efficiency_map_window(t.p.ui, t.p.case_data, t.p.results, t.p.gases, nullptr, t.p.units());
       },
       0,
       {result(" EFFICIENCY MAP ")},
       {{9, 68, "650 F", {15, 1}}},
       {{9, 68, "343.3 \xF8" "C", {15, 1}}}},
      {"heater data of a computed gas, mode 1",
       [](TestProgram& t) {
         // In SI the same 85 MMBTU/hr entry shows as 24.91 MW, which is 85 × 0.29307 rounded to
         // two places.
         computed_case(t, natural_gas_case(t.p.gases), HeaterMode::efficiency);
         t.console.push(kEscKey);
         heater_data_screen(t.p.ui, t.p.case_data, t.p.gases, t.p.entry_units());
       },
       0,
       {entry({5, 1, 20, 50}, " FIRED HEATER DATA "), entry_help({5, 51, 20, 30})},
       {{15, 6, "Heat Liberated [MMBTU/hr]", kNormal}, {15, 35, "     85.00", kNormal}},
       {{15, 6, "Heat Liberated [MW]", kNormal}, {15, 35, "     24.91", kNormal},
        {13, 53, "Default = 315.6 [\xF8" "C]", kNormal}}},
      {"heater data of a computed coal, mode 2",
       [](TestProgram& t) {
         // The empty US list means nothing is cell-checked in US. In SI the help lines naming the
         // flow units are checked.
         computed_case(t, typical_coal_case(), HeaterMode::excess_air);
         t.console.push_keys({down(), kEscKey});
         heater_data_screen(t.p.ui, t.p.case_data, t.p.gases, t.p.entry_units());
       },
       1,
       {entry({5, 1, 20, 50}, " FIRED HEATER DATA "), entry_help({5, 51, 20, 30})},
       {},
       {{9, 55, "1 = Nm3/h (standard)", kNormal}, {10, 55, "2 = m3/h (actual)", kNormal}}},
      {"heater data of a computed coal, mode 5",
       [](TestProgram& t) {
         computed_case(t, typical_coal_case(), HeaterMode::flue_o2);
         t.console.push(kEscKey);
         heater_data_screen(t.p.ui, t.p.case_data, t.p.gases, t.p.entry_units());
       },
       0,
       {entry({5, 1, 20, 50}, " FIRED HEATER DATA "), entry_help({5, 51, 20, 30})}},
      {"solid fuel screen of a computed oil",
       [](TestProgram& t) {
         computed_case(t, no2_oil_case(), HeaterMode::efficiency);
         t.console.push(kEscKey);
         solid_fuel_screen(t.p.ui, t.p.case_data, t.p.entry_units());
       },
       0,
       {entry({5, 1, 20, 50}, " FUEL WEIGHT PERCENTAGE INPUT "), entry_help({5, 51, 20, 30})},
       {{17, 8, "High Heating Value [BTU/lb]", kNormal}, {17, 38, "19500.00", kNormal}},
       {{17, 8, "High Heating Value [kJ/kg]", kNormal}, {17, 38, "45357.00", kNormal},
        {20, 8, "Fuel Specific Heat [kJ/kg K]", kNormal}}},
      {"add gas properties in their units",
       [](TestProgram& t) {
         // The same keys as the earlier gas properties case, this time checking the unit labels on
         // their rows.
         t.console.push_keys({'X', kEscKey, '1', kEscKey});
         add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.file("KORVA3.DTA"), t.p.units());
       },
       2,
       {entry({5, 1, 20, 80}, " INPUT GAS PROPERTIES ")},
       {{8, 6, "Critical Press [psia]", kNormal}, {11, 6, "Lower Het Value [BTU/SCF]", kNormal}},
       {{8, 6, "Critical Press [kPa]", kNormal}, {9, 6, "Critical Temp [K]", kNormal},
        {11, 6, "Lower Het Value [MJ/Nm3]", kNormal}}},
  };
  // A reference to the static list, valid for the whole test run.
  return cases;
}

TEST(WindowStyles, EveryScreenShowsItsColoursAndKeepsItsBordersInEitherUnitSystem) {
  // SI runs every case a second time. Each case gets a new program and directory, so settings from
  // one pass never reach the next.
  for (const UnitSystem units : {UnitSystem::us, UnitSystem::si}) {
    for (const ScreenCase& c : screen_cases()) {
      TestProgram t;
      // Menus are set up before any case runs, since several cases open them directly.
      init_menus(t.p);
      // In force from the start, for start-up too.
      t.p.settings.units = units;
      // Written to the file start_up reads, as well as set in memory.
      write_settings(t.file(kSettingsFileName), t.p.settings);
      // Records the grid at each wait for a key while run proceeds. These become the shots that
      // cases index.
      ShotRecorder rec(t);
      c.run(t);
      // Each failure message names both the case and the unit system.
      const std::string name = c.name + std::string(" in ") + unit_system_name(units);
      // A case that never reaches its wait stops the test here instead of reading past the
      // recorded shots. A shot of -1 always passes.
      ASSERT_LT(c.shot, static_cast<int>(rec.shots.size())) << name;
      // Either the chosen recorded grid or the live grid after the run.
      const Screen s{c.shot < 0 ? t.p.ui.grid() : rec.shots[c.shot].grid};
      // Each window gets both the sampled style check and the full border walk.
      for (const WindowCheck& w : c.windows) {
        expect_window(s, name, w);
        expect_whole_border(s, name, w);
      }
      // SI cells replace the US list only when the case gives some. Otherwise the same cells are
      // checked in both unit systems.
      const bool si = units == UnitSystem::si && !c.si_cells.empty();
      for (const CellCheck& cell : si ? c.si_cells : c.cells)
        expect_cells(s, name, cell.row, cell.col, cell.text, cell.n, cell.colour);
    }
  }
}

}  // namespace
}  // namespace korva
