/*
 * Checks color_attr: background times 16 plus foreground; a foreground from 16 upward drops 16 and
 * adds 128, so 31 on 1 gives 159.
 */
#include "ui/palette.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

TEST(ColorAttr, PairsToAttributeBytes) {
  struct {
    int fg, bg, attr;
  } cases[] = {{31, 1, 159}, {7, 4, 71}, {15, 1, 31}, {1, 15, 241},
               {14, 1, 30},  {0, 0, 0},  {23, 1, 151}};
  for (auto c : cases) EXPECT_EQ(color_attr(c.fg, c.bg), c.attr) << c.fg << "/" << c.bg;
}

}  // namespace
}  // namespace korva
