// The menu engine: draws a vertical list of items in the top window, moves a
// highlight bar over them and returns the item the user picks.
#pragma once
#include <string>
#include <vector>

#include "ui/ui.h"

namespace korva {

// The attribute bytes of a menu's highlight bar, of the first letter of an
// enabled item and of a disabled item.
struct MenuColours {
  int bar = 0, letter = 0, disabled = 0;
};

// A menu for the top window, which must be at least items.size() + 2 rows
// high. Items are numbered from 1: item n is items[n - 1]; item n goes on
// window-relative row n, centred like print_centred.
struct MenuSpec {
  std::vector<std::string> items;
  // Character n is '1' (item n enabled) or '0' (shown, disabled). A character
  // missing from a short mask counts as enabled for drawing and moving, but
  // not as a start item.
  std::string mask;
  // The item the bar starts on; from there (from item 1 when it is below 1)
  // it moves down to the first item marked '1'.
  int start = 1;
  MenuColours colours;
};

struct MenuChoice {
  enum class By {
    enter,    // Enter on the item under the bar
    letter,   // the item's first letter
    esc,      // Esc: no item
    nothing,  // no item from the start item on is marked '1': nothing drawn, no key read
  };
  int item = 0;  // the chosen item; 0 after Esc or with nothing to choose
  By by = By::nothing;
};

// Runs one menu in the top window and returns the choice.
//
// Keys: Up/Down move with wrap-around, Home/End jump to the ends, skipping
// disabled items; a letter chooses the last enabled item starting with it
// (either case) at once; Enter chooses the item under the bar; Esc backs
// out; every other key is ignored. The window stays open with the bar on the
// chosen item.
MenuChoice menu_select(Ui& ui, const MenuSpec& menu);

}  // namespace korva
