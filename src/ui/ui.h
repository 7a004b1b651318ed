// The window layer: the 25x80 grid, the current colour and cursor, the stack
// of pop-up windows that restore what they cover, and the one place where the
// program waits for a key (where trapped function keys are served).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/console.h"

namespace korva {

// Attribute byte of a foreground (0-31, 16+ blinking) on a background (0-15,
// 8+ sets the blink bit).
int color_attr(int foreground, int background);

// The border characters of a style: top-left, top-right, bottom-left,
// bottom-right, vertical side, horizontal side (code page 437).
struct BorderChars {
  unsigned char tl, tr, bl, br, vertical, horizontal;
};
BorderChars border_chars(int style);

struct WindowSpec {
  int row = 1, col = 1, height = 3, width = 3;
  int text_attr = 0x17, border_attr = 0x17, style = 2;
  int shadow_attr = 0, shadow_type = 0, zoom = 0;
};

// Geometry and text attribute of the top level (level 0: the whole screen).
struct WindowInfo {
  int row = 0, col = 0, height = 0, width = 0, text_attr = 0;
};

class Ui;

// Closes the window it was made for when it goes out of scope, unless the
// window was closed already; so an exception can never leave a window open.
class [[nodiscard]] WindowGuard {
 public:
  WindowGuard(Ui& ui, int level) : ui_(&ui), level_(level) {}
  WindowGuard(WindowGuard&& o) noexcept : ui_(o.ui_), level_(o.level_) { o.ui_ = nullptr; }
  WindowGuard& operator=(WindowGuard&&) = delete;
  WindowGuard(const WindowGuard&) = delete;
  ~WindowGuard();
  // Closes the window now (and any still open above it).
  void close();
  // Leaves the window open for good (the title banner).
  void release() { ui_ = nullptr; }

 private:
  Ui* ui_;
  int level_;
};

// One trapped function key: its label on row 25 and its handler.
struct FunctionKey {
  std::string label;
  std::function<void()> handler;
  bool trapped = false;
  bool running = false;
};

class Ui {
 public:
  static constexpr int kMaxWindows = 30;

  explicit Ui(Console& console);

  Console& console() { return console_; }
  const Grid& grid() const { return grid_; }
  Cell cell(int row, int col) const { return grid_[row - 1][col - 1]; }
  // The characters of a screen row from col, length n, as text (NUL as blank).
  std::string text_at(int row, int col, int n) const;

  // --- current colour, cursor and line-oriented output ---
  void set_colour(int foreground, int background);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  int current_attr() const { return color_attr(fg_, bg_); }
  void locate(int row, int col);  // screen coordinates
  int cursor_row() const { return cur_row_; }
  int cursor_col() const { return cur_col_; }
  void show_cursor(bool visible) { cursor_visible_ = visible; }
  // Writes text at the cursor in the current colour, advancing the cursor.
  void print(const std::string& text);
  // Clears the screen (row 25 too unless the key-label line is on) in the
  // current colour and puts the cursor at 1,1.
  void clear_screen();
  void beep() { console_.beep(); }
  int video_mode() const { return console_.has_colour() ? 3 : 7; }

  // --- the window stack ---
  void init_window_layer();
  WindowGuard open_window(const WindowSpec& spec);
  WindowGuard open_window(int row, int col, int height, int width, int text_attr, int border_attr,
                          int style, int shadow_attr, int shadow_type, int zoom);
  void close_window();
  void clear_window();
  void print_at(int row, int col, const std::string& text);  // window-relative
  void print_centred(int row, const std::string& text);     // window-relative
  void border_title(int position, int attr, const std::string& text);
  void locate_in_window(int row, int col);
  void put_text(int row, int col, const std::string& text, int attr);  // screen
  void fill_box(int row, int col, int rows, int cols, unsigned char ch, int attr);
  void paint_box(int row, int col, int rows, int cols, int attr);
  int window_count() const { return static_cast<int>(stack_.size()) - 1; }
  WindowInfo top_window() const;

  // --- keys: the one choke point ---
  // Shows the grid and waits for a key that is not trapped. Trapped function
  // keys run their handler here and are never returned.
  std::string read_key();
  void wait_key() { read_key(); }
  // Reads a line with echo at the cursor in the current colour after the
  // prompt "? "; Enter ends it, Backspace removes the last character. At
  // most max_chars are taken, so the echo stays inside its window.
  std::string read_line(int max_chars = kScreenCols);
  // Shows the grid without waiting (used by animations and tests).
  void refresh();

  // --- function keys F1..F10 and the key-label line on row 25 ---
  void set_function_key(int n, const std::string& label, std::function<void()> handler);
  void clear_function_key(int n);
  void clear_function_keys();
  void set_label_line(bool on);
  bool label_line_on() const { return label_line_; }
  const FunctionKey& function_key(int n) const { return fkeys_[n]; }

  // Open question for tests: how many times the grid was presented.
  int presents() const { return presents_; }

 private:
  struct Level {
    WindowInfo info;
    int shadow_type = 0;
    int saved_cursor_row = 1, saved_cursor_col = 1;
    // Saved region: rows r0..r1, cols c0..c1 (1-based, inclusive).
    int r0 = 0, c0 = 0, r1 = -1, c1 = -1;
    std::vector<Cell> saved;
  };

  void put_cell(int row, int col, unsigned char ch, int attr);
  void draw_frame(int row, int col, int height, int width, int text_attr, int border_attr,
                  int style);
  void colour_from_attr(int attr);
  void draw_label_line();

  Console& console_;
  Grid grid_{};
  int fg_ = 7, bg_ = 1;
  int cur_row_ = 1, cur_col_ = 1;
  bool cursor_visible_ = true;
  std::vector<Level> stack_;
  std::array<FunctionKey, 11> fkeys_{};  // 1..10
  bool label_line_ = false;
  int presents_ = 0;
};

// Parses a typed answer: leading blanks and tabs dropped, then the text up to
// the first comma, or the text between double quotes when it starts with one.
std::string input_answer(const std::string& line);

}  // namespace korva
