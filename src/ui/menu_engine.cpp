#include "ui/menu_engine.h"

#include <cctype>

namespace korva {

namespace {

// The mask character of item n ('\0' when the mask is too short for it).
char mask_char(const std::string& mask, int n) {
  return n >= 1 && n <= static_cast<int>(mask.size()) ? mask[n - 1] : '\0';
}

bool disabled(const std::string& mask, int n) { return mask_char(mask, n) == '0'; }

class Menu {
 public:
  Menu(Ui& ui, const std::vector<std::string>& items, const std::string& mask, int count,
       int bar_attr, int letter_attr, int disabled_attr)
      : ui_(ui),
        items_(items),
        mask_(mask),
        count_(count),
        win_(ui.top_window()),
        bar_attr_(bar_attr),
        letter_attr_(letter_attr),
        disabled_attr_(disabled_attr) {}

  const std::string& item(int n) const {
    static const std::string empty;
    return n >= 1 && n <= static_cast<int>(items_.size()) ? items_[n - 1] : empty;
  }
  int row(int n) const { return win_.row + n; }
  int item_col(int n) const {
    return win_.col + win_.width / 2 - static_cast<int>(item(n).size()) / 2;
  }

  // Each item row is drawn afresh, so a bar left by an earlier call goes.
  void draw() {
    for (int n = 1; n <= count_; ++n) {
      ui_.paint_box(row(n), win_.col + 1, 1, win_.width - 2, win_.text_attr);
      if (disabled(mask_, n)) {
        ui_.put_text(row(n), item_col(n), item(n), disabled_attr_);
      } else {
        ui_.put_text(row(n), item_col(n), item(n), win_.text_attr);
        paint_letter(n);
      }
    }
  }
  void paint_bar(int n) { ui_.paint_box(row(n), win_.col + 1, 1, win_.width - 2, bar_attr_); }
  void remove_bar(int n) {
    ui_.paint_box(row(n), win_.col + 1, 1, win_.width - 2, win_.text_attr);
    paint_letter(n);
  }

  // Moves one step up or down with wrap-around, then on in that direction
  // over disabled items.
  int step(int n, int dir) const {
    for (int tries = 0; tries < count_; ++tries) {  // bounded: a menu has an enabled item
      n += dir;
      if (n < 1) n = count_;
      if (n > count_) n = 1;
      if (!disabled(mask_, n)) break;
    }
    return n;
  }
  // Home and End: from one end inward over disabled items, without wrap.
  int from_end(int n, int dir) const {
    while (disabled(mask_, n) && n + dir >= 1 && n + dir <= count_) n += dir;
    return n;
  }
  // The last enabled item whose first character matches key in either case; 0 if none.
  int by_letter(char key) const {
    const int k = std::toupper(static_cast<unsigned char>(key));
    int found = 0;
    for (int n = 1; n <= count_; ++n)
      if (!item(n).empty() && !disabled(mask_, n) &&
          std::toupper(static_cast<unsigned char>(item(n)[0])) == k)
        found = n;
    return found;
  }

 private:
  void paint_letter(int n) {
    if (!item(n).empty()) ui_.paint_box(row(n), item_col(n), 1, 1, letter_attr_);
  }

  Ui& ui_;
  const std::vector<std::string>& items_;
  const std::string& mask_;
  const int count_;
  const WindowInfo win_;
  const int bar_attr_, letter_attr_, disabled_attr_;
};

}  // namespace

void menu_select(Ui& ui, const std::vector<std::string>& items, const std::string& mask, int count,
                 int& selection, int& last, int bar_attr, int letter_attr, int disabled_attr) {
  // The start item: the first item marked '1' from the requested one on.
  if (selection == 0) selection = last != 0 ? last : 1;
  while (selection <= count && mask_char(mask, selection) != '1') ++selection;
  if (selection > count) {
    selection = 0;
    last = 0;
    return;
  }

  Menu menu(ui, items, mask, count, bar_attr, letter_attr, disabled_attr);
  menu.draw();
  for (;;) {
    menu.paint_bar(selection);
    const Key key = ui.read_key();
    int next = 0;
    if (key == Key::up)
      next = menu.step(selection, -1);
    else if (key == Key::down)
      next = menu.step(selection, +1);
    else if (key == Key::home)
      next = menu.from_end(1, +1);
    else if (key == Key::end)
      next = menu.from_end(count, -1);
    if (next != 0) {
      menu.remove_bar(selection);
      selection = next;
      continue;
    }
    if (!key.is_char()) continue;
    if (const int n = menu.by_letter(key.ch()); n != 0) {
      menu.remove_bar(selection);
      selection = n;
      last = n;
      menu.paint_bar(selection);
      return;
    }
    if (key == Key::enter) return;
    if (key == Key::esc) {
      selection = 0;
      return;
    }
  }
}

}  // namespace korva
