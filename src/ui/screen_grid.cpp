/*
 * Holds the 25x80 cells, the cursor and the current colour. print and put_text write through
 * put_cell, which drops anything off the screen, while paint_box changes only attributes and clips
 * itself. Coordinates are 1-based and converted at each access.
 */
#include "ui/screen_grid.h"

#include <algorithm>

namespace korva {

ScreenGrid::ScreenGrid() {
  // Cells start as NUL in the normal colour; text_at shows NUL as a blank.
  for (auto& row : grid_)
    for (auto& c : row) c = Cell{0, static_cast<std::uint8_t>(attr(Role::normal))};
}

std::string ScreenGrid::text_at(int row, int col, int n) const {
  std::string s;
  // Stops at column 80, so fewer than n characters can come back.
  for (int c = col; c < col + n && c <= kScreenCols; ++c) {
    const unsigned char ch = grid_[row - 1][c - 1].ch;
    s += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  return s;
}

void ScreenGrid::set_colour(int foreground, int background) {
  fg_ = foreground;
  bg_ = background;
}

void ScreenGrid::set_colour(Role role) {
  const Colour c = colour(role);
  set_colour(c.fg, c.bg);
}

void ScreenGrid::set_colour_from_attr(int attr) {
  // The reverse of color_attr: 0x9F gives foreground 15+16 = 31 and background 1; only three
  // background bits are kept.
  fg_ = (attr & 0x0F) + ((attr & 0x80) ? 16 : 0);
  bg_ = (attr >> 4) & 0x07;
}

void ScreenGrid::locate(int row, int col) {
  row_ = std::clamp(row, 1, kScreenRows);
  col_ = std::clamp(col, 1, kScreenCols);
}

void ScreenGrid::print(const std::string& text) {
  const int attr = current_attr();
  for (unsigned char ch : text) {
    put_cell(row_, col_, ch, attr);
    // On row 24 or 25 at column 80 the cursor stays put, so further characters overwrite that cell
    // and row 25 is never reached by wrapping.
    if (col_ < kScreenCols) {
      ++col_;
    } else if (row_ < kScreenRows - 1) {
      col_ = 1;
      ++row_;
    }
  }
}

void ScreenGrid::put_cell(int row, int col, unsigned char ch, int attr) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return;
  grid_[row - 1][col - 1] = Cell{ch, static_cast<std::uint8_t>(attr)};
}

void ScreenGrid::put_text(int row, int col, const std::string& text, int attr) {
  for (unsigned char ch : text) put_cell(row, col++, ch, attr);
}

void ScreenGrid::fill_box(int row, int col, int rows, int cols, unsigned char ch, int attr) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c) put_cell(r, c, ch, attr);
}

void ScreenGrid::paint_box(int row, int col, int rows, int cols, int attr) {
  // Writes attributes directly rather than through put_cell, so it clamps its own ranges.
  for (int r = std::max(row, 1); r < row + rows && r <= kScreenRows; ++r)
    for (int c = std::max(col, 1); c < col + cols && c <= kScreenCols; ++c)
      grid_[r - 1][c - 1].attr = static_cast<std::uint8_t>(attr);
}

}  // namespace korva
