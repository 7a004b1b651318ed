// Screens as they stood while the program waited for a key, for tests of
// windows that are closed again by the time the screen function returns.
#pragma once
#include <string>
#include <vector>

#include "test_support.h"

namespace korva::testing {

struct Shot {
  Grid grid;
  int cursor_row, cursor_col;

  std::string text(int row, int col, int n) const {
    std::string s;
    for (int c = col; c < col + n && c <= kScreenCols; ++c) {
      const unsigned char ch = grid[row - 1][c - 1].ch;
      s += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    return s;
  }
  int attr(int row, int col) const { return grid[row - 1][col - 1].attr; }
};

// Records every screen shown while the program waits for a key.
struct ShotRecorder {
  std::vector<Shot> shots;
  explicit ShotRecorder(TestProgram& t) {
    t.console.on_wait = [this, &t](const Grid& g) {
      shots.push_back({g, t.console.cursor_row(), t.console.cursor_col()});
    };
  }
  const Shot& last() const { return shots.back(); }
  // True when any screen shown held the text on one row.
  bool showed(const std::string& text) const {
    for (const Shot& s : shots)
      for (int r = 1; r <= kScreenRows; ++r)
        if (s.text(r, 1, kScreenCols).find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace korva::testing
