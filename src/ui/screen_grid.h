// The 25x80 cells the program draws into, with the cursor and the current
// colour of line-oriented output. Rows and columns count from 1; writes
// outside the screen are dropped.
#pragma once
#include <string>

#include "ui/console.h"
#include "ui/palette.h"

namespace korva {

class ScreenGrid {
 public:
  ScreenGrid();

  const Grid& cells() const { return grid_; }
  Cell cell(int row, int col) const { return grid_[row - 1][col - 1]; }
  // The characters of a row from col, length n, as text (NUL as blank).
  std::string text_at(int row, int col, int n) const;

  // --- current colour and cursor ---
  void set_colour(int foreground, int background);
  void set_colour(Role role);
  // From an attribute byte: blink becomes foreground 16 + colour.
  void set_colour_from_attr(int attr);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  int current_attr() const { return color_attr(fg_, bg_); }
  void locate(int row, int col);
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  void show_cursor(bool visible) { cursor_visible_ = visible; }
  bool cursor_visible() const { return cursor_visible_; }

  // --- output ---
  // Writes text at the cursor in the current colour, advancing the cursor
  // (to the next row at the right edge, never onto row 25).
  void print(const std::string& text);
  void put_cell(int row, int col, unsigned char ch, int attr);
  void put_text(int row, int col, const std::string& text, int attr);
  void fill_box(int row, int col, int rows, int cols, unsigned char ch, int attr);
  // Sets the attribute of every cell of the box, keeping the characters.
  void paint_box(int row, int col, int rows, int cols, int attr);

 private:
  Grid grid_{};
  int fg_ = 7, bg_ = 1;
  int row_ = 1, col_ = 1;
  bool cursor_visible_ = true;
};

}  // namespace korva
