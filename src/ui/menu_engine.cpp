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
  Menu(Ui& ui, const MenuSpec& spec)
      : ui_(ui),
        items_(spec.items),
        mask_(spec.mask),
        count_(static_cast<int>(spec.items.size())),
        win_(ui.top_window()),
        colours_(spec.colours) {}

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
        ui_.put_text(row(n), item_col(n), item(n), colours_.disabled);
      } else {
        ui_.put_text(row(n), item_col(n), item(n), win_.text_attr);
        paint_letter(n);
      }
    }
  }
  void paint_bar(int n) { ui_.paint_box(row(n), win_.col + 1, 1, win_.width - 2, colours_.bar); }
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
    if (!item(n).empty()) ui_.paint_box(row(n), item_col(n), 1, 1, colours_.letter);
  }

  Ui& ui_;
  const std::vector<std::string>& items_;
  const std::string& mask_;
  const int count_;
  const WindowInfo win_;
  const MenuColours colours_;
};

}  // namespace

MenuChoice menu_select(Ui& ui, const MenuSpec& spec) {
  using By = MenuChoice::By;
  const int count = static_cast<int>(spec.items.size());
  // The start item: the first item marked '1' from the requested one on.
  int selection = spec.start;
  while (selection <= count && mask_char(spec.mask, selection) != '1') ++selection;
  if (selection > count) return {0, By::nothing};

  Menu menu(ui, spec);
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
      menu.paint_bar(n);
      return {n, By::letter};
    }
    if (key == Key::enter) return {selection, By::enter};
    if (key == Key::esc) return {0, By::esc};
  }
}

}  // namespace korva
