#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace korva {
namespace {

const std::string kBs(1, kBackspace);
const std::string kCr(1, kEnter);

struct NumericCase {
  const char* name;
  int width;
  double start;
  std::vector<std::string> keys;
  double expected;
  const char* exit_key;
};

TEST(NumericField, KeySequencesGiveValuesAndExitKeys) {
  const NumericCase cases[] = {
      {"digit appended", 6, 25, {"3", kCr}, 253, "\r"},
      {"replace by backspacing", 6, 25, {kBs, kBs, "3", "0", kCr}, 30, "\r"},
      {"decimal replaced", 6, 2.5, {".", "7", kCr}, 2.7, "\r"},
      {"two decimals", 6, 2.5, {".", "7", "3", kCr}, 2.73, "\r"},
      {"third decimal ignored", 6, 2.5, {".", "7", "3", "9", kCr}, 2.73, "\r"},
      {"three decimals truncated", 8, 1.239, {".", kBs, kCr}, 1.23, "\r"},
      {"exit at once keeps all decimals", 8, 1.239, {kCr}, 1.239, "\r"},
      {"fourth integer digit ignored", 6, 0, {"1", "2", "3", "4", kCr}, 123, "\r"},
      {"letters ignored", 6, 0, {"a", "5", "x", kCr}, 5, "\r"},
      {"backspace out of decimals", 7, 12, {".", "5", kBs, kBs, "3", kCr}, 123, "\r"},
      {"cursor down ends", 6, 7, {special_key(scan::down)}, 7, "P"},
      {"esc ends and keeps typing", 6, 0, {"4", "\x1b"}, 4, "\x1b"},
      {"page up dropped", 6, 1, {special_key(scan::page_up), "2", kCr}, 12, "\r"},
      {"below one", 6, 0.5, {"1", kCr}, 1.5, "\r"},
      {"too small to show: no integer digits", 6, 1e-12, {"1", "2", "3", kCr}, 123, "\r"},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    Ui ui(console);
    console.push_keys(c.keys);
    double value = c.start;
    std::string key;
    edit_numeric_field(ui, screen_exit_keys(), c.width, 10, 5, value, key);
    EXPECT_DOUBLE_EQ(value, c.expected) << c.name;
    EXPECT_EQ(key, c.exit_key) << c.name;
    EXPECT_EQ(ui.foreground(), 7) << c.name;
    EXPECT_EQ(ui.background(), 1) << c.name;
  }
}

TEST(NumericField, ZeroShowsPointWhileEditedAndBlankAfter) {
  ScriptedConsole console;
  Ui ui(console);
  std::string shown;
  int attr = 0;
  console.on_wait = [&](const Grid& g) {
    shown.clear();
    for (int c = 10; c < 16; ++c) shown += static_cast<char>(g[4][c - 1].ch);
    attr = g[4][9].attr;
  };
  console.push(kCr);
  double value = 0;
  std::string key;
  edit_numeric_field(ui, screen_exit_keys(), 6, 10, 5, value, key);
  EXPECT_EQ(shown, "   .00");
  EXPECT_EQ(attr, color_attr(1, 7));
  EXPECT_EQ(ui.text_at(5, 10, 6), "      ");
  EXPECT_EQ(ui.cell(5, 10).attr, color_attr(7, 1));

  console.push_keys({"2", "5", kCr});
  edit_numeric_field(ui, screen_exit_keys(), 6, 10, 5, value, key);
  EXPECT_EQ(ui.text_at(5, 10, 6), " 25.00");
}

TEST(TextField, FillsBeepsWhenFullAndBackspaces) {
  ScriptedConsole console;
  Ui ui(console);
  std::string text = "abc";
  std::string key;
  console.type("defghi");  // the ninth character beeps
  console.push(kBs);
  console.push(kCr);
  edit_text_field(ui, screen_exit_keys(), 8, 3, 7, "#", text, key);
  EXPECT_EQ(text, "abcdefg");
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(ui.text_at(7, 3, 9), "abcdefg  ");
  EXPECT_EQ(key, "\r");
}

TEST(TextField, EnterMissingFromExitKeysIsTyped) {
  ScriptedConsole console;
  Ui ui(console);
  std::string text, key;
  console.push_keys({kCr, special_key(scan::down)});
  edit_text_field(ui, std::string(1, scan::down), 5, 1, 1, "#", text, key);
  EXPECT_EQ(text, "\r");
  EXPECT_EQ(key, "P");
}

TEST(ChoiceField, RefusesCharactersOutsideTheSet) {
  ScriptedConsole console;
  Ui ui(console);
  std::string text, key;
  console.push_keys({"4", kCr, kCr});
  edit_choice_field(ui, screen_exit_keys(), 5, 5, text, key, "123");
  EXPECT_EQ(text, "");
  EXPECT_EQ(console.beeps(), 1);
  console.push_keys({"2", special_key(scan::up)});
  edit_choice_field(ui, screen_exit_keys(), 5, 5, text, key, "123");
  EXPECT_EQ(text, "2");
  EXPECT_EQ(key, "H");
}

}  // namespace
}  // namespace korva
