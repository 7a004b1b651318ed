/*
 * Ties the grid, window stack, help stack and function-key table to one console. Drawing goes only
 * into the grid; refresh hands the grid and cursor to the console; read_key is where the program
 * blocks and where trapped function keys run. Whenever the key-label line is on, it is redrawn
 * after each function-key change and screen clear.
 */
#include "ui/ui.h"

namespace korva {

Ui::Ui(Console& console) : console_(console) {}

void Ui::clear_screen() {
  // With the label line on, row 25 belongs to the labels, so clearing stops at row 24 and the
  // labels are drawn again.
  const int last_row = label_line_ ? kScreenRows - 1 : kScreenRows;
  grid_.fill_box(1, 1, last_row, kScreenCols, ' ', grid_.current_attr());
  grid_.locate(1, 1);
  if (label_line_) fkeys_.draw_label_line(grid_);
}

WindowGuard Ui::open_window(const Frame& frame, const WindowStyle& style, const std::string& title,
                            const std::string& footer) {
  // The callback shows the grid and pauses 6 ms; the window stack decides when to call it.
  auto w = windows_.open(frame, look_of(style), [this] {
    refresh();
    console_.pause_ms(6);
  });
  if (!title.empty()) border_title(TitlePos::top_centre, style.title, title);
  if (!footer.empty()) border_title(TitlePos::bottom_centre, style.footer, footer);
  return w;
}

void Ui::refresh() {
  // A hidden cursor is passed to the console as row 0, column 0.
  if (grid_.cursor_visible())
    console_.present(grid_.cells(), grid_.cursor_row(), grid_.cursor_col());
  else
    console_.present(grid_.cells(), 0, 0);
}

Key Ui::read_key() {
  for (;;) {
    refresh();
    const Key key = console_.read_key();
    FunctionKeys::Entry* fk = fkeys_.trapped(key);
    if (!fk) return key;
    // A handler that itself calls read_key gets its own key swallowed rather than re-entering.
    if (fk->running) continue;  // consumed, not started twice
    // The handler runs with the interrupted screen's cursor and colour
    // restored afterwards, so the waiting code goes on as it was.
    const int row = grid_.cursor_row(), col = grid_.cursor_col();
    const int fg = grid_.foreground(), bg = grid_.background();
    const bool visible = grid_.cursor_visible();
    // The guard clears the flag even if the handler throws.
    struct Running {
      FunctionKeys::Entry& e;
      explicit Running(FunctionKeys::Entry& entry) : e(entry) { e.running = true; }
      ~Running() { e.running = false; }
    } running(*fk);
    const std::function<void()> handler = fk->handler;  // the handler may replace the entry
    handler();
    // Back at the loop top the restored screen is shown and the wait resumes.
    grid_.locate(row, col);
    grid_.set_colour(fg, bg);
    grid_.show_cursor(visible);
  }
}

void Ui::set_function_key(int n, const std::string& label, std::function<void()> handler) {
  fkeys_.set(n, label, std::move(handler));
  if (label_line_) fkeys_.draw_label_line(grid_);
}

void Ui::clear_function_key(int n) {
  fkeys_.clear(n);
  if (label_line_) fkeys_.draw_label_line(grid_);
}

void Ui::clear_function_keys() {
  fkeys_.clear_all();
  if (label_line_) fkeys_.draw_label_line(grid_);
}

void Ui::set_label_line(bool on) {
  label_line_ = on;
  if (on)
    fkeys_.draw_label_line(grid_);
  else
    grid_.fill_box(kScreenRows, 1, 1, kScreenCols, ' ', grid_.current_attr());
}

}  // namespace korva
