/*
 * Exercises WindowStack directly on a ScreenGrid: opening windows of each border style with shadow
 * and zoom options, placing text and border titles relative to the top window, and closing them in
 * reverse order. Each close must put back every cell and the cursor exactly as they were before
 * the matching open. A close can be explicit, come from dropping a WindowGuard, or happen during
 * exception unwinding. Screens are prefilled with varied characters and attributes, so any wrongly
 * restored cell differs from the snapshot.
 */
#include "ui/window_stack.h"

#include <gtest/gtest.h>

#include <random>

namespace korva {
namespace {

// Fills the screen with distinct content so a wrong restore shows.
void scribble(ScreenGrid& grid) {
  // The character cycles through A to Z by 7r + c and the attribute by r + c, so neighbouring
  // cells differ in both.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      grid.put_cell(r, c, static_cast<unsigned char>('A' + (r * 7 + c) % 26), (r + c) % 256);
}

TEST(WindowStack, RandomOpensAndClosesRestoreCellsAndCursor) {
  ScreenGrid grid;
  WindowStack stack(grid);
  scribble(grid);
  std::mt19937 rng(1234);
  struct Snapshot {
    Grid grid;
    int row, col;
  };
  std::vector<Snapshot> before;
  std::vector<WindowGuard> guards;
  const Lines lines[] = {Lines::double_line, Lines::double_top, Lines::single_top};
  int zoom_steps = 0;
  for (int step = 0; step < 400; ++step) {
    // Opens when nothing is open, otherwise about half the time while fewer than 30 windows are
    // stacked.
    const bool open = guards.empty() || (guards.size() < 30 && rng() % 2 == 0);
    if (open) {
      grid.locate(1 + rng() % 24, 1 + rng() % 80);
      grid.set_colour(rng() % 32, rng() % 8);
      // The snapshot is taken after the cursor and colour are moved, so the close must restore
      // this state and not an older one.
      before.push_back({grid.cells(), grid.cursor_row(), grid.cursor_col()});
      const int h = 3 + rng() % 10, w = 8 + rng() % 40;  // room for the text below
      // Keeps window and shadow on screen. h runs from 3 to 12 and the bottom row, row + h - 1, is
      // at most 23, leaving row 24 for the shadow. col runs from 3 to 80 - w, so the shadow two
      // columns to the left stays at column 1 or beyond and the right border at column 79 or less.
      const int row = 1 + rng() % (24 - h), col = 3 + rng() % (78 - w);
      WindowLook look{static_cast<int>(rng() % 256), static_cast<int>(rng() % 256)};
      look.lines = lines[rng() % 3];
      look.shadow = rng() % 2 == 0;
      look.shadow_attr = static_cast<int>(rng() % 256);
      look.zoom = rng() % 2 == 0;
      // The zoom callback counts animation steps; the final check only needs one of them to have
      // run.
      guards.push_back(stack.open({row, col, h, w}, look, [&] { ++zoom_steps; }));
      // Text written inside must vanish too.
      stack.print_at(1, 1, "xyz");
      grid.print("typed");
    } else {
      // Destroying the newest guard closes the newest window, so the snapshots are popped in the
      // same stack order.
      guards.pop_back();  // closes the window
      const Snapshot& s = before.back();
      ASSERT_TRUE(grid.cells() == s.grid) << "step " << step;
      EXPECT_EQ(grid.cursor_row(), s.row);
      EXPECT_EQ(grid.cursor_col(), s.col);
      before.pop_back();
    }
  }
  EXPECT_GT(zoom_steps, 0);
}

TEST(WindowStack, OpenSetsInteriorCursorAndColourAndDrawsShadow) {
  ScreenGrid grid;
  WindowStack stack(grid);
  scribble(grid);
  const Grid under = grid.cells();
  WindowLook look{color_attr(14, 1), color_attr(7, 2)};
  look.shadow = true;
  look.shadow_attr = color_attr(8, 0);
  auto w = stack.open({5, 10, 6, 20}, look);
  EXPECT_EQ(grid.cell(5, 10).ch, 201);
  EXPECT_EQ(grid.cell(5, 29).ch, 187);
  EXPECT_EQ(grid.cell(10, 10).ch, 200);
  EXPECT_EQ(grid.cell(6, 11), (Cell{' ', static_cast<std::uint8_t>(color_attr(14, 1))}));
  EXPECT_EQ(grid.cursor_row(), 6);
  EXPECT_EQ(grid.cursor_col(), 11);
  EXPECT_EQ(grid.foreground(), 14);
  EXPECT_EQ(grid.background(), 1);
  // Shadow: columns 8 and 9 from row 6 to 11, row 11 from column 8 to 27;
  // characters kept, attribute changed.
  for (int r = 6; r <= 11; ++r)
    for (int c : {8, 9}) {
      // under is indexed from 0, so screen cell (r, c) is under[r-1][c-1].
      EXPECT_EQ(grid.cell(r, c).ch, under[r - 1][c - 1].ch);
      EXPECT_EQ(grid.cell(r, c).attr, color_attr(8, 0));
    }
  EXPECT_EQ(grid.cell(11, 27).attr, color_attr(8, 0));
  // Column 28 lies just past the shadow row's end at 27 (10 + 20 - 3), and cell (5, 9) is above
  // the shadow's first row, so both keep their old attribute.
  EXPECT_EQ(grid.cell(11, 28).attr, under[10][27].attr);
  EXPECT_EQ(grid.cell(5, 9).attr, under[4][8].attr);
  w.close();
  EXPECT_TRUE(grid.cells() == under);
}

TEST(WindowStack, BorderLinesAndTextPlacementRelativeToTopWindow) {
  ScreenGrid grid;
  WindowStack stack(grid);
  stack.print_at(1, 1, "Q");  // no window: screen coordinates
  EXPECT_EQ(grid.cell(1, 1).ch, 'Q');

  const struct {
    Lines lines;
    unsigned char corner, side, top;
  } borders[] = {{Lines::double_line, 201, 186, 205},
                 {Lines::double_top, 213, 179, 205},
                 {Lines::single_top, 214, 186, 196}};
  for (const auto& b : borders) {
    WindowLook look{0x1F, 0x1E};
    look.lines = b.lines;
    // w goes out of scope at the end of each pass, so each border style is drawn after the
    // previous window has closed.
    auto w = stack.open({3, 1, 10, 40}, look);
    EXPECT_EQ(grid.cell(3, 1).ch, b.corner);
    EXPECT_EQ(grid.cell(4, 1).ch, b.side);
    EXPECT_EQ(grid.cell(3, 2).ch, b.top);
  }

  auto w = stack.open({3, 1, 10, 40}, WindowLook{color_attr(15, 1), 0x1E});
  stack.print_at(1, 1, "A");
  // Interior cell (1, 1) of a window whose corner is at (3, 1) is screen cell (4, 2).
  EXPECT_EQ(grid.cell(4, 2).ch, 'A');
  // Titles: a 15-character one centred at column 1 + 20 - 7; right-hand ones
  // end one border character before the corner.
  const struct {
    TitlePos pos;
    const char* text;
    int row, col;
  } titles[] = {{TitlePos::top_centre, "123456789012345", 3, 14},
                {TitlePos::bottom_centre, " Press ", 12, 18},
                {TitlePos::top_right, "END", 3, 36},
                {TitlePos::top_left, "L", 3, 3},
                {TitlePos::bottom_right, "R", 12, 38},
                {TitlePos::bottom_left, "B", 12, 3}};
  for (const auto& t : titles) {
    stack.border_title(t.pos, 0x4E, t.text);
    const int n = static_cast<int>(std::string(t.text).size());
    EXPECT_EQ(grid.text_at(t.row, t.col, n), t.text) << t.text;
    // The title carries the given attribute from its first cell.
    EXPECT_EQ(grid.cell(t.row, t.col).attr, 0x4E) << t.text;
  }
  stack.print_centred(2, "abcd");
  // Interior row 2 is screen row 5, and 4 characters centre at 1 + 20 - 2 = 19 in the 40-column
  // window, drawn in the interior colour.
  EXPECT_EQ(grid.text_at(5, 1 + 20 - 2, 4), "abcd");
  EXPECT_EQ(grid.cell(5, 19).attr, color_attr(15, 1));
}

TEST(WindowStack, CloseOnEmptyStackChangesNothing) {
  ScreenGrid grid;
  WindowStack stack(grid);
  scribble(grid);
  grid.locate(7, 9);
  const Grid g = grid.cells();
  // Closing with no window open must leave cells, count and cursor untouched.
  stack.close();
  EXPECT_TRUE(grid.cells() == g);
  EXPECT_EQ(stack.count(), 0);
  EXPECT_EQ(grid.cursor_row(), 7);
}

TEST(WindowStack, GuardClosesWindowsWhenAnExceptionPasses) {
  ScreenGrid grid;
  WindowStack stack(grid);
  scribble(grid);
  const Grid g = grid.cells();
  try {
    // a and b are destroyed in reverse order while the exception unwinds, b first, so the screen
    // returns to g.
    auto a = stack.open({2, 2, 5, 10}, look_of(style::data_entry));
    auto b = stack.open({3, 3, 5, 10}, look_of(style::question));
    throw std::runtime_error("boom");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(stack.count(), 0);
  EXPECT_TRUE(grid.cells() == g);
}

}  // namespace
}  // namespace korva
