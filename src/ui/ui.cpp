#include "ui/ui.h"

#include <algorithm>

#include "ui/keys.h"

namespace korva {

int color_attr(int foreground, int background) {
  int attr = background * 16 + foreground;
  if (foreground > 15) attr += 112;
  return attr & 0xFF;
}

BorderChars border_chars(int style) {
  switch (style) {
    case 3: return {213, 184, 212, 190, 179, 205};
    case 4: return {214, 183, 211, 189, 186, 196};
    default: return {201, 187, 200, 188, 186, 205};
  }
}

WindowGuard::~WindowGuard() { close(); }

void WindowGuard::close() {
  if (!ui_) return;
  while (ui_->window_count() >= level_) ui_->close_window();
  ui_ = nullptr;
}

Ui::Ui(Console& console) : console_(console) {
  for (auto& row : grid_)
    for (auto& c : row) c = Cell{0, static_cast<std::uint8_t>(color_attr(7, 1))};
  init_window_layer();
}

std::string Ui::text_at(int row, int col, int n) const {
  std::string s;
  for (int c = col; c < col + n && c <= kScreenCols; ++c) {
    const unsigned char ch = grid_[row - 1][c - 1].ch;
    s += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  return s;
}

void Ui::set_colour(int foreground, int background) {
  fg_ = foreground;
  bg_ = background;
}

void Ui::locate(int row, int col) {
  cur_row_ = std::clamp(row, 1, kScreenRows);
  cur_col_ = std::clamp(col, 1, kScreenCols);
}

void Ui::put_cell(int row, int col, unsigned char ch, int attr) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return;
  grid_[row - 1][col - 1] = Cell{ch, static_cast<std::uint8_t>(attr)};
}

void Ui::print(const std::string& text) {
  const int attr = current_attr();
  for (unsigned char ch : text) {
    put_cell(cur_row_, cur_col_, ch, attr);
    if (cur_col_ < kScreenCols) {
      ++cur_col_;
    } else if (cur_row_ < kScreenRows - 1) {
      cur_col_ = 1;
      ++cur_row_;
    }
  }
}

void Ui::clear_screen() {
  const int last_row = label_line_ ? kScreenRows - 1 : kScreenRows;
  fill_box(1, 1, last_row, kScreenCols, ' ', current_attr());
  locate(1, 1);
  if (label_line_) draw_label_line();
}

void Ui::init_window_layer() {
  stack_.clear();
  Level base;
  base.info.text_attr = grid_[cur_row_ - 1][cur_col_ - 1].attr;
  stack_.push_back(base);
}

void Ui::colour_from_attr(int attr) {
  fg_ = (attr & 0x0F) + ((attr & 0x80) ? 16 : 0);
  bg_ = (attr >> 4) & 0x07;
}

void Ui::draw_frame(int row, int col, int height, int width, int text_attr, int border_attr,
                    int style) {
  const BorderChars b = border_chars(style);
  const int bottom = row + height - 1, right = col + width - 1;
  for (int c = col + 1; c < right; ++c) {
    put_cell(row, c, b.horizontal, border_attr);
    put_cell(bottom, c, b.horizontal, border_attr);
  }
  for (int r = row + 1; r < bottom; ++r) {
    put_cell(r, col, b.vertical, border_attr);
    put_cell(r, right, b.vertical, border_attr);
    for (int c = col + 1; c < right; ++c) put_cell(r, c, ' ', text_attr);
  }
  put_cell(row, col, b.tl, border_attr);
  put_cell(row, right, b.tr, border_attr);
  put_cell(bottom, col, b.bl, border_attr);
  put_cell(bottom, right, b.br, border_attr);
}

WindowGuard Ui::open_window(int row, int col, int height, int width, int text_attr,
                            int border_attr, int style, int shadow_attr, int shadow_type,
                            int zoom) {
  return open_window(WindowSpec{row, col, height, width, text_attr, border_attr, style,
                                shadow_attr, shadow_type, zoom});
}

WindowGuard Ui::open_window(const WindowSpec& w) {
  stack_.back().saved_cursor_row = cur_row_;
  stack_.back().saved_cursor_col = cur_col_;

  Level level;
  level.info = WindowInfo{w.row, w.col, w.height, w.width, w.text_attr};
  level.shadow_type = w.shadow_type;
  level.r0 = std::max(1, w.row);
  level.r1 = std::min(kScreenRows, w.row + w.height - 1 + (w.shadow_type == 1 ? 1 : 0));
  level.c0 = std::max(1, w.col - (w.shadow_type == 1 ? 2 : 0));
  level.c1 = std::min(kScreenCols, w.col + w.width - 1);
  for (int r = level.r0; r <= level.r1; ++r)
    for (int c = level.c0; c <= level.c1; ++c) level.saved.push_back(grid_[r - 1][c - 1]);

  if (w.zoom == 1) {
    // The frame grows from a 3x3 box around the centre: sides move out by up
    // to 3 columns and 1 row per step until they reach their places.
    const int centre_r = w.row + w.height / 2, centre_c = w.col + w.width / 2;
    int top = std::max(w.row, centre_r - 1), bottom = std::min(w.row + w.height - 1, centre_r + 1);
    int left = std::max(w.col, centre_c - 1), right = std::min(w.col + w.width - 1, centre_c + 1);
    const int final_bottom = w.row + w.height - 1, final_right = w.col + w.width - 1;
    for (;;) {
      draw_frame(top, left, bottom - top + 1, right - left + 1, w.text_attr, w.border_attr,
                 w.style);
      refresh();
      console_.pause_ms(6);
      if (top == w.row && bottom == final_bottom && left == w.col && right == final_right) break;
      top = std::max(w.row, top - 1);
      bottom = std::min(final_bottom, bottom + 1);
      left = std::max(w.col, left - 3);
      right = std::min(final_right, right + 3);
    }
  }
  draw_frame(w.row, w.col, w.height, w.width, w.text_attr, w.border_attr, w.style);

  if (w.shadow_type == 1) {
    auto shade = [&](int r, int c) {
      if (r < 1 || r > kScreenRows || c < 1 || c > kScreenCols) return;
      grid_[r - 1][c - 1].attr = static_cast<std::uint8_t>(w.shadow_attr);
    };
    for (int r = w.row + 1; r <= w.row + w.height; ++r) {
      shade(r, w.col - 2);
      shade(r, w.col - 1);
    }
    for (int c = w.col - 2; c <= w.col + w.width - 3; ++c) shade(w.row + w.height, c);
  }

  stack_.push_back(std::move(level));
  locate(w.row + 1, w.col + 1);
  colour_from_attr(w.text_attr);
  return WindowGuard(*this, window_count());
}

void Ui::close_window() {
  if (window_count() == 0) return;
  const Level& top = stack_.back();
  std::size_t i = 0;
  for (int r = top.r0; r <= top.r1; ++r)
    for (int c = top.c0; c <= top.c1; ++c) grid_[r - 1][c - 1] = top.saved[i++];
  stack_.pop_back();
  locate(stack_.back().saved_cursor_row, stack_.back().saved_cursor_col);
  colour_from_attr(stack_.back().info.text_attr);
}

WindowInfo Ui::top_window() const { return stack_.back().info; }

void Ui::clear_window() {
  const WindowInfo& w = stack_.back().info;
  if (window_count() == 0) {
    fill_box(1, 1, kScreenRows, kScreenCols, ' ', w.text_attr);
    return;
  }
  fill_box(w.row + 1, w.col + 1, w.height - 2, w.width - 2, ' ', w.text_attr);
}

void Ui::print_at(int row, int col, const std::string& text) {
  const WindowInfo& w = stack_.back().info;
  put_text(w.row + row, w.col + col, text, w.text_attr);
}

void Ui::print_centred(int row, const std::string& text) {
  const WindowInfo& w = stack_.back().info;
  const int len = static_cast<int>(text.size());
  put_text(w.row + row, w.col + w.width / 2 - len / 2, text, w.text_attr);
}

void Ui::border_title(int position, int attr, const std::string& text) {
  const WindowInfo& w = stack_.back().info;
  const int len = static_cast<int>(text.size());
  const int row = position <= 3 ? w.row : w.row + w.height - 1;
  int col;
  switch (position) {
    case 2:
    case 5: col = w.col + w.width / 2 - len / 2; break;
    case 3:
    case 6:
    case 7: col = w.col + w.width - len - 2; break;
    default: col = w.col + 2; break;
  }
  put_text(row, col, text, attr);
}

void Ui::locate_in_window(int row, int col) {
  const WindowInfo& w = stack_.back().info;
  locate(w.row + row, w.col + col);
}

void Ui::put_text(int row, int col, const std::string& text, int attr) {
  for (unsigned char ch : text) put_cell(row, col++, ch, attr);
}

void Ui::fill_box(int row, int col, int rows, int cols, unsigned char ch, int attr) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c) put_cell(r, c, ch, attr);
}

void Ui::paint_box(int row, int col, int rows, int cols, int attr) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c)
      if (r >= 1 && r <= kScreenRows && c >= 1 && c <= kScreenCols)
        grid_[r - 1][c - 1].attr = static_cast<std::uint8_t>(attr);
}

void Ui::refresh() {
  ++presents_;
  if (cursor_visible_)
    console_.present(grid_, cur_row_, cur_col_);
  else
    console_.present(grid_, 0, 0);
}

std::string Ui::read_key() {
  for (;;) {
    refresh();
    std::string key = console_.read_key();
    if (!is_special(key)) return key;
    const int n = key[1] == scan::f10 ? 10 : key[1] - scan::f1 + 1;
    if (n < 1 || n > 10 || !fkeys_[n].trapped) return key;
    FunctionKey& fk = fkeys_[n];
    if (fk.running || !fk.handler) continue;  // consumed, not started twice
    // The handler runs with the interrupted screen's cursor and colour
    // restored afterwards, so the waiting code goes on as it was.
    const int row = cur_row_, col = cur_col_, fg = fg_, bg = bg_;
    const bool visible = cursor_visible_;
    struct Running {
      FunctionKey& k;
      explicit Running(FunctionKey& key) : k(key) { k.running = true; }
      ~Running() { k.running = false; }
    } running(fk);
    std::function<void()> handler = fk.handler;  // the handler may replace the table entry
    handler();
    cur_row_ = row;
    cur_col_ = col;
    fg_ = fg;
    bg_ = bg;
    cursor_visible_ = visible;
  }
}

std::string Ui::read_line(int max_chars) {
  print("? ");
  std::string line;
  for (;;) {
    const std::string key = read_key();
    if (is_special(key)) continue;
    const char ch = key[0];
    if (ch == kEnter) return line;
    if (ch == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        locate(cur_row_, cur_col_ - 1);
        put_cell(cur_row_, cur_col_, ' ', current_attr());
      }
      continue;
    }
    if (static_cast<unsigned char>(ch) < 32 && ch != '\t') continue;
    if (static_cast<int>(line.size()) >= max_chars || cur_col_ >= kScreenCols) continue;
    line += ch;
    print(std::string(1, ch));
  }
}

void Ui::set_function_key(int n, const std::string& label, std::function<void()> handler) {
  fkeys_[n].label = label;
  fkeys_[n].handler = std::move(handler);
  fkeys_[n].trapped = true;
  if (label_line_) draw_label_line();
}

void Ui::clear_function_key(int n) {
  fkeys_[n].label.clear();
  fkeys_[n].handler = nullptr;
  fkeys_[n].trapped = false;
  if (label_line_) draw_label_line();
}

void Ui::clear_function_keys() {
  for (int n = 1; n <= 10; ++n) {
    fkeys_[n].label.clear();
    fkeys_[n].handler = nullptr;
    fkeys_[n].trapped = false;
    fkeys_[n].running = false;
  }
  if (label_line_) draw_label_line();
}

void Ui::set_label_line(bool on) {
  label_line_ = on;
  if (on)
    draw_label_line();
  else
    fill_box(kScreenRows, 1, 1, kScreenCols, ' ', current_attr());
}

// Row 25: ten slots of 8 columns, the key's digit then its label padded to
// six, the digit and padding in 7/1 and the label in reverse (1/7).
void Ui::draw_label_line() {
  const int normal = color_attr(7, 1), reverse = color_attr(1, 7);
  fill_box(kScreenRows, 1, 1, kScreenCols, ' ', normal);
  for (int k = 1; k <= 10; ++k) {
    const int col = 8 * (k - 1) + 1;
    put_cell(kScreenRows, col, static_cast<unsigned char>('0' + k % 10), normal);
    const std::string label = fkeys_[k].label.substr(0, 6);
    for (int i = 0; i < 6; ++i) {
      if (i < static_cast<int>(label.size()))
        put_cell(kScreenRows, col + 1 + i, static_cast<unsigned char>(label[i]), reverse);
      else
        put_cell(kScreenRows, col + 1 + i, ' ', normal);
    }
  }
  // The line ends at column 79.
  put_cell(kScreenRows, kScreenCols, ' ', normal);
}

std::string input_answer(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '"') {
    const std::size_t end = line.find('"', i + 1);
    return line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
  }
  const std::size_t comma = line.find(',', i);
  return line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
}

}  // namespace korva
