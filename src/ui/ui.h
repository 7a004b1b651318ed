// The one object every screen draws and reads keys through: the screen grid,
// the window stack over it, the help context, the function-key table and the
// console that shows the grid and delivers keys. Ui::read_key is the one place where the
// program waits for a key, and where trapped function keys are served.
#pragma once
#include <functional>
#include <string>

#include "ui/console.h"
#include "ui/function_keys.h"
#include "ui/help_stack.h"
#include "ui/key.h"
#include "ui/palette.h"
#include "ui/screen_grid.h"
#include "ui/window_stack.h"

namespace korva {

class Ui {
 public:
  explicit Ui(Console& console);

  Console& console() { return console_; }
  const Grid& grid() const { return grid_.cells(); }
  Cell cell(int row, int col) const { return grid_.cell(row, col); }
  std::string text_at(int row, int col, int n) const { return grid_.text_at(row, col, n); }

  // --- current colour, cursor and line-oriented output (screen coordinates) ---
  void set_colour(int foreground, int background) { grid_.set_colour(foreground, background); }
  void set_colour(Role role) { grid_.set_colour(role); }
  int foreground() const { return grid_.foreground(); }
  int background() const { return grid_.background(); }
  void locate(int row, int col) { grid_.locate(row, col); }
  int cursor_row() const { return grid_.cursor_row(); }
  int cursor_col() const { return grid_.cursor_col(); }
  void show_cursor(bool visible) { grid_.show_cursor(visible); }
  void print(const std::string& text) { grid_.print(text); }
  void put_text(int row, int col, const std::string& text, int attr) {
    grid_.put_text(row, col, text, attr);
  }
  void put_text(int row, int col, const std::string& text, Role role) {
    grid_.put_text(row, col, text, attr(role));
  }
  void fill_box(int row, int col, int rows, int cols, unsigned char ch, int attr) {
    grid_.fill_box(row, col, rows, cols, ch, attr);
  }
  void paint_box(int row, int col, int rows, int cols, int attr) {
    grid_.paint_box(row, col, rows, cols, attr);
  }
  // Clears the screen (row 25 too unless the key-label line is on) in the
  // current colour and puts the cursor at 1,1.
  void clear_screen();
  void beep() { console_.beep(); }
  // False on a monochrome display.
  bool colour_display() const { return console_.has_colour(); }

  // --- the window stack ---
  void init_window_layer() { windows_.reset(); }
  // Opens a window in a style, with its title centred on the top border and
  // its footer centred on the bottom one (none when empty).
  WindowGuard open_window(const Frame& frame, const WindowStyle& style,
                          const std::string& title = "", const std::string& footer = "");
  void close_window() { windows_.close(); }
  void clear_window() { windows_.clear(); }
  void print_at(int row, int col, const std::string& text) { windows_.print_at(row, col, text); }
  void print_centred(int row, const std::string& text) { windows_.print_centred(row, text); }
  void border_title(TitlePos pos, Role role, const std::string& text) {
    windows_.border_title(pos, attr(role), text);
  }
  void locate_in_window(int row, int col) { windows_.locate_in_window(row, col); }
  int window_count() const { return windows_.count(); }
  WindowInfo top_window() const { return windows_.top(); }

  // --- the help context: the topic whose page F1 shows ---
  HelpTopic help_topic() const { return help_.topic(); }
  // Puts a topic in force until the returned scope ends:
  //   auto help = ui.push_help(HelpTopic::fuel_gas);
  HelpScope push_help(HelpTopic topic, ErrorHelp on_error = ErrorHelp::own) {
    return HelpScope(help_, topic, on_error);
  }
  // Puts a topic in force until the innermost scope around the caller ends:
  // for a screen whose page stays after it closes.
  void leave_help(HelpTopic topic) { help_.leave(topic); }
  // The topic in force where the last error arose (HelpStack::take_topic_at_error).
  HelpTopic take_help_at_error() { return help_.take_topic_at_error(); }

  // --- keys ---
  // Shows the grid and waits for a key that is not trapped. Trapped function
  // keys run their handler here and are never returned.
  Key read_key();
  void wait_key() { read_key(); }
  // True when the next key arrived together with the one read last (the x
  // of Alt+x, which comes as Esc and x).
  bool key_follows() { return console_.key_follows(); }
  // Reads a line with echo at the cursor in the current colour after the
  // prompt "? "; Enter ends it, Backspace removes the last character, and
  // printable characters are typed. Any other key is dropped, and so is an
  // Esc together with the key that came with it (Alt+x is not x). At most
  // max_chars are taken, so the echo stays inside its window.
  std::string read_line(int max_chars = kScreenCols);
  // Shows the grid without waiting (animations, "PLEASE WAIT").
  void refresh();

  // --- function keys F1..F10 and the key-label line on row 25 ---
  void set_function_key(int n, const std::string& label, std::function<void()> handler);
  void clear_function_key(int n);
  void clear_function_keys();
  void set_label_line(bool on);

 private:
  Console& console_;
  ScreenGrid grid_;
  WindowStack windows_{grid_};
  FunctionKeys fkeys_;
  HelpStack help_;
  bool label_line_ = false;
};

}  // namespace korva
