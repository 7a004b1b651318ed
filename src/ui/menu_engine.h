// The menu engine: draws a vertical list of items in the top window, moves a
// highlight bar over them and returns the item the user picks.
#pragma once
#include <string>
#include <vector>

#include "ui/ui.h"

namespace korva {

// Runs one menu in the top window, which must be at least count + 2 rows
// high. Items are numbered from 1: item n is items[n - 1]; item n goes on
// window-relative row n, centred like print_centred.
//
// mask: character n is '1' (item n enabled) or '0' (shown, disabled). A
// character missing from a short mask counts as enabled for drawing and
// moving, but not as a start position.
// selection (in/out): on entry the item to start on (0: start on `last`, or
// on item 1 if last is 0 too); on exit the chosen item, or 0 after Esc or
// when no item from the start position on is enabled.
// last (in/out): set to the item chosen by its first letter; Esc, Enter and
// the cursor keys leave it alone.
//
// Keys: Up/Down move with wrap-around, Home/End jump to the ends, skipping
// disabled items; a letter chooses the last enabled item starting with it
// (either case) at once; Enter chooses the item under the bar; Esc backs
// out; every other key is ignored. The window stays open with the bar on the
// chosen item.
void menu_select(Ui& ui, const std::vector<std::string>& items, const std::string& mask, int count,
                 int& selection, int& last, int bar_attr, int letter_attr, int disabled_attr);

}  // namespace korva
