#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/scripted_console.h"

namespace korva {
namespace {

constexpr Key kBs = Key::backspace, kCr = Key::enter;

struct NumericCase {
  const char* name;
  int width;
  double start;
  std::vector<Key> keys;
  double expected;
  Key exit_key;
};

TEST(NumericField, KeySequencesGiveValuesAndExitKeys) {
  const NumericCase cases[] = {
      {"digit appended", 6, 25, {'3', kCr}, 253, kCr},
      {"replace by backspacing", 6, 25, {kBs, kBs, '3', '0', kCr}, 30, kCr},
      {"decimal replaced", 6, 2.5, {'.', '7', kCr}, 2.7, kCr},
      {"two decimals", 6, 2.5, {'.', '7', '3', kCr}, 2.73, kCr},
      {"third decimal ignored", 6, 2.5, {'.', '7', '3', '9', kCr}, 2.73, kCr},
      {"three decimals truncated", 8, 1.239, {'.', kBs, kCr}, 1.23, kCr},
      {"exit at once keeps all decimals", 8, 1.239, {kCr}, 1.239, kCr},
      // The digits are the value's shortest decimal: all of a wide one, and
      // a round number for one a hair below it (a converted unit).
      {"seven integer digits keep their decimals", 10, 1234567.89, {'.', kCr}, 1234567.89, kCr},
      {"a hair below a round number", 8, 24.999999999999996, {'.', kCr}, 25, kCr},
      {"fourth integer digit ignored", 6, 0, {'1', '2', '3', '4', kCr}, 123, kCr},
      {"letters ignored", 6, 0, {'a', '5', 'x', kCr}, 5, kCr},
      {"backspace out of decimals", 7, 12, {'.', '5', kBs, kBs, '3', kCr}, 123, kCr},
      {"cursor down ends", 6, 7, {Key::down}, 7, Key::down},
      {"esc ends and keeps typing", 6, 0, {'4', Key::esc}, 4, Key::esc},
      {"page up dropped", 6, 1, {Key::page_up, '2', kCr}, 12, kCr},
      {"below one", 6, 0.5, {'1', kCr}, 1.5, kCr},
      {"too small to show: no integer digits", 6, 1e-12, {'1', '2', '3', kCr}, 123, kCr},
      // A value with more integer digits than the field holds is replaced
      // as a whole by the first key that edits it.
      {"too wide: left as it is", 10, 19731985.6, {Key::down}, 19731985.6, Key::down},
      {"too wide: first digit replaces", 10, 19731985.6, {'5', kCr}, 5, kCr},
      {"too wide: digits after the first", 10, 19731985.6, {'1', '2', '.', '5', kCr}, 12.5, kCr},
      {"too wide: point starts the decimals", 10, 19731985.6, {'.', '2', '5', kCr}, 0.25, kCr},
      {"too wide: backspace clears", 10, 19731985.6, {kBs, kCr}, 0, kCr},
      {"too wide: letters change nothing", 10, 19731985.6, {'x', kCr}, 19731985.6, kCr},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    Ui ui(console);
    console.push_keys(c.keys);
    double value = c.start;
    const Key key = edit_numeric_field(ui, screen_exit_keys(), 5, 10, c.width, value);
    EXPECT_DOUBLE_EQ(value, c.expected) << c.name;
    EXPECT_EQ(key, c.exit_key) << c.name;
    EXPECT_EQ(ui.foreground(), 7) << c.name;
    EXPECT_EQ(ui.background(), 1) << c.name;
  }
}

// A field that takes a minus (a temperature) takes it before anything else
// only; it counts as one of the integer cells and Backspace removes it last.
// Other fields drop it like a letter.
TEST(NumericField, MinusWhereTheFieldTakesOneAndOnlyFirst) {
  const struct {
    const char* name;
    bool takes_minus;
    int width;
    double start;
    std::vector<Key> keys;
    double expected;
    const char* at_rest;
  } cases[] = {
      {"minus first", true, 7, 0, {'-', '1', '0', kCr}, -10, " -10.00"},
      {"minus after a digit dropped", true, 7, 0, {'1', '-', '0', kCr}, 10, "  10.00"},
      {"minus in the decimals dropped", true, 7, 0, {'1', '.', '-', '5', kCr}, 1.5, "   1.50"},
      {"minus below one", true, 7, 0, {'-', '.', '5', kCr}, -0.5, "  -0.50"},
      {"minus takes an integer cell", true, 6, 0, {'-', '1', '2', '3', kCr}, -12, "-12.00"},
      {"minus alone is not entered", true, 6, 0, {'-', kCr}, 0, "      "},
      {"backspace removes the minus last", true, 7, 0, {'-', '4', kBs, kBs, '5', kCr}, 5, "   5.00"},
      {"negative value kept", true, 7, -10, {kCr}, -10, " -10.00"},
      {"digit appended to a negative value", true, 7, -10, {'5', kCr}, -105, "-105.00"},
      {"negative value backspaced away", true, 7, -10, {kBs, kBs, kBs, '2', kCr}, 2, "   2.00"},
      {"second minus dropped", true, 7, -10, {kBs, kBs, '-', '7', kCr}, -7, "  -7.00"},
      {"no minus in other fields", false, 7, 0, {'-', '1', '0', kCr}, 10, "  10.00"},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    Ui ui(console);
    console.push_keys(c.keys);
    double value = c.start;
    edit_numeric_field(ui, screen_exit_keys(), 5, 10, c.width, value, c.takes_minus);
    EXPECT_DOUBLE_EQ(value, c.expected) << c.name;
    EXPECT_EQ(std::signbit(value), c.expected < 0) << c.name;
    EXPECT_EQ(ui.text_at(5, 10, c.width), c.at_rest) << c.name;
  }
}

// While edited, the minus stands right before the digits, against the point.
TEST(NumericField, MinusShownBeforeTheDigitsWhileEdited) {
  ScriptedConsole console;
  Ui ui(console);
  std::vector<std::string> shown;
  console.on_wait = [&](const Grid& g) {
    std::string s;
    for (int c = 10; c < 17; ++c) s += static_cast<char>(g[4][c - 1].ch);
    shown.push_back(s);
  };
  console.push_keys({'-', '2', '5', kBs, kBs, kBs, kCr});
  double value = 0;
  edit_numeric_field(ui, screen_exit_keys(), 5, 10, 7, value, true);
  const std::vector<std::string> expected = {"    .00", "   -.00", "  -2.00", " -25.00",
                                             "  -2.00", "   -.00", "    .00"};
  EXPECT_EQ(shown, expected);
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
  edit_numeric_field(ui, screen_exit_keys(), 5, 10, 6, value);
  EXPECT_EQ(shown, "   .00");
  EXPECT_EQ(attr, color_attr(1, 7));
  EXPECT_EQ(ui.text_at(5, 10, 6), "      ");
  EXPECT_EQ(ui.cell(5, 10).attr, color_attr(7, 1));

  console.push_keys({'2', '5', kCr});
  edit_numeric_field(ui, screen_exit_keys(), 5, 10, 6, value);
  EXPECT_EQ(ui.text_at(5, 10, 6), " 25.00");
}

// A value wider than its field is shown as stored, in full after "%", and
// what the field shows after each key is the value it will store: nothing of
// the wide form stays beside or before the field.
TEST(NumericField, ValueWiderThanItsFieldIsShownAsStoredWhileEdited) {
  const struct {
    const char* name;
    std::vector<Key> keys;
    std::vector<std::string> shown;  // columns 9 to 22 at each wait, the last after the edit
  } cases[] = {
      {"left at once", {Key::down}, {" %19731985.60 ", " %19731985.60 "}},
      {"a digit replaces it",
       {'5', Key::down},
       {" %19731985.60 ", "       5.00   ", "       5.00   "}},
      {"backspace empties it",
       {kBs, Key::down},
       {" %19731985.60 ", "        .00   ", "              "}},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    Ui ui(console);
    std::vector<std::string> shown;
    console.on_wait = [&](const Grid&) { shown.push_back(ui.text_at(5, 9, 14)); };
    console.push_keys(c.keys);
    double value = 19731985.6;
    edit_numeric_field(ui, screen_exit_keys(), 5, 10, 10, value);
    shown.push_back(ui.text_at(5, 9, 14));
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(ui.cell(5, 21).attr, color_attr(7, 1)) << c.name;
  }
}

TEST(TextField, FillsBeepsWhenFullAndBackspaces) {
  ScriptedConsole console;
  Ui ui(console);
  std::string text = "abc";
  console.type("defghi");  // the ninth character beeps
  console.push(kBs);
  console.push(kCr);
  const Key key = edit_text_field(ui, screen_exit_keys(), 7, 3, 8, text);
  EXPECT_EQ(text, "abcdefg");
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(ui.text_at(7, 3, 9), "abcdefg  ");
  EXPECT_EQ(key, kCr);
}

// Only printable characters are typed into a text: control characters (and
// an Enter or Esc that does not end the edit) are dropped without a sound.
TEST(TextField, TakesPrintableCharactersOnly) {
  const struct {
    const char* name;
    Key key;
  } controls[] = {{"Ctrl-L", '\x0c'}, {"Ctrl-A", '\x01'}, {"Ctrl-Z", '\x1a'}, {"Ctrl-G", '\x07'},
                  {"Tab", '\t'},      {"Enter", kCr},     {"Esc", Key::esc},  {"DEL", '\x7f'}};
  for (const auto& c : controls) {
    ScriptedConsole console;
    Ui ui(console);
    std::string text;
    console.push_keys({'A', c.key, 'B', Key::down});
    edit_text_field(ui, KeySet{Key::down}, 7, 3, 8, text);
    EXPECT_EQ(text, "AB") << c.name;
    EXPECT_EQ(ui.text_at(7, 3, 3), "AB ") << c.name;
    EXPECT_EQ(console.beeps(), 0) << c.name;
  }
  // Characters of code page 437 above 127 are printable.
  ScriptedConsole console;
  Ui ui(console);
  std::string text;
  console.push_keys({'\x82', kCr});
  edit_text_field(ui, screen_exit_keys(), 7, 3, 8, text);
  EXPECT_EQ(text, "\x82");
}

TEST(ChoiceField, RefusesCharactersOutsideTheSet) {
  ScriptedConsole console;
  Ui ui(console);
  std::string text;
  console.push_keys({'4', kCr, kCr});
  edit_choice_field(ui, screen_exit_keys(), 5, 5, text, "123");
  EXPECT_EQ(text, "");
  EXPECT_EQ(console.beeps(), 1);
  console.push_keys({'2', Key::up});
  EXPECT_EQ(edit_choice_field(ui, screen_exit_keys(), 5, 5, text, "123"), Key::up);
  EXPECT_EQ(text, "2");
}

}  // namespace
}  // namespace korva
