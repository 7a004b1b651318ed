#include "screens/message_windows.h"

#include <gtest/gtest.h>

#include "../test_support.h"

namespace korva {
namespace {

using namespace korva::testing;

// Every line of a message window has a blank column between it and either
// border; a window whose lines fit 42 columns keeps that width, so its texts
// stay where they were.
TEST(MessageWindow, EachLineKeepsABlankColumnFromTheBorders) {
  const struct {
    std::string line;
    int first_col, right_border;
  } cases[] = {
      {"No results yet: run a calculation first", 22, 62},  // 39 characters
      {std::string(38, 'x'), 22, 61},
      {std::string(40, 'y'), 22, 63},
      {"Help file KORVA.HLP not found", 27, 61},
  };
  for (const auto& c : cases) {
    TestProgram t;
    const int last_col = c.first_col + static_cast<int>(c.line.size()) - 1;
    bool checked = false;
    t.console.on_wait = [&](const Grid&) {
      checked = true;
      EXPECT_EQ(t.row(10, c.first_col, static_cast<int>(c.line.size())), c.line);
      for (int col : {20 + 1, c.first_col - 1, last_col + 1, c.right_border - 1}) {
        EXPECT_EQ(t.row(10, col, 1), " ") << c.line << " column " << col;
        EXPECT_EQ(t.attr(10, col), color_attr(7, 1)) << c.line << " column " << col;
      }
      EXPECT_EQ(static_cast<unsigned char>(t.row(10, 20, 1)[0]), 186) << c.line;
      EXPECT_EQ(static_cast<unsigned char>(t.row(10, c.right_border, 1)[0]), 186) << c.line;
      EXPECT_EQ(t.attr(10, c.right_border), color_attr(7, 4)) << c.line;
    };
    t.console.push('k');
    message_window(t.p.ui, " RESULTS ", {c.line});
    EXPECT_TRUE(checked);
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

}  // namespace
}  // namespace korva
