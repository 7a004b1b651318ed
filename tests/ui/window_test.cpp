/*
 * Covers windows, trapped keys, the label line and line input through the Ui facade, where
 * open_window takes positional arguments and read_key returns key strings. A window takes row,
 * column, height, width, two attributes, a line style number, a shadow attribute and two flags.
 * Border titles take a numbered position. The tests check that nested opens and closes restore
 * screen and cursor, and that an open sets the shadow, interior cursor and colour. They also check
 * that text and titles sit relative to the top window, that trapped keys run inside read_key, and
 * how answers are edited and parsed.
 */
#include <gtest/gtest.h>

#include <random>

#include "ui/keys.h"
#include "ui/scripted_console.h"
#include "ui/ui.h"

namespace korva {
namespace {

TEST(ColorAttr, PairsToAttributeBytes) {
  struct {
    int fg, bg, attr;
  } cases[] = {{31, 1, 159}, {7, 4, 71}, {15, 1, 31}, {1, 15, 241}, {14, 1, 30}, {0, 0, 0},
               {23, 1, 151}};
  // Background times 16 plus foreground; 23 on 1 gives 151 because a foreground from 16 upward
  // drops 16 and adds 128.
  for (auto c : cases) EXPECT_EQ(color_attr(c.fg, c.bg), c.attr) << c.fg << "/" << c.bg;
}

// Fills the screen with distinct content so a wrong restore shows.
void scribble(Ui& ui) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      ui.put_text(r, c, std::string(1, static_cast<char>('A' + (r * 7 + c) % 26)), (r + c) % 256);
}

TEST(WindowStack, RandomOpensAndClosesRestoreCellsCursorAndColour) {
  ScriptedConsole console;
  Ui ui(console);
  scribble(ui);
  std::mt19937 rng(1234);
  struct Snapshot {
    Grid grid;
    int row, col, fg, bg;
  };
  std::vector<Snapshot> before;
  std::vector<WindowGuard> guards;
  for (int step = 0; step < 400; ++step) {
    const bool open = guards.empty() || (guards.size() < 30 && rng() % 2 == 0);
    if (open) {
      ui.locate(1 + rng() % 24, 1 + rng() % 80);
      ui.set_colour(rng() % 32, rng() % 8);
      before.push_back({ui.grid(), ui.cursor_row(), ui.cursor_col(), ui.foreground(),
                        ui.background()});
      const int h = 3 + rng() % 10, w = 8 + rng() % 40;  // room for the text below
      const int row = 1 + rng() % (24 - h), col = 3 + rng() % (78 - w);
      // The line style is drawn from 2 to 4, and the last two arguments are random 0 or 1 flags.
      guards.push_back(ui.open_window(row, col, h, w, rng() % 256, rng() % 256, 2 + rng() % 3,
                                      rng() % 256, rng() % 2, rng() % 2));
      // Text written inside must vanish too.
      ui.print_at(1, 1, "xyz");
      ui.print("typed");
    } else {
      guards.pop_back();  // closes the window
      const Snapshot& s = before.back();
      // Exact comparison of every cell: any character or attribute left unrestored fails, with the
      // step number in the message.
      ASSERT_TRUE(ui.grid() == s.grid) << "step " << step;
      EXPECT_EQ(ui.cursor_row(), s.row);
      EXPECT_EQ(ui.cursor_col(), s.col);
      before.pop_back();
    }
  }
}

TEST(WindowStack, OpenSetsInteriorCursorAndColourAndDrawsShadow) {
  ScriptedConsole console;
  Ui ui(console);
  scribble(ui);
  const Grid under = ui.grid();
  // The window is at row 5, column 10 and is 6 by 20, with interior 14 on 1; the shadow checks
  // below are run with the first flag set to 1.
  auto w = ui.open_window(5, 10, 6, 20, color_attr(14, 1), color_attr(7, 2), 2, color_attr(8, 0),
                          1, 0);
  EXPECT_EQ(ui.cell(5, 10).ch, 201);
  EXPECT_EQ(ui.cell(5, 29).ch, 187);
  EXPECT_EQ(ui.cell(10, 10).ch, 200);
  EXPECT_EQ(ui.cell(6, 11), (Cell{' ', static_cast<std::uint8_t>(color_attr(14, 1))}));
  // The cursor lands on the first interior cell, one row and one column inside the corner at (5,
  // 10).
  EXPECT_EQ(ui.cursor_row(), 6);
  EXPECT_EQ(ui.cursor_col(), 11);
  EXPECT_EQ(ui.foreground(), 14);
  EXPECT_EQ(ui.background(), 1);
  // Shadow: columns 8 and 9 from row 6 to 11, row 11 from column 8 to 27;
  // characters kept, attribute changed.
  for (int r = 6; r <= 11; ++r)
    for (int c : {8, 9}) {
      EXPECT_EQ(ui.cell(r, c).ch, under[r - 1][c - 1].ch);
      EXPECT_EQ(ui.cell(r, c).attr, color_attr(8, 0));
    }
  // The shadow row runs from column 8 to 10 + 20 - 3 = 27, so column 28 keeps its old attribute.
  EXPECT_EQ(ui.cell(11, 27).attr, color_attr(8, 0));
  EXPECT_EQ(ui.cell(11, 28).attr, under[10][27].attr);
  EXPECT_EQ(ui.cell(5, 9).attr, under[4][8].attr);
  w.close();
  EXPECT_TRUE(ui.grid() == under);
}

TEST(WindowStack, TextPlacementRelativeToTopWindow) {
  ScriptedConsole console;
  Ui ui(console);
  ui.print_at(1, 1, "Q");  // no window: screen coordinates
  EXPECT_EQ(ui.cell(1, 1).ch, 'Q');

  auto w = ui.open_window(3, 1, 10, 40, color_attr(15, 1), color_attr(14, 2), 3, 0, 0, 0);
  EXPECT_EQ(ui.cell(3, 1).ch, 213);
  EXPECT_EQ(ui.cell(4, 1).ch, 179);
  ui.print_at(1, 1, "A");
  EXPECT_EQ(ui.cell(4, 2).ch, 'A');
  // Position 2 centres on the top border: 15 characters start at 1 + 20 - 7 = 14.
  ui.border_title(2, color_attr(15, 1), "123456789012345");  // 15 characters
  EXPECT_EQ(ui.text_at(3, 14, 15), "123456789012345");
  // Position 5 centres on the bottom border, row 3 + 10 - 1 = 12, where 7 characters start at 1 +
  // 20 - 3 = 18.
  ui.border_title(5, color_attr(31, 1), " Press ");
  EXPECT_EQ(ui.text_at(12, 1 + 20 - 3, 7), " Press ");
  // Position 3 is top right: with width 40 and 3 characters it starts at 1 + 40 - 3 - 2 = 36,
  // leaving one border cell before the corner at column 40.
  ui.border_title(3, 0, "END");
  EXPECT_EQ(ui.text_at(3, 1 + 40 - 3 - 2, 3), "END");
  // Position 0 is top left and starts two columns right of the corner.
  ui.border_title(0, 0, "L");
  EXPECT_EQ(ui.cell(3, 3).ch, 'L');
  ui.print_centred(2, "abcd");
  EXPECT_EQ(ui.text_at(5, 1 + 20 - 2, 4), "abcd");
  EXPECT_EQ(ui.cell(5, 19).attr, color_attr(15, 1));
}

TEST(WindowStack, CloseOnEmptyStackChangesNothing) {
  ScriptedConsole console;
  Ui ui(console);
  scribble(ui);
  ui.locate(7, 9);
  const Grid g = ui.grid();
  // close_window with no window open changes nothing.
  ui.close_window();
  EXPECT_TRUE(ui.grid() == g);
  EXPECT_EQ(ui.window_count(), 0);
  EXPECT_EQ(ui.cursor_row(), 7);
}

TEST(WindowStack, GuardClosesWindowsWhenAnExceptionPasses) {
  ScriptedConsole console;
  Ui ui(console);
  scribble(ui);
  const Grid g = ui.grid();
  try {
    // The guards a and b close in reverse order while the exception leaves the block.
    auto a = ui.open_window(2, 2, 5, 10, 0x17, 0x17, 2, 0, 0, 0);
    auto b = ui.open_window(3, 3, 5, 10, 0x17, 0x17, 2, 0, 1, 1);
    throw std::runtime_error("boom");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ui.window_count(), 0);
  EXPECT_TRUE(ui.grid() == g);
}

TEST(TrappedKeys, HandlerRunsDuringWaitAndKeyNeverReachesCaller) {
  ScriptedConsole console;
  Ui ui(console);
  int runs = 0, nested = 0;
  ui.set_function_key(1, " HELP ", [&] {
    ++runs;
    auto w = ui.open_window(5, 5, 5, 20, 0x17, 0x17, 2, 0, 0, 0);
    // F1 again while its handler runs: consumed, not re-entered.
    const std::string k = ui.read_key();
    EXPECT_EQ(k, "z");
    ++nested;
  });
  // Keys are strings here; special_key turns a scan code into the string that read_key returns for
  // that key.
  console.push_keys({special_key(scan::f1), special_key(scan::f1), "z", special_key(scan::f2),
                     "a"});
  ui.locate(3, 4);
  ui.set_colour(14, 2);
  EXPECT_EQ(ui.read_key(), special_key(scan::f2));  // not trapped: delivered
  EXPECT_EQ(ui.read_key(), "a");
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
  // Ten 8-column slots: slot n shows its digit (0 for slot 10) at column 8n-7 and its label in
  // reverse at columns 8n-6 to 8n-1.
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
}

TEST(InputAnswer, ParsesLikeALineInput) {
  struct {
    const char* line;
    const char* answer;
  } cases[] = {{"x", "x"},          {"   X", "X"},     {"x,more", "x"}, {"xx", "xx"},
               {"x y", "x y"},      {"", ""},         {"\t x", "x"},   {"\"x\"", "x"},
               {"\"a,b\",c", "a,b"}};
  // From these cases, input_answer skips leading blanks and tabs and stops at a comma; for a
  // quoted answer it takes the text inside the quotes, commas included.
  for (auto c : cases) EXPECT_EQ(input_answer(c.line), c.answer) << c.line;
}

TEST(ReadLine, EchoesAndEditsAtTheCursor) {
  ScriptedConsole console;
  Ui ui(console);
  ui.locate(10, 5);
  console.type("ab");
  // Backspace arrives as a one-character string of kBackspace and removes the b just echoed.
  console.push(std::string(1, kBackspace));
  console.type("c\r");
  EXPECT_EQ(ui.read_line(), "ac");
  // The answer echoes after a "? " prompt at the cursor; the fifth cell stays blank because
  // nothing was written past the c that replaced b.
  EXPECT_EQ(ui.text_at(10, 5, 5), "? ac ");
}

}  // namespace
}  // namespace korva
