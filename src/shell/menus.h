// The menus that drive the program: the main menu with its help panel and
// the heater analysis, fuel type, results and print results sub-menus. Each
// row of a menu carries the action that its choice runs.
#pragma once
#include "ui/menu_engine.h"
#include "ui/ui.h"

namespace korva {

class Program;

struct MenuState {
  // One position shared by all menus: a sub-menu starts where the menu that
  // opened it left this, and each menu says where it sets or restores it.
  int menu_choice = 0;
  // Where a menu starts when menu_choice is 0; a first-letter choice sets it.
  int menu_default = 1;
  int menu_bar_attr = 0;
  int menu_hot_attr = 0;
  int menu_disabled_attr = 0;

  // Where the next menu's bar starts: menu_choice, or menu_default when that
  // is 0, or item 1 when both are.
  int start_item() const;
  // Takes a menu's choice as the shared position: menu_choice becomes the
  // item (0 after Esc); a first-letter choice becomes the default, and a menu
  // with no item to start on clears it.
  void take(const MenuChoice& choice);
  MenuColours colours() const { return {menu_bar_attr, menu_hot_attr, menu_disabled_attr}; }
};

// Sets the menu state: positions and colours (disabled items invisible on a
// monochrome display).
void init_menus(Program& p);
// Shows the main menu and runs the chosen items until it is left with Esc.
void main_menu(Program& p);
// The sub-menus and the heater case input sequence.
void heater_menu(Program& p);
void heater_case_input(Program& p);
void fuel_type_menu(Program& p);
void results_menu(Program& p);
void print_results_menu(Program& p);

}  // namespace korva
