// The stack of pop-up windows over the screen grid: each window saves the
// cells it covers (its shadow too) and gives them back when it closes.
// Window-relative row r, column c is the screen cell (top + r, left + c): the
// border is row 0 and column 0. With no window open they are screen
// coordinates.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/palette.h"
#include "ui/screen_grid.h"

namespace korva {

// A window's top-left corner on the screen and its size, borders included.
struct Frame {
  int row, col, height, width;
};

// Where a text goes on a window's border.
enum class TitlePos { top_left, top_centre, top_right, bottom_left, bottom_centre, bottom_right };

// A window style resolved to attribute bytes.
struct WindowLook {
  int text_attr, border_attr;
  Lines lines = Lines::double_line;
  bool shadow = false;
  int shadow_attr = 0;
  bool zoom = false;
};
WindowLook look_of(const WindowStyle& style);

// Geometry and text attribute of the top level (level 0: the whole screen).
struct WindowInfo {
  int row = 0, col = 0, height = 0, width = 0, text_attr = 0;
};

class WindowStack;

// Closes the window it was made for when it goes out of scope, unless the
// window was closed already; so an exception can never leave a window open.
class [[nodiscard]] WindowGuard {
 public:
  WindowGuard(WindowStack& stack, int level) : stack_(&stack), level_(level) {}
  WindowGuard(WindowGuard&& o) noexcept : stack_(o.stack_), level_(o.level_) { o.stack_ = nullptr; }
  WindowGuard& operator=(WindowGuard&&) = delete;
  WindowGuard(const WindowGuard&) = delete;
  ~WindowGuard();
  // Closes the window now (and any still open above it).
  void close();
  // Leaves the window open for good (the title banner).
  void release() { stack_ = nullptr; }

 private:
  WindowStack* stack_;
  int level_;
};

class WindowStack {
 public:
  static constexpr int kMaxWindows = 30;

  explicit WindowStack(ScreenGrid& grid);

  // Empties the stack; level 0 takes the attribute of the cell under the cursor.
  void reset();
  // Opens a window: blank interior in its text attribute, cursor on its first
  // interior cell, current colour from its text attribute. A zooming window
  // calls show_step after each frame of the animation.
  WindowGuard open(const Frame& frame, const WindowLook& look,
                   const std::function<void()>& show_step = nullptr);
  // Restores what the top window covered, the cursor and the colour of the
  // level below. Does nothing with no window open.
  void close();
  int count() const { return static_cast<int>(levels_.size()) - 1; }
  WindowInfo top() const { return levels_.back().info; }

  // --- text in the top window ---
  void clear();
  void print_at(int row, int col, const std::string& text);  // window-relative
  void print_centred(int row, const std::string& text);      // window-relative
  void border_title(TitlePos pos, int attr, const std::string& text);
  void locate_in_window(int row, int col);

 private:
  struct Level {
    WindowInfo info;
    int saved_cursor_row = 1, saved_cursor_col = 1;
    // Saved region: rows r0..r1, cols c0..c1 (1-based, inclusive).
    int r0 = 0, c0 = 0, r1 = -1, c1 = -1;
    std::vector<Cell> saved;
  };

  void draw_frame(const Frame& f, const WindowLook& look);
  void zoom_open(const Frame& f, const WindowLook& look, const std::function<void()>& show_step);
  void draw_shadow(const Frame& f, int attr);

  ScreenGrid& grid_;
  std::vector<Level> levels_;
};

}  // namespace korva
