#include "ui/cell_style.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#define NCURSES_NOMACROS
#include <curses.h>

namespace korva {
namespace {

TEST(CellStyle, SwapsRedAndBlueForCurses) {
  const int cases[][2] = {
      {0, COLOR_BLACK}, {1, COLOR_BLUE},    {2, COLOR_GREEN},   {3, COLOR_CYAN},
      {4, COLOR_RED},   {5, COLOR_MAGENTA}, {6, COLOR_YELLOW},  {7, COLOR_WHITE},
      {8, 8 + COLOR_BLACK}, {9, 8 + COLOR_BLUE}, {12, 8 + COLOR_RED}, {14, 8 + COLOR_YELLOW},
      {15, 8 + COLOR_WHITE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(curses_colour(c[0]), c[1]) << c[0];
    EXPECT_EQ(curses_colour(c[1]), c[0]) << c[1];
  }
}

struct StyleCase {
  std::uint8_t attr;
  ColourDepth depth;
  int fg, bg;
  bool bold, blink, reverse, underline, blank;
};

TEST(CellStyle, AttributeBytesOnEachKindOfDisplay) {
  const auto mono = ColourDepth::mono, eight = ColourDepth::eight, sixteen = ColourDepth::sixteen;
  const StyleCase cases[] = {
      // yellow on blue
      {0x1E, sixteen, 8 + COLOR_YELLOW, COLOR_BLUE, false, false, false, false, false},
      {0x1E, eight, COLOR_YELLOW, COLOR_BLUE, true, false, false, false, false},
      // red on black; bright white on blue blinking (a message footer)
      {0x04, sixteen, COLOR_RED, COLOR_BLACK, false, false, false, false, false},
      {0x9F, sixteen, 8 + COLOR_WHITE, COLOR_BLUE, false, true, false, false, false},
      // the menu bar: blue on light grey, blinking; bit 7 never brightens the background
      {0xF1, sixteen, COLOR_BLUE, COLOR_WHITE, false, true, false, false, false},
      // shadow: dark grey on black stays visible; black on black is blanks
      {0x08, eight, COLOR_BLACK, COLOR_BLACK, true, false, false, false, false},
      {0x00, sixteen, COLOR_BLACK, COLOR_BLACK, false, false, false, false, true},
      // monochrome: light backgrounds reverse, bright text bold, black text hidden
      {0xF1, mono, 7, 0, false, true, true, false, false},
      {0x30, mono, 7, 0, false, false, true, false, false},
      {0x1F, mono, 7, 0, true, false, false, false, false},
      {0x17, mono, 7, 0, false, false, false, false, false},
      {0x00, mono, 7, 0, false, false, false, false, true},
      // a menu item's first letter (white on magenta) keeps apart from the
      // item's text (white on blue) in monochrome: underlined
      {0x5F, mono, 7, 0, true, false, false, true, false},
      {0x5F, sixteen, 8 + COLOR_WHITE, COLOR_MAGENTA, false, false, false, false, false},
  };
  for (const StyleCase& c : cases) {
    const CellStyle s = cell_style(c.attr, c.depth);
    const std::string where = "attr " + std::to_string(c.attr) + " depth " + std::to_string(int(c.depth));
    EXPECT_EQ(s.foreground, c.fg) << where;
    EXPECT_EQ(s.background, c.bg) << where;
    EXPECT_EQ(s.bold, c.bold) << where;
    EXPECT_EQ(s.blink, c.blink) << where;
    EXPECT_EQ(s.reverse, c.reverse) << where;
    EXPECT_EQ(s.underline, c.underline) << where;
    EXPECT_EQ(s.blank, c.blank) << where;
  }
}

// Each colour combination has a pair of its own within the terminal's pairs;
// pair 0, which curses returns to after every update, holds the grid's usual
// grey on blue.
TEST(CellStyle, EveryColourCombinationHasItsOwnPairInRange) {
  for (auto depth : {ColourDepth::eight, ColourDepth::sixteen}) {
    const int limit = depth == ColourDepth::eight ? 64 : 128;
    std::map<int, std::pair<int, int>> colours_of_pair;
    for (int a = 0; a < 256; ++a) {
      const CellStyle s = cell_style(static_cast<std::uint8_t>(a), depth);
      const int pair = colour_pair(s, depth);
      ASSERT_GE(pair, 0);
      ASSERT_LT(pair, limit);
      const auto colours = std::make_pair(s.foreground, s.background);
      const auto [it, added] = colours_of_pair.emplace(pair, colours);
      EXPECT_EQ(it->second, colours) << "attr " << a << " shares pair " << pair;
    }
    EXPECT_EQ(colours_of_pair.size(), static_cast<std::size_t>(limit));
    EXPECT_EQ(colour_pair(cell_style(0x17, depth), depth), 0);
    EXPECT_EQ(colours_of_pair[0], std::make_pair(COLOR_WHITE, COLOR_BLUE));
  }
  EXPECT_EQ(colour_pair(cell_style(0x1E, ColourDepth::mono), ColourDepth::mono), 0);
}

}  // namespace
}  // namespace korva
