// The table of function keys F1 to F10: a trapped key has a label, shown on
// row 25, and a handler, run wherever the program waits for a key. The one
// table serves both, so the label line always says what the keys do.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "ui/key.h"
#include "ui/screen_grid.h"

namespace korva {

class FunctionKeys {
 public:
  struct Entry {
    std::string label;
    std::function<void()> handler;  // empty: the key is not trapped
    bool running = false;           // its handler is running (a second press is dropped)
  };

  // n is 1 ... 10.
  void set(int n, const std::string& label, std::function<void()> handler);
  void clear(int n);
  void clear_all();
  // The entry of a trapped function key, or null for any other key.
  Entry* trapped(Key key);

  // Row 25: ten slots of 8 columns, the key's digit and then its label
  // padded to six; labels in the key-label colour, the rest in the normal one.
  void draw_label_line(ScreenGrid& grid) const;

 private:
  std::array<Entry, 10> keys_{};
};

}  // namespace korva
