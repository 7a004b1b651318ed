// The menus that drive the program.
#pragma once

namespace korva {

class Program;

struct MenuState {
  int menu_choice = 0;
  int menu_default = 1;
};

void init_menus(Program& p);
// Shows the main menu until it is left with Esc.
void main_menu(Program& p);

}  // namespace korva
