/*
 * Runs menu_select against a scripted console inside an 11-row, 40-column menu window, and checks
 * the choice it returns and the colours it leaves in the window cells. A MenuSpec carries the item
 * texts, a mask of '1' for enabled and '0' for disabled items, the start item, and the bar, letter
 * and disabled colours. The table test replays key lists and reads back the item, how it was
 * chosen and which row carries the bar. The drawing test inspects cells while the engine waits for
 * a key, and again after later calls on the same window.
 */
#include "ui/menu_engine.h"

#include <gtest/gtest.h>

#include "ui/scripted_console.h"

namespace korva {
namespace {

// Interior colour expected in every cell that the engine leaves unhighlighted.
const int kText = color_attr(15, 1);
const int kBar = color_attr(1, 15);
const int kLetter = color_attr(15, 5);
const int kDisabled = color_attr(8, 1);

// A menu window like the program's: rows 5..15, columns 1..40.
constexpr int kTop = 5, kLeft = 1, kWidth = 40;

const std::vector<std::string> kSix = {"Alpha ", "Bravo ", "Charlie", "Delta ", "Echo  ",
                                       "Foxtrot"};
const std::vector<std::string> kNine = {"Fired", "Gas", "Liquid", "Input", "View",
                                        "Print", "Store", "Retrieve", "Quit"};
// Two enabled items share a first letter, a disabled one shares another.
const std::vector<std::string> kShared = {"Apple", "apricot", "Banana", "Avocado", "blueberry"};

constexpr Key kUp = Key::up, kDown = Key::down, kHome = Key::home, kEnd = Key::end,
              kPgUp = Key::page_up, kLeftKey = Key::left, kCr = Key::enter, kEsc1 = Key::esc;

// The item row that carries the bar (0: none), from its interior cells.
int bar_item(const Ui& ui, int count) {
  int found = 0;
  for (int n = 1; n <= count; ++n) {
    bool all = true;
    // Item n sits on row kTop + n, one below the top border. The bar spans columns 2 to 39, every
    // cell between the side borders, and a row counts only if all of them carry kBar.
    for (int c = kLeft + 1; c <= kLeft + kWidth - 2; ++c) all &= ui.cell(kTop + n, c).attr == kBar;
    if (all) {
      // A second barred row fails the test here, but the later row is still returned.
      EXPECT_EQ(found, 0) << "two bars";
      found = n;
    }
  }
  return found;
}

const MenuColours kColours{kBar, kLetter, kDisabled};

// Fills MenuSpec in declaration order: items, mask, start item, then colours.
MenuSpec spec(const std::vector<std::string>& items, const std::string& mask, int start) {
  return {items, mask, start, kColours};
}

using By = MenuChoice::By;

// want_bar is the row holding the bar after the call, which can differ from want_item: Esc returns
// 0 but leaves the bar where it was.
struct EngineCase {
  const char* name;
  const std::vector<std::string>* items;
  const char* mask;
  int start;
  std::vector<Key> keys;
  int want_item;
  By want_by;
  int want_bar;
};

// In the ignored-keys case, 'e' matches Echo, which mask 111101 disables, so it is passed over
// like 'z'; Page Up, Left, Tab and Space move nothing.
TEST(MenuSelect, KeysMoveTheBarAndChoose) {
  const EngineCase cases[] = {
      {"down skips a disabled item", &kSix, "111101", 4, {kDown, kCr}, 6, By::enter, 6},
      {"up skips a disabled item", &kSix, "111101", 6, {kUp, kCr}, 4, By::enter, 4},
      {"up from the first wraps to the last enabled", &kSix, "111110", 1, {kUp, kCr}, 5, By::enter,
       5},
      {"down from the last enabled wraps to the first", &kSix, "111110", 5, {kDown, kCr}, 1,
       By::enter, 1},
      {"down from the last wraps", &kSix, "111111", 6, {kDown, kCr}, 1, By::enter, 1},
      {"up wraps over disabled items", &kSix, "011100", 2, {kUp, kCr}, 4, By::enter, 4},
      {"home skips disabled downward", &kSix, "011111", 5, {kHome, kCr}, 2, By::enter, 2},
      {"end skips disabled upward", &kSix, "111100", 1, {kEnd, kCr}, 4, By::enter, 4},
      {"ninth item of a short mask is reached by down", &kNine, "11111111", 8, {kDown, kCr}, 9,
       By::enter, 9},
      {"ninth item of a short mask is reached by end", &kNine, "11111111", 1, {kEnd, kCr}, 9,
       By::enter, 9},
      {"ninth item of a short mask is reached by letter", &kNine, "11111111", 1, {'q'}, 9,
       By::letter, 9},
      {"capital letter chooses at once", &kNine, "11111111", 1, {'Q'}, 9, By::letter, 9},
      {"lower-case letter chooses at once", &kSix, "111111", 1, {'d'}, 4, By::letter, 4},
      {"last enabled match wins", &kShared, "11111", 1, {'A'}, 4, By::letter, 4},
      {"disabled match is passed over", &kShared, "11110", 1, {'b'}, 3, By::letter, 3},
      {"letter after moving", &kSix, "111111", 1, {kDown, kDown, 'b'}, 2, By::letter, 2},
      {"esc gives 0", &kSix, "111111", 2, {kDown, kEsc1}, 0, By::esc, 3},
      {"start below 1 is item 1", &kSix, "111111", 0, {kCr}, 1, By::enter, 1},
      {"start on a disabled item moves down", &kSix, "111101", 5, {kCr}, 6, By::enter, 6},
      {"ignored keys change nothing", &kSix, "111101",
       3, {kPgUp, kLeftKey, 'z', 'e', '\t', ' ', kCr}, 3, By::enter, 3},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    Ui ui(console);
    // Rows 5 to 15 leave nine item rows inside the border, enough for kNine.
    auto w = ui.open_window({kTop, kLeft, 11, kWidth}, style::menu);
    console.push_keys(c.keys);
    const MenuChoice choice = menu_select(ui, spec(*c.items, c.mask, c.start));
    EXPECT_EQ(choice.item, c.want_item) << c.name;
    EXPECT_EQ(choice.by, c.want_by) << c.name;
    EXPECT_EQ(bar_item(ui, static_cast<int>(c.items->size())), c.want_bar) << c.name;
    // No keys may be left over: a letter choice returns without waiting for Enter, and any key
    // read past the choice would show up here.
    EXPECT_EQ(console.pending(), 0u) << c.name;
  }
}

TEST(MenuSelect, NoEnabledStartItemReturnsAtOnceWithoutDrawing) {
  // A short mask does not give a start position: item 9 of eight characters.
  ScriptedConsole console;
  Ui ui(console);
  auto w = ui.open_window({kTop, kLeft, 11, kWidth}, style::menu);
  const MenuChoice choice = menu_select(ui, spec(kNine, "11111111", 9));
  EXPECT_EQ(choice.item, 0);
  EXPECT_EQ(choice.by, By::nothing);
  // Row 6 holds item 1; an all-blank interior there means nothing was drawn.
  EXPECT_EQ(ui.text_at(kTop + 1, 2, 38), std::string(38, ' '));
}

TEST(MenuSelect, DrawsCentredItemsLettersDisabledItemsAndTheBar) {
  ScriptedConsole console;
  Ui ui(console);
  auto w = ui.open_window({kTop, kLeft, 11, kWidth}, style::menu);
  const std::vector<std::string> items = {"Gas Fuel Combustion         ",
                                          "[Future Feature]            ",
                                          "Quit Program                "};
  int checked = 0;
  // on_wait runs when the engine blocks for a key, so these checks see the screen as the user
  // would, with the bar still on item 1.
  console.on_wait = [&](const Grid&) {
    ++checked;
    // 28 characters centred in a 40-wide window at column 1: column 1+20-14.
    EXPECT_EQ(ui.text_at(6, 7, 28), items[0]);
    EXPECT_EQ(ui.text_at(7, 7, 28), items[1]);
    // Bar on item 1 over the whole interior, letter included.
    for (int c = 2; c <= 39; ++c) EXPECT_EQ(ui.cell(6, c).attr, kBar) << c;
    // Disabled item: all of it, first character too, in the disabled colour.
    for (int c = 7; c < 7 + 28; ++c) EXPECT_EQ(ui.cell(7, c).attr, kDisabled) << c;
    EXPECT_EQ(ui.cell(7, 2).attr, kText);
    // Enabled item off the bar: letter highlighted, rest in the window colour.
    EXPECT_EQ(ui.cell(8, 7).attr, kLetter);
    EXPECT_EQ(ui.cell(8, 8).attr, kText);
    EXPECT_EQ(ui.cell(8, 39).attr, kText);
  };
  console.push_keys({kEsc1});
  // Mask 101 disables the middle item, and Esc ends the call at its first wait, so the callback
  // runs exactly once.
  menu_select(ui, spec(items, "101", 1));
  EXPECT_EQ(checked, 1);

  // Moving the bar away gives the row back its letter colour.
  console.on_wait = nullptr;
  console.push_keys({kDown, kCr});
  // Down from item 1 skips disabled item 2, and Enter picks item 3.
  EXPECT_EQ(menu_select(ui, spec(items, "101", 1)).item, 3);
  EXPECT_EQ(ui.cell(6, 7).attr, kLetter);
  EXPECT_EQ(ui.cell(6, 8).attr, kText);
  EXPECT_EQ(ui.cell(6, 2).attr, kText);

  // Called again on another item, the bar left by the last call goes.
  console.push_keys({kEsc1});
  // Start is item 1 again: the bar left on item 3 by the last call must give way to the window
  // colour before the new bar goes onto item 1.
  menu_select(ui, spec(items, "101", 1));
  EXPECT_EQ(ui.cell(8, 2).attr, kText);
  EXPECT_EQ(ui.cell(8, 39).attr, kText);
  EXPECT_EQ(ui.cell(6, 2).attr, kBar);
}

}  // namespace
}  // namespace korva
