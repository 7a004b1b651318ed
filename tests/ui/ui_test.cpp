/*
 * Checks two Ui features on a scripted console: function keys trapped with set_function_key, whose
 * handlers run inside read_key, and the label line on row 25 that shows those keys.
 */
#include "ui/ui.h"

#include <gtest/gtest.h>

#include "ui/scripted_console.h"

namespace korva {
namespace {

TEST(TrappedKeys, HandlerRunsDuringWaitAndKeyNeverReachesCaller) {
  ScriptedConsole console;
  Ui ui(console);
  int runs = 0, nested = 0;
  // The handler opens a window whose guard closes it on return; the later checks on window count,
  // cursor and colour show that nothing leaks back to the waiting caller.
  ui.set_function_key(1, " HELP ", [&] {
    ++runs;
    auto w = ui.open_window({5, 5, 5, 20}, style::message);
    // F1 again while its handler runs: consumed, not re-entered.
    EXPECT_EQ(ui.read_key(), Key('z'));
    ++nested;
  });
  console.push_keys({Key::f1, Key::f1, 'z', Key::f2, 'a'});
  ui.locate(3, 4);
  ui.set_colour(14, 2);
  EXPECT_EQ(ui.read_key(), Key::f2);  // not trapped: delivered
  EXPECT_EQ(ui.read_key(), Key('a'));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(ui.window_count(), 0);
  EXPECT_EQ(ui.cursor_row(), 3);
  EXPECT_EQ(ui.foreground(), 14);
}

TEST(LabelLine, SlotsDigitsAndReverseLabels) {
  ScriptedConsole console;
  Ui ui(console);
  ui.set_label_line(true);
  ui.set_function_key(1, " HELP ", [] {});
  ui.set_function_key(4, " VANT ", [] {});
  ui.set_function_key(10, " QUIT ", [] {});
  // Ten 8-column slots: slot n shows its digit (0 for slot 10) at column 8n-7 and its
  // six-character label in reverse at columns 8n-6 to 8n-1, so slot 2 starts at column 9.
  EXPECT_EQ(ui.text_at(25, 1, 80),
            "1 HELP  2       3       4 VANT  5       6       7       8       9       0 QUIT  ");
  const int normal = color_attr(7, 1), reverse = color_attr(1, 7);
  EXPECT_EQ(ui.cell(25, 1).attr, normal);
  EXPECT_EQ(ui.cell(25, 2).attr, reverse);
  EXPECT_EQ(ui.cell(25, 7).attr, reverse);
  EXPECT_EQ(ui.cell(25, 8).attr, normal);
  EXPECT_EQ(ui.cell(25, 10).attr, normal);  // empty slot 2: blanks in 7/1
  ui.set_function_key(2, "AddGas", [] {});
  EXPECT_EQ(ui.text_at(25, 8, 8), " 2AddGas");
  EXPECT_EQ(ui.cell(25, 11).attr, reverse);
  ui.clear_function_key(2);
  EXPECT_EQ(ui.text_at(25, 8, 8), " 2      ");
  // A key no longer trapped reaches the waiting code.
  console.push(Key::f2);
  EXPECT_EQ(ui.read_key(), Key::f2);
}

}  // namespace
}  // namespace korva
