/*
 * Fills, clears and looks up the ten-slot function-key table and draws its labels on the bottom
 * row. Slot n - 1 holds Fn; a slot without a handler is not trapped, so a label alone never traps
 * a key.
 */
#include "ui/function_keys.h"

namespace korva {

void FunctionKeys::set(int n, const std::string& label, std::function<void()> handler) {
  Entry& e = keys_[n - 1];
  e.label = label;
  e.handler = std::move(handler);
}

void FunctionKeys::clear(int n) {
  Entry& e = keys_[n - 1];
  e.label.clear();
  e.handler = nullptr;
}

void FunctionKeys::clear_all() {
  for (Entry& e : keys_) e = Entry{};
}

FunctionKeys::Entry* FunctionKeys::trapped(Key key) {
  const int n = key.function_number();
  if (n == 0 || !keys_[n - 1].handler) return nullptr;
  return &keys_[n - 1];
}

void FunctionKeys::draw_label_line(ScreenGrid& grid) const {
  const int normal = attr(Role::normal), label = attr(Role::key_label);
  grid.fill_box(kScreenRows, 1, 1, kScreenCols, ' ', normal);
  for (int k = 1; k <= 10; ++k) {
    const int col = 8 * (k - 1) + 1;
    // F10 shows the digit 0, since 10 % 10 wraps it.
    grid.put_cell(kScreenRows, col, static_cast<unsigned char>('0' + k % 10), normal);
    grid.put_text(kScreenRows, col + 1, keys_[k - 1].label.substr(0, 6), label);
  }
}

}  // namespace korva
