/*
 * Draws bordered pop-up windows on a ScreenGrid and keeps one Level per window, so each window can
 * be undone. open stores the cursor in the current top level and copies the cells that the frame
 * and its shadow will cover into a new Level. It then draws the frame, animated when zooming, and
 * pushes the Level. close writes those cells back in the same row-major order, pops the Level and
 * restores the cursor and colour of the level below. Level 0 stands for the bare screen and close
 * never pops it, so count() is the number of open windows. The text helpers offset window-relative
 * positions by the top level's corner.
 */
#include "ui/window_stack.h"

#include <algorithm>

namespace korva {

namespace {

// The border characters of a kind of lines: top-left, top-right,
// bottom-left, bottom-right, vertical side, horizontal side (code page 437).
struct BorderChars {
  unsigned char tl, tr, bl, br, vertical, horizontal;
};

// double_line, and any value the switch does not name, reaches the final return after the switch.
BorderChars border_chars(Lines lines) {
  switch (lines) {
    case Lines::double_top:
      return {213, 184, 212, 190, 179, 205};
    case Lines::single_top:
      return {214, 183, 211, 189, 186, 196};
    case Lines::double_line:
      break;
  }
  return {201, 187, 200, 188, 186, 205};
}

}  // namespace

WindowLook look_of(const WindowStyle& s) {
  return {attr(s.text), attr(s.border), s.lines, s.shadow, attr(s.shadow_colour), s.zoom};
}

WindowGuard::~WindowGuard() { close(); }

void WindowGuard::close() {
  // A null stack_ means the guard was released, moved from or closed already. Otherwise every
  // level at or above level_ is closed: with level_ 2 and count 4, the loop closes windows 4, 3
  // and 2.
  if (!stack_) return;
  while (stack_->count() >= level_) stack_->close();
  // Cleared so that a second close or the destructor does nothing.
  stack_ = nullptr;
}

// reset pushes level 0, so levels_.back() is valid before any window opens.
WindowStack::WindowStack(ScreenGrid& grid) : grid_(grid) { reset(); }

void WindowStack::reset() {
  levels_.clear();
  Level base;
  // Level 0 keeps row, col, height and width at 0, so window-relative positions with no window
  // open fall on screen positions.
  base.info.text_attr = grid_.cell(grid_.cursor_row(), grid_.cursor_col()).attr;
  levels_.push_back(base);
}

void WindowStack::draw_frame(const Frame& f, const WindowLook& look) {
  const BorderChars b = border_chars(look.lines);
  // Both edges are inclusive: row 5 with height 4 gives bottom 8.
  const int bottom = f.row + f.height - 1, right = f.col + f.width - 1;
  // The side loops skip the corners, which are drawn last.
  for (int c = f.col + 1; c < right; ++c) {
    grid_.put_cell(f.row, c, b.horizontal, look.border_attr);
    grid_.put_cell(bottom, c, b.horizontal, look.border_attr);
  }
  for (int r = f.row + 1; r < bottom; ++r) {
    grid_.put_cell(r, f.col, b.vertical, look.border_attr);
    grid_.put_cell(r, right, b.vertical, look.border_attr);
    // Each inner row is blanked across width - 2 columns, so a frame of height 2 has no interior.
    grid_.fill_box(r, f.col + 1, 1, f.width - 2, ' ', look.text_attr);
  }
  grid_.put_cell(f.row, f.col, b.tl, look.border_attr);
  grid_.put_cell(f.row, right, b.tr, look.border_attr);
  grid_.put_cell(bottom, f.col, b.bl, look.border_attr);
  grid_.put_cell(bottom, right, b.br, look.border_attr);
}

// The frame grows from a 3x3 box around the centre: sides move out by up to
// 3 columns and 1 row per step until they reach their places.
void WindowStack::zoom_open(const Frame& f, const WindowLook& look,
                            const std::function<void()>& show_step) {
  const int final_bottom = f.row + f.height - 1, final_right = f.col + f.width - 1;
  // With row 1 and height 10, centre_r is 6 and the first box spans rows 5..7; the clamps below
  // keep it inside the final frame.
  const int centre_r = f.row + f.height / 2, centre_c = f.col + f.width / 2;
  int top = std::max(f.row, centre_r - 1), bottom = std::min(final_bottom, centre_r + 1);
  int left = std::max(f.col, centre_c - 1), right = std::min(final_right, centre_c + 1);
  for (;;) {
    // Every step redraws a whole frame with a blank interior over the previous one.
    draw_frame({top, left, bottom - top + 1, right - left + 1}, look);
    if (show_step) show_step();
    // Row 1, height 10, col 1, width 20: top runs 5,4,3,2,1 and left 10,7,4,1, so five frames are
    // drawn; open then draws the final one again.
    if (top == f.row && bottom == final_bottom && left == f.col && right == final_right) break;
    top = std::max(f.row, top - 1);
    bottom = std::min(final_bottom, bottom + 1);
    left = std::max(f.col, left - 3);
    right = std::min(final_right, right + 3);
  }
}

// Two columns left of the window and the row below it, shifted two columns
// left; the characters stay.
void WindowStack::draw_shadow(const Frame& f, int attr) {
  // The left strip covers rows row+1..row+height in columns col-2 and col-1.
  grid_.paint_box(f.row + 1, f.col - 2, f.height, 2, attr);
  // The bottom strip runs from col-2 for width cells, so it stops two columns short of the frame's
  // right edge.
  grid_.paint_box(f.row + f.height, f.col - 2, 1, f.width, attr);
}

WindowGuard WindowStack::open(const Frame& f, const WindowLook& look,
                              const std::function<void()>& show_step) {
  // Stored in the level below the new window, so close can restore it after the pop.
  levels_.back().saved_cursor_row = grid_.cursor_row();
  levels_.back().saved_cursor_col = grid_.cursor_col();

  Level level;
  level.info = WindowInfo{f.row, f.col, f.height, f.width, look.text_attr};
  const int shadow = look.shadow ? 1 : 0;
  // The saved rectangle is the frame plus one row below and two columns left for a shadow, clipped
  // to the screen: a shadowed frame at col 2 gives c0 = 1.
  level.r0 = std::max(1, f.row);
  level.r1 = std::min(kScreenRows, f.row + f.height - 1 + shadow);
  level.c0 = std::max(1, f.col - 2 * shadow);
  level.c1 = std::min(kScreenCols, f.col + f.width - 1);
  // close reads the saved cells back with a single index in this same order, so the two loop
  // orders must match.
  for (int r = level.r0; r <= level.r1; ++r)
    for (int c = level.c0; c <= level.c1; ++c) level.saved.push_back(grid_.cell(r, c));

  if (look.zoom) zoom_open(f, look, show_step);
  draw_frame(f, look);
  if (look.shadow) draw_shadow(f, look.shadow_attr);

  // Pushed only after drawing; the guard then gets the new count as its level.
  levels_.push_back(std::move(level));
  grid_.locate(f.row + 1, f.col + 1);
  grid_.set_colour_from_attr(look.text_attr);
  return WindowGuard(*this, count());
}

void WindowStack::close() {
  // Level 0 is never popped.
  if (count() == 0) return;
  const Level& top = levels_.back();
  std::size_t i = 0;
  for (int r = top.r0; r <= top.r1; ++r)
    for (int c = top.c0; c <= top.c1; ++c) {
      const Cell saved = top.saved[i++];
      grid_.put_cell(r, c, saved.ch, saved.attr);
    }
  levels_.pop_back();
  // After the pop, back() is the level below, whose cursor was saved when this window opened.
  grid_.locate(levels_.back().saved_cursor_row, levels_.back().saved_cursor_col);
  grid_.set_colour_from_attr(levels_.back().info.text_attr);
}

void WindowStack::clear() {
  const WindowInfo& w = levels_.back().info;
  // Level 0 has no border, so the whole screen is blanked in its attribute.
  if (count() == 0) {
    grid_.fill_box(1, 1, kScreenRows, kScreenCols, ' ', w.text_attr);
    return;
  }
  // Only the interior is blanked; the border stays.
  grid_.fill_box(w.row + 1, w.col + 1, w.height - 2, w.width - 2, ' ', w.text_attr);
}

void WindowStack::print_at(int row, int col, const std::string& text) {
  const WindowInfo& w = levels_.back().info;
  // Row 0 and column 0 land on the border.
  grid_.put_text(w.row + row, w.col + col, text, w.text_attr);
}

void WindowStack::print_centred(int row, const std::string& text) {
  const WindowInfo& w = levels_.back().info;
  const int len = static_cast<int>(text.size());
  // Col 10, width 40, a 6-character text: it starts at 10 + 20 - 3 = 27.
  grid_.put_text(w.row + row, w.col + w.width / 2 - len / 2, text, w.text_attr);
}

void WindowStack::border_title(TitlePos pos, int attr, const std::string& text) {
  const WindowInfo& w = levels_.back().info;
  const int len = static_cast<int>(text.size());
  const bool top =
      pos == TitlePos::top_left || pos == TitlePos::top_centre || pos == TitlePos::top_right;
  const int row = top ? w.row : w.row + w.height - 1;
  // The left positions leave the corner and one border character before the text.
  int col = w.col + 2;
  // Right placement with col 10, width 40, length 6: start 42, end 47, corner 49.
  if (pos == TitlePos::top_centre || pos == TitlePos::bottom_centre)
    col = w.col + w.width / 2 - len / 2;
  else if (pos == TitlePos::top_right || pos == TitlePos::bottom_right)
    col = w.col + w.width - len - 2;  // ends one border character before the corner
  grid_.put_text(row, col, text, attr);
}

void WindowStack::locate_in_window(int row, int col) {
  const WindowInfo& w = levels_.back().info;
  grid_.locate(w.row + row, w.col + col);
}

}  // namespace korva
