// The screen grid and the console interface. The grid is the single truth of
// what the screen shows; a Console only presents it and delivers keys.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/key.h"

namespace korva {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// One screen cell: a code page 437 character and an attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  std::uint8_t ch = 0;
  std::uint8_t attr = 0x17;
  bool operator==(const Cell& o) const { return ch == o.ch && attr == o.attr; }
  bool operator!=(const Cell& o) const { return !(*this == o); }
};

// Stored 0-based; the window layer speaks 1-based rows and columns.
using Grid = std::array<std::array<Cell, kScreenCols>, kScreenRows>;

class Console {
 public:
  virtual ~Console() = default;
  // Shows the grid and puts the cursor at 1-based (row, col); row 0 hides it.
  virtual void present(const Grid& grid, int cursor_row, int cursor_col) = 0;
  // Waits for one key.
  virtual Key read_key() = 0;
  // True when the next key arrived together with the one read last, as a
  // terminal sends Alt+x: Esc and x at once. False where that cannot be told.
  virtual bool key_follows() { return false; }
  virtual void beep() = 0;
  // A short pause between frames of an animation.
  virtual void pause_ms(int ms) = 0;
  // False on a monochrome display (no colours, or NO_COLOR set).
  virtual bool has_colour() const = 0;
};

}  // namespace korva
